#pragma once
// One per listening object: holds a callback per event id and registers itself with the
// EventManager. The owner creates it when constructed, registers in its creation hook and calls
// Destroy in its destruction hook.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/IDestroyable.h"
#include "framework/event/EGameEventTypes.h"
#include "framework/event/IEventListener.h"

namespace ZAL::Event {

class EventListener : public IEventListener, public ZAL::IDestroyable {
public:
    using EventCallback = std::function<std::optional<EventResult>(const std::any& eventData)>;

    struct EventListenerData {
        EventCallback Callback;
        bool CallWhenInactive = false;
        // Kept by the manager's lists too, so a send can call it without a lookup and outlive
        // the listener; while a call runs, a replaced callback waits in `retired`.
        bool removed = false;
        int calling = 0;
        std::vector<EventCallback> retired;
    };

    EventListener();
    // Removes whatever is still registered, so the manager never keeps a dangling listener.
    ~EventListener() override;

    // Replaces an earlier callback for the id; the manager keeps the first registration's priority.
    void ListenForEvent(int eventName, EventCallback callback, bool callWhenInactive = false, int priority = 0);
    void ListenForEvent(EGameEventTypes eventName, EventCallback callback, bool callWhenInactive = false,
                        int priority = 0) {
        ListenForEvent(static_cast<int>(eventName), std::move(callback), callWhenInactive, priority);
    }
    void StopListenForEvent(int eventName);
    void StopListenForEvent(EGameEventTypes eventName) { StopListenForEvent(static_cast<int>(eventName)); }
    bool IsListener(int eventName) const {
        auto it = m_eventListeners.find(eventName);
        return it != m_eventListeners.end() && !it->second->removed;
    }
    bool IsListener(EGameEventTypes eventName) const { return IsListener(static_cast<int>(eventName)); }

    std::optional<EventResult> OnEvent(int eventName, const std::any& eventData) override;
    // One callback as a send delivers it: skipped when removed or inactive.
    static std::optional<EventResult> Call(EventListenerData& data, bool active, const std::any& eventData) {
        if (data.removed || (!active && !data.CallWhenInactive) || !data.Callback) return std::nullopt;
        struct Calling {
            int& n;
            explicit Calling(int& c) : n(++c) {}
            ~Calling() { --n; }
        } calling(data.calling);
        return data.Callback(eventData);
    }

    bool Active() const { return m_active; }
    void SetActive(bool active);

    // Removes every registration; the listener can register again afterwards.
    void Destroy() override;

protected:
    // Called after every assignment of Active, also when the value does not change.
    virtual void OnActiveChanged() {}

private:
    friend class EventManager;
    // Records stay after a stop (marked removed) and come back when the id is listened to again.
    std::map<int, std::shared_ptr<EventListenerData>> m_eventListeners;
    bool m_active = true;
};

}  // namespace ZAL::Event
