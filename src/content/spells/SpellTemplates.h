#pragma once
// The spell screens and effects as templates.
//
// Registered paths: "UI/SpellTreeUI", "UI/SpellPopup", and "SpellEffect/{name}" for every spell
// effect of the effect atlas ("LightingStormEffect", "AcidSprayEffect", "ShieldEffect",
// "SpellHealthEffect", "HasteEffect", "FrostNovaEffect", "GoldenTouchEffect").
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}
class FireSpellBtn;

namespace content::spells {

// Object names other screens and the tutorial look for.
inline const std::string kBackBtn = "BackBtn";
inline const std::string kUnlockBtn = "UnlockBtn";
// The tree's nodes are "SpellUnit0", "SpellUnit1", … in the spell table's order.
std::string SpellUnitName(int index);

// Registers every template above (again, harmlessly, when called twice).
void RegisterSpellTemplates();

engine::GameObject* BuildSpellTreeUI();
engine::GameObject* BuildSpellPopup();
// An effect template by effect name; null for a name the effect atlas has no frames for.
engine::GameObject* BuildSpellEffect(const std::string& effectName);

// Fills a battlefield spell button object (its own image and button are kept) with the icon, the
// cooldown mask and the shine, and attaches the FireSpellBtn its button fires.
FireSpellBtn* AttachFireSpellBtn(engine::GameObject* buttonObject);

// Where each node of the spell tree stands: the shipped spells have their places, any other
// spell of the table takes the next free place below its prerequisites. Centre positions in the
// tree's content, x across, y down from the top.
struct TreeSlot {
    std::string key;
    engine::Vec2 position;
};
std::vector<TreeSlot> LayoutSpellTree(const std::vector<std::pair<std::string, std::vector<std::string>>>& spells);

}  // namespace content::spells
