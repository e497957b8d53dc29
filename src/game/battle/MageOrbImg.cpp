/*
 * Dresses the orb images for a gear key and animates them. Init picks sprites and scale from the
 * gear's record and refreshes the spell ring. Update then turns the back image and the visible
 * ring by one shared speed, which eases towards a target set from the weapon's next attack time.
 */
#include "game/battle/MageOrbImg.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/AtlasMgr.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"
#include "game/battle/AtkWeapon.h"
#include "game/core/SpellModifiers.h"
#include "game/merge/MergeItemMgr.h"

void MageOrbImg::Awake() {
    float y = transform().localPosition().y;
    // Swings between the starting height and 30 above it, two seconds each way. The loop has no
    // end, so OnDestroy has to kill it.
    engine::Tweens::LocalMoveY(transform(), y + 30.0f, 2.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutCubic);
    m_speed = m_targetSpeed = NORMAL_SPEED;
}

void MageOrbImg::OnDestroy() { engine::Tweens::Kill(&transform()); }

float MageOrbImg::ScaleForTier(int tier) {
    // Odd blocks of 20 tiers count down: tier 25 is in block 1, so t is 20 - 5 = 15 and the scale
    // 1.075; tier 45 is in block 2, so t is 5 and the scale 1.025.
    int t = (tier / 20) % 2 == 0 ? tier % 20 : 20 - tier % 20;
    return 1.0f + 0.005f * static_cast<float>(t);
}

void MageOrbImg::Init(const std::string& gearKey) {
    auto data = ZAL::Singleton<MergeItemMgr>::Instance()->GetData(gearKey);
    if (!data) return;
    std::string base = data->image;
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
    AtlasMgr* atlases = AtlasMgr::Instance();
    const engine::SpriteAtlas* atlas = atlases ? atlases->MageOrbAtlas.get() : nullptr;
    if (m_orbFrontImg) m_orbFrontImg->SetSprite(atlas ? atlas->GetSprite(base + "front") : nullptr);
    if (m_orbBackImg) m_orbBackImg->SetSprite(atlas ? atlas->GetSprite(base + "back") : nullptr);
    float scale = ScaleForTier(data->tier);
    transform().SetLocalScale({scale, scale, scale});
    UpateSpellEffect();
}

void MageOrbImg::UpateSpellEffect() {
    if (!m_spellEffectImg) return;
    auto property = SpellModifiers::Instance()->GetGearProperty(GearType::Orb, GearSpellProperty::Speed);
    m_spellEffectImg->gameObject()->SetActive(property && property->Scale > 0);
}

void MageOrbImg::Update() {
    float dt = engine::Time::deltaTime();
    if (m_orbBackImg) {
        auto& t = m_orbBackImg->transform();
        t.SetLocalRotation(std::fmod(t.localRotation() - dt * m_speed, 360.0f));
    }
    if (m_spellEffectImg && m_spellEffectImg->gameObject()->activeSelf()) {
        auto& t = m_spellEffectImg->transform();
        // The ring turns at twice the back image's rate.
        t.SetLocalRotation(std::fmod(t.localRotation() - 2.0f * dt * m_speed, 360.0f));
    }
    if (m_atkWeapon && m_atkWeapon->NextAtkTime() != -1.0f) {
        float remaining = m_atkWeapon->NextAtkTime() - engine::Time::time();
        // The target drops back to normal in the last tenth of a second, and stays normal once the
        // time has passed.
        m_targetSpeed = remaining >= 0.1f && remaining <= 1.0f ? SHOOT_SPEED : NORMAL_SPEED;
        // Closes part of the gap each frame: with dt 0.02 it is 6%, so 30 heading for 180 becomes
        // 39. The clamp keeps a long frame from overshooting.
        m_speed = m_speed + (m_targetSpeed - m_speed) * std::clamp(dt * 3.0f, 0.0f, 1.0f);
    }
}
