/*
 * Shows a gear picture and moves it between two points in an endless loop, until Stop or
 * destruction kills the tween.
 */
#include "tutorial/TutorialDragGearUnit.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"

void TutorialDragGearUnit::Init(GearType gear) {
    Init(ZAL::Singleton<MergeItemMgr>::Instance()->GetGearByLevel(gear, 1));
}

void TutorialDragGearUnit::Init(const std::string& gearId) {
    ZAL::Singleton<MergeItemMgr>::Instance()->SetGearImg(m_gearImg, gearId);
}

void TutorialDragGearUnit::Play(engine::Vec3 startPos, engine::Vec3 endPos) {
    m_startPos = startPos;
    m_endPos = endPos;
    // An earlier loop never ends by itself, so without this a second Play would leave two moves
    // pulling at one transform.
    Stop();
    transform().SetPosition(startPos);
    engine::Tweens::Move(transform(), endPos, kMoveTime).SetLoops(-1, engine::LoopType::Restart);
}

void TutorialDragGearUnit::Stop() { engine::Tweens::Kill(&transform()); }

void TutorialDragGearUnit::OnDestroy() { Stop(); }
