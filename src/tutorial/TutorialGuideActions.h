#pragma once
// Step kinds that explain with the guide and make the player press one thing on a screen.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "tutorial/BaseTutorialAction.h"

namespace engine {
class Button;
}

class TutorialShowGuideAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_text;
    engine::Vec2 m_textPos;
    float m_showTime = 0;
    bool m_hasClickEvent = false;
};

class TutorialHightlightUIAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_winName;
    std::string m_btnName;
    engine::Ref<engine::Button> m_btnObj;

protected:
    // The named object inside the named window, or null after logging which one is missing.
    engine::GameObject* FindTarget() const;
    // The target raised above the lesson's background with its button taken, or null after a skip.
    engine::GameObject* TakeTarget();
};

class TutorialShowGuideAndHilightUIAction : public TutorialHightlightUIAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_text;
    engine::Vec2 m_textPos;
    engine::Vec2 m_fingerPos;
    bool m_visibleTutorialBg = true;
    bool m_visibleTutorialTapToContonue = false;
};

class TutorialShowFinishUIScrollAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_text;
    engine::Vec2 m_textPos;
};
