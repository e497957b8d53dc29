#pragma once
// A tappable element: click listeners, interactable, and a pressed look (a tint on the target
// graphic and a small scale-down while held).
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Graphic;

// Listeners added by code; Invoke calls a copy of the list, so a listener may change it.
class ButtonClickedEvent {
public:
    int AddListener(std::function<void()> cb) {
        m_listeners.emplace_back(++m_nextId, std::move(cb));
        return m_nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }
    void Invoke() {
        auto copy = m_listeners;
        for (auto& [id, cb] : copy)
            if (cb) cb();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextId = 0;
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    ButtonClickedEvent onClick;
    bool interactable = true;

    // The graphic that shows the pressed tint; the graphic on the button's object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scale factor while pressed; 1 turns the scale transition off.
    float pressedScale = 0.94f;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    void Awake() override;
    void OnEnable() override { ApplyLook(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyLook(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    void ApplyLook();
    void SetPressedScale(bool pressed);
    Graphic* Target() const;

    bool m_pressed = false;
    bool m_inside = false;
    bool m_scaled = false;
    mutable CanvasGroupChain m_groups;
    Vec3 m_baseScale{1, 1, 1};
};

}  // namespace engine
