#include "engine/platform/Ads.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view AdShowResultName(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed: return "Failed";
        case AdShowResult::Skipped: return "Skipped";
        case AdShowResult::Finished: return "Finished";
    }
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
    Log::Info("[Ads] Initialised for game {0} (test mode {1}); local simulated ads", gameId, testMode ? "on" : "off");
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
    m_showing = id;
    m_viewLeft = m_viewSeconds;
    Log::Info("[Ads] Showing {0} (simulated view of {1} s)", id, m_viewSeconds);
    NotifyStarted(id);
}

void Ads::AddListener(IAdsListener* listener) {
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Ads::RemoveListener(IAdsListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void Ads::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!m_showing.empty()) {
        m_viewLeft -= dt;
        if (m_viewLeft <= 0.0f) EndView(m_viewResult);
    }
    if (!m_fill) return;
    // By index: a listener may add placements while being told one is ready.
    for (size_t i = 0; i < m_placements.size(); ++i) {
        Placement& p = m_placements[i];
        if (p.state != State::Loading) continue;
        p.loadLeft -= dt;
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

void Ads::SetViewSeconds(float seconds) { m_viewSeconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 2.0f; }

void Ads::SetLoadSeconds(float seconds) { m_loadSeconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.5f; }

void Ads::SetReady(std::string_view placementId, bool ready) {
    AddPlacement(placementId);
    Placement* p = Find(placementId);
    if (!p || p->state == State::Showing) return;
    if (ready) {
        if (p->state != State::Ready) MakeReady(*p);
    } else {
        p->state = State::Idle;
        if (m_initialized) StartLoading(*p);
    }
}

void Ads::Reset() { *this = Ads(); }

Ads::Placement* Ads::Find(std::string_view id) {
    for (Placement& p : m_placements)
        if (p.id == id) return &p;
    return nullptr;
}

const Ads::Placement* Ads::Find(std::string_view id) const { return const_cast<Ads*>(this)->Find(id); }

void Ads::StartLoading(Placement& p) {
    p.state = State::Loading;
    p.loadLeft = m_loadSeconds;
}

void Ads::MakeReady(Placement& p) {
    p.state = State::Ready;
    std::string id = p.id;  // p may move if a listener adds a placement
    Log::Info("[Ads] {0} is ready", id);
    NotifyReady(id);
}

// Over a copy, skipping any listener removed by an earlier one in the same notification.
template <class F>
void Ads::ForEachListener(F&& f) {
    std::vector<IAdsListener*> copy = m_listeners;
    for (IAdsListener* l : copy)
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end()) f(l);
}

void Ads::NotifyReady(const std::string& id) { ForEachListener([&](IAdsListener* l) { l->OnAdReady(id); }); }
void Ads::NotifyError(const std::string& message) { ForEachListener([&](IAdsListener* l) { l->OnAdError(message); }); }
void Ads::NotifyStarted(const std::string& id) { ForEachListener([&](IAdsListener* l) { l->OnAdStarted(id); }); }
void Ads::NotifyFinished(const std::string& id, AdShowResult result) {
    ForEachListener([&](IAdsListener* l) { l->OnAdFinished(id, result); });
}

}  // namespace engine
