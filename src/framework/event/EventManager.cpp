#include "framework/event/EventManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace ZAL::Event {

void EventManager::RegisterListener(int eventName, IEventListener* listener, int priority) {
    if (!listener) return;
    auto& list = m_eventListeners[eventName];
    for (const ListenerContainer& c : list) {
        if (c.Listener == listener) {
            engine::Log::Error("[EventManager] - Listener is already registered for this object.");
            return;
        }
    }
    list.push_back(ListenerContainer{listener, priority, listener->LifeToken()});
    std::stable_sort(list.begin(), list.end(),
                     [](const ListenerContainer& a, const ListenerContainer& b) { return a.CompareTo(&b) < 0; });
    Rebuild(eventName);
}

void EventManager::RemoveListener(int eventName, IEventListener* listener) {
    auto it = m_eventListeners.find(eventName);
    if (it == m_eventListeners.end()) return;
    std::erase_if(it->second, [listener](const ListenerContainer& c) { return c.Listener == listener; });
    // The (possibly empty) list and its copy stay in the maps.
    Rebuild(eventName);
}

std::optional<EventResult> EventManager::SendEvent(int eventName, const std::any& eventData) {
    auto it = m_eventListenerArrays.find(eventName);
    if (it == m_eventListenerArrays.end()) return std::nullopt;
    // Holding the snapshot keeps it alive even if a callback re-registers for this id.
    Snapshot snapshot = it->second;
    for (const ListenerContainer& c : *snapshot) {
        // Deleted by its owner inside an earlier callback of this send.
        if (c.Life.expired()) continue;
        if (auto result = c.Listener->OnEvent(eventName, eventData)) return result;
    }
    return std::nullopt;
}

int EventManager::ListenerCount(int eventName) const {
    auto it = m_eventListeners.find(eventName);
    return it == m_eventListeners.end() ? 0 : static_cast<int>(it->second.size());
}

void EventManager::Rebuild(int eventName) {
    m_eventListenerArrays[eventName] = std::make_shared<const std::vector<ListenerContainer>>(m_eventListeners[eventName]);
}

}  // namespace ZAL::Event
