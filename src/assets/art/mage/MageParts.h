#pragma once
// The mage's skeleton attachments and where they sit.
//
// "MageAtlas" holds, for each tier n of 1..12, "Staff_n", "Arm_n", "Armsleeve_n", "torso_n",
// "torsoCape_n", "Hat_n" and "Hat_beneath_n", plus "Head", "Hand", "HandUp", "Boot",
// "Shadow" and the staff glow "effect_MuniteCaster". Each sprite's pivot is its joint, so a
// slot placed at the positions below (canvas units, y up, origin between the mage's feet)
// shows the dressed mage. The skeleton names its attachments by gear index (tier - 1, as in
// "Staff_4" for a tier-5 staff); MageAttachmentSprite turns such a name into the sprite name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Bitmap.h"

namespace assets::art {

struct MageSlot {
    std::string_view slot;        // skeleton slot name
    std::string_view attachment;  // attachment pattern ("Staff_{0}") or fixed sprite name
    engine::Vec2 position;        // joint position, y up, origin at the feet
    float rotationDeg;            // resting rotation, counter-clockwise
    float scale;
};
// Slots in drawing order, back to front.
const std::vector<MageSlot>& MageSlots();

// "Staff_4" (gear index 4) → "Staff_5" (the tier-5 sprite); names without an index come back as
// they are ("Head", "effect_MuniteCaster").
std::string MageAttachmentSprite(std::string_view attachment);

// Height of the dressed mage from the feet to the hat tip, in canvas units.
inline constexpr float kMageHeight = 330;
// Where the orb floats beside the mage, and its back image's centre.
inline constexpr engine::Vec2 kMageOrbPosition{-96, 150};

// The dressed mage at every tier, drawn from the registered "MageAtlas" and "MageOrbAtlas"
// (nullptr when they are not registered): the gallery's check that the pieces fit.
std::shared_ptr<engine::Bitmap> MagePreviewSheet();

}  // namespace assets::art
