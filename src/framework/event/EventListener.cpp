#include "framework/event/EventListener.h"

#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

namespace ZAL::Event {

EventListener::EventListener() {
    m_active = true;
    // Runs this class's (empty) reaction only: a derived class is not built yet.
    OnActiveChanged();
}

EventListener::~EventListener() { EventListener::Destroy(); }

void EventListener::ListenForEvent(int eventName, EventCallback callback, bool callWhenInactive, int priority) {
    m_eventListeners[eventName] = EventListenerData{std::move(callback), callWhenInactive};
    Singleton<EventManager>::Instance()->RegisterListener(eventName, this, priority);
}

void EventListener::StopListenForEvent(int eventName) {
    auto it = m_eventListeners.find(eventName);
    if (it == m_eventListeners.end()) return;
    m_eventListeners.erase(it);
    // Without a manager there is nothing registered to remove.
    if (auto* manager = Singleton<EventManager>::Existing()) manager->RemoveListener(eventName, this);
}

std::optional<EventResult> EventListener::OnEvent(int eventName, const std::any& eventData) {
    auto it = m_eventListeners.find(eventName);
    if (it == m_eventListeners.end()) return std::nullopt;
    const EventListenerData& data = it->second;
    if (!m_active && !data.CallWhenInactive) return std::nullopt;
    if (!data.Callback) return std::nullopt;
    // A copy: the callback may replace or drop its own entry while it runs.
    EventCallback callback = data.Callback;
    return callback(eventData);
}

void EventListener::SetActive(bool active) {
    m_active = active;
    OnActiveChanged();
}

void EventListener::Destroy() {
    if (auto* manager = Singleton<EventManager>::Existing())
        for (const auto& [id, data] : m_eventListeners) manager->RemoveListener(id, this);
    m_eventListeners.clear();
}

}  // namespace ZAL::Event
