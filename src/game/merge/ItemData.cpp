/*
 * Turns a reward into the sprite and texts that present it, each switching on Type. Gear is looked
 * up by Id through MergeItemMgr, while coins and health use fixed sprite names and words.
 */
#include "game/merge/ItemData.h"

#include <fmt/format.h>

#include "data/AtlasMgr.h"
#include "engine/gfx/SpriteAtlas.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"

namespace {
const engine::Sprite* ItemSprite(const char* name) {
    AtlasMgr* atlases = AtlasMgr::Instance();
    if (!atlases || !atlases->ItemAtlas) return nullptr;
    return atlases->ItemAtlas->GetSprite(name);
}
}  // namespace

const engine::Sprite* ItemData::GetImg() const {
    switch (Type) {
        case ItemType::Gear: return ZAL::Singleton<MergeItemMgr>::Instance()->GetImage(Id);
        // Id is not read here, so any currency gets the coin sprite.
        case ItemType::Currency: return ItemSprite("Coin");
        case ItemType::Health: return ItemSprite("Health");
    }
    return nullptr;
}

std::string ItemData::GetName() const {
    switch (Type) {
        case ItemType::Gear: return ZAL::Singleton<MergeItemMgr>::Instance()->GetItemName(Id);
        // Any Id other than "SoftCurrency" reads as "Diamond".
        case ItemType::Currency: return Id == "SoftCurrency" ? "Coin" : "Diamond";
        case ItemType::Health: return "Health Point";
    }
    return "";
}

std::string ItemData::GetAmountStr() const {
    switch (Type) {
        case ItemType::Gear: return std::to_string(Amount);
        // The leading space is part of the text: 50 coins give " + 50", and 50 health gives " +
        // 50%".
        case ItemType::Currency: return fmt::format(" + {0}", Amount);
        case ItemType::Health: return fmt::format(" + {0}%", Amount);
    }
    return "";
}

std::string ItemData::ToString() const {
    return fmt::format("Type = {0}, Id = {1}, Amount = {2}", ZAL::Utils::EnumName(Type), Id, Amount);
}
