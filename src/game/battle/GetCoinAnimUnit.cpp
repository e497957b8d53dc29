/*
 * Shows a coin amount at a point, then moves it up while its canvas group, if there is one, fades.
 * The two tweens have different targets, the transform and the group, so StopTweens kills both,
 * before a replay and on destruction.
 */
#include "game/battle/GetCoinAnimUnit.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

void GetCoinAnimUnit::StopTweens() {
    engine::Tweens::Kill(&transform());
    if (m_canvasGroup) engine::Tweens::Kill(m_canvasGroup);
}

void GetCoinAnimUnit::OnDestroy() { StopTweens(); }

void GetCoinAnimUnit::Play(int coin, engine::Vec3 startPos, bool isDestroy, std::function<void()> finishCb) {
    m_finishCb = std::move(finishCb);
    if (m_coinTxt) m_coinTxt->text = std::to_string(coin);
    StopTweens();
    transform().SetPosition(startPos);
    engine::Ref<GetCoinAnimUnit> self(this);
    engine::Tweens::LocalMoveY(transform(), transform().localPosition().y + kRise, kDuration)
        .OnComplete([self, isDestroy] {
            GetCoinAnimUnit* me = self.get();
            if (!me) return;
            // Copied out first, because the unit that holds the callback is destroyed or hidden
            // before it runs.
            std::function<void()> cb = me->m_finishCb;
            if (isDestroy) {
                // The fade lasts as long as the rise, so it may still be running here.
                if (me->m_canvasGroup) engine::Tweens::Kill(me->m_canvasGroup);
                engine::Destroy(me->gameObject());
            } else {
                me->gameObject()->SetActive(false);
            }
            if (cb) cb();
        });
    if (m_canvasGroup) {
        m_canvasGroup->alpha = 1.0f;
        engine::UITween::FadeGroup(*m_canvasGroup, kEndAlpha, kDuration);
    }
}
