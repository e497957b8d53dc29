#pragma once
// Which keyed moments a playhead crossed in one step, in time order, once per pass — also when
// one step spans several loops. Shared by the skeleton's tracks and the state animator.
#include <cmath>
#include <cstddef>

namespace engine::anim_detail {

// One step never reports more loops than this (a stalled frame of hours must not
// hang the game); the passes reported are the latest ones.
inline constexpr long long kMaxLoopsPerStep = 10000;

// Reports, for a playhead that moved from `from` to `to` (seconds since the play started;
// `fromStart` means nothing was reported yet, so moments at time 0 count), every moment of
// `count` moments (their times within 0..duration from `timeAt(i)`, sorted) by `onMoment(i)`,
// and the end of every pass by `onEnd(loopsDone)`. Moments of a pass come before its end; a
// moment at 0 of the next pass after it. A callback that answers false stops the walk (the
// play was replaced). A non-looping play ends once and reports moments of its single pass only.
template <class TimeAt, class OnMoment, class OnEnd>
bool WalkPasses(double from, bool fromStart, double to, double duration, bool loop, std::size_t count,
                TimeAt timeAt, OnMoment onMoment, OnEnd onEnd) {
    auto crossed = [&](double t) { return (fromStart ? t >= from : t > from) && t <= to; };
    if (to < from) return true;
    if (!loop || duration <= 0) {
        for (std::size_t i = 0; i < count; ++i) {
            double t = timeAt(i);
            if (crossed(t) && !onMoment(i)) return false;
        }
        double end = duration > 0 ? duration : 0;
        if (crossed(end)) return onEnd(1LL);
        return true;
    }
    long long first = fromStart ? 0 : static_cast<long long>(std::floor(from / duration));
    long long last = static_cast<long long>(std::floor(to / duration));
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    for (long long k = first; k <= last; ++k) {
        double base = static_cast<double>(k) * duration;
        for (std::size_t i = 0; i < count; ++i) {
            double t = base + timeAt(i);
            if (t > to) break;
            if (crossed(t) && !onMoment(i)) return false;
        }
        double end = base + duration;
        if (crossed(end) && !onEnd(k + 1)) return false;
    }
    return true;
}

}  // namespace engine::anim_detail
