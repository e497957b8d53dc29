#pragma once
#include <any>
#include <memory>
#include <optional>

#include "framework/event/EventResult.h"

namespace ZAL::Event {

class IEventListener {
public:
    IEventListener() = default;
    virtual ~IEventListener() = default;
    // Registrations are tied to this object's address.
    IEventListener(const IEventListener&) = delete;
    IEventListener& operator=(const IEventListener&) = delete;

    virtual std::optional<EventResult> OnEvent(int eventName, const std::any& eventData) = 0;

    // Expires when the listener is deleted, so a send that is walking its snapshot skips a
    // listener whose owner deleted it inside an earlier callback.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

}  // namespace ZAL::Event
