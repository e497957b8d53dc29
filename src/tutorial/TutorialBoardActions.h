#pragma once
// Step kinds that teach the board: the chest countdown, opening chests, merging by dragging and
// dragging gear onto the mage.
#include <optional>
#include <string>

#include "data/DataEnums.h"
#include "engine/Math.h"
#include "tutorial/BaseTutorialAction.h"

class TutorialShowTimeChestAction : public BaseTutorialAction {
public:
    static constexpr engine::Vec2 kFingerPos{48, -75};
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_text;
    engine::Vec2 m_textPos;
};

class TutorialTapChestAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::string m_text;
    engine::Vec2 m_fingerPos;
    engine::Vec2 m_textPos;
};

class TutorialSpawnChestAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::optional<GearType> m_spawnGear;
    std::string m_text;
    engine::Vec2 m_fingerPos;
    engine::Vec2 m_textPos;
};

class TutorialDragGridAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::optional<GearType> m_dragGear;
    std::string m_msg;
    engine::Vec2 m_textPos;
};

class TutorialDragToMageAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    void Play() override;
    std::optional<GearType> m_dragGear;
    std::string m_msg;
    engine::Vec2 m_textPos;
};
