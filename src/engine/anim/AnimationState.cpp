/*
 * Plays skeleton animations on numbered tracks, each slot holding one shared entry with its own
 * clock. SetAnimation installs an entry and links the one it replaces as the source of a fade;
 * Update then moves the clocks, drops finished fades and reports events and loop ends; Apply turns
 * the clocks into a pose without advancing them. Listeners run in the middle of these calls and
 * may change the tracks, so the code holds entries by shared_ptr, copies listener lists and uses
 * an entry's current flag to stop reporting.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/anim/PlayPasses.h"
#include "engine/anim/Skeleton.h"

namespace engine {

namespace {
// The newline keeps pairs apart that would otherwise join to the same text: "ab" with "c" and "a"
// with "bc" would both become "abc".
std::string MixKey(std::string_view from, std::string_view to) {
    std::string k(from);
    k += '\n';
    k += to;
    return k;
}
}  // namespace

float TrackEntry::animationTime() const {
    double d = m_animation->duration;
    // Without this exit a looping entry of zero length would reach fmod with a zero divisor, which
    // gives NaN.
    if (d <= 0) return 0;
    // With a duration of 2 and 5 seconds played, a looping entry is at 1 and a non-looping one at
    // 2.
    if (m_loop) return static_cast<float>(std::fmod(m_trackTime, d));
    return static_cast<float>(std::min(m_trackTime, d));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

// Both checks come before any change, so a refused call leaves the track and its listeners
// untouched.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const AnimationData* anim = m_data ? m_data->FindAnimation(animation) : nullptr;
    if (!anim) {
        Log::Error("[AnimationState] {0} has no animation \"{1}\"", m_data ? m_data->name() : "skeleton", animation);
        return nullptr;
    }
    if (track < 0) {
        Log::Error("[AnimationState] bad track {0}", track);
        return nullptr;
    }
    // Growing fills skipped tracks with null: using track 3 first leaves 0 to 2 empty, which is
    // why Update and Apply test each slot.
    if (static_cast<size_t>(track) >= m_tracks.size()) m_tracks.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->m_animation = anim;
    entry->m_track = track;
    entry->m_loop = loop;
    std::shared_ptr<TrackEntry> old = m_tracks[static_cast<size_t>(track)];
    if (old) {
        // Kept until the fade is over (at the next update when there is none).
        entry->mixDuration = GetMix(old->animationName(), anim->name);
        old->m_mixingFrom.reset();  // fade from its pose only, not from a chain of older ones
        entry->m_mixingFrom = old;
    }
    m_tracks[static_cast<size_t>(track)] = entry;
    // The slot already holds the new entry here, so an end listener that calls GetCurrent sees the
    // replacement. End is reported before start.
    if (old) EndEntry(old);
    FireEntry(m_start, *entry);
    return entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<size_t>(track)].get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    // Taking the entry out first means end listeners find the track empty, while the local pointer
    // keeps the entry alive for them.
    std::shared_ptr<TrackEntry> old = std::move(m_tracks[static_cast<size_t>(track)]);
    m_tracks[static_cast<size_t>(track)].reset();
    if (old) EndEntry(old);
}

void AnimationState::ClearTracks() {
    // The size is read again on each pass because an end listener may add tracks.
    for (size_t i = 0; i < m_tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

// A stored 0 is not the same as no entry: it makes this pair switch at once even when the default
// mix is longer.
void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    m_mixes[MixKey(from, to)] = seconds < 0 ? 0 : seconds;
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    auto it = m_mixes.find(MixKey(from, to));
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

// One counter numbers all four lists, so an id belongs to a single listener and RemoveListener
// needs no hint about its kind.
int AnimationState::AddStartListener(EntryListener cb) {
    m_start.push_back({m_nextListenerId, std::move(cb), {}});
    return m_nextListenerId++;
}
int AnimationState::AddEndListener(EntryListener cb) {
    m_end.push_back({m_nextListenerId, std::move(cb), {}});
    return m_nextListenerId++;
}
int AnimationState::AddCompleteListener(EntryListener cb) {
    m_complete.push_back({m_nextListenerId, std::move(cb), {}});
    return m_nextListenerId++;
}
int AnimationState::AddEventListener(EventListener cb) {
    m_event.push_back({m_nextListenerId, {}, std::move(cb)});
    return m_nextListenerId++;
}

void AnimationState::RemoveListener(int id) {
    for (auto* list : {&m_start, &m_end, &m_complete, &m_event})
        list->erase(std::remove_if(list->begin(), list->end(), [id](const Listener& l) { return l.id == id; }),
                    list->end());
}

void AnimationState::FireEntry(std::vector<Listener>& list, TrackEntry& e) {
    if (list.empty()) return;
    // A copy: listeners may add or remove listeners.
    std::vector<Listener> copy = list;
    // A listener removed during this round is still called from the copy, and one added during it
    // waits for the next round.
    for (auto& l : copy)
        if (l.entry) l.entry(e);
}

void AnimationState::FireEvent(TrackEntry& e, const EventData& ev) {
    if (m_event.empty()) return;
    std::vector<Listener> copy = m_event;
    for (auto& l : copy)
        if (l.event) l.event(e, ev);
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    // Cleared before the listeners run, so they see IsCurrent as false and a walk in progress in
    // Update stops after its callback.
    e->m_current = false;
    FireEntry(m_end, *e);
}

void AnimationState::Update(float dt) {
    float scaled = dt * std::max(timeScale, 0.0f);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        // This copy keeps the entry alive if a listener replaces it or clears the track during the
        // walk.
        std::shared_ptr<TrackEntry> e = m_tracks[i];
        if (!e) continue;
        double d = static_cast<double>(scaled) * std::max(e->timeScale, 0.0f);
        // The old entry keeps moving at its own speed during the fade but reports nothing. The
        // fade itself runs on the new entry's speed: a step of 0.1 at timeScale 2 adds 0.2 to the
        // mix.
        if (auto& from = e->m_mixingFrom) {
            from->m_trackTime += static_cast<double>(scaled) * std::max(from->timeScale, 0.0f);
            e->m_mixTime += static_cast<float>(d);
            if (e->m_mixTime >= e->mixDuration) from.reset();
        }
        double start = e->m_trackTime;
        // True on the entry's first update alone, so that moments at time 0 are reported then and
        // not again.
        bool fromStart = !e->m_reported;
        e->m_trackTime = start + d;
        e->m_reported = true;
        const AnimationData& anim = *e->m_animation;
        // The clock is already advanced, so listeners read the new track time. Each callback
        // returns whether the entry is still current, and false ends the walk.
        anim_detail::WalkPasses(
            start, fromStart, e->m_trackTime, anim.duration, e->m_loop, anim.events.size(),
            [&](size_t k) { return static_cast<double>(anim.events[k].time); },
            [&](size_t k) {
                FireEvent(*e, anim.events[k]);
                return e->m_current;
            },
            [&](long long loops) {
                e->m_completedLoops = loops;
                FireEntry(m_complete, *e);
                return e->m_current;
            });
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Starting from the setup pose keeps last frame's values from lingering on bones and slots
    // that no track animates now.
    skeleton.SetBonesToSetupPose();
    skeleton.SetSlotColorsToSetupPose();
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    for (const auto& e : m_tracks) {
        if (!e) continue;
        const TrackEntry* from = e->m_mixingFrom.get();
        // A caller may set mixDuration to 0 during a fade; this test also keeps the division for
        // alpha below from dividing by zero.
        if (!from || e->mixDuration <= 0) {
            skeleton.Apply(*e->m_animation, e->animationTime(), e->m_loop);
            continue;
        }
        // Cross-fade: pose of the old entry and of the new one over the same base, then blend.
        float alpha = std::clamp(e->m_mixTime / e->mixDuration, 0.0f, 1.0f);
        m_base.resize(bones.size());
        m_from.resize(bones.size());
        m_baseColors.resize(slots.size());
        m_fromColors.resize(slots.size());
        // The base is the setup pose plus whatever lower tracks have added, so a fade on this
        // track still builds on them.
        for (size_t i = 0; i < bones.size(); ++i)
            m_base[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
        for (size_t i = 0; i < slots.size(); ++i) m_baseColors[i] = slots[i].color;
        skeleton.Apply(*from->m_animation, from->animationTime(), from->m_loop);
        for (size_t i = 0; i < bones.size(); ++i)
            m_from[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
        for (size_t i = 0; i < slots.size(); ++i) m_fromColors[i] = slots[i].color;
        // Back to the base before the new animation is applied. Otherwise a bone moved by the old
        // animation alone would keep that pose in full instead of fading out of it.
        for (size_t i = 0; i < bones.size(); ++i) {
            bones[i].x = m_base[i].x;
            bones[i].y = m_base[i].y;
            bones[i].rotation = m_base[i].rotation;
            bones[i].scaleX = m_base[i].scaleX;
            bones[i].scaleY = m_base[i].scaleY;
        }
        for (size_t i = 0; i < slots.size(); ++i) slots[i].color = m_baseColors[i];
        skeleton.Apply(*e->m_animation, e->animationTime(), e->m_loop);
        for (size_t i = 0; i < bones.size(); ++i) {
            Bone& b = bones[i];
            const BonePose& f = m_from[i];
            // With 0.1 of a 0.4 second fade done, alpha is 0.25, and an x of 10 in the old pose
            // and 20 in the new gives 12.5.
            b.x = Lerp(f.x, b.x, alpha);
            b.y = Lerp(f.y, b.y, alpha);
            b.rotation = Lerp(f.rotation, b.rotation, alpha);
            b.scaleX = Lerp(f.scaleX, b.scaleX, alpha);
            b.scaleY = Lerp(f.scaleY, b.scaleY, alpha);
        }
        for (size_t i = 0; i < slots.size(); ++i) slots[i].color = Lerp(m_fromColors[i], slots[i].color, alpha);
    }
}

}  // namespace engine
