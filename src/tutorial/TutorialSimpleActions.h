/*
 * Declares steps that a lesson script configures with texts: Init turns the parameters into the
 * fields, and Play uses them. Waiting steps report that they show nothing, which lets them start
 * while the game is paused.
 */
#pragma once
// Step kinds that change a setting of the game, send or wait for an event, or wait some time.
#include <optional>
#include <string>

#include "engine/Math.h"
#include "framework/event/EGameEventTypes.h"
#include "game/core/GameState.h"
#include "tutorial/BaseTutorialAction.h"

class TutorialChangeGameStateAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    // Empty when the name is unknown; Play then leaves the state alone.
    std::optional<GameState> m_changeState;
};

class TutorialFireEventAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    // Empty when the name is unknown; nothing is sent then.
    std::optional<ZAL::Event::EGameEventTypes> m_eventType;
};

class TutorialReceiveEventAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    // Lets FirstMapTutorialGroup::CanPlay start the wait during a pause, so the event isn't
    // missed.
    bool ShowsOnScreen() const override { return false; }
    // Empty when the name is unknown; the step then ends at once.
    std::optional<ZAL::Event::EGameEventTypes> m_eventType;
};

class TutorialShowBgAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    bool m_isShowBg = false;
};

class TutorialWaitTimeAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    // A pause does not keep the wait from starting.
    bool ShowsOnScreen() const override { return false; }
    float m_waitTime = 0;
};

class TutorialShowTxtAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_text;
    engine::Vec2 m_textPos;
    // How long the step lasts after the text appears; 0 if the parameter is no number.
    float m_showTime = 0;
};

class TutorialShowMageAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_showTxt;
    float m_showTime = 0;
};

class TutorialSpellUpdateAvaliableTimeAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_spellId;
    // An offset added to the spell clock, not a factor.
    int m_timeScale = 0;
};

// Takes no parameters, so it keeps the base Init.
class TutorialSpawnMonsterForSpellAction : public BaseTutorialAction {
public:
    void Play() override;
};
