// The desktop presenter speaks the freedesktop notification interface on a real bus: a private
// dbus-daemon for the test, with a small notification server of the test's own on it.
#include "engine/platform/DesktopNotifier.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// GDBus checks incoming calls against this description, so its argument types must agree with the
// format string in OnMethod, and its single u result with the value returned there.
const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

// A private session bus: dbus-daemon started for the test and stopped after it.
class PrivateBus {
public:
    // Starts the daemon in a child process and reads the address it prints through a pipe. On
    // failure the address stays empty, which the tests can check.
    PrivateBus() {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            // The daemon is told to print its address to descriptor 1, which from here on is the
            // pipe.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            // --nofork keeps the daemon in this very process, so m_pid is the one to stop later.
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
            // Reached only if the program could not be started. _exit leaves without running the
            // exit handlers and flushing the buffers copied from the test process.
            _exit(127);
        }
        // With the parent's write end open, the read below would never see the end of the pipe if
        // the child died without printing.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[512] = {};
        // Blocks until the daemon has printed its address, so no separate wait for its start is
        // needed.
        if (f && fgets(line, sizeof line, f)) m_address = line;
        if (f) fclose(f);
        while (!m_address.empty() && (m_address.back() == '\n' || m_address.back() == '\r')) m_address.pop_back();
    }
    ~PrivateBus() {
        // After a failed fork m_pid is -1, and kill(-1, ...) would signal every process the user
        // may signal. waitpid then collects the child so that no zombie remains.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& address() const { return m_address; }

private:
    pid_t m_pid = -1;
    std::string m_address;
};

// The notification service, on a thread of its own with its own main loop.
class FakeNotificationServer {
public:
    struct Call {
        std::string app, icon, summary, body, imagePath;
        int timeout = 0;
    };
    explicit FakeNotificationServer(const std::string& address) {
        // The thread starts in the body, when the members declared after m_thread are already
        // constructed; Run uses them at once. The address is copied into the lambda because the
        // thread may outlast the argument.
        m_thread = std::thread([this, address] { Run(address); });
        // Waits up to 200 × 10 ms = 2 s and then returns either way, so callers have to check
        // ready().
        for (int i = 0; i < 200 && !m_ready; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~FakeNotificationServer() {
        // The loop must be told to stop before the join, or the thread would never end. If no loop
        // was created, Run returns by itself.
        if (m_loop) g_main_loop_quit(m_loop);
        if (m_thread.joinable()) m_thread.join();
    }
    bool ready() const { return m_ready; }
    std::vector<Call> Calls() {
        // Calls are added on the server thread while the test reads here, hence a copy made under
        // the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                         GVariant* params, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakeNotificationServer*>(data);
        const gchar *app, *icon, *summary, *body;
        guint32 replaces;
        GVariantIter *actions, *hints;
        gint32 timeout;
        // The & strings are borrowed from params and must not be freed, while the two iterators
        // are allocated here and are freed below.
        g_variant_get(params, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                      &timeout);
        Call c{app, icon, summary, body, "", timeout};
        const gchar* key;
        GVariant* value;
        // The key is borrowed, but each value comes with its own reference, released in every
        // round.
        while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
            if (std::string(key) == "image-path") c.imagePath = g_variant_get_string(value, nullptr);
            g_variant_unref(value);
        }
        g_variant_iter_free(actions);
        g_variant_iter_free(hints);
        {
            // The call is recorded before the reply goes out, so once the presenter has its
            // answer, Calls() already contains it.
            std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_calls.push_back(c);
        }
        // 41 is an arbitrary id that the test expects back from LastServerId().
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 41u));
    }

    void Run(const std::string& address) {
        GMainContext* ctx = g_main_context_new();
        // Has to precede the registration: GDBus delivers method calls to the context that is the
        // thread's default at that time, so OnMethod runs in this thread's loop.
        g_main_context_push_thread_default(ctx);
        GDBusConnection* conn = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        if (conn && info) {
            static const GDBusInterfaceVTable vtable = {OnMethod, nullptr, nullptr, {}};
            // The object is registered before the name is requested, so whoever finds the name on
            // the bus also finds the object behind it.
            g_dbus_connection_register_object(conn, "/org/freedesktop/Notifications", info->interfaces[0], &vtable,
                                              this, nullptr, nullptr);
            GVariant* r = g_dbus_connection_call_sync(
                conn, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            if (r) g_variant_unref(r);
            m_loop = g_main_loop_new(ctx, FALSE);
            // Set after m_loop, so a constructor that saw ready leaves a loop for the destructor
            // to stop. It stays false if the name request got no answer.
            m_ready = r != nullptr;
            g_main_loop_run(m_loop);
            g_main_loop_unref(m_loop);
        }
        if (info) g_dbus_node_info_unref(info);
        if (conn) {
            g_dbus_connection_close_sync(conn, nullptr, nullptr);
            g_object_unref(conn);
        }
        g_main_context_pop_thread_default(ctx);
        g_main_context_unref(ctx);
    }

    std::thread m_thread;
    std::atomic<GMainLoop*> m_loop{nullptr};
    std::atomic<bool> m_ready{false};
    std::mutex m_mutex;
    std::vector<Call> m_calls;
};

