#pragma once
// The one palette of the game's art. Every painter takes its colours from here so that the
// board, the battlefield and the screens read as one warm, soft fantasy world.
#include <vector>

#include "engine/Math.h"

namespace assets::art {

using engine::Color;

constexpr Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Lighter (k > 0, towards white) or darker (k < 0, towards a warm plum rather than black).
Color Shade(Color c, float k);
Color Mix(Color a, Color b, float t);
// The soft outline of a shape of colour c: its deep shade, pulled towards the ink colour.
Color OutlineOf(Color c);
// Hue rotation in degrees, keeping lightness; used for small variations of one family colour.
Color HueShift(Color c, float degrees);

namespace pal {
// Outlines are a deep warm plum, never pure black.
constexpr Color Ink = Hex(0x3A2233);
constexpr Color InkSoft = Hex(0x5B3A4A);
constexpr Color White = Hex(0xFFFFFF);
constexpr Color Cream = Hex(0xFFF4DC);
constexpr Color Parchment = Hex(0xF3DDB0);
constexpr Color ParchmentDark = Hex(0xD9B47C);
constexpr Color Wood = Hex(0xA86A3D);
constexpr Color WoodLight = Hex(0xCF9460);
constexpr Color WoodDark = Hex(0x6E4128);
constexpr Color Stone = Hex(0x9A948C);
constexpr Color StoneLight = Hex(0xC9C2B6);
constexpr Color StoneDark = Hex(0x615A56);
constexpr Color Iron = Hex(0x8C96A3);
constexpr Color Bronze = Hex(0xC7834A);
constexpr Color Silver = Hex(0xD8E0EA);
constexpr Color Gold = Hex(0xF6C244);
constexpr Color GoldLight = Hex(0xFFE58A);
constexpr Color GoldDark = Hex(0xB9781E);
constexpr Color Leaf = Hex(0x6DBE45);
constexpr Color LeafDark = Hex(0x3C7E32);
constexpr Color Grass = Hex(0x8DD15A);
constexpr Color Sky = Hex(0x8FD3F4);
constexpr Color SkyDeep = Hex(0x4A8FD8);
constexpr Color Water = Hex(0x5BB8D9);
constexpr Color Ice = Hex(0xBFEFFF);
constexpr Color Fire = Hex(0xFF8A2B);
constexpr Color FireHot = Hex(0xFFD75A);
constexpr Color Ember = Hex(0xE2452B);
constexpr Color Blood = Hex(0xD8344A);
constexpr Color Heart = Hex(0xF2506B);
constexpr Color Arcane = Hex(0xA463F2);
constexpr Color ArcaneLight = Hex(0xD6B4FF);
constexpr Color ArcaneDeep = Hex(0x5A2BA8);
constexpr Color Acid = Hex(0x9BE23A);
constexpr Color Poison = Hex(0x5DBB3E);
constexpr Color Bone = Hex(0xEFE6D0);
constexpr Color BoneShade = Hex(0xB9AC8E);
constexpr Color Skin = Hex(0xFFD2B0);
constexpr Color SkinShade = Hex(0xE9A98A);
constexpr Color Blush = Hex(0xFF8F9A);
constexpr Color Night = Hex(0x2B2550);
constexpr Color ButtonGreen = Hex(0x6CCB3C);
constexpr Color ButtonBlue = Hex(0x4DA8F0);
constexpr Color ButtonOrange = Hex(0xFFA235);
constexpr Color ButtonRed = Hex(0xF0544F);
constexpr Color ButtonPurple = Hex(0x9C63E8);
constexpr Color ButtonGray = Hex(0xA7A1A8);
constexpr Color PanelPurple = Hex(0x4B3370);
constexpr Color PanelPurpleDark = Hex(0x2F1F4A);
}  // namespace pal

// Gear tiers share one material ramp so that a tier reads the same on every kind:
// plain wood and cloth at the bottom, then iron, bronze, silver, jade, sapphire, amethyst,
// gold, ruby, crystal and finally a starry celestial look.
struct TierMaterial {
    Color metal;      // trims, caps, buckles, claws
    Color metalDark;
    Color gem;        // the set stone
    int ornament;     // 0..5: how many extra details the painters add
    bool aura;        // the top tiers glow
    bool stars;       // the last tier carries little stars
};
TierMaterial TierMat(int tier);

// Main colour of each gear kind's tiers 1..12 (index tier - 1); GearType numbering:
// 1 Staff, 2 Hat, 3 Robe, 4 Orb. Any other kind gives an empty list.
std::vector<Color> TierColors(int gearKind);
// Main colour of one tier of one kind (clamped to 1..12); white for an unknown kind.
Color TierColor(int gearKind, int tier);

constexpr int kGearTiers = 12;
constexpr int kStaffKind = 1, kHatKind = 2, kRobeKind = 3, kOrbKind = 4;

}  // namespace assets::art
