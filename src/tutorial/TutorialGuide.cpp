#include "tutorial/TutorialGuide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

void TutorialGuide::Init(const std::string& txt, engine::Vec3 pos, bool hasClickEvent) {
    if (m_txt) m_txt->SetText(txt);
    m_hasClickEvent = hasClickEvent;
    if (m_clickBg) m_clickBg->raycastTarget = hasClickEvent && m_catchWholeScreen;
    if (m_winRoot) m_winRoot->blocksRaycasts = hasClickEvent && !m_catchWholeScreen;
    if (m_bubble && m_txt) {
        const float h = std::max(m_minBubbleHeight, m_txt->preferredHeight() + m_bubblePadding);
        m_bubble->sizeDelta = engine::Vec2{m_bubble->sizeDelta.x, h};
        if (auto* rt = m_txt->rectTransform()) rt->sizeDelta = engine::Vec2{rt->sizeDelta.x, h - m_bubblePadding * 0.5f};
    }
    if (!m_winRoot) return;
    engine::Transform& bubble = m_winRoot->transform();
    bubble.SetLocalPosition(pos);
    engine::Tweens::Kill(&bubble);
    engine::Tweens::Kill(m_winRoot);
    bubble.SetLocalScale({0, 0, 1});
    m_winRoot->alpha = 0;
    engine::Tweens::Scale(bubble, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    engine::FadeGroup(*m_winRoot, 1.0f, kPopTime).SetEase(engine::Ease::OutCubic);
}

void TutorialGuide::OnClick() {
    if (!m_hasClickEvent) return;
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::ON_TUTORIAL_GUIDE_CLICK);
}

void TutorialGuide::OnDestroy() {
    if (!m_winRoot) return;
    engine::Tweens::Kill(&m_winRoot->transform());
    engine::Tweens::Kill(m_winRoot);
}
