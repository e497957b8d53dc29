#pragma once
// Enumerations shared by the tables' records and the game: stored and compared as 32-bit integers,
// written by name in the tables and in stored JSON.
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/utils/EnumHelper.h"

enum class GearType : int32_t { None = 0, Staff = 1, Hat = 2, Robe = 3, Orb = 4 };
enum class GearCategory : int32_t { None = 0, All = 1 };
enum class MergeItemType : int32_t { Normal = 0, Shop = 1, Random = 2 };
enum class ItemType : int32_t { Gear = 0, Currency = 1, Health = 2 };
enum class CurrencyType : int32_t { SoftCurrency = 0, HardCurrency = 1, Scroll = 2 };
enum class MonsterType : int32_t { Normal = 0, Boss = 1 };
enum class GearSpellProperty : int32_t { None = 0, Health = 1, Speed = 2 };
enum class PlayerProperty : int32_t { Atk = 0, Def = 1 };

ZAL_ENUM_NAMES(GearType, {GearType::None, "None"}, {GearType::Staff, "Staff"}, {GearType::Hat, "Hat"},
               {GearType::Robe, "Robe"}, {GearType::Orb, "Orb"});
ZAL_ENUM_NAMES(GearCategory, {GearCategory::None, "None"}, {GearCategory::All, "All"});
ZAL_ENUM_NAMES(MergeItemType, {MergeItemType::Normal, "Normal"}, {MergeItemType::Shop, "Shop"},
               {MergeItemType::Random, "Random"});
ZAL_ENUM_NAMES(ItemType, {ItemType::Gear, "Gear"}, {ItemType::Currency, "Currency"}, {ItemType::Health, "Health"});
ZAL_ENUM_NAMES(CurrencyType, {CurrencyType::SoftCurrency, "SoftCurrency"}, {CurrencyType::HardCurrency, "HardCurrency"},
               {CurrencyType::Scroll, "Scroll"});
ZAL_ENUM_NAMES(MonsterType, {MonsterType::Normal, "Normal"}, {MonsterType::Boss, "Boss"});
ZAL_ENUM_NAMES(GearSpellProperty, {GearSpellProperty::None, "None"}, {GearSpellProperty::Health, "Health"},
               {GearSpellProperty::Speed, "Speed"});
ZAL_ENUM_NAMES(PlayerProperty, {PlayerProperty::Atk, "Atk"}, {PlayerProperty::Def, "Def"});

namespace ZAL::Database {

// A value name of E, matched ignoring case and surrounding blanks; unlike EnumHelper::TryParse a
// number is accepted only when it is one of the named values, so table typos never become
// out-of-range enumeration values.
template <class E>
std::optional<E> ParseEnumName(std::string_view text) {
    auto v = ZAL::Utils::EnumHelper<E>::TryParse(text);
    if (!v) return std::nullopt;
    for (E known : ZAL::Utils::EnumHelper<E>::ToList())
        if (known == *v) return v;
    return std::nullopt;
}

}  // namespace ZAL::Database
