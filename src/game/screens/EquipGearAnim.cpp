/*
 * Flies a gear image from one world position to another while scaling it down, then sends the
 * finish event and destroys its own object. Play is called once the object exists; the rest runs
 * from the tweens.
 */
#include "game/screens/EquipGearAnim.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/merge/MergeItemMgr.h"

void EquipGearAnim::Play(const std::string& gearKey, engine::Vec3 startPos, engine::Vec3 targetPos) {
    if (m_gearImg) ZAL::Singleton<MergeItemMgr>::Instance()->SetGearImg(m_gearImg, gearKey);
    transform().SetPosition(startPos);
    engine::Tweens::Kill(&transform());
    engine::Ref<EquipGearAnim> self(this);
    // The landing comes at 0.2 + 0.4 = 0.6 s.
    engine::Tweens::Move(transform(), targetPos, kMoveTime)
        .SetDelay(kDelay)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self] {
            EquipGearAnim* me = self.get();
            if (!me) return;
            ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
                ZAL::Event::EGameEventTypes::ON_EQUIP_GEAR_ANIM_FINISH);
            engine::Destroy(me->gameObject());
        });
    engine::Tweens::Scale(transform(), kEndScale, kScaleTime).SetDelay(kDelay);
}

// The scale tween runs until 0.2 + 0.5 = 0.7 s, so it is still alive when the landing destroys the
// object.
void EquipGearAnim::OnDestroy() { engine::Tweens::Kill(&transform()); }
