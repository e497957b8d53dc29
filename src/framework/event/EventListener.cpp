#include "framework/event/EventListener.h"

#include <utility>

#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

namespace ZAL::Event {

EventListener::EventListener() {
    m_active = true;
    // Runs this class's (empty) reaction only: a derived class is not built yet.
    OnActiveChanged();
}

EventListener::~EventListener() { EventListener::Destroy(); }

namespace {
// The callback in force changes; one that may be running stays alive until the call returns.
void Replace(EventListener::EventListenerData& d, EventListener::EventCallback callback) {
    std::unique_ptr<EventListener::EventCallback> next;
    if (callback) next = std::make_unique<EventListener::EventCallback>(std::move(callback));
    std::unique_ptr<EventListener::EventCallback> old = std::exchange(d.Callback, std::move(next));
    if (old && EventListener::Running::Any()) EventListener::Running::Keep(std::move(old));
}
}  // namespace

void EventListener::ListenForEvent(int eventName, EventCallback callback, bool callWhenInactive, int priority) {
    // The same record comes back after a stop, so a send already walking it calls the new callback.
    std::shared_ptr<EventListenerData>& d = m_eventListeners[eventName];
    if (!d) d = std::make_shared<EventListenerData>();
    d->removed = false;
    Replace(*d, std::move(callback));
    d->CallWhenInactive = callWhenInactive;
    Refresh(*d);
    Singleton<EventManager>::Instance()->RegisterListener(eventName, this, priority, d);
}

void EventListener::StopListenForEvent(int eventName) {
    auto it = m_eventListeners.find(eventName);
    if (it == m_eventListeners.end() || it->second->removed) return;
    it->second->removed = true;
    it->second->live = false;
    Replace(*it->second, nullptr);
    // Without a manager there is nothing registered to remove.
    if (auto* manager = Singleton<EventManager>::Existing()) manager->RemoveListener(eventName, this);
}

std::optional<EventResult> EventListener::OnEvent(int eventName, const std::any& eventData) {
    auto it = m_eventListeners.find(eventName);
    if (it == m_eventListeners.end() || !it->second->live) return std::nullopt;
    // Held: the callback may replace or drop its own entry, or delete this listener, while it runs.
    std::shared_ptr<EventListenerData> data = it->second;
    Running running;
    return (*data->Callback)(eventData);
}

void EventListener::SetActive(bool active) {
    m_active = active;
    for (const auto& [id, data] : m_eventListeners) Refresh(*data);
    OnActiveChanged();
}

void EventListener::Destroy() {
    auto* manager = Singleton<EventManager>::Existing();
    for (const auto& [id, data] : m_eventListeners) {
        if (data->removed) continue;
        data->removed = true;
        data->live = false;
        if (manager) manager->RemoveListener(id, this);
        Replace(*data, nullptr);
    }
}

}  // namespace ZAL::Event
