#pragma once
// The social-network SDK. Locally, initialisation succeeds on the next Update(), as a real
// SDK would report it asynchronously.
#include <functional>
#include <vector>

namespace engine {

class SocialSdk {
public:
    static SocialSdk& Get();

    bool IsInitialized() const { return m_initialized; }
    // onComplete runs on the next Update(), also when already initialised.
    void Init(std::function<void()> onComplete);
    void Update();
    void Reset();

private:
    bool m_initialized = false;
    bool m_pending = false;
    std::vector<std::function<void()>> m_callbacks;
};

}  // namespace engine
