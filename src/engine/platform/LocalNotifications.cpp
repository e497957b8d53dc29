/*
 * Keeps scheduled notifications as JSON in the player's preferences and shows them once their time
 * has come. Methods that change the schedule load it, edit the copy and store it back, so no list
 * is held in memory between calls. Update hands due items to the presenter; its answer leads to
 * MarkShown, which records the item as shown and, if the desktop could not show it, queues it as a
 * banner for TakeBanners. Ids waiting for an answer are held in m_inFlight so that they are not
 * presented twice.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/Log.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::ordered_json;

// nextId is above the ids of all items and is stored with them, so a cancelled id is not handed
// out again while the stored schedule lasts.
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
            // Only the id is required; the other fields have defaults, and a missing fireTime of 0
            // means due at once. A missing id or a field of the wrong type throws, which discards
            // the whole schedule, not just this item.
            n.id = e.at("id").get<int>();
            n.channel = e.value("channel", "");
            n.notification.title = e.value("title", "");
            n.notification.text = e.value("text", "");
            n.notification.smallIcon = e.value("smallIcon", "");
            n.notification.largeIcon = e.value("largeIcon", "");
            n.notification.fireTime = e.value("fireTime", std::int64_t{0});
            n.shown = e.value("shown", false);
            // Repairs a counter that is missing or too low: with items 3 and 7 and no nextId, the
            // next id is 8.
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
                         {"fireTime", n.notification.fireTime},
                         {"shown", n.shown}});
    }
    ordered_json j{{"nextId", s.nextId}, {"items", std::move(items)}};
    // Invalid UTF-8 in a text is replaced; by default dump() would throw here.
    PlayerPrefs::SetString(LocalNotifications::kStoreKey,
                           j.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
    PlayerPrefs::Save();
}

std::string FormatUtc(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // A time whose year does not fit makes gmtime_r fail; the bare number is given then. A time of
    // 0 gives "1970-01-01 00:00:00 UTC".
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

// Answers the new id, or -1 when refused. A fireTime in the past is accepted and comes due at the
// next check.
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

// A request already sent to the desktop is not withdrawn. Its answer finds no item in MarkShown
// and is dropped.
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
    // nextId stays, so numbering goes on after the cancelled ids.
    s.items.clear();
    Store(s);
    Log::Info("[LocalNotifications] Cancelled every notification");
}

NotificationStatus LocalNotifications::Status(int id) const {
    for (const ScheduledNotification& n : Load().items) {
        if (n.id != id) continue;
        // Delivered depends on the time as well as the flag, so an item that is due counts even
        // before Update has shown it.
        return n.shown || n.notification.fireTime <= Now() ? NotificationStatus::Delivered
                                                           : NotificationStatus::Scheduled;
    }
    return NotificationStatus::Unknown;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const { return Load().items; }

std::int64_t LocalNotifications::Now() const {
    return m_clock ? m_clock() : static_cast<std::int64_t>(std::time(nullptr));
}

// A null presenter is a valid choice: m_presenterMade then keeps Update from making the desktop
// one, and due items become banners. Requests still open are forgotten, so their items are
// presented again at a later check.
void LocalNotifications::SetPresenter(std::unique_ptr<INotificationPresenter> presenter) {
    m_presenter = std::move(presenter);
    m_presenterMade = true;
    m_inFlight.clear();
}

void LocalNotifications::Update() {
    // Comes before the time check, so that answers are picked up on every call and not just once a
    // second.
    if (m_presenter) m_presenter->Update();
    const std::int64_t now = Now();
    // The schedule is read at most once per clock second; at 60 calls a second, about 59 stop
    // here. Comparing for equality also lets a clock that was set back trigger a check.
    if (now == m_lastCheck) return;
    m_lastCheck = now;
    if (!PlayerPrefs::IsOpen()) return;
    // Walks a copy loaded for this loop, so MarkShown can rewrite the stored schedule meanwhile
    // without disturbing it.
    for (const ScheduledNotification& n : Load().items) {
        if (n.shown || n.notification.fireTime > now || m_inFlight.count(n.id)) continue;
        if (!m_presenterMade) {
            m_presenter = MakeDesktopPresenter();
            m_presenterMade = true;
        }
        if (!m_presenter) {
            MarkShown(n.id, false);
            continue;
        }
        // Must come before Present, which may answer before it returns. Inserted afterwards, the
        // id would miss that answer and stay in flight, and the item would not be tried again.
        m_inFlight.insert(n.id);
        // Copied for the callback, since n is gone by the time a later answer arrives.
        const int id = n.id;
        m_presenter->Present(n, IconFile(n.notification.largeIcon), [this, id](bool shown) {
            if (!m_inFlight.erase(id)) return;  // reset meanwhile
            MarkShown(id, shown);
        });
    }
}

void LocalNotifications::MarkShown(int id, bool byDesktop) {
    auto s = Load();
    auto it = std::find_if(s.items.begin(), s.items.end(), [&](const auto& n) { return n.id == id; });
    // The item may have been cancelled while its answer was under way, and one already shown must
    // not produce a second banner.
    if (it == s.items.end() || it->shown) return;
    // A shown item stays in the schedule until it is cancelled, which lets Status go on answering
    // Delivered.
    it->shown = true;
    Store(s);
    if (byDesktop) {
        Log::Info("[LocalNotifications] Shown #{0} on the desktop: \"{1}\"", id, it->notification.text);
    } else {
        Log::Info("[LocalNotifications] Shown #{0} in the game: \"{1}\"", id, it->notification.text);
        m_banners.push_back(*it);
    }
}

std::vector<ScheduledNotification> LocalNotifications::TakeBanners() {
    std::vector<ScheduledNotification> out;
    // The swap empties the queue, so each banner is handed out once.
    out.swap(m_banners);
    return out;
}

// Writes the sprite as a PNG in the data folder, because the desktop service takes an image by
// file. Any failure gives an empty path, and the notification goes out without an icon.
std::string LocalNotifications::IconFile(const std::string& iconName) {
    // The name becomes a file name, so only letters, digits, _ and - pass; "../x" is refused. The
    // cast is needed because isalnum is undefined for negative char values.
    if (iconName.empty() || !std::all_of(iconName.begin(), iconName.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        }))
        return {};
    const Sprite* sprite = nullptr;
    for (const std::string& atlas : Atlases::Names())
        if ((sprite = Atlases::Find(atlas, iconName))) break;
    if (!sprite || !sprite->bitmap || sprite->w <= 0 || sprite->h <= 0) return {};
    std::filesystem::path dir = DataDir::Get() / "icons";
    std::filesystem::path file = dir / (iconName + ".png");
    if (!DataDir::Ensure(dir)) return {};
    std::shared_ptr<Bitmap> icon = SpritePicture(*sprite);
    return icon && icon->SavePng(file.string()) ? file.string() : std::string{};
}

// Returns the service to its state at launch but leaves the stored schedule alone. The next Update
// makes a new desktop presenter if something is due.
void LocalNotifications::Reset() {
    m_clock = {};
    m_lastCheck = -1;
    m_presenter.reset();
    m_presenterMade = false;
    m_inFlight.clear();
    m_banners.clear();
}

}  // namespace engine
