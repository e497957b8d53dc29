#pragma once
// Plays a skeleton's animations on tracks: which animation runs, its time, loops, optional
// cross-fades, and the listeners that hear its events and the completion of every loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

// One animation playing on a track. Owned by the state; hold it as a shared_ptr to keep reading
// it after it was replaced.
class TrackEntry {
public:
    const std::string& animationName() const { return m_animation->name; }
    const AnimationData& animation() const { return *m_animation; }
    int trackIndex() const { return m_track; }
    bool loop() const { return m_loop; }
    float duration() const { return m_animation->duration; }
    // Seconds played since it started (after time scales), not wrapped.
    double trackTime() const { return m_trackTime; }
    // Time within the animation: wrapped when looping, held at the end otherwise.
    float animationTime() const;
    // Completed loops (a non-looping entry: 1 once it reached its end).
    long long completedLoops() const { return m_completedLoops; }
    bool IsComplete() const { return m_completedLoops > 0; }
    // False once another animation replaced it or its track was cleared.
    bool IsCurrent() const { return m_current; }

    // Multiplies the state's speed for this entry alone.
    float timeScale = 1;
    // Seconds over which this entry fades in from the one it replaced (0 = at once); set from
    // the state's mixes, and may be changed before the fade ends.
    float mixDuration = 0;

private:
    friend class AnimationState;
    const AnimationData* m_animation = nullptr;
    int m_track = 0;
    bool m_loop = false;
    bool m_current = true;
    bool m_reported = false;  // moments at time 0 were already passed
    double m_trackTime = 0;
    float m_mixTime = 0;
    long long m_completedLoops = 0;
    std::shared_ptr<TrackEntry> m_mixingFrom;
};

class AnimationState {
public:
    using EntryListener = std::function<void(TrackEntry&)>;
    using EventListener = std::function<void(TrackEntry&, const EventData&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Starts the animation on the track from its beginning, replacing what played there (also the
    // same animation). An unknown name is logged, leaves the track as it was and answers nullptr.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(m_tracks.size()); }

    // Speed of every track; negative values count as 0.
    float timeScale = 1;

    // Fade lengths for new entries: per pair of animations, else the default.
    void SetDefaultMix(float seconds) { m_defaultMix = seconds < 0 ? 0 : seconds; }
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(std::string_view from, std::string_view to) const;

    // Listeners answer an id for RemoveListener. They are called inside Update (events,
    // completions) or inside SetAnimation / ClearTrack (start, end). A listener may start
    // another animation: moments the replaced entry would still have reported are dropped.
    int AddStartListener(EntryListener cb);
    int AddEndListener(EntryListener cb);       // replaced or cleared
    int AddCompleteListener(EntryListener cb);  // every finished loop; a non-looping entry once
    int AddEventListener(EventListener cb);
    void RemoveListener(int id);

    // Advances every track by dt seconds (times the scales) and reports the moments passed.
    void Update(float dt);
    // Poses the skeleton: bones and colours from the setup pose, then every track in order.
    void Apply(Skeleton& skeleton);

private:
    struct Listener {
        int id;
        EntryListener entry;
        EventListener event;
    };
    void FireEntry(std::vector<Listener>& list, TrackEntry& e);
    void FireEvent(TrackEntry& e, const EventData& ev);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
    float m_defaultMix = 0;
    std::unordered_map<std::string, float> m_mixes;  // "from\nto" → seconds
    std::vector<Listener> m_start, m_end, m_complete, m_event;
    int m_nextListenerId = 1;
    // Scratch poses for cross-fades, kept to avoid allocating every frame.
    struct BonePose {
        float x, y, rotation, scaleX, scaleY;
    };
    std::vector<BonePose> m_base, m_from;
    std::vector<Color> m_baseColors, m_fromColors;
};

}  // namespace engine
