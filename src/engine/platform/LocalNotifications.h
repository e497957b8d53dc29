#pragma once
// Local notifications scheduled on a named channel. The schedule lives in the preference store
// so it survives restarts; on desktop nothing pops up, each change is logged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTime = 0;  // UTC seconds
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    LocalNotification notification;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class LocalNotifications {
public:
    // The preference key holding the schedule.
    static constexpr const char* kStoreKey = "ENGINE_LOCAL_NOTIFICATIONS";

    static LocalNotifications& Get();

    // Returns the new notification's identifier (1 or more), or -1 when refused (no channel).
    // Saves the preference store.
    int Schedule(const LocalNotification& notification, std::string_view channel);
    bool Cancel(int id);
    void CancelAll();
    // Delivered once its fire time has passed (against the wall clock).
    NotificationStatus Status(int id) const;
    std::vector<ScheduledNotification> Scheduled() const;
};

}  // namespace engine
