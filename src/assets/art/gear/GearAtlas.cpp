/*
 * Paints a gear kind's icon for each tier in parallel, then collects the icons in one atlas under
 * their tier names; the regular and prototype atlases differ only in the paint function and name
 * prefix.
 */
#include <vector>

#include "assets/art/AtlasFamilies.h"
#include "assets/art/ArtNames.h"
#include "assets/art/Palette.h"
#include "assets/art/Parallel.h"
#include "assets/art/gear/GearPainter.h"

namespace assets::art {

namespace {
std::string_view KindName(int kind) {
    // Kinds count from 1; a number outside 1..4 gives an empty name instead of reading past the
    // table.
    return (kind >= 1 && kind <= 4) ? kGearKinds[kind - 1] : std::string_view{};
}

std::shared_ptr<engine::SpriteAtlas> Tiers(std::string atlasName, int kind,
                                            std::shared_ptr<engine::Bitmap> (*paint)(int, int)) {
    std::vector<std::shared_ptr<engine::Bitmap>> icons(kGearTiers);
    // Slot i holds tier i + 1.
    ParallelFor(kGearTiers, [&](int i) { icons[i] = paint(kind, i + 1); });
    auto atlas = std::make_shared<engine::SpriteAtlas>(std::move(atlasName));
    for (int tier = 1; tier <= kGearTiers; ++tier) atlas->Add(GearImageName(KindName(kind), tier), icons[tier - 1]);
    return atlas;
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> BuildGearAtlas(int kind) {
    return Tiers(std::string(KindName(kind)) + "Atlas", kind, GearIcon);
}

std::shared_ptr<engine::SpriteAtlas> BuildPrototypeGearAtlas(int kind) {
    return Tiers("Prototype" + std::string(KindName(kind)) + "Atlas", kind, PrototypeGearIcon);
}

}  // namespace assets::art
