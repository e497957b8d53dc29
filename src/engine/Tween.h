#pragma once
// Per-target tweens: move, scale, rotate, fade/colour (through getters and setters), shake and
// punch, with easing, delay, loops and completion callbacks. A tween whose target object is
// destroyed stops by itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween& SetEase(Ease e) { m_ease = e; return *this; }
    Tween& SetDelay(float seconds) { m_delay = seconds; return *this; }
    // loops: total number of plays; -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { m_loops = loops; m_loopType = type; return *this; }
    Tween& OnComplete(std::function<void()> cb) { m_onComplete = std::move(cb); return *this; }
    Tween& OnUpdate(std::function<void()> cb) { m_onUpdate = std::move(cb); return *this; }
    Tween& OnKill(std::function<void()> cb) { m_onKill = std::move(cb); return *this; }
    // Runs on unscaled time when true.
    Tween& SetUpdate(bool ignoreTimeScale) { m_unscaled = ignoreTimeScale; return *this; }
    Tween& SetId(std::string id) { m_id = std::move(id); return *this; }

    // complete = true jumps to the end state and calls the completion callback first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && !m_paused; }
    float Duration() const { return m_duration; }
    float Elapsed() const { return m_elapsed; }
    int CompletedLoops() const { return m_completedLoops; }
    const void* target() const { return m_target; }
    bool unscaled() const { return m_unscaled; }
    const std::string& id() const { return m_id; }

    // Building blocks; prefer the Tweens:: helpers.
    struct Setup {
        const void* target = nullptr;
        const Object* owner = nullptr;             // stops the tween when destroyed
        std::function<void()> capture;            // reads the start value when the tween starts
        std::function<void(float eased)> apply;   // eased progress 0..1 (may overshoot)
        float duration = 0;
    };
    explicit Tween(Setup setup);

private:
    friend struct TweenRunner;
    void Advance(float dt);
    void ApplyAt(float loopTime, int loopIndex);
    bool OwnerGone() const;

    Setup m_setup;
    const void* m_target;
    std::weak_ptr<bool> m_life;
    bool m_hasOwner;
    float m_duration;
    Ease m_ease = Ease::OutQuad;
    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_started = false;
    bool m_killed = false;
    bool m_paused = false;
    float m_elapsed = 0;  // time since the delay ended
    float m_delayElapsed = 0;
    int m_completedLoops = 0;
    std::string m_id;
    std::function<void()> m_onComplete, m_onUpdate, m_onKill;
};

namespace Tweens {
Tween& Create(Tween::Setup setup);

Tween& Move(Transform& t, Vec3 end, float duration);
Tween& LocalMove(Transform& t, Vec3 end, float duration);
Tween& LocalMoveX(Transform& t, float x, float duration);
Tween& LocalMoveY(Transform& t, float y, float duration);
Tween& Scale(Transform& t, Vec3 end, float duration);
Tween& Scale(Transform& t, float end, float duration);
Tween& Rotate(Transform& t, float endZDegrees, float duration);
// Shakes around the current local position/scale/rotation and returns to it.
// vibrato: shakes per second; randomness: 0..180 degrees of direction change per shake.
Tween& ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
Tween& ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                  bool fadeOut = true);
Tween& ShakeRotation(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
// Springs away by punch and back.
Tween& PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Any float or colour reached through a getter and a setter (fades of images, texts, groups).
Tween& Float(const void* target, const Object* owner, std::function<float()> get, std::function<void(float)> set,
             float end, float duration);
Tween& ColorTo(const void* target, const Object* owner, std::function<Color()> get, std::function<void(Color)> set,
               Color end, float duration);
// A callback after a delay, without a target.
Tween& DelayedCall(float seconds, std::function<void()> cb);

// Kill or complete every tween of a target; answer how many.
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
bool IsTweening(const void* target);
int ActiveCount();
// Advances all tweens; the world calls it once per frame.
void Update(float dt, float unscaledDt);
void Clear();
}  // namespace Tweens

}  // namespace engine
