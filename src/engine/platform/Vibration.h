#pragma once
// The device's vibration. A desktop has none: each request is recorded and logged.
#include <cstddef>
#include <deque>

namespace engine {

class Vibration {
public:
    static constexpr int kStandardMilliseconds = 250;
    static constexpr size_t kKeptRequests = 256;

    static Vibration& Get();

    // A length of 0 or less is refused with a warning.
    void Vibrate(int milliseconds = kStandardMilliseconds);
    // The lengths asked for, oldest first (the most recent kKeptRequests).
    const std::deque<int>& Requests() const { return m_requests; }
    void Clear() { m_requests.clear(); }

private:
    std::deque<int> m_requests;
};

}  // namespace engine
