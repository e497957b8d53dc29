#pragma once
#include <any>
#include <utility>

namespace ZAL::Event {

// The answer of a callback. A callback with nothing to answer returns std::nullopt instead of an
// EventResult holding nothing.
struct EventResult {
    explicit EventResult(std::any response) : Response(std::move(response)) {}
    std::any Response;
};

}  // namespace ZAL::Event
