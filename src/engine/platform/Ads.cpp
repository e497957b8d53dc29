/*
 * Simulates an ad service as a small state machine for each placement: loading, ready, showing,
 * then loading again. Update counts the load and view timers down, and a view that runs out, is
 * skipped or fails goes through EndView, which starts the next load. Ready, start and finish are
 * recorded before listeners hear of them, so a listener may call back into the service. Ready ads
 * are mirrored in a small file, which Initialize reads and StartLoading draws on.
 */
#include "engine/platform/Ads.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::string_view AdShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed: return "Failed";
        case AdShowResult::Skipped: return "Skipped";
        case AdShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Failed";
}

Ads& Ads::Get() {
    static Ads ads;
    return ads;
}

void Ads::Initialize(std::string_view gameId, bool testMode) {
    if (m_initialized) {
        Log::Info("[Ads] Already initialised");
        return;
    }
    m_initialized = true;
    m_gameId = std::string(gameId);
    Log::Info("[Ads] Initialised for game {0} (test mode {1}); local simulated ads", gameId, testMode ? "on" : "off");
    // Must come after the game id is set, which it compares with the file's, and before the loads
    // start, which use up what it read.
    ReadKept();
    for (Placement& p : m_placements) StartLoading(p);
}

bool Ads::IsReady(std::string_view placementId) const {
    const Placement* p = Find(placementId);
    return m_initialized && p && p->state == State::Ready;
}

void Ads::Show(std::string_view placementId) {
    std::string id(placementId);
    if (!m_showing.empty()) {
        Log::Warn("[Ads] - Cannot show {0}: {1} is still playing.", id, m_showing);
        NotifyError("An ad is already playing.");
        return;
    }
    Placement* p = Find(id);
    if (!m_initialized || !p || p->state != State::Ready) {
        std::string why = !m_initialized ? "the service is not initialised" : !p ? "unknown placement" : "not ready";
        Log::Warn("[Ads] - Cannot show {0}: {1}.", id, why);
        NotifyError("Placement " + id + " cannot be shown: " + why + ".");
        NotifyFinished(id, AdShowResult::Failed);
        return;
    }
    p->state = State::Showing;
    WriteKept();  // a shown ad is spent
    m_showing = id;
    // The view ends in Update, so even a length of 0 lasts until the next update with a positive
    // dt.
    m_viewLeft = m_viewSeconds;
    Log::Info("[Ads] Showing {0} (simulated view of {1} s)", id, m_viewSeconds);
    NotifyStarted(id);
}

void Ads::AddListener(IAdsListener* listener) {
    // A listener added twice is kept once, so it hears each notification once.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Ads::RemoveListener(IAdsListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void Ads::Update(float dt) {
    // The negated comparison also turns away NaN, which would stick in the timers and keep their
    // `<= 0` tests from ever passing. An infinite step would finish everything at once.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!m_showing.empty()) {
        m_viewLeft -= dt;
        // This puts the placement back to loading before the loop below, so the same dt also
        // counts towards its next load: with a load time of 0.5 and a dt of 0.2, 0.3 is left after
        // this update.
        if (m_viewLeft <= 0.0f) EndView(m_viewResult);
    }
    if (!m_fill) return;
    // By index: a listener may add placements while being told one is ready.
    for (size_t i = 0; i < m_placements.size(); ++i) {
        Placement& p = m_placements[i];
        if (p.state != State::Loading) continue;
        p.loadLeft -= dt;
        // p must not be used after this call, because a listener that adds a placement can move
        // the vector's elements.
        if (p.loadLeft <= 0.0f) MakeReady(p);
    }
}

void Ads::Skip() {
    if (!m_showing.empty()) EndView(AdShowResult::Skipped);
}

void Ads::FailView() {
    if (m_showing.empty()) return;
    NotifyError("The ad stopped playing.");
    EndView(AdShowResult::Failed);
}

void Ads::EndView(AdShowResult result) {
    std::string id = m_showing;
    // Cleared before the listeners are told, so that OnAdFinished can already show another
    // placement that is ready.
    m_showing.clear();
    m_viewLeft = 0.0f;
    if (Placement* p = Find(id)) StartLoading(*p);
    Log::Info("[Ads] {0} finished: {1}", id, AdShowResultName(result));
    NotifyFinished(id, result);
}

void Ads::AddPlacement(std::string_view placementId) {
    if (placementId.empty() || Find(placementId)) return;
    m_placements.push_back(Placement{std::string(placementId)});
    if (m_initialized) StartLoading(m_placements.back());
}

// Negative lengths become 0, and NaN or infinity falls back to the default.
void Ads::SetViewSeconds(float seconds) { m_viewSeconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 2.0f; }

void Ads::SetLoadSeconds(float seconds) { m_loadSeconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.5f; }

void Ads::SetReady(std::string_view placementId, bool ready) {
    AddPlacement(placementId);
    Placement* p = Find(placementId);
    // A running view is left alone; its placement goes back to loading when the view ends.
    if (!p || p->state == State::Showing) return;
    if (ready) {
        if (p->state != State::Ready) MakeReady(*p);
    } else {
        p->state = State::Idle;
        if (m_initialized) StartLoading(*p);
        // Takes the withdrawn ad out of the file too, so the next launch does not find it there.
        WriteKept();
    }
}

// A running view is dropped without a finish notification, and the kept file on disk is left as it
// is.
void Ads::Reset() { *this = Ads(); }

void Ads::KeepLoadedAdsIn(std::filesystem::path folder) { m_keptFolder = std::move(folder); }

