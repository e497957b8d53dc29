#include "tutorial/TutorialGuide.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ReferenceSize.h"
#include "engine/Transform.h"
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
        BalanceLines();
        const float h = std::max(m_minBubbleHeight, m_txt->preferredHeight() + m_bubblePadding);
        m_bubble->sizeDelta = engine::Vec2{m_bubble->sizeDelta.x, h};
        if (auto* rt = m_txt->rectTransform()) rt->sizeDelta = engine::Vec2{rt->sizeDelta.x, h - m_bubblePadding * 0.5f};
    }
    if (!m_winRoot) return;
    engine::Transform& bubble = m_winRoot->transform();
    engine::Tweens::Kill(&bubble);
    bubble.SetLocalScale({1, 1, 1});
    bubble.SetLocalPosition(pos);
    KeepOnScreen(bubble);
    engine::Tweens::Kill(m_winRoot);
    bubble.SetLocalScale({0, 0, 1});
    m_winRoot->alpha = 0;
    engine::Tweens::Scale(bubble, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    engine::FadeGroup(*m_winRoot, 1.0f, kPopTime).SetEase(engine::Ease::OutCubic);
}

// A message that wraps is given the narrowest box that keeps its number of lines, so the lines
// come out even instead of a last line of one word.
void TutorialGuide::BalanceLines() {
    engine::RectTransform* rt = m_txt->rectTransform();
    if (!rt) return;
    if (m_textWidth <= 0) m_textWidth = rt->sizeDelta.x;
    rt->sizeDelta = engine::Vec2{m_textWidth, rt->sizeDelta.y};
    if (m_txt->preferredWidth() <= m_textWidth) return;
    const float height = m_txt->preferredHeight();
    float narrow = m_textWidth * 0.4f, wide = m_textWidth;
    for (int i = 0; i < 10 && wide - narrow > 2.0f; ++i) {
        const float mid = (narrow + wide) * 0.5f;
        rt->sizeDelta = engine::Vec2{mid, rt->sizeDelta.y};
        (m_txt->preferredHeight() > height + 0.5f ? narrow : wide) = mid;
    }
    // A little room over the narrowest fit: at another window size the font's hinting makes a
    // line a pixel or two longer, which must not push a word onto a line the bubble lacks.
    const float slack = 0.1f * static_cast<float>(m_txt->fontSize);
    rt->sizeDelta = engine::Vec2{std::min(m_textWidth, wide + slack), rt->sizeDelta.y};
}

// A guide placed near an edge is moved in until the owl and the bubble are whole on the canvas.
void TutorialGuide::KeepOnScreen(engine::Transform& bubble) {
    constexpr float kHalfW = engine::kReferenceWidth / 2, kHalfH = engine::kReferenceHeight / 2, kMargin = 8.0f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<engine::Transform*> open{&bubble};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (engine::Transform* c : t->children()) open.push_back(c);
        auto* rt = t->gameObject()->rectTransform();
        if (!rt || !t->gameObject()->activeSelf()) continue;
        engine::Vec3 corners[4];
        rt->GetWorldCorners(corners);
        for (const auto& c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
    }
    if (x0 > x1) return;
    float dx = 0, dy = 0;
    if (x0 < -kHalfW + kMargin) dx = -kHalfW + kMargin - x0;
    else if (x1 > kHalfW - kMargin) dx = kHalfW - kMargin - x1;
    if (y0 < -kHalfH + kMargin) dy = -kHalfH + kMargin - y0;
    else if (y1 > kHalfH - kMargin) dy = kHalfH - kMargin - y1;
    if (dx != 0 || dy != 0) bubble.SetLocalPosition(bubble.localPosition() + engine::Vec3{dx, dy, 0});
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
