/*
 * Checks the bookkeeping of scheduled notifications: ids, storage, status and cancelling, without
 * displaying anything. The schedule is stored through PlayerPrefs in a temporary folder, so
 * closing and reopening the prefs stands for a restart, and deleting or spoiling the stored text
 * shows how the service recovers. Fire times are set relative to the real clock, read once per
 * test.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    TempDataDir m_dir;
    LocalNotifications& service = LocalNotifications::Get();
    // In seconds, like the fire times built from it.
    std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
};

TEST_F(LocalNotificationsTest, ScheduleSurvivesARestartAndCanBeCancelled) {
    // 1440 minutes × 60 = 86,400 s, so it is due in one day.
    LocalNotification day{"", "There's new monsters! Let's go!", "", "appicon_large", now + 1440 * 60};
    // A fire time that has passed is still accepted and gets an id; only its status differs.
    LocalNotification past{"Title", "late", "small", "", now - 5};
    LogCapture log;
    int first = service.Schedule(day, "BrimwickNotification");
    int second = service.Schedule(past, "BrimwickNotification");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(log.Count(LogLevel::Info), 2);

    PlayerPrefs::Close();  // Schedule saved; a restart reads it back
    // Opens the same folder again, so the list below can only come from what was written to disk.
    ASSERT_TRUE(PlayerPrefs::Open(m_dir.path()));
    auto list = service.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, first);
    EXPECT_EQ(list[0].channel, "BrimwickNotification");
    EXPECT_EQ(list[0].notification.text, "There's new monsters! Let's go!");
    EXPECT_EQ(list[0].notification.largeIcon, "appicon_large");
    EXPECT_EQ(list[0].notification.fireTime, now + 1440 * 60);
    EXPECT_EQ(list[1].notification.title, "Title");

    EXPECT_EQ(service.Status(first), NotificationStatus::Scheduled);
    // The time passed 5 s ago, so the entry counts as delivered although nothing presented it in
    // this test; it also stays in the list.
    EXPECT_EQ(service.Status(second), NotificationStatus::Delivered);
    EXPECT_EQ(service.Status(99), NotificationStatus::Unknown);

    EXPECT_TRUE(service.Cancel(first));
    // The first call removed the entry, so the second finds nothing to cancel and says so.
    EXPECT_FALSE(service.Cancel(first));
    EXPECT_EQ(service.Status(first), NotificationStatus::Unknown);
    // Identifiers are not reused while the schedule lives.
    EXPECT_EQ(service.Schedule(day, "BrimwickNotification"), 3);
    service.CancelAll();
    EXPECT_TRUE(service.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, WipedOrDamagedScheduleStartsOver) {
    service.Schedule({"", "a", "", "", now + 60}, "BrimwickNotification");
    // Wipes the id counter along with the list, which is why the next id is 1 again.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_EQ(service.Schedule({"", "b", "", "", now + 60}, "BrimwickNotification"), 1);

    // Well-formed JSON whose id is text instead of a number, so it is the content that fails, not
    // the syntax.
    PlayerPrefs::SetString(LocalNotifications::kStoreKey, "{\"items\": [{\"id\": \"x\"}]}");
    LogCapture log;
    EXPECT_TRUE(service.Scheduled().empty());
    // Compares only the beginning, since the reason in the brackets follows it.
    EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "[LocalNotifications] - The stored schedule cannot be read ("));
    // Scheduling over the damaged text starts a new list at id 1, and the single entry found below
    // shows that nothing of the old text remains.
    EXPECT_EQ(service.Schedule({"", "c", "", "", now + 60}, "BrimwickNotification"), 1);
    EXPECT_EQ(service.Scheduled().size(), 1u);
}

TEST_F(LocalNotificationsTest, NotificationWithoutAChannelIsRefused) {
    LogCapture log;
    // A refusal returns -1, which cannot be mistaken for an id, as those start at 1.
    EXPECT_EQ(service.Schedule({"", "text", "", "", now + 60}, ""), -1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[LocalNotifications] - A notification needs a channel; refused."));
    EXPECT_TRUE(service.Scheduled().empty());
}

}  // namespace
}  // namespace engine
