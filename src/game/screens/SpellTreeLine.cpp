/*
 * Colours its own Image by asking SpellMgr about each listed spell; Awake must run before
 * UpdateUI, or there is no image to colour.
 */
#include "game/screens/SpellTreeLine.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"
#include "game/spells/SpellMgr.h"

void SpellTreeLine::Awake() { m_lineImg = gameObject()->GetComponent<engine::Image>(); }

void SpellTreeLine::UpdateUI() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    // Starts lit and one refusal turns it off, so an empty list stays lit.
    m_isHilighted = true;
    for (const auto& id : m_unlockSpellIds) {
        if (!spells->IsSpellCanGet(id)) {
            m_isHilighted = false;
            break;
        }
    }
    if (m_lineImg) m_lineImg->color = m_isHilighted ? m_hilightColor : m_normalColor;
}
