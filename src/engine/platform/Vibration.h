#pragma once
// The device's vibration. A desktop has no vibration motor: a standard vibration is recorded and
// logged, and a rumble goes to every attached game controller (through SDL's game controller
// support, started on first use); with none attached nothing happens.
#include <cstddef>
#include <deque>
#include <map>

namespace engine {

class Vibration {
public:
    static constexpr int kStandardMilliseconds = 250;
    static constexpr size_t kKeptRequests = 256;

    struct RumbleRequest {
        float lowMotor = 0;
        float highMotor = 0;
        int milliseconds = 0;
        int controllers = 0;  // how many controllers played it
    };

    static Vibration& Get();

    // A length of 0 or less is refused with a warning.
    void Vibrate(int milliseconds = kStandardMilliseconds);
    // The lengths asked for, oldest first (the most recent kKeptRequests).
    const std::deque<int>& Requests() const { return m_requests; }

    // Strengths 0..1 (clamped); answers how many controllers rumble. A length of 0 or less is
    // refused with a warning.
    int Rumble(float lowMotor, float highMotor, int milliseconds);
    const std::deque<RumbleRequest>& Rumbles() const { return m_rumbles; }

    void Clear() {
        m_requests.clear();
        m_rumbles.clear();
    }

private:
    int RumbleControllers(float lowMotor, float highMotor, int milliseconds);
    std::deque<int> m_requests;
    std::deque<RumbleRequest> m_rumbles;
    bool m_warned = false;
    std::map<int, void*> m_controllers;  // joystick instance id → SDL_GameController
};

}  // namespace engine
