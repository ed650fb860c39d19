#pragma once
// Whether the window can be shown at all, judged from the environment before
// Qt is started (Qt ends the process when it cannot open its display).

#include <functional>

namespace norvan::app {

/// Reads an environment variable; nullptr when it is not set.
using GetEnv = std::function<const char*(const char*)>;

/// False when no window can be seen: QT_QPA_PLATFORM names the offscreen or
/// minimal platform (a window nobody sees would wait for ever on its first
/// dialog), or an X11 or Wayland platform is wanted and DISPLAY or
/// WAYLAND_DISPLAY is not set.
bool displayAvailable(const GetEnv& getEnv);

}  // namespace norvan::app
