#pragma once
// Rewarded-video advertisements. There is no ad network on desktop: placements "load" for a
// while of game time, and showing one is a simulated view that ends after a few seconds of
// game time with the configured result. Time only passes through Update(dt). As a phone's ad
// service keeps the ads it downloaded, a loaded ad can be kept in a folder for the next launch,
// which then has it ready at once instead of loading again, for as long as it stays fresh.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };
std::string_view AdShowResultName(AdShowResult result);

class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStarted(const std::string& placementId) = 0;
    virtual void OnAdFinished(const std::string& placementId, AdShowResult result) = 0;
};

class Ads {
public:
    static constexpr const char* kDefaultPlacement = "rewardedVideo";
    static constexpr const char* kKeptFileName = "ads-kept.txt";
    // A kept ad older than this is dropped and loaded again.
    static constexpr long long kKeptLifetimeSeconds = 3600;

    static Ads& Get();

    // Starts loading every known placement.
    void Initialize(std::string_view gameId, bool testMode);
    bool IsInitialized() const { return m_initialized; }
    bool IsReady(std::string_view placementId = kDefaultPlacement) const;
    // Plays the placement. One that is not ready (or an unknown one) reports an error and a
    // Failed finish; a second show during a view only reports an error.
    void Show(std::string_view placementId = kDefaultPlacement);
    bool IsShowing() const { return !m_showing.empty(); }
    // The viewer closes the running view before its end: it finishes Skipped.
    void Skip();
    // The running view breaks off with a playback error: it finishes Failed.
    void FailView();
    // Seconds left of the running view (0 when none runs).
    float ViewLeft() const { return m_showing.empty() ? 0.0f : m_viewLeft; }

    // Listeners are not owned; remove one before it is destroyed.
    void AddListener(IAdsListener* listener);
    void RemoveListener(IAdsListener* listener);

    // Advances loading and the running view by dt seconds of game time.
    void Update(float dt);

    // What the local service simulates.
    void AddPlacement(std::string_view placementId);
    void SetViewSeconds(float seconds);
    float ViewSeconds() const { return m_viewSeconds; }
    void SetLoadSeconds(float seconds);
    // The result every view ends with (Finished unless set).
    void SetViewResult(AdShowResult result) { m_viewResult = result; }
    AdShowResult ViewResult() const { return m_viewResult; }
    // Without fill, loads never complete and nothing becomes ready.
    void SetFill(bool fill) { m_fill = fill; }
    // Forces a placement ready now (notifying listeners) or back to loading.
    void SetReady(std::string_view placementId, bool ready);

    // The folder loaded ads are kept in (what is ready is written there as it changes, and read
    // by the next Initialize); empty keeps nothing. Set it before Initialize.
    void KeepLoadedAdsIn(std::filesystem::path folder);
    // The clock kept ads are dated by, in Unix seconds; the system clock unless set.
    void SetClock(std::function<long long()> unixNow);

    // Back to a fresh, uninitialised service with the default settings, no listeners, no folder
    // to keep ads in and the system clock.
    void Reset();

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Placement {
        std::string id;
        State state = State::Idle;
        float loadLeft = 0.0f;
        long long loadedAt = 0;  // Unix seconds, while ready
    };

    Placement* Find(std::string_view id);
    const Placement* Find(std::string_view id) const;
    void StartLoading(Placement& p);
    void MakeReady(Placement& p);
    void NotifyReady(const std::string& id);
    void NotifyError(const std::string& message);
    void NotifyStarted(const std::string& id);
    void NotifyFinished(const std::string& id, AdShowResult result);
    template <class F>
    void ForEachListener(F&& f);
    void EndView(AdShowResult result);
    long long Now() const;
    void ReadKept();
    void WriteKept();

    bool m_initialized = false;
    std::string m_gameId;
    bool m_fill = true;
    float m_viewSeconds = 2.0f;
    float m_loadSeconds = 0.5f;
    AdShowResult m_viewResult = AdShowResult::Finished;
    std::vector<Placement> m_placements{Placement{kDefaultPlacement}};
    std::string m_showing;
    float m_viewLeft = 0.0f;
    std::vector<IAdsListener*> m_listeners;
    std::filesystem::path m_keptFolder;
    std::vector<std::pair<std::string, long long>> m_kept;  // read at Initialize, each used once
    bool m_keptWriteFailed = false;
    std::function<long long()> m_clock;
};

}  // namespace engine
