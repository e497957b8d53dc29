#pragma once
// The idle hint: after a while without a touch during play, a gear glides from one board cell
// onto its twin (a merge to try), or a finger taps the chest countdown button. The next touch
// takes it away. A component of the main scene.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
class MergeUiBase;
class TutorialDragGearUnit;

class ReminderHelper : public engine::Component {
public:
    static constexpr float kFingerX = 48.0f;
    static constexpr float kFingerY = -75.0f;

    ReminderHelper();
    ~ReminderHelper() override;

    void Start() override;
    // After the frame's input pass, so that this frame's touch is seen.
    void LateUpdate() override;
    void OnDestroy() override;

    void ResetReminderTime();
    void StopReminder();
    void PlayReminder();

    bool IsReminder() const { return m_isReminder; }
    float NextReminderTime() const { return m_nextReminderTime; }
    TutorialDragGearUnit* DragUnit() const { return m_dragUnit.get(); }
    engine::GameObject* TapChestFinger() const { return m_tapChestFingerObj.get(); }
    // The two cells the drag hint runs between: open items with the key of a worn gear that can
    // still merge into a next tier; empty when there are none.
    static std::vector<MergeUiBase*> FindMergePair();

private:
    // Parks the showing hint while play is held, and brings it back after.
    void ShowOverlays(bool show);

    float m_nextReminderTime = 0.0f;
    bool m_isReminder = false;
    bool m_dragShown = false;
    bool m_fingerShown = false;
    bool m_overlaysHidden = false;
    engine::Ref<TutorialDragGearUnit> m_dragUnit;
    engine::Ref<engine::GameObject> m_tapChestFingerObj;
};
