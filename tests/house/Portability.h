#pragma once
// Desktop-Linux calls belong in the platform back ends, so that a phone build swaps those files
// and compiles everything else as it is.
#include <vector>

#include "SourceScan.h"

namespace house {

// The folders (relative to src/) whose files are the platform back ends.
inline const std::vector<std::string> kPlatformBackEnds = {"engine/platform/", "engine/store/"};

// Every use of a desktop-Linux facility outside the back ends: POSIX and Linux system headers,
// fontconfig, GLib/D-Bus and X11, process spawning, the user database, /proc, the XDG and HOME variables,
// xdg-open and notify-send.
std::vector<Finding> DesktopOnlyCalls(const std::vector<SourceFile>& files);

}  // namespace house
