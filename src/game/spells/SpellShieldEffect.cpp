/*
 * Runs the shield's look as a chain: PlayEffect starts the fade-in, its completion lets Update
 * move the shine, and the end of the shine starts the fade-out that destroys the object. Without a
 * canvas group both fades are skipped.
 */
#include "game/spells/SpellShieldEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UITween.h"

void SpellShieldEffect::PlayEffect() {
    m_shinyValue = 0.0f;
    m_startShiny = false;
    if (m_shinyEffect) {
        // The band is driven from here, not by the effect's own sweep.
        m_shinyEffect->Stop();
        m_shinyEffect->effectFactor = 0.0f;
    }
    gameObject()->SetActive(true);
    if (!m_canvasGroup) {
        m_startShiny = true;
        return;
    }
    // Ends a fade still running from an earlier play, which would fight over alpha.
    engine::Tweens::Kill(m_canvasGroup);
    m_canvasGroup->alpha = 0.0f;
    engine::Ref<SpellShieldEffect> self(this);
    engine::FadeGroup(*m_canvasGroup, 1.0f, FADE_SECONDS).OnComplete([self] {
        if (self) self->m_startShiny = true;
    });
}

void SpellShieldEffect::Update() {
    if (!m_startShiny) return;
    m_shinyValue += engine::Time::deltaTime() * SHINE_SPEED;
    if (m_shinyEffect) m_shinyEffect->effectFactor = m_shinyValue;
    // At 0.8 per second, 1.1 is reached after about 1.4 s. The flag is cleared next so that the
    // fade-out starts only once.
    if (m_shinyValue < SHINE_END) return;
    m_startShiny = false;
    engine::GameObject* go = gameObject();
    if (!m_canvasGroup) {
        engine::Destroy(go);
        return;
    }
    engine::Ref<engine::GameObject> target(go);
    engine::FadeGroup(*m_canvasGroup, 0.0f, FADE_SECONDS).OnComplete([target] {
        if (target) engine::Destroy(target.get());
    });
}
