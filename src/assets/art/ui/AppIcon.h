#pragma once
// The program's icon: a mage's hat and staff over a treasure chest on a rounded square.
// The same drawing serves the window, the desktop's menus and the notifications.
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <string_view>

#include "engine/gfx/Bitmap.h"

namespace assets::art {

// The sprite name the notifications ask for; it lives in "UIAtlas".
inline constexpr std::string_view kAppIconName = "appicon_large";
inline constexpr int kAppIconSpriteSize = 256;

// The icon at size × size pixels (any size from 16 up; drawn as vectors, not scaled pixels).
std::shared_ptr<engine::Bitmap> AppIcon(int size);

}  // namespace assets::art

namespace assets::art {

// The sizes the desktop's icon theme gets.
inline constexpr int kAppIconThemeSizes[] = {48, 128, 256, 512};

// Writes <dir>/<N>x<N>/apps/<name>.png for each size (the hicolor layout); false with a message on
// `err` when a file cannot be written.
bool WriteAppIcons(const std::string& dir, const std::string& name, const std::vector<int>& sizes, std::ostream& err);

}  // namespace assets::art
