/*
 * Runs the map name through a chain of steps: slide in, rest on a timer, slide out, then report
 * and deactivate. Each step starts the next from its callback, which takes 0.6 + 1.0 + 0.6 = 2.2 s
 * in all. The callbacks hold a Ref and do nothing once the component is gone.
 */
#include "game/screens/MapStartUI.h"

#include "data/MapDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"

void MapStartUI::Init(const std::string& mapKey) {
    if (m_mapName) m_mapName->text = ZAL::Singleton<MapDataMgr>::Instance()->GetMapName(mapKey);
    if (!m_mapNameRoot) return;
    // A slide still running from an earlier Init would pull against the new start position.
    engine::Tweens::Kill(m_mapNameRoot);
    engine::Vec3 p = m_mapNameRoot->localPosition();
    m_mapNameRoot->SetLocalPosition({-kOffscreenX, p.y, p.z});
    engine::Ref<MapStartUI> self(this);
    engine::Tweens::LocalMoveX(*m_mapNameRoot, 0.0f, kSlideSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            if (!self) return;
            // OnDestroy kills the tweens but not this timer, so the Ref is checked again when it
            // fires.
            ZAL::Singleton<ZAL::Timer::TimerManager>::Instance()->Add(kRestSeconds, [self](const std::any&) {
                if (self) self->SlideOut();
            });
        });
}

void MapStartUI::SlideOut() {
    if (!m_mapNameRoot) return;
    engine::Ref<MapStartUI> self(this);
    engine::Tweens::LocalMoveX(*m_mapNameRoot, kOffscreenX, kSlideSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            if (self) self->Finish();
        });
}

void MapStartUI::Finish() {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_MAP_START_UI_FINISH);
    gameObject()->SetActive(false);
}

void MapStartUI::OnDestroy() {
    if (m_mapNameRoot) engine::Tweens::Kill(m_mapNameRoot);
}
