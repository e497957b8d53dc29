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
        // Held by pointer: a callback replaced while it runs keeps its address until it returns.
        std::unique_ptr<EventCallback> Callback;
        bool CallWhenInactive = false;
        // Kept by the manager's lists too, so a send can call it without a lookup and outlive
        // the listener.
        bool removed = false;
        // Whether a send calls it: not removed, a callback set, and the owner active or the entry
        // marked CallWhenInactive. Kept up to date by every change, so a send reads one flag.
        bool live = false;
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

    bool Active() const { return m_active; }
    void SetActive(bool active);

    // Removes every registration; the listener can register again afterwards.
    void Destroy() override;

    // While any callback runs (a send or a direct OnEvent), what a running walk or callback may
    // still use (a replaced callback, a replaced snapshot) is kept instead of destroyed, until the
    // outermost call returns.
    class Running {
    public:
        Running() { ++s_running; }
        ~Running() {
            if (--s_running == 0 && !s_kept.empty()) s_kept.clear();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        static bool Any() { return s_running > 0; }
        static void Keep(std::shared_ptr<const void> kept) { s_kept.push_back(std::move(kept)); }

    private:
        // Main thread only, like the whole bus.
        inline static int s_running = 0;
        inline static std::vector<std::shared_ptr<const void>> s_kept;
    };

protected:
    // Called after every assignment of Active, also when the value does not change.
    virtual void OnActiveChanged() {}

private:
    friend class EventManager;
    void Refresh(EventListenerData& data) const {
        data.live = !data.removed && data.Callback && (m_active || data.CallWhenInactive);
    }
    // Records stay after a stop (marked removed) and come back when the id is listened to again.
    std::map<int, std::shared_ptr<EventListenerData>> m_eventListeners;
    bool m_active = true;
};

}  // namespace ZAL::Event
