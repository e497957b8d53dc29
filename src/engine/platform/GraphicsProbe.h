#pragma once
// The desktop's side of the window's renderer choice: what identifies the machine's graphics, and
// a copy of this program run to ask the GL driver what it is, so that loading the driver (some
// 75 MB for a software rasterizer) costs the game itself nothing. Phones answer nothing here: their
// renderer is the accelerated one.
#include <optional>
#include <string>
#include <string_view>

namespace engine::GraphicsProbe {

// The GPUs' device nodes and the boot's id (a driver installed since is asked again after the
// next start of the machine); empty where nothing is known.
std::string MachineFingerprint();

// Runs this program again with the one argument `arg` and answers its standard output once it
// has exited with status 0 within timeoutMs; none when it failed, crashed or took longer (it is
// killed then). `started` tells whether it could be started at all. The copy inherits no open
// file but its standard streams (errors go nowhere).
std::optional<std::string> AskCopyOfProgram(std::string_view arg, int timeoutMs, bool& started);

}  // namespace engine::GraphicsProbe
