#pragma once
// The in-game banner of a local notification the desktop could not show: it slides down from the
// top of the screen, stays a few seconds and slides back. Several wait their turn.
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class NotificationBanner : public engine::Component {
public:
    static constexpr float kSlide = 0.35f;
    static constexpr float kStay = 4.0f;
    static constexpr float kTravel = 320.0f;

    // Set on the scene object.
    engine::GameObject* m_root = nullptr;
    engine::Text* m_titleTxt = nullptr;
    engine::Text* m_bodyTxt = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsShowing() const { return m_showing; }
    const std::string& Text() const { return m_current; }
    // Shows (or queues) a banner.
    void Show(const std::string& title, const std::string& body);

private:
    void Next();
    struct Item {
        std::string title, body;
    };
    std::deque<Item> m_queue;
    std::string m_current;
    bool m_showing = false;
    engine::Vec3 m_shownPos;
};
