#pragma once
// The six scripted lessons: three on the first map (opening chests and merging, equipping,
// fighting), two about spells after it, and one the first time the player dies.
#include <string>

#include "tutorial/BaseTutorialGroup.h"

// The lessons of the first map teach the board, which moves only in play: a step that shows
// something waits while a popup (a new item, a level up) holds the game paused, so that the
// dimmed layer never covers a popup the player must close first.
class FirstMapTutorialGroup : public BaseTutorialGroup {
public:
    using BaseTutorialGroup::BaseTutorialGroup;
    bool CanPlay(const BaseTutorialAction& action) const override;
};

class TutorialFirstMergeGroup : public FirstMapTutorialGroup {
public:
    TutorialFirstMergeGroup();
    void Init() override;
    void End() override;
};

class TutorialEquipStaffGroup : public FirstMapTutorialGroup {
public:
    TutorialEquipStaffGroup();
    void Init() override;
    void End() override;
};

class TutorialStartBattleGroup : public FirstMapTutorialGroup {
public:
    TutorialStartBattleGroup();
    void Init() override;
    void End() override;
};

class TutorialSpellScrollGroup : public BaseTutorialGroup {
public:
    TutorialSpellScrollGroup();
    // Done once its first step has started: it runs at most once.
    bool IsGroupDone() const override { return IsFinish("tutorial_4_0"); }
};

class TutorialSpellTreeGroup : public BaseTutorialGroup {
public:
    TutorialSpellTreeGroup();
    bool IsGroupDone() const override { return IsFinish("tutorial_5_0"); }
};

class TutorialFirstDiedGroup : public BaseTutorialGroup {
public:
    // The share of the coins a death costs, as a fraction of 1.
    explicit TutorialFirstDiedGroup(float loseCoinPercent);
    static std::string DiedText(float loseCoinPercent);
};
