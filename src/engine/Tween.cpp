/*
 * Changes values over time. A factory packs a target, an owner and two closures into a Setup, and
 * Create puts the resulting tween into one shared list. The world's frame system calls Update,
 * which advances the listed tweens: an advance uses up the delay, captures the start value once,
 * applies the eased progress and, after the last loop, runs the callbacks. Ended tweens are only
 * flagged and leave the list at the end of Update.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace engine {

// Hooks the shared list into the world on first use. World::Reset keeps its frame systems and
// reset hooks, so one registration lasts for the whole run. Being a friend of Tween, it can pass
// on the private Advance.
struct TweenRunner {
    std::vector<std::shared_ptr<Tween>> tweens;
    bool registered = false;
    static TweenRunner& Get() {
        static TweenRunner r;
        if (!r.registered) {
            r.registered = true;
            World::Get().AddFrameSystem([](float dt, float udt) { Tweens::Update(dt, udt); });
            World::Get().AddResetHook([] { Tweens::Clear(); });
        }
        return r;
    }
    static void Advance(Tween& t, float dt) { t.Advance(dt); }
};

Tween::Tween(Setup setup)
    : m_setup(std::move(setup)), m_target(m_setup.target), m_hasOwner(m_setup.owner != nullptr),
      m_duration(std::max(0.0f, m_setup.duration)) {
    if (m_setup.owner) m_life = m_setup.owner->LifeToken();
}

// An empty weak_ptr also counts as expired, so m_hasOwner tells a tween without an owner from one
// whose owner has gone.
bool Tween::OwnerGone() const { return m_hasOwner && m_life.expired(); }

// A zero duration gives progress 1, the end value. Yoyo mirrors odd loops before easing: at 0.5 s
// of a 2 s loop with index 1, p goes from 0.25 to 0.75.
void Tween::ApplyAt(float loopTime, int loopIndex) {
    float p = m_duration > 0 ? std::clamp(loopTime / m_duration, 0.0f, 1.0f) : 1.0f;
    if (m_loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = 1 - p;
    if (m_setup.apply) m_setup.apply(Evaluate(m_ease, p));
}

void Tween::Advance(float dt) {
    if (m_killed || m_paused) return;
    if (OwnerGone()) {
        m_killed = true;
        return;
    }
    if (m_delayElapsed < m_delay) {
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay) return;
        // The part of the frame past the delay goes to the tween: with a delay of 0.5 and frames
        // of 0.3, the second frame passes on 0.1.
        dt = m_delayElapsed - m_delay;
    }
    // Captured after the delay, so the tween starts from the value found then, not the one at
    // creation.
    if (!m_started) {
        m_started = true;
        if (m_setup.capture) m_setup.capture();
    }
    m_elapsed += dt;
    if (m_duration <= 0) {
        ApplyAt(0, m_loops < 0 ? 0 : std::max(0, m_loops - 1));
        m_completedLoops = std::max(1, m_loops);
        if (m_loops < 0) return;  // a zero-length endless loop never completes
    } else {
        // With a duration of 1 and three loops, 2.5 s gives loop 2 at time 0.5. At 3.1 s loop is
        // 3, so exactly the end of loop 2 is applied and the extra 0.1 is dropped.
        int loop = static_cast<int>(m_elapsed / m_duration);
        if (m_loops >= 0 && loop >= m_loops) {
            m_completedLoops = m_loops;
            ApplyAt(m_duration, m_loops - 1);
        } else {
            m_completedLoops = loop;
            ApplyAt(m_elapsed - loop * m_duration, loop);
            if (m_onUpdate) m_onUpdate();
            return;
        }
    }
    if (m_onUpdate) m_onUpdate();
    // Marked as ended before the completion callback, so a Kill from inside it returns at once.
    // The kill callback also follows a natural end.
    m_killed = true;
    if (m_onComplete) {
        auto cb = std::move(m_onComplete);
        cb();
    }
    if (m_onKill) m_onKill();
}

// Without complete the value stays where it is. With it, a tween still waiting captures its start
// first, because apply interpolates from that value; an even number of Yoyo loops completes at the
// start value.
void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (complete && !OwnerGone()) {
        if (!m_started) {
            m_started = true;
            if (m_setup.capture) m_setup.capture();
        }
        int last = m_loops < 0 ? 0 : std::max(0, m_loops - 1);
        ApplyAt(m_duration, last);
        m_killed = true;
        if (m_onComplete) {
            auto cb = std::move(m_onComplete);
            cb();
        }
    }
    m_killed = true;
    if (m_onKill) m_onKill();
}

namespace Tweens {

Tween& Create(Tween::Setup setup) {
    auto t = std::make_shared<Tween>(std::move(setup));
    TweenRunner::Get().tweens.push_back(t);
    return *t;
}

namespace {
// Capture and apply are separate closures, so the start value lives on the heap where both share
// it. The owner check in Advance and Kill stops the closures from running once the owner has gone.
Tween& VecTween(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    auto start = std::make_shared<Vec3>();
    return Create({&t, t.gameObject(), [start, get] { *start = get(); },
                   [start, set, end](float e) { set(Lerp(*start, end, e)); }, duration});
}

// Offsets visited by a shake: random directions, fading out, ending at zero.
std::vector<Vec3> ShakePoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // At least two shakes, so Sample has a segment to read: 10 per second over 0.5 s gives 5
    // points plus the closing zero.
    int n = std::max(2, static_cast<int>(std::round(vibrato * duration)));
    std::vector<Vec3> pts;
    pts.reserve(n + 1);
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        float k = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
        float rad = angle * 3.14159265f / 180.0f;
        pts.push_back({std::cos(rad) * strength.x * k, std::sin(rad) * strength.y * k,
                       (i % 2 ? -1.0f : 1.0f) * strength.z * k});
        angle += 180.0f + Random::Range(-randomness, randomness);
    }
    pts.push_back({});
    return pts;
}

// Treats the points as evenly spaced over 0..1 and needs at least two, since size() - 2 is
// unsigned. With 6 points, e = 0.5 gives position 2.5, halfway between points 2 and 3; the min
// keeps e = 1 in the last segment.
Vec3 Sample(const std::vector<Vec3>& pts, float e) {
    float pos = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(pts.size() - 1);
    size_t i = std::min(static_cast<size_t>(pos), pts.size() - 2);
    return Lerp(pts[i], pts[i + 1], pos - static_cast<float>(i));
}

// Each step sets the captured base plus an offset, so offsets do not add up and a closing zero
// restores the base. Linear replaces the default ease to pass the points at an even pace.
Tween& Offsets(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> pts,
               float duration) {
    auto base = std::make_shared<Vec3>();
    auto shared = std::make_shared<std::vector<Vec3>>(std::move(pts));
    Tween& tw = Create({&t, t.gameObject(), [base, get] { *base = get(); },
                        [base, set, shared](float e) { set(*base + Sample(*shared, e)); }, duration});
    tw.SetEase(Ease::Linear);
    return tw;
}

std::vector<Vec3> PunchPoints(Vec3 punch, int vibrato, float elasticity) {
    int n = std::max(2, vibrato);
    std::vector<Vec3> pts{{}};
    for (int i = 0; i < n; ++i) {
        float k = 1.0f - static_cast<float>(i) / n;
        float sign = (i % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
        pts.push_back(punch * (k * sign));
    }
    pts.push_back({});
    return pts;
}
}  // namespace

Tween& Move(Transform& t, Vec3 end, float duration) {
    return VecTween(t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration);
}
Tween& LocalMove(Transform& t, Vec3 end, float duration) {
    return VecTween(t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end, duration);
}
Tween& LocalMoveX(Transform& t, float x, float duration) {
    auto start = std::make_shared<float>();
    return Create({&t, t.gameObject(), [start, &t] { *start = t.localPosition().x; },
                   [start, &t, x](float e) {
                       // Reads the position anew and replaces only x, so a tween of y on the same
                       // transform can run alongside.
                       Vec3 p = t.localPosition();
                       p.x = Lerp(*start, x, e);
                       t.SetLocalPosition(p);
                   },
                   duration});
}
Tween& LocalMoveY(Transform& t, float y, float duration) {
    auto start = std::make_shared<float>();
    return Create({&t, t.gameObject(), [start, &t] { *start = t.localPosition().y; },
                   [start, &t, y](float e) {
                       Vec3 p = t.localPosition();
                       p.y = Lerp(*start, y, e);
                       t.SetLocalPosition(p);
                   },
                   duration});
}
Tween& Scale(Transform& t, Vec3 end, float duration) {
    return VecTween(t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, end, duration);
}
Tween& Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }
// Interpolates the plain number: from 350 to 10 it turns back through 180 instead of taking the
// short way.
Tween& Rotate(Transform& t, float endZ, float duration) {
    auto start = std::make_shared<float>();
    return Create({&t, t.gameObject(), [start, &t] { *start = t.localRotation(); },
                   [start, &t, endZ](float e) { t.SetLocalRotation(Lerp(*start, endZ, e)); }, duration});
}

Tween& ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Offsets(t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); },
                   ShakePoints(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween& ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Offsets(t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); },
                   ShakePoints(duration, strength, vibrato, randomness, fadeOut), duration);
}
Tween& ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    auto pts = ShakePoints(duration, {strength, strength, 0}, vibrato, randomness, fadeOut);
    for (auto& p : pts) p = {0, 0, p.x};
    return Offsets(t, [&t] { return t.localEulerAngles(); }, [&t](Vec3 v) { t.SetLocalEulerAngles(v); }, pts,
                   duration);
}
Tween& PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Offsets(t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); },
                   PunchPoints(punch, vibrato, elasticity), duration);
}
Tween& PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Offsets(t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); },
                   PunchPoints(punch, vibrato, elasticity), duration);
}

// The target is only the key for Kill and IsTweening. With a null owner, the caller has to kill
// the tween before what get and set use goes away.
Tween& Float(const void* target, const Object* owner, std::function<float()> get, std::function<void(float)> set,
             float end, float duration) {
    auto start = std::make_shared<float>();
    return Create({target, owner, [start, get] { *start = get(); },
                   [start, set, end](float e) { set(Lerp(*start, end, e)); }, duration});
}
Tween& ColorTo(const void* target, const Object* owner, std::function<Color()> get, std::function<void(Color)> set,
               Color end, float duration) {
    auto start = std::make_shared<Color>();
    return Create({target, owner, [start, get] { *start = get(); },
                   [start, set, end](float e) { set(Lerp(*start, end, e)); }, duration});
}
// A zero-length tween without closures, so the end of the delay completes it; even 0 seconds waits
// for an Update. Its null target means Kill(nullptr) also matches it.
Tween& DelayedCall(float seconds, std::function<void()> cb) {
    Tween& t = Create({nullptr, nullptr, {}, {}, 0});
    t.SetDelay(seconds).OnComplete(std::move(cb));
    return t;
}

// Works on a copy because callbacks may create tweens and so change the list. Killed tweens stay
// listed, inactive, until Update removes them.
int Kill(const void* target, bool complete) {
    int n = 0;
    for (auto& t : std::vector(TweenRunner::Get().tweens))
        if (t->target() == target && t->IsActive()) {
            t->Kill(complete);
            ++n;
        }
    return n;
}
int Complete(const void* target) { return Kill(target, true); }
bool IsTweening(const void* target) {
    for (auto& t : TweenRunner::Get().tweens)
        if (t->target() == target && t->IsActive()) return true;
    return false;
}
int ActiveCount() {
    int n = 0;
    for (auto& t : TweenRunner::Get().tweens) n += t->IsActive() ? 1 : 0;
    return n;
}

void Update(float dt, float unscaledDt) {
    auto& list = TweenRunner::Get().tweens;
    // The copy keeps the walk valid while callbacks add to or clear the list; new tweens wait for
    // the next Update.
    auto snapshot = list;
    for (auto& t : snapshot) TweenRunner::Advance(*t, t->unscaled() ? unscaledDt : dt);
    std::erase_if(list, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

// Drops the tweens without running their completion or kill callbacks.
void Clear() { TweenRunner::Get().tweens.clear(); }

}  // namespace Tweens
}  // namespace engine
