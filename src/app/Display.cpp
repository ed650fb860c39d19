#include "app/Display.h"

#include <string>

#include "util/Text.h"

namespace norvan::app {
namespace {

bool isSet(const GetEnv& getEnv, const char* name) {
    const char* value = getEnv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool displayAvailable(const GetEnv& getEnv) {
    const char* platformVar = getEnv("QT_QPA_PLATFORM");
    std::string platform = platformVar ? platformVar : "";
    // Qt takes the first of a ";"-separated list; its options follow a ":".
    platform = platform.substr(0, platform.find(';'));
    platform = util::upperAscii(util::trim(platform.substr(0, platform.find(':'))));

    if (platform.empty()) return isSet(getEnv, "DISPLAY") || isSet(getEnv, "WAYLAND_DISPLAY");
    if (platform == "OFFSCREEN" || platform == "MINIMAL" || platform == "MINIMALEGL") return false;
    if (platform == "XCB") return isSet(getEnv, "DISPLAY");
    if (platform.rfind("WAYLAND", 0) == 0) return isSet(getEnv, "WAYLAND_DISPLAY");
    // eglfs, linuxfb, vnc and the like need no display variable.
    return true;
}

}  // namespace norvan::app
