/*
 * Schedules the first-day notification and stores the id it gets back; a launch that finds a
 * stored id schedules nothing.
 */
#include "services/LocalNotificationMgr.h"

#include "engine/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/store/PlayerPrefs.h"

using engine::PlayerPrefs;

void LocalNotificationMgr::Init() {
    // Two defaults tell a stored -1 from an unreadable value: the first reads -1 both times, the
    // second reads -1 and then 0.
    int id = PlayerPrefs::GetInt(DAY_1_NOTIFICATION_KEY, -1);
    // A value of another type reads as the default; say so, as it means the key was damaged.
    if (id == -1 && PlayerPrefs::HasKey(DAY_1_NOTIFICATION_KEY) && PlayerPrefs::GetInt(DAY_1_NOTIFICATION_KEY, 0) == 0)
        engine::Log::Warn("[LocalNotificationMgr] - {0} holds \"{1}\", not a notification id; taken as absent.",
                          DAY_1_NOTIFICATION_KEY, PlayerPrefs::GetString(DAY_1_NOTIFICATION_KEY).substr(0, 40));
    if (id == -1) SendDay1Notification();
}

void LocalNotificationMgr::SendDay1Notification() {
    auto& service = engine::LocalNotifications::Get();
    engine::LocalNotification n;
    n.text = kDay1Text;
    n.largeIcon = kLargeIcon;
    // 1440 minutes times 60 puts it 86400 seconds from now.
    n.fireTime = service.Now() + static_cast<std::int64_t>(kDay1Minutes) * 60;
    int id = service.Schedule(n, kChannel);
    PlayerPrefs::SetInt(DAY_1_NOTIFICATION_KEY, id);
    PlayerPrefs::Save();
}
