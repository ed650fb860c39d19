/*
 * Checks displayAvailable against environments supplied through a lookup function, so no real
 * environment variable is read or changed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Display.h"

namespace norvan::app {
namespace {

TEST(DisplayTest, WindowOnlyWhereSomebodyCanSeeIt) {
    using Env = std::map<std::string, std::string>;
    // A non-empty DISPLAY or WAYLAND_DISPLAY is needed unless QT_QPA_PLATFORM says otherwise. Its
    // first name, before ';' or ':', is compared without regard to case: offscreen and minimal
    // mean no window, xcb needs DISPLAY, wayland is false with only DISPLAY set, vnc needs
    // neither, and an empty value counts as unset.
    const std::pair<Env, bool> cases[] = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"DISPLAY", ""}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, false},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "minimal"}}, false},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "Offscreen;xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "xcb:nograb"}}, true},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, false},
        {{{"QT_QPA_PLATFORM", "vnc"}}, true},
        {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}, true},
    };
    for (const auto& [env, expected] : cases) {
        // Names absent from the case give nullptr, as getenv does.
        const GetEnv getEnv = [&env = env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [k, v] : env) shown += k + "=" + v + " ";
        EXPECT_EQ(displayAvailable(getEnv), expected) << shown;
    }
}

}  // namespace
}  // namespace norvan::app
