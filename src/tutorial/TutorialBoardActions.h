#pragma once
// Step kinds that teach the board: the chest countdown, opening chests, merging by dragging and
// dragging gear onto the mage.
#include <optional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Math.h"
#include "tutorial/BaseTutorialAction.h"

class MergeLayoutUI;
class MergeUiBase;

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

// A lesson that drags gear of one kind: the kind, the guide's text and its place.
class TutorialDragGearAction : public BaseTutorialAction {
public:
    void Init(const std::string& group, const std::string& key, const TutorialActionData& data) override;
    std::optional<GearType> m_dragGear;
    std::string m_msg;
    engine::Vec2 m_textPos;

protected:
    // Starts the lesson: without a kind it is skipped (false); else its background shows.
    bool BeginLesson();
    // The board's cells holding gear of the lesson's kind (none without a board).
    std::vector<MergeUiBase*> FindGearCells(MergeLayoutUI* board) const;
};

class TutorialDragGridAction : public TutorialDragGearAction {
public:
    void Play() override;
};

class TutorialDragToMageAction : public TutorialDragGearAction {
public:
    void Play() override;
};
