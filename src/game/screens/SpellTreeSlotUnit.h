#pragma once
// One of the four equipped-spell slots under the spell tree.
#include <string>

#include "engine/Component.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class Image;
}

class SpellTreeSlotUnit : public engine::Component {
public:
    // Set by the template.
    engine::Image* m_icon = nullptr;
    engine::Image* m_isActiveIcon = nullptr;
    engine::Sprite m_equipIcon;
    engine::Sprite m_unEquipIcon;

    // An empty key shows the empty slot.
    void Init(const std::string& key);
    void UpdateUI();
    void OnTap();
    void OnClickActive();

    const std::string& SpellId() const { return m_spellId; }

private:
    std::string m_spellId;
};
