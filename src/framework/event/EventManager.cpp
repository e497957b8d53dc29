/*
 * Keeps a sorted listener list per event id and, beside it, an immutable copy that SendEvent
 * walks. Every addition or removal edits the list and then calls Rebuild to replace the copy, so
 * callbacks may register or remove listeners during a send. An EventListener is called through its
 * shared record, other listeners through OnEvent.
 */
#include "framework/event/EventManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace ZAL::Event {

void EventManager::RegisterListener(int eventName, IEventListener* listener, int priority) {
    if (!listener) return;
    Add(eventName, ListenerContainer{listener, priority, listener->LifeToken()});
}

void EventManager::RegisterListener(int eventName, EventListener* listener, int priority,
                                    std::shared_ptr<EventListener::EventListenerData> data) {
    if (!listener) return;
    ListenerContainer c{listener, priority, listener->LifeToken()};
    c.Data = std::move(data);
    Add(eventName, std::move(c));
}

void EventManager::Add(int eventName, ListenerContainer container) {
    auto& list = m_eventListeners[eventName];
    for (const ListenerContainer& c : list) {
        // One entry per listener and id. When an EventListener listens again to a live id, the
        // call ends here, yet its new callback counts because the record is shared.
        if (c.Listener == container.Listener) {
            engine::Log::Error("[EventManager] - Listener is already registered for this object.");
            return;
        }
    }
    list.push_back(std::move(container));
    // The sort must be stable: priorities 0, 5, 0 become 5, 0, 0 with the two zeros still in
    // registration order.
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

// Entries point into this object's own copy of the list, not the caller's, so that copy must not
// change after construction.
EventManager::Dispatch::Dispatch(const List& list) : containers(list) {
    calls.reserve(containers.size());
    for (const ListenerContainer& c : containers) calls.push_back({c.Data.get(), &c});
}

const EventManager::Dispatch* EventManager::Find(int eventName) const {
    if (eventName >= 0 && eventName < kDirectIds) return m_direct[eventName].get();
    auto it = m_eventListenerArrays.find(eventName);
    return it == m_eventListenerArrays.end() ? nullptr : it->second.get();
}

std::optional<EventResult> EventManager::SendEvent(int eventName, const std::any& eventData) {
    const Dispatch* snapshot =
        eventName >= 0 && eventName < kDirectIds ? m_direct[eventName].get() : Find(eventName);
    if (!snapshot) return std::nullopt;
    // Must exist before the walk: it makes Rebuild keep a replaced snapshot alive, and nested
    // sends only raise the count. A listener first registered during the walk is heard from the
    // next send on.
    EventListener::Running running;
    for (const Dispatch::Entry& e : snapshot->calls) {
        if (EventListener::EventListenerData* d = e.data) {
            // Not live: removed (or its listener deleted) inside an earlier callback, or inactive.
            if (!d->live) continue;
            if (auto result = (*d->Callback)(eventData)) return result;
        } else {
            const ListenerContainer& c = *e.container;
            if (c.Life.expired()) continue;  // deleted by its owner inside an earlier callback
            if (auto result = c.Listener->OnEvent(eventName, eventData)) return result;
        }
    }
    return std::nullopt;
}

int EventManager::ListenerCount(int eventName) const {
    auto it = m_eventListeners.find(eventName);
    return it == m_eventListeners.end() ? 0 : static_cast<int>(it->second.size());
}

void EventManager::Rebuild(int eventName) {
    Snapshot& slot = eventName >= 0 && eventName < kDirectIds ? m_direct[eventName] : m_eventListenerArrays[eventName];
    // Hands over the old copy before the slot is overwritten, since a send further up the stack
    // may still be walking it.
    if (slot && EventListener::Running::Any()) EventListener::Running::Keep(std::move(slot));
    slot = std::make_unique<const Dispatch>(m_eventListeners[eventName]);
}

}  // namespace ZAL::Event
