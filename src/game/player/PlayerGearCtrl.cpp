/*
 * Keeps one worn key per gear type and decides whether a found item replaces it. Tier, type and
 * health come from the merge board's rows, while health changes and the list of owned items go
 * through the owner. Reads and writes pass through Follow, which loads the store again once it has
 * been replaced, so a caller never works on gear from an earlier store. Equipping follows a fixed
 * order: note the old piece, put on the new one, hand over the health gained, save.
 */
#include "game/player/PlayerGearCtrl.h"

#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "game/core/MergeBoardView.h"
#include "game/player/PlayerDataMgr.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;

namespace {
// An empty key or one without a row ranks as tier 0, so a worn item the table does not know gives
// way to anything of tier 1 or more.
int TierOf(const std::string& gearKey) {
    if (gearKey.empty()) return 0;
    auto row = MergeBoardView::Instance()->GetData(gearKey);
    return row ? row->tier : 0;
}
}  // namespace

bool PlayerGearCtrl::IsBetterThanWorn(const std::string& gearKey) const {
    const GearType type = MergeBoardView::Instance()->GetGearType(gearKey);
    // An unknown key has no type to be worn as.
    if (type == GearType::None) return false;
    // With nothing of the type worn, any tier will do. Otherwise the new tier must be higher: a
    // tier 2 staff does not replace another tier 2 staff.
    return !IsEquipGearType(type) || TierOf(GetGearByType(type)) < TierOf(gearKey);
}

bool PlayerGearCtrl::EquipGear(const std::string& gearKey) {
    if (!IsBetterThanWorn(gearKey)) return false;
    const GearType type = MergeBoardView::Instance()->GetGearType(gearKey);
    // Measured before Set, since the health gained is the difference between the two maxima.
    const float before = m_owner->GetMaxHP();

    // Keeps one entry per key, so ReplacedBy finds the latest replacement and not an older one.
    std::erase_if(m_replaced, [&](const auto& entry) { return entry.first == gearKey; });
    // Has to happen before Set, after which GetGearByType would return the new key itself.
    m_replaced.emplace_back(gearKey, GetGearByType(type));
    // The oldest entry goes first, so at most eight are kept.
    if (m_replaced.size() > 8) m_replaced.erase(m_replaced.begin());
    Set(type, gearKey);
    m_owner->MergeItemCtrl().Add(gearKey);
    const float after = m_owner->GetMaxHP();
    // The gain is added to the current health as well: with the maximum going from 100 to 130,
    // health 60 becomes 90. It must follow Set, because ChangeHp clamps to the maximum of the gear
    // worn by then. A lower maximum takes nothing away here.
    if (after - before > 0) m_owner->ChangeHp(after - before);
    SavePlayerPref();
    return true;
}

// Skips the tier test, and neither adds the key to the owned items nor notes what it replaced.
void PlayerGearCtrl::DebugEquipGear(const std::string& gearKey) {
    const GearType type = MergeBoardView::Instance()->GetGearType(gearKey);
    if (type == GearType::None) return;
    const float before = m_owner->GetMaxHP();
    Set(type, gearKey);
    const float after = m_owner->GetMaxHP();
    if (after - before > 0) m_owner->ChangeHp(after - before);
    SavePlayerPref();
}

std::string PlayerGearCtrl::ReplacedBy(const std::string& gearKey) const {
    Follow();
    for (const auto& [worn, before] : m_replaced)
        if (worn == gearKey) return before;
    return "";
}

bool PlayerGearCtrl::IsEquip(const std::string& gearId) const {
    // GetGearByType answers "" for a type that is not worn, which would match an empty id.
    if (gearId.empty()) return false;
    const GearType type = MergeBoardView::Instance()->GetGearType(gearId);
    return GetGearByType(type) == gearId;
}

bool PlayerGearCtrl::IsEquipGearType(GearType gearType) const { return !GetGearByType(gearType).empty(); }

std::string PlayerGearCtrl::GetGearByType(GearType gearType) const {
    Follow();
    for (const auto& [type, key] : m_equipGear)
        if (type == gearType) return key;
    return "";
}