bool HaveDbusDaemon() { return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0; }

// Leaves the title unset on purpose of the first test, which expects the game's name as the
// summary instead.
ScheduledNotification Day1() {
    ScheduledNotification n;
    n.id = 7;
    n.channel = "BrimwickNotification";
    n.notification.text = "There's new monsters! Let's go!";
    n.notification.largeIcon = "appicon_large";
    return n;
}

// Pumps the presenter until done was called (or two seconds passed).
bool Pump(DbusNotificationPresenter& p, const int& calls) {
    // calls refers to the counter that the test's callback raises; a copy would stay 0 and the
    // loop would run all its 400 rounds.
    for (int i = 0; i < 400 && calls == 0; ++i) {
        p.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return calls > 0;
}

TEST(DesktopNotifierTest, ANotificationReachesTheServiceOnTheSessionBus) {
    if (!HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.ready());

    DbusNotificationPresenter presenter(bus.address());
    int calls = 0;
    bool shownResult = false;
    presenter.Present(Day1(), "/tmp/icons/appicon_large.png", [&](bool shown) {
        ++calls;
        shownResult = shown;
    });
    ASSERT_TRUE(Pump(presenter, calls));
    EXPECT_TRUE(shownResult);
    EXPECT_EQ(presenter.LastServerId(), 41u);
    auto got = server.Calls();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].app, "Brimwick");
    EXPECT_EQ(got[0].summary, "Brimwick") << "no title: the summary names the game";
    EXPECT_EQ(got[0].body, "There's new monsters! Let's go!");
    // The plain path passed to Present arrives as a file URI, both as the icon argument and as the
    // image-path hint.
    EXPECT_EQ(got[0].icon, "file:///tmp/icons/appicon_large.png");
    EXPECT_EQ(got[0].imagePath, "file:///tmp/icons/appicon_large.png");
    // In this interface -1 leaves the display time to the server.
    EXPECT_EQ(got[0].timeout, -1);
}

TEST(DesktopNotifierTest, ABusWithoutTheServiceAnswersNotShownWithOneWarning) {
    if (!HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    DbusNotificationPresenter presenter(bus.address());
    LogCapture log;
    std::vector<bool> results;
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        // Pump waits only while the counter is 0, so it has to start again in each round.
        calls = 0;
        presenter.Present(Day1(), "", [&](bool shown) {
            ++calls;
            results.push_back(shown);
        });
        ASSERT_TRUE(Pump(presenter, calls));
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    // Two notifications failed, but the presenter warned only about the first.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(DesktopNotifierTest, NoBusAtAllAnswersAtOnce) {
    DbusNotificationPresenter presenter("unix:path=/nonexistent/brimwick-test-bus");
    LogCapture log;
    int calls = 0;
    // Starts as true so that the false below can only come from the callback. There is no Pump
    // here: with no connection, the answer comes from within Present.
    bool shownResult = true;
    presenter.Present(Day1(), "", [&](bool shown) {
        ++calls;
        shownResult = shown;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shownResult);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(DesktopNotifierTest, DroppingThePresenterWithACallInFlightIsSafe) {
    if (!HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
    PrivateBus bus;
    int calls = 0;
    {
        // The inner scope destroys the presenter before any Update, while the call may still be
        // unanswered. The counter lives outside, so it can be checked afterwards.
        DbusNotificationPresenter presenter(bus.address());
        presenter.Present(Day1(), "", [&](bool) { ++calls; });
    }
    EXPECT_EQ(calls, 0) << "a cancelled call reports nothing";
}

}  // namespace
}  // namespace engine
