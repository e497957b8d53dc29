/*
 * Imitates an asynchronous SDK: Init queues a callback, and the next Update marks the SDK
 * initialised and runs what was queued.
 */
#include "engine/platform/SocialSdk.h"

#include "engine/Log.h"

namespace engine {

SocialSdk& SocialSdk::Get() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Init(std::function<void()> onComplete) {
    if (!m_pending) Log::Info("[SocialSdk] Initialising");
    m_pending = true;
    if (onComplete) m_callbacks.push_back(std::move(onComplete));
}

void SocialSdk::Update() {
    if (!m_pending) return;
    // Cleared before the callbacks run, so that an Init made inside one sets it again and is
    // served by the next Update.
    m_pending = false;
    if (!m_initialized) Log::Info("[SocialSdk] Initialised");
    m_initialized = true;
    // A callback may call Init again; those wait for the next Update.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(m_callbacks);
    for (auto& cb : callbacks) cb();
}

void SocialSdk::Reset() { *this = SocialSdk(); }

}  // namespace engine
