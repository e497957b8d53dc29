#pragma once
// The desktop's notification service: the freedesktop notification interface
// (org.freedesktop.Notifications) on the session bus, spoken through GLib's D-Bus client.
// Calls are asynchronous; their answers arrive in Update().
#include <memory>
#include <string>

#include "engine/platform/LocalNotifications.h"

typedef struct _GMainContext GMainContext;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;

namespace engine {

class DbusNotificationPresenter : public INotificationPresenter {
public:
    static constexpr int kCallTimeoutMs = 10000;

    // address: a D-Bus address; empty means the session bus of this desktop session.
    explicit DbusNotificationPresenter(std::string address = {});
    ~DbusNotificationPresenter() override;
    DbusNotificationPresenter(const DbusNotificationPresenter&) = delete;
    DbusNotificationPresenter& operator=(const DbusNotificationPresenter&) = delete;

    void Present(const ScheduledNotification& notification, const std::string& iconFile,
                 std::function<void(bool shown)> done) override;
    void Update() override;

    // The session bus address from the environment ($DBUS_SESSION_BUS_ADDRESS, else the user
    // bus socket under $XDG_RUNTIME_DIR); empty when there is none. Never starts a bus.
    static std::string SessionBusAddress();
    // The identifier the service gave the last notification it showed (0 before).
    unsigned LastServerId() const { return m_lastServerId; }

private:
    friend struct DbusCall;
    bool Connect();
    void Fail(const std::string& why);

    std::string m_address;
    GMainContext* m_context = nullptr;
    GDBusConnection* m_connection = nullptr;
    GCancellable* m_cancel = nullptr;
    bool m_connectTried = false;
    bool m_warned = false;
    int m_pending = 0;
    unsigned m_lastServerId = 0;
};

// The presenter a desktop game uses.
std::unique_ptr<INotificationPresenter> MakeDesktopPresenter();

}  // namespace engine
