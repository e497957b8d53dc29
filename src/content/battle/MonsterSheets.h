#pragma once
// `brimwick capture-monsters --out DIR`: every monster and boss model, drawn by the game's own
// templates and animators in each of its animation states, frame by frame, one PNG sheet per
// creature (rows: states; columns: frames).
#include <string>

namespace content {

// Answers the program's exit code (0 when every sheet was written).
int WriteMonsterSheets(const std::string& outDir);

}  // namespace content
