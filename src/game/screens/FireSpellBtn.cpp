/*
 * Ties a button to one spell and draws its cooldown. Init picks the spell and its data, OnClick
 * fires it and puts the mask up, and Update drains the mask until the spell manager's clock says
 * the spell is available. The mask's active state is the shared flag: IsReady, the shine and
 * Update all read it.
 */
#include "game/screens/FireSpellBtn.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "framework/core/Singleton.h"
#include "game/spells/SpellMgr.h"

void FireSpellBtn::Init(const std::string& spellId) {
    // A button that now shows another spell must not carry the old spell's elapsed time over.
    if (spellId != m_spellId) m_currentCooldownTime = 0.0f;
    m_spellId = spellId;
    m_spellMgr = ZAL::Singleton<SpellMgr>::Instance();
    m_data = m_spellMgr->GetData(spellId);
    // With a cooldown of 10 s and 4 s remaining, the elapsed time starts at 6 s and the mask at
    // 0.4.
    if (m_currentCooldownTime == 0.0f && m_data) {
        const int remaining = RemainingSeconds();
        // Shown mid-cooldown (after a restart, or a re-built button): resume where it stands.
        if (remaining > 0) m_currentCooldownTime = std::max(0.0f, static_cast<float>(m_data->cooldown - remaining));
    }
    UpateUI();
}

// Zero or less means the spell can be fired; without a manager it reports 0.
int FireSpellBtn::RemainingSeconds() const {
    if (!m_spellMgr) return 0;
    return m_spellMgr->GetSpellAvaliableTime(m_spellId) - m_spellMgr->Now();
}

void FireSpellBtn::UpateUI() {
    if (!m_spellMgr) return;
    SetMakImgVisible(m_spellMgr->Now() < m_spellMgr->GetSpellAvaliableTime(m_spellId));
    if (m_icon) m_icon->SetSprite(m_spellMgr->GetIcon(m_spellId));
    if (m_maskImg) m_maskImg->SetSprite(m_spellMgr->GetlockIcon(m_spellId));
}

void FireSpellBtn::SetMakImgVisible(bool visible) {
    if (m_maskImg) m_maskImg->gameObject()->SetActive(visible);
    UpdateFrameEffect();
}

// The shine follows the mask: stopped and reset to its start while cooling, and started only if
// not already playing, so that a redraw does not restart it. A button without a mask counts as not
// cooling.
void FireSpellBtn::UpdateFrameEffect() {
    if (!m_shinyEffect) return;
    const bool cooling = m_maskImg && m_maskImg->gameObject()->activeSelf();
    if (cooling) {
        m_shinyEffect->Stop();
        m_shinyEffect->effectFactor = 0.0f;
    } else if (!m_shinyEffect->isPlaying()) {
        m_shinyEffect->Play();
    }
}

bool FireSpellBtn::IsReady() const { return !(m_maskImg && m_maskImg->gameObject()->activeSelf()); }

void FireSpellBtn::Update() {
    if (!m_maskImg || !m_maskImg->gameObject()->activeSelf() || !m_spellMgr || !m_data) return;
    const int availableTime = m_spellMgr->GetSpellAvaliableTime(m_spellId);
    if (availableTime == 0) {
        m_maskImg->fillAmount = 1.0f;
        return;
    }
    const int remaining = availableTime - m_spellMgr->Now();
    const float cooldown = static_cast<float>(m_data->cooldown);
    // Never ahead of the wall clock; a stored time further away than a whole cooldown keeps it at 0.
    const float ceiling = std::max(0.0f, cooldown - static_cast<float>(remaining));
    // With a cooldown of 10 s and 4 s remaining the ceiling is 6 s, so a frame sum of 6.3 s is
    // held at 6.
    m_currentCooldownTime = std::clamp(m_currentCooldownTime + engine::Time::deltaTime(), 0.0f, ceiling);
    if (remaining <= 0) {
        // Cleared so that the next cooldown counts from zero.
        m_currentCooldownTime = 0.0f;
        SetMakImgVisible(false);
        return;
    }
    // A cooldown of 0 counts as done, which also avoids dividing by zero.
    const float done = cooldown > 0.0f ? std::clamp(m_currentCooldownTime / cooldown, 0.0f, 1.0f) : 1.0f;
    m_maskImg->fillAmount = 1.0f - done;
}

void FireSpellBtn::OnClick() {
    if (!IsReady() || !m_spellMgr || m_spellId.empty()) return;
    m_spellMgr->FireSpell(m_spellId);
    m_currentCooldownTime = 0.0f;
    SetMakImgVisible(true);
    if (m_maskImg) m_maskImg->fillAmount = 1.0f;
}
