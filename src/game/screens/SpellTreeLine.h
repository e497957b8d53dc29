#pragma once
// A connecting line of the spell tree: lit while every spell it leads to can be bought.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

class SpellTreeLine : public engine::Component {
public:
    // Set by the template.
    std::vector<std::string> m_unlockSpellIds;
    engine::Color m_normalColor = engine::Color::White();
    engine::Color m_hilightColor{0.5764706f, 0.0f, 0.9529412f, 1.0f};

    void Awake() override;
    void UpdateUI();

    engine::Image* LineImg() const { return m_lineImg; }
    bool IsHilighted() const { return m_isHilighted; }

private:
    engine::Image* m_lineImg = nullptr;
    bool m_isHilighted = false;
};
