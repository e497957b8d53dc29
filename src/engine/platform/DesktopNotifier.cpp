/*
 * Shows notifications by calling the desktop's Notify method over a private D-Bus connection.
 * Present connects on first use and sends an asynchronous call; the reply waits on the presenter's
 * own GLib context until Update, or the destructor, runs it. OnReply then tells the caller whether
 * the notification was shown. m_pending counts the calls still unanswered and decides how long the
 * context is pumped.
 */
#include "engine/platform/DesktopNotifier.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

// The state of one Notify call, allocated by Present and deleted by OnReply, which GLib runs once
// per call. The owner pointer stays valid because the destructor waits for the pending calls.
struct DbusCall {
    DbusNotificationPresenter* owner;
    std::function<void(bool)> done;
    static void OnReply(GObject* source, GAsyncResult* result, gpointer data);
};

void DbusCall::OnReply(GObject* source, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<DbusCall*>(data);
    DbusNotificationPresenter* owner = call->owner;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // Counted down for every outcome, cancellation included; otherwise the destructor's loop would
    // not end.
    --owner->m_pending;
    if (reply) {
        guint32 id = 0;
        // The call asked for the reply type (u), so GLib has already turned a reply of another
        // shape into an error.
        g_variant_get(reply, "(u)", &id);
        g_variant_unref(reply);
        owner->m_lastServerId = id;
        call->done(true);
    } else {
        bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        std::string why = error ? error->message : "no answer";
        if (error) g_error_free(error);
        // Only the destructor cancels, so a cancelled call ends silently: its caller is not told
        // and no warning is logged.
        if (!cancelled) {
            owner->Fail(why);
            call->done(false);
        }
    }
    delete call;
}

// A context of its own keeps the replies away from GLib's default context, so callbacks run only
// where this class pumps it.
DbusNotificationPresenter::DbusNotificationPresenter(std::string address)
    : m_address(std::move(address)), m_context(g_main_context_new()), m_cancel(g_cancellable_new()) {}

// The order matters: cancel, collect the replies, and only then close the connection and release
// the context they arrive on.
DbusNotificationPresenter::~DbusNotificationPresenter() {
    g_cancellable_cancel(m_cancel);
    // The cancelled calls still answer, on our context: let them, so none outlives us.
    while (m_pending > 0) g_main_context_iteration(m_context, TRUE);
    if (m_connection) {
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
    g_object_unref(m_cancel);
    g_main_context_unref(m_context);
}

std::string DbusNotificationPresenter::SessionBusAddress() {
    // A variable that is set but empty counts as unset. The bus path is used only if a socket
    // exists there.
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) return env;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        std::error_code ec;
        if (std::filesystem::is_socket(socket, ec)) return "unix:path=" + socket.string();
    }
    return {};
}

void DbusNotificationPresenter::Fail(const std::string& why) {
    // One warning a run: a machine without the service says so once, not at every notification.
    if (!m_warned) Log::Warn("[LocalNotifications] - The desktop cannot show notifications ({0}); they show in the game.", why);
    else Log::Info("[LocalNotifications] The desktop cannot show a notification: {0}", why);
    m_warned = true;
}

bool DbusNotificationPresenter::Connect() {
    if (m_connection) return true;
    // Connecting is tried once. After a failure, later calls answer false at once instead of
    // blocking again on the same attempt.
    if (m_connectTried) return false;
    m_connectTried = true;
    std::string address = m_address.empty() ? SessionBusAddress() : m_address;
    if (address.empty()) {
        Fail("no session bus");
        return false;
    }
    // GLib ties a connection's signals to the context that is the thread's default when it is
    // created, so ours is pushed for just this call.
    g_main_context_push_thread_default(m_context);
    GError* error = nullptr;
    m_connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_main_context_pop_thread_default(m_context);
    if (!m_connection) {
        Fail(error ? error->message : "cannot connect to the session bus");
        if (error) g_error_free(error);
        return false;
    }
    // With this on, GLib would end the whole process when the bus closes the connection.
    g_dbus_connection_set_exit_on_close(m_connection, FALSE);
    return true;
}

// When there is no connection, done(false) runs before this returns, so the caller must be ready
// for the answer before calling.
void DbusNotificationPresenter::Present(const ScheduledNotification& n, const std::string& iconFile,
                                        std::function<void(bool shown)> done) {
    if (!Connect()) {
        done(false);
        return;
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("brimwick"));
    g_variant_builder_add(&hints, "{sv}", "category", g_variant_new_string("im.received"));
    std::string iconUri;
    if (!iconFile.empty()) {
        // Fails for a path that is not absolute; the notification is then sent without an icon.
        gchar* uri = g_filename_to_uri(iconFile.c_str(), nullptr, nullptr);
        if (uri) {
            iconUri = uri;
            g_free(uri);
            g_variant_builder_add(&hints, "{sv}", "image-path", g_variant_new_string(iconUri.c_str()));
        }
    }
    // A desktop notification always has a summary line: without a title it names the game.
    const std::string summary = n.notification.title.empty() ? LocalNotifications::kAppName : n.notification.title;
    // In order: application name, replaced id (0 makes a new notification), icon, summary, body,
    // actions (null gives an empty list), hints, and a display time of -1, which leaves it to the
    // desktop. The builder is consumed here, and the call below takes over the floating params.
    GVariant* params = g_variant_new("(susssasa{sv}i)", LocalNotifications::kAppName, 0u, iconUri.c_str(),
                                     summary.c_str(), n.notification.text.c_str(), nullptr, &hints, -1);
    ++m_pending;
    // The reply is delivered to the context that is the thread's default at the moment of the
    // call.
    g_main_context_push_thread_default(m_context);
    g_dbus_connection_call(m_connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                           "org.freedesktop.Notifications", "Notify", params, G_VARIANT_TYPE("(u)"),
                           G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, m_cancel, DbusCall::OnReply,
                           new DbusCall{this, std::move(done)});
    g_main_context_pop_thread_default(m_context);
}

void DbusNotificationPresenter::Update() {
    // Does not block: it runs what has arrived and stops when nothing is ready or no call is left.
    while (m_pending > 0 && g_main_context_iteration(m_context, FALSE)) {
    }
}

// Touches no bus yet; that waits for the first Present.
std::unique_ptr<INotificationPresenter> MakeDesktopPresenter() { return std::make_unique<DbusNotificationPresenter>(); }

}  // namespace engine
