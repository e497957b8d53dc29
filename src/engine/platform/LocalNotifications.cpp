#include "engine/platform/LocalNotifications.h"

#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::ordered_json;

struct StoredSchedule {
    int nextId = 1;
    std::vector<ScheduledNotification> items;
};

// Read on every call: a wipe of the store (the game's reset) must wipe the schedule too.
StoredSchedule Load() {
    StoredSchedule s;
    std::string text = PlayerPrefs::GetString(LocalNotifications::kStoreKey);
    if (text.empty()) return s;
    try {
        ordered_json j = ordered_json::parse(text);
        s.nextId = std::max(1, j.value("nextId", 1));
        for (const ordered_json& e : j.at("items")) {
            ScheduledNotification n;
            n.id = e.at("id").get<int>();
            n.channel = e.value("channel", "");
            n.notification.title = e.value("title", "");
            n.notification.text = e.value("text", "");
            n.notification.smallIcon = e.value("smallIcon", "");
            n.notification.largeIcon = e.value("largeIcon", "");
            n.notification.fireTime = e.value("fireTime", std::int64_t{0});
            s.nextId = std::max(s.nextId, n.id + 1);
            s.items.push_back(std::move(n));
        }
    } catch (const std::exception& ex) {
        Log::Warn("[LocalNotifications] - The stored schedule cannot be read ({0}); starting an empty one.", ex.what());
        return StoredSchedule{};
    }
    return s;
}

void Store(const StoredSchedule& s) {
    ordered_json items = ordered_json::array();
    for (const ScheduledNotification& n : s.items) {
        items.push_back({{"id", n.id},
                         {"channel", n.channel},
                         {"title", n.notification.title},
                         {"text", n.notification.text},
                         {"smallIcon", n.notification.smallIcon},
                         {"largeIcon", n.notification.largeIcon},
                         {"fireTime", n.notification.fireTime}});
    }
    ordered_json j{{"nextId", s.nextId}, {"items", std::move(items)}};
    PlayerPrefs::SetString(LocalNotifications::kStoreKey,
                           j.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
    PlayerPrefs::Save();
}

std::string FormatUtc(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!gmtime_r(&tt, &tm)) return std::to_string(t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
    static LocalNotifications service;
    return service;
}

int LocalNotifications::Schedule(const LocalNotification& notification, std::string_view channel) {
    if (channel.empty()) {
        Log::Warn("[LocalNotifications] - A notification needs a channel; refused.");
        return -1;
    }
    auto s = Load();
    ScheduledNotification n{s.nextId++, std::string(channel), notification};
    s.items.push_back(n);
    Store(s);
    Log::Info("[LocalNotifications] Scheduled #{0} on {1} for {2}: \"{3}\"", n.id, n.channel,
              FormatUtc(notification.fireTime), notification.text);
    return n.id;
}

bool LocalNotifications::Cancel(int id) {
    auto s = Load();
    auto it = std::find_if(s.items.begin(), s.items.end(), [&](const auto& n) { return n.id == id; });
    if (it == s.items.end()) return false;
    s.items.erase(it);
    Store(s);
    Log::Info("[LocalNotifications] Cancelled #{0}", id);
    return true;
}

void LocalNotifications::CancelAll() {
    auto s = Load();
    if (s.items.empty()) return;
    s.items.clear();
    Store(s);
    Log::Info("[LocalNotifications] Cancelled every notification");
}

NotificationStatus LocalNotifications::Status(int id) const {
    for (const ScheduledNotification& n : Load().items) {
        if (n.id != id) continue;
        return n.notification.fireTime <= static_cast<std::int64_t>(std::time(nullptr)) ? NotificationStatus::Delivered
                                                                                     : NotificationStatus::Scheduled;
    }
    return NotificationStatus::Unknown;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const { return Load().items; }

}  // namespace engine
