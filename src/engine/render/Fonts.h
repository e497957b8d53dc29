#pragma once
// The UI's fonts through SDL2_ttf: DejaVu Sans (regular and bold) found by the platform back end
// (platform/SystemFonts.h), or any TrueType font when DejaVu is missing. A few fonts are kept
// open per style, each resized to the pixel size asked for.
#include <SDL_ttf.h>

#include <string>

namespace engine::Fonts {

// Finds the font files and starts SDL_ttf. False, with a logged error that says what to install,
// when no TrueType font can be found. Safe to call again.
bool Init();
bool Ready();
// Uses these files instead of the platform's choice (tests, bundled fonts); empty bold = regular.
bool InitWithFiles(const std::string& regular, const std::string& bold);

const std::string& RegularPath();
const std::string& BoldPath();

// Fonts open at once per style (bold, italic).
inline constexpr size_t kFontsPerStyle = 3;

// The font at a pixel size (clamped to 1..512); nullptr when no font could be found. Valid until
// the next CloseUnused or CloseAll, and at this size until kFontsPerStyle other sizes of its
// style have been asked for.
TTF_Font* Get(int pixelSize, bool bold = false, bool italic = false);

// Closes the fonts not asked for in the last `frames` calls of this (one a frame).
void CloseUnused(long long frames);
// Fonts open now.
size_t OpenCount();

// Closes every opened font (SDL_ttf stays started).
void CloseAll();

}  // namespace engine::Fonts
