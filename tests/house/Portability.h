#pragma once
// Desktop-Linux calls belong in the platform back ends, so that a phone build swaps those files
// and compiles everything else as it is.
#include <vector>

#include "SourceScan.h"

namespace house {

// The folders (relative to src/) whose files are the platform back ends.
inline const std::vector<std::string> kPlatformBackEnds = {"engine/platform/", "engine/store/"};

// Every use of what a phone does not have or an app must not use, outside the back ends: the
// desktop's libraries (fontconfig, GLib/D-Bus, X11, Wayland, GTK), its programs (xdg-open,
// notify-send), its places (/proc, /sys, the XDG and HOME variables, the user database) and
// child processes. Plain POSIX file calls pass: Android's C library has them.
std::vector<Finding> DesktopOnlyCalls(const std::vector<SourceFile>& files);

}  // namespace house
