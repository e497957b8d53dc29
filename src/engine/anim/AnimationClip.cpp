/*
 * Builds keyframed clips and keeps shared ones in a map by name. The key builders find or create
 * the track they write to and insert at the sorted place, so a track's last key is its latest,
 * which Length relies on. The vectors are public and can also be filled by hand, so Validate
 * checks the order again, and Register runs it before a clip enters the map. From then on a clip
 * is const and handed out by shared pointer.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Log.h"

namespace engine {

const char* ClipPropertyName(ClipProperty p) {
    switch (p) {
        case ClipProperty::PositionX: return "PositionX";
        case ClipProperty::PositionY: return "PositionY";
        case ClipProperty::Rotation: return "Rotation";
        case ClipProperty::ScaleX: return "ScaleX";
        case ClipProperty::ScaleY: return "ScaleY";
        case ClipProperty::ColorR: return "ColorR";
        case ClipProperty::ColorG: return "ColorG";
        case ClipProperty::ColorB: return "ColorB";
        case ClipProperty::Alpha: return "Alpha";
    }
    // Reached when the value is none of the enumerators. With no default label, a compiler that
    // checks switches can report an enumerator left without a case.
    return "?";
}

namespace {
template <class Key>
void InsertKey(std::vector<Key>& keys, Key key) {
    auto it = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == key.time)
        *it = std::move(key);
    else
        keys.insert(it, std::move(key));
}

// Reports the first fault found, or nothing. Equal neighbouring times pass, since several events
// may share a moment.
template <class Key>
std::optional<std::string> CheckTimes(const std::vector<Key>& keys, const std::string& what) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // NaN compares false with everything, so the sign and order tests alone would let it
        // through.
        if (!std::isfinite(keys[i].time) || keys[i].time < 0)
            return fmt::format("{0}: key {1} has a bad time {2}", what, i, keys[i].time);
        if (i > 0 && keys[i].time < keys[i - 1].time)
            return fmt::format("{0}: key {1} at {2} comes before the key at {3}", what, i, keys[i].time,
                               keys[i - 1].time);
    }
    return std::nullopt;
}

std::string Where(std::string_view path) { return path.empty() ? std::string("(self)") : std::string(path); }
}  // namespace

// A positive length wins even over later keys: length 1 with a key at 2 gives 1. A clip with
// neither length nor keys nor events gives 0.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    for (const auto& t : properties)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (const auto& t : sprites)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    if (!events.empty()) last = std::max(last, events.back().time);
    return last;
}

AnimationClip& AnimationClip::Key(std::string_view path, ClipProperty property, float time, float value,
                                  Curve curve) {
    auto it = std::find_if(properties.begin(), properties.end(),
                           [&](const PropertyTrack& t) { return t.path == path && t.property == property; });
    if (it == properties.end()) {
        properties.push_back({std::string(path), property, {}});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        it = properties.end() - 1;
    }
    InsertKey(it->keys, FloatKey{time, value, curve});
    return *this;
}

AnimationClip& AnimationClip::Position(std::string_view path, float time, Vec2 p, Curve curve) {
    Key(path, ClipProperty::PositionX, time, p.x, curve);
    return Key(path, ClipProperty::PositionY, time, p.y, curve);
}
AnimationClip& AnimationClip::Rotation(std::string_view path, float time, float degrees, Curve curve) {
    return Key(path, ClipProperty::Rotation, time, degrees, curve);
}
AnimationClip& AnimationClip::Scale(std::string_view path, float time, Vec2 s, Curve curve) {
    Key(path, ClipProperty::ScaleX, time, s.x, curve);
    return Key(path, ClipProperty::ScaleY, time, s.y, curve);
}
AnimationClip& AnimationClip::Scale(std::string_view path, float time, float uniform, Curve curve) {
    return Scale(path, time, Vec2{uniform, uniform}, curve);
}
AnimationClip& AnimationClip::Alpha(std::string_view path, float time, float alpha, Curve curve) {
    return Key(path, ClipProperty::Alpha, time, alpha, curve);
}
// Keys alpha too, so it replaces an Alpha key at the same time on the same path.
AnimationClip& AnimationClip::Tint(std::string_view path, float time, Color c, Curve curve) {
    Key(path, ClipProperty::ColorR, time, c.r, curve);
    Key(path, ClipProperty::ColorG, time, c.g, curve);
    Key(path, ClipProperty::ColorB, time, c.b, curve);
    return Key(path, ClipProperty::Alpha, time, c.a, curve);
}

AnimationClip& AnimationClip::Sprite(std::string_view path, std::string_view atlas, float time,
                                     std::string_view sprite) {
    // A track belongs to a path and atlas together: frames from two atlases on one path make two
    // tracks.
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const SpriteTrack& t) { return t.path == path && t.atlas == atlas; });
    if (it == sprites.end()) {
        sprites.push_back({std::string(path), std::string(atlas), {}, false});
        it = sprites.end() - 1;
    }
    InsertKey(it->keys, SpriteKey{time, std::string(sprite)});
    return *this;
}

AnimationClip& AnimationClip::Frames(std::string_view path, std::string_view atlas,
                                     const std::vector<std::string>& names, float fps, float start) {
    // Written as a negated test so that a NaN rate is turned away along with zero and negative
    // ones.
    if (names.empty() || !(fps > 0)) return *this;
    float step = 1.0f / fps;
    // Each time is worked out from the index, so rounding doesn't pile up over a long sequence.
    // Three names at 10 fps from 0.5 give keys at 0.5, 0.6 and 0.7 and a length of at least 0.8.
    for (size_t i = 0; i < names.size(); ++i) Sprite(path, atlas, start + step * static_cast<float>(i), names[i]);
    // The last frame shows for a whole step too.
    length = std::max(length, start + step * static_cast<float>(names.size()));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string_view name) {
    // Finds the place after events of the same time, so those all stay, in the order they were
    // added; keys replace instead.
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events.insert(it, ClipEvent{time, std::string(name)});
    return *this;
}

std::vector<std::string> AnimationClip::FrameNames(std::string_view prefix, int count, int first) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(fmt::format("{0}_{1}", prefix, first + i));
    return out;
}

std::optional<std::string> AnimationClip::Validate() const {
    // Zero passes, as it means the length comes from the keys.
    if (!std::isfinite(length) || length < 0) return fmt::format("bad length {0}", length);
    for (const auto& t : properties) {
        std::string what = fmt::format("{0} of {1}", ClipPropertyName(t.property), Where(t.path));
        if (auto e = CheckTimes(t.keys, what)) return e;
        for (const auto& k : t.keys)
            if (!std::isfinite(k.value)) return fmt::format("{0}: a value is not a finite number", what);
    }
    for (const auto& t : sprites) {
        std::string what = fmt::format("sprites of {0}", Where(t.path));
        if (t.atlas.empty()) return fmt::format("{0}: no atlas named", what);
        if (auto e = CheckTimes(t.keys, what)) return e;
    }
    if (auto e = CheckTimes(events, "events")) return e;
    for (const auto& e : events)
        if (e.name.empty()) return std::string("events: an event needs a name");
    return std::nullopt;
}

namespace AnimationClips {
namespace {
// Built on first call, so it is ready even for code that runs during static initialisation. The
// transparent std::less<> lets find and count take a string_view without building a string.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> r;
    return r;
}
}  // namespace

bool Register(const std::string& name, AnimationClip clip) {
    if (name.empty()) {
        Log::Error("[AnimationClips] a clip needs a name");
        return false;
    }
    // Checked before the map is touched, so a refused clip leaves an earlier one of that name in
    // place.
    if (auto e = clip.Validate()) {
        Log::Error("[AnimationClips] clip \"{0}\" refused: {1}", name, *e);
        return false;
    }
    // Replacing swaps the pointer, not the clip behind it: whoever holds the earlier clip keeps it
    // unchanged.
    Registry()[name] = std::make_shared<const AnimationClip>(std::move(clip));
    return true;
}

std::shared_ptr<const AnimationClip> Get(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

bool Has(std::string_view name) { return Registry().count(name) > 0; }

// Names come out sorted, the map's own order.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [n, c] : Registry()) out.push_back(n);
    return out;
}

// Clips still held elsewhere through a shared pointer outlive this.
void Clear() { Registry().clear(); }
}  // namespace AnimationClips

}  // namespace engine
