#pragma once
// The names the art is registered under: atlases, sprites and frame sequences.
// Screens and templates look sprites up by these names.
#include <array>
#include <string>
#include <string_view>

namespace assets::art {

// Atlases read by the scene's atlas holder.
inline constexpr std::array<std::string_view, 11> kSceneAtlases = {
    "HatAtlas",      "StaffAtlas",     "RobeAtlas", "OrbAtlas", "MonsterAtlas",  "PrototypeStaffAtlas",
    "PrototypeHatAtlas", "MergeTileAtlas", "MageOrbAtlas", "ItemAtlas", "SpellIconAtlas"};
// Further atlases of the game's own screens and effects.
inline constexpr std::string_view kUIAtlas = "UIAtlas";
inline constexpr std::string_view kEffectAtlas = "EffectAtlas";
inline constexpr std::string_view kMapBackgroundAtlas = "MapBackgroundAtlas";
inline constexpr std::string_view kMageAtlas = "MageAtlas";

inline constexpr std::array<std::string_view, 4> kGearKinds = {"Staff", "Hat", "Robe", "Orb"};
inline constexpr std::array<std::string_view, 12> kMonsters = {"Slime", "Bat",    "Goblin", "Skeleton",
                                                              "Mushroom", "Wolf", "Spider", "Ghost",
                                                              "Golem", "Imp",    "Scorpion", "Wisp"};
inline constexpr std::array<std::string_view, 6> kBosses = {"OrcWarlord", "BoneDragon", "SwampHag",
                                                           "IceGiant",   "DemonLord",  "TreantKing"};
inline constexpr std::array<std::string_view, 8> kMapBackgrounds = {"Meadow", "Forest",  "Marsh",   "Caves",
                                                                   "Desert", "Glacier", "Volcano", "Keep"};
// Spell icon names; each also has a greyed "<name>Inactive".
inline constexpr std::array<std::string_view, 12> kSpellIcons = {
    "LightningStorm", "MuniteCaster", "HealingLight", "ArcaneShield", "AcidSpray", "Haste",
    "FrostNova",      "GoldenTouch",  "LuckyChest",   "ScholarsPath", "StoneSkin", "Vitality"};
inline constexpr std::array<std::string_view, 7> kSpellEffects = {
    "LightingStormEffect", "AcidSprayEffect",  "ShieldEffect",      "SpellHealthEffect",
    "HasteEffect",         "FrostNovaEffect",  "GoldenTouchEffect"};

// Animation states of monster and boss models.
inline constexpr std::array<std::string_view, 4> kMonsterStates = {"Idle", "Attack", "Run", "Death"};
inline constexpr std::array<std::string_view, 4> kBossStates = {"Idle", "Attack01", "Walk", "Die"};
// Frames per state, in state order (the same for monsters and bosses).
inline constexpr std::array<int, 4> kStateFrames = {4, 4, 4, 4};

// Gear sprite of a kind ("Staff") and tier: "staff_3".
std::string GearImageName(std::string_view kind, int tier);
// "<image>_<state>_<frame>", frames counted from 1: "Slime_Run_2".
std::string MonsterFrameName(std::string_view image, std::string_view state, int frame);
// Frame sequences of effects and widgets are named frame number first, from 1: "3StaffHitEffect",
// the way the frame animation component asks for them.
std::string FrameName(std::string_view base, int frame);
// Frames of each effect sequence in the effect atlas.
int EffectFrameCount(std::string_view base);
// The orb images the mage shows: "<image>front" and "<image>back" ("orb_4front").
std::string MageOrbFront(int tier);
std::string MageOrbBack(int tier);

}  // namespace assets::art
