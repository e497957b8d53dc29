#pragma once
// Local notifications scheduled on a named channel. The schedule lives in the preference store
// so it survives restarts. A desktop has no service that fires them while the game is closed:
// while the game runs, Update() shows each notification whose fire time has come through the
// desktop's notification service (the freedesktop interface over D-Bus), or, when none answers,
// hands it to the game as an in-game banner. Each is shown once.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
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
    bool shown = false;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

// Shows a notification on the desktop. done(true) once it is shown, done(false) when it cannot
// be; done may run inside Present or from a later Update.
class INotificationPresenter {
public:
    virtual ~INotificationPresenter() = default;
    virtual void Present(const ScheduledNotification& notification, const std::string& iconFile,
                         std::function<void(bool shown)> done) = 0;
    virtual void Update() {}
};

class LocalNotifications {
public:
    // The preference key holding the schedule.
    static constexpr const char* kStoreKey = "ENGINE_LOCAL_NOTIFICATIONS";
    static constexpr const char* kAppName = "Brimwick";

    static LocalNotifications& Get();

    // Returns the new notification's identifier (1 or more), or -1 when refused (no channel).
    // Saves the preference store.
    int Schedule(const LocalNotification& notification, std::string_view channel);
    bool Cancel(int id);
    void CancelAll();
    // Delivered once shown or once its fire time has passed.
    NotificationStatus Status(int id) const;
    std::vector<ScheduledNotification> Scheduled() const;

    // UTC seconds; the wall clock unless a test sets one (empty restores it).
    using Clock = std::function<std::int64_t()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    std::int64_t Now() const;

    // Once per frame: shows what has come due (the store is looked at once per clock second).
    void Update();
    // The desktop's service; the D-Bus one unless replaced (a test's fake, or nullptr for none).
    void SetPresenter(std::unique_ptr<INotificationPresenter> presenter);
    // Notifications the desktop could not show, oldest first, for the game to show as banners.
    std::vector<ScheduledNotification> TakeBanners();
    size_t PendingBanners() const { return m_banners.size(); }

    // A picture file for an icon name: the sprite of that name in the registered atlases,
    // written once as <data folder>/icons/<name>.png. Empty when there is no such sprite.
    static std::string IconFile(const std::string& iconName);

    // Back to the wall clock and the default presenter, nothing pending (tests).
    void Reset();

private:
    void MarkShown(int id, bool byDesktop);

    Clock m_clock;
    std::int64_t m_lastCheck = -1;
    std::unique_ptr<INotificationPresenter> m_presenter;
    bool m_presenterMade = false;
    std::set<int> m_inFlight;
    std::vector<ScheduledNotification> m_banners;
};

}  // namespace engine