void Ads::SetClock(std::function<long long()> unixNow) { m_clock = std::move(unixNow); }

long long Ads::Now() const {
    if (m_clock) return m_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The file: a header line, the game's id, then one "placement unix-seconds" line per kept ad.
// Anything else is a damaged file: nothing is kept and every placement loads as usual.
void Ads::ReadKept() {
    m_kept.clear();
    if (m_keptFolder.empty()) return;
    const std::filesystem::path file = m_keptFolder / kKeptFileName;
    std::ifstream in(file);
    if (!in) return;
    std::string header, gameWord, gameId;
    std::getline(in, header);
    std::string line;
    std::getline(in, line);
    std::istringstream game(line);
    game >> gameWord >> gameId;
    std::vector<std::pair<std::string, long long>> kept;
    bool damaged = header != "brimwick ads 1" || gameWord != "game" || gameId.empty();
    while (!damaged && std::getline(in, line)) {
        std::istringstream row(line);
        std::string id, rest;
        long long at = 0;
        // A row must hold exactly two fields: "rewardedVideo 5000" passes, while a blank row, a
        // date that is not a number or a third word discards the whole file.
        if (!(row >> id >> at) || (row >> rest)) {
            damaged = true;
        } else {
            kept.emplace_back(id, at);
        }
    }
    if (damaged) {
        Log::Info("[Ads] The kept ads in {0} cannot be read; they load again", file.string());
        return;
    }
    if (gameId != m_gameId) return;  // another build's ads
    // An ad from "the future" was loaded before the clock was set back (or by a headless run,
    // whose clock runs ahead): it is as old as the distance.
    const long long now = Now();
    // The distance counts in both directions and the limit itself is too old: at a clock of 10000,
    // ads dated 6401 and 13599 are kept, and one dated 6400 is dropped.
    for (auto& [id, at] : kept)
        if (std::llabs(now - at) < kKeptLifetimeSeconds) m_kept.emplace_back(std::move(id), at);
}

// Written whenever what is ready changes, so that a closed or killed game keeps what it had.
void Ads::WriteKept() {
    // One failed write stops all further attempts until Reset.
    if (m_keptFolder.empty() || m_keptWriteFailed) return;
    std::string text = "brimwick ads 1\ngame " + m_gameId + "\n";
    bool any = false;
    for (const Placement& p : m_placements)
        if (p.state == State::Ready) {
            text += p.id + " " + std::to_string(p.loadedAt) + "\n";
            any = true;
        }
    const std::filesystem::path file = m_keptFolder / kKeptFileName;
    std::error_code ec;
    // With nothing ready the file is removed, so a spent ad cannot come back at the next launch.
    // The error code keeps a failed removal from throwing.
    if (!any) {
        std::filesystem::remove(file, ec);
        return;
    }
    // A crash mid-write leaves the old list or the new one.
    std::string error;
    if (!WriteFileAtomically(file, text, error)) {
        m_keptWriteFailed = true;  // said once; the game plays on without
        Log::Info("[Ads] Loaded ads cannot be kept in {0} ({1}); the next launch loads them again",
                  m_keptFolder.string(), error);
    }
}

// The pointer is good only until a placement is added, which may move the vector's elements.
Ads::Placement* Ads::Find(std::string_view id) {
    for (Placement& p : m_placements)
        if (p.id == id) return &p;
    return nullptr;
}

// Shares the search above; the cast is sound because that overload changes nothing.
const Ads::Placement* Ads::Find(std::string_view id) const { return const_cast<Ads*>(this)->Find(id); }

void Ads::StartLoading(Placement& p) {
    p.state = State::Loading;
    p.loadLeft = m_loadSeconds;
    // Zero marks the ad as undated, which tells MakeReady to stamp it with the current time.
    p.loadedAt = 0;
    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& k) { return k.first == p.id; });
    if (kept == m_kept.end()) return;
    // Ready on the next update, as the service answers asynchronously.
    p.loadLeft = 0.0f;
    // The original date is carried over, so an ad kept through several launches still ages from
    // its first load.
    p.loadedAt = kept->second;
    // Used up here, so the load that follows this ad's view takes the normal time.
    m_kept.erase(kept);
    Log::Info("[Ads] {0} was kept from the last launch", p.id);
}

void Ads::MakeReady(Placement& p) {
    p.state = State::Ready;
    if (p.loadedAt == 0) p.loadedAt = Now();
    WriteKept();
    std::string id = p.id;  // p may move if a listener adds a placement
    Log::Info("[Ads] {0} is ready", id);
    NotifyReady(id);
}

// Over a copy, skipping any listener removed by an earlier one in the same notification.
template <class F>
void Ads::ForEachListener(F&& f) {
    // A listener added during a notification is not in the copy and first hears the next one.
    std::vector<IAdsListener*> copy = m_listeners;
    for (IAdsListener* l : copy)
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end()) f(l);
}

// Callers pass a string of their own rather than a placement's id, because the reference has to
// survive listeners that add placements.
void Ads::NotifyReady(const std::string& id) { ForEachListener([&](IAdsListener* l) { l->OnAdReady(id); }); }
void Ads::NotifyError(const std::string& message) { ForEachListener([&](IAdsListener* l) { l->OnAdError(message); }); }
void Ads::NotifyStarted(const std::string& id) { ForEachListener([&](IAdsListener* l) { l->OnAdStarted(id); }); }
void Ads::NotifyFinished(const std::string& id, AdShowResult result) {
    ForEachListener([&](IAdsListener* l) { l->OnAdFinished(id, result); });
}

}  // namespace engine
