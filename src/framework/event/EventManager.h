#pragma once
// The event bus: per event id an ordered list of listeners, called synchronously by SendEvent,
// highest priority first (equal priorities in registration order). The first listener that
// answers ends the send. Reached through ZAL::Singleton<EventManager>.
#include <any>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "framework/event/EGameEventTypes.h"
#include "framework/event/EventListener.h"
#include "framework/event/IEventListener.h"

namespace ZAL::Event {

class EventManager : public engine::Component {
public:
    struct ListenerContainer {
        IEventListener* Listener = nullptr;
        int Priority = 0;
        std::weak_ptr<const void> Life;
        // Set for an EventListener: its callback is called straight, without a lookup.
        std::shared_ptr<EventListener::EventListenerData> Data{};

        // Negative when this container comes first: the higher priority sorts first.
        int CompareTo(const ListenerContainer* other) const {
            if (!other) return 0;
            return other->Priority < Priority ? -1 : (other->Priority > Priority ? 1 : 0);
        }
    };

    void RegisterListener(int eventName, IEventListener* listener, int priority);
    void RegisterListener(int eventName, EventListener* listener, int priority,
                          std::shared_ptr<EventListener::EventListenerData> data);
    void RemoveListener(int eventName, IEventListener* listener);
    std::optional<EventResult> SendEvent(int eventName, const std::any& eventData = {});
    std::optional<EventResult> SendEvent(EGameEventTypes eventName, const std::any& eventData = {}) {
        return SendEvent(static_cast<int>(eventName), eventData);
    }

    // Number of listeners registered for the id (0 for an unknown id).
    int ListenerCount(int eventName) const;

private:
    using List = std::vector<ListenerContainer>;
    // What a send walks: the containers in order and, beside them, what each call needs in one
    // small entry (an EventListener's record, or the container of another kind of listener).
    struct Dispatch {
        struct Entry {
            EventListener::EventListenerData* data;
            const ListenerContainer* container;
        };
        explicit Dispatch(const List& list);
        List containers;  // keeps the records and life tokens the entries point at
        std::vector<Entry> calls;
    };
    using Snapshot = std::unique_ptr<const Dispatch>;
    void Add(int eventName, ListenerContainer container);
    void Rebuild(int eventName);
    const Dispatch* Find(int eventName) const;

    std::unordered_map<int, List> m_eventListeners;
    // Immutable copies that sends walk; replaced, never changed, when the list changes, so a send
    // in progress is not disturbed by registrations or removals made by its callbacks. A copy
    // replaced during a send is kept until the outermost send ends. The game's ids index a table.
    static constexpr int kDirectIds = 128;
    Snapshot m_direct[kDirectIds];
    std::unordered_map<int, Snapshot> m_eventListenerArrays;
};

}  // namespace ZAL::Event
