#include "content/art/BuildAtlases.h"

#include <functional>
#include <memory>
#include <vector>

#include "content/art/AtlasFamilies.h"
#include "content/art/Palette.h"
#include "content/art/Parallel.h"
#include "engine/gfx/SpriteAtlas.h"

namespace content {

void BuildAllAtlases() {
    using Builder = std::function<std::shared_ptr<engine::SpriteAtlas>()>;
    // The slowest families first, so they start while the quick ones fill the other cores.
    const std::vector<Builder> builders = {
        [] { return art::BuildMonsterAtlas(); },
        [] { return art::BuildMapBackgroundAtlas(); },
        [] { return art::BuildEffectAtlas(); },
        [] { return art::BuildMageAtlas(); },
        [] { return art::BuildUIAtlas(); },
        [] { return art::BuildGearAtlas(art::kStaffKind); },
        [] { return art::BuildGearAtlas(art::kHatKind); },
        [] { return art::BuildGearAtlas(art::kRobeKind); },
        [] { return art::BuildGearAtlas(art::kOrbKind); },
        [] { return art::BuildPrototypeGearAtlas(art::kStaffKind); },
        [] { return art::BuildPrototypeGearAtlas(art::kHatKind); },
        [] { return art::BuildMergeTileAtlas(); },
        [] { return art::BuildMageOrbAtlas(); },
        [] { return art::BuildItemAtlas(); },
        [] { return art::BuildSpellIconAtlas(); },
    };
    // The first three hold big pictures of which a map shows only a few (its monsters, its
    // background, the effects in play); they stay one bitmap per sprite so that only what is
    // drawn needs uploading. The rest are small pieces drawn together and share pages.
    constexpr int kUnpacked = 3;
    std::vector<std::shared_ptr<engine::SpriteAtlas>> atlases(builders.size());
    art::ParallelFor(static_cast<int>(builders.size()), [&](int i) {
        atlases[i] = builders[i]();
        if (i >= kUnpacked) atlases[i]->Pack();
    });
    // Registered in a fixed order on the calling thread: the registry is not shared with the workers.
    const int order[] = {5, 6, 7, 8, 0, 9, 10, 11, 12, 13, 14, 4, 2, 1, 3};
    for (int i : order) engine::Atlases::Register(atlases[i]);
}

std::vector<engine::Color> TierColors(int gearKind) { return art::TierColors(gearKind); }

}  // namespace content
