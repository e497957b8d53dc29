#pragma once
// The mage's animation track: which clip each request loops and how fast, and the skeleton's
// event and completion listeners, let go of when the mage is set up again.
#include <functional>
#include <vector>

#include "game/battle/MageSkeletonAnim.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
struct EventData;
}  // namespace engine

class MageAnimTrack {
public:
    using EventFn = std::function<void(engine::TrackEntry&, const engine::EventData&)>;
    using CompleteFn = std::function<void(engine::TrackEntry&)>;

    // Listens to the body's animation events and completions, dropping an earlier binding's.
    void Bind(engine::SkeletonAnimation* body, EventFn onEvent, CompleteFn onComplete);
    // Loops the request's clip on track 0; an attack is one of three clips at random.
    static void Play(engine::SkeletonAnimation* body, MageSkeletonAnim anim);
    // Whether a finished clip was one of the attacks.
    static bool IsAttack(const engine::TrackEntry& entry);

private:
    engine::SkeletonAnimation* m_body = nullptr;
    std::vector<int> m_listeners;
};
