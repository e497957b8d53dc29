#pragma once
// The guide: the owl and its speech bubble, popping in with a scale and a fade, over a tap
// catcher as large as the screen that reports taps only when asked to.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class TutorialGuide : public engine::Component {
public:
    static constexpr float kPopTime = 0.4f;

    // Set on the template.
    engine::CanvasGroup* m_winRoot = nullptr;
    engine::Text* m_txt = nullptr;
    engine::Image* m_clickBg = nullptr;
    // The bubble's panel; it grows with the text so that no line falls outside it.
    engine::RectTransform* m_bubble = nullptr;
    float m_bubblePadding = 56.0f;
    float m_minBubbleHeight = 150.0f;
    // The text box's width on the template; a wrapping message may take less of it.
    float m_textWidth = 0.0f;
    bool m_hasClickEvent = false;
    // Taps are caught over the whole screen, or (for a guide hanging on what it explains, so
    // that the object and whatever it is dragged to stay free) on the bubble only.
    bool m_catchWholeScreen = true;

    void Init(const std::string& txt, engine::Vec3 pos, bool hasClickEvent);
    void OnClick();
    void OnDestroy() override;

    bool HasClickEvent() const { return m_hasClickEvent; }

private:
    void BalanceLines();
    void KeepOnScreen(engine::Transform& bubble);
};