// Replaces the key in place, so a type keeps its position and the stored text its member order.
void PlayerGearCtrl::Set(GearType type, const std::string& gearKey) {
    Follow();
    for (auto& [t, key] : m_equipGear) {
        if (t == type) {
            key = gearKey;
            return;
        }
    }
    m_equipGear.emplace_back(type, gearKey);
}

void PlayerGearCtrl::Follow() const {
    if (!m_loaded.Stale()) return;
    // The const getters need this reload too, hence the cast. The replaced items belong to the
    // earlier store and are forgotten with it.
    auto* self = const_cast<PlayerGearCtrl*>(this);
    self->m_replaced.clear();
    self->LoadFromPlayerPref();
}

void PlayerGearCtrl::LoadFromPlayerPref() {
    // Must come before the entries are read: Set calls Follow, which would start this load again
    // while the store still counted as stale.
    m_loaded.Note();
    m_equipGear.clear();
    std::string text = PlayerPrefs::GetString(PLAYER_GEAR_KEY, "");
    std::optional<StoredJson::Json> parsed;
    if (!text.empty()) {
        parsed = StoredJson::Read(PLAYER_GEAR_KEY, text);
        if (parsed && !parsed->is_object()) {
            StoredJson::WarnBadValue(PLAYER_GEAR_KEY, "it is not an object of gear types");
            parsed.reset();
        }
    }
    const GearMap starting = {{GearType::Robe, "robe_1"}, {GearType::Staff, "staff_1"}};
    // Text that is missing or unusable gives the starting gear, but a valid empty object means
    // that nothing is worn.
    if (!parsed) {
        // The starting gear; written with the first change.
        m_equipGear = starting;
        return;
    }
    // Keys are checked only once the gear table is there; before that they are taken as stored.
    const MergeBoardView* mim = MergeBoardView::Existing();
    const bool check = mim && mim->HasGearTable();
    for (const auto& [name, value] : parsed->items()) {
        auto type = ZAL::Database::ParseEnumName<GearType>(name);
        if (!type || *type == GearType::None || !value.is_string()) {
            StoredJson::WarnBadValue(PLAYER_GEAR_KEY, fmt::format("the entry \"{0}\" is not a worn gear", name));
            continue;
        }
        std::string key = value.get<std::string>();
        const bool unknown = check && !key.empty() && !mim->IsKnownGear(key);
        // A robe in the staff's slot, say: it would shoot with a robe's (zero) attack.
        const bool wrongKind = check && !key.empty() && !unknown && mim->GetGearType(key) != *type;
        // Either flag implies that check was true, so mim is not null in this block. A "Robe"
        // entry holding a staff key becomes robe_1 if the table knows that key, and is otherwise
        // left out.
        if (unknown || wrongKind) {
            // A staff or robe the table lost is replaced by the starting one, so the mage keeps
            // a weapon; other kinds are taken off.
            std::string fallback;
            for (const auto& [t, k] : starting)
                if (t == *type && mim->IsKnownGear(k)) fallback = k;
            StoredJson::WarnBadValue(PLAYER_GEAR_KEY,
                                     unknown ? fmt::format("the worn gear \"{0}\" is unknown", key)
                                             : fmt::format("the worn gear \"{0}\" is not a {1}", key, name));
            if (fallback.empty()) continue;
            key = fallback;
        }
        Set(*type, key);
    }
}

std::string PlayerGearCtrl::ToJson() const {
    Follow();
    StoredJson::Json j = StoredJson::Json::object();
    for (const auto& [type, key] : m_equipGear) j[ZAL::Utils::EnumName(type)] = key;
    return StoredJson::Write(j);
}

void PlayerGearCtrl::SavePlayerPref() {
    // ToJson follows the store before it builds the text, so a save after a wipe writes what was
    // read again, not the old gear.
    PlayerPrefs::SetString(PLAYER_GEAR_KEY, ToJson());
    PlayerPrefs::Save();
}
