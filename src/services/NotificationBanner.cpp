/*
 * Drains the engine's pending banners every frame into a queue and plays them one at a time on a
 * single scene object. Show starts Next only when nothing is showing; after that, the end of each
 * slide-out calls Next, which takes the following item or hides the root when none is left.
 */
#include "services/NotificationBanner.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/ui/Text.h"

void NotificationBanner::Awake() {
    if (!m_root) return;
    // The resting place, which both slides are measured from, so it is read before a slide moves
    // the root.
    m_shownPos = m_root->transform().localPosition();
    m_root->SetActive(false);
}

void NotificationBanner::OnDestroy() {
    if (m_root) engine::Tweens::Kill(&m_root->transform());
}

void NotificationBanner::Update() {
    for (const engine::ScheduledNotification& n : engine::LocalNotifications::Get().TakeBanners())
        Show(n.notification.title.empty() ? engine::LocalNotifications::kAppName : n.notification.title,
             n.notification.text);
}

void NotificationBanner::Show(const std::string& title, const std::string& body) {
    m_queue.push_back({title, body});
    if (!m_showing) Next();
}

void NotificationBanner::Next() {
    if (m_queue.empty() || !m_root) {
        m_showing = false;
        m_current.clear();
        if (m_root) m_root->SetActive(false);
        return;
    }
    Item item = std::move(m_queue.front());
    m_queue.pop_front();
    m_showing = true;
    m_current = item.body;
    if (m_titleTxt) m_titleTxt->text = item.title;
    if (m_bodyTxt) m_bodyTxt->text = item.body;
    engine::Transform& t = m_root->transform();
    // With a resting y of 100 the banner starts at 420, drops to 100 and later returns to 420.
    t.SetLocalPosition({m_shownPos.x, m_shownPos.y + kTravel, m_shownPos.z});
    m_root->SetActive(true);
    engine::Ref<NotificationBanner> self(this);
    // In unscaled time: the banner keeps its pace at any game speed.
    engine::Tweens::LocalMoveY(t, m_shownPos.y, kSlide)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self] {
            NotificationBanner* me = self.get();
            if (!me || !me->m_root) return;
            // The stay is this tween's delay: 0.35 s in, 4 s at rest and 0.35 s out make 4.7 s.
            engine::Tweens::LocalMoveY(me->m_root->transform(), me->m_shownPos.y + kTravel, kSlide)
                .SetEase(engine::Ease::InCubic)
                .SetDelay(kStay)
                .SetUpdate(true)
                .OnComplete([self] {
                    if (NotificationBanner* again = self.get()) again->Next();
                });
        });
}
