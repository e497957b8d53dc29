#pragma once
// Owns the six tutorial groups, decides when each starts and chains the three groups of the
// first map. A persistent manager reached through ZAL::Singleton<TutorialMgr>.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/event/EventListener.h"
#include "tutorial/BaseTutorialGroup.h"

class TutorialMgr : public engine::Component {
public:
    using EventResult = ZAL::Event::EventResult;

    static inline const std::string TUTORIAL_FIRST_MERGE = "TutorialFirstMergeGroup";
    static inline const std::string TUTORIAL_EQUIP_STAFF = "TutorialEquipStaffGroup";
    static inline const std::string TUTORIAL_START_BATTLE = "TutorialStartBattleGroup";
    static inline const std::string TUTORIAL_SPELL_GET_SCROLL = "TUTORIAL_SPELL_GET_SCROLL";
    static inline const std::string TUTORIAL_SPELL_TREE = "TUTORIAL_SPELL_TREE";
    static inline const std::string TUTORIAL_FIRST_DIED = "TUTORIAL_FIRST_DIED";

    TutorialMgr();
    ~TutorialMgr() override;

    void Awake() override;
    void OnDestroy() override;

    // Builds the six groups (once per run; later calls do nothing).
    void Init();
    // Marks every step of the three first-map groups finished and takes their overlays away.
    void DebugFinishFTUE();

    BaseTutorialGroup* GetGroup(const std::string& name) const;
    // The six group names in their order.
    const std::vector<std::string>& GroupNames() const { return m_groupOrder; }
    // The step now showing in any group, or null.
    BaseTutorialAction* PlayingAction() const;
    // The number of step keys stored as finished, and the groups whose steps are all finished.
    int FinishedStepCount() const;
    std::vector<std::string> FinishedGroupNames() const;

    // --- event callbacks; none of them answers ---
    std::optional<EventResult> OnMainGameInit(const std::any& data);
    std::optional<EventResult> OnActionDone(const std::any& data);
    std::optional<EventResult> OnGroupActionDone(const std::any& data);
    std::optional<EventResult> OnMapFinishGetScroll(const std::any& data);
    std::optional<EventResult> OnMapStartUIFinish(const std::any& data);
    std::optional<EventResult> OnShowFailedUI(const std::any& data);
    std::optional<EventResult> OnLoadScene(const std::any& data);
    std::optional<EventResult> OnGameStateChange(const std::any& data);

private:
    void StartGroup(const std::string& name);
    static bool OnFirstMap();

    std::map<std::string, std::unique_ptr<BaseTutorialGroup>> m_tutorialDatas;
    std::vector<std::string> m_groupOrder;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
};
