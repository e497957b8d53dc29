/*
 * Plays one named clip at a time on a game object and its children, writing sampled values
 * straight into transforms, graphics, canvas groups and images. Play, CrossFade, enabling and some
 * state changes all lead to Begin, which binds the clip's tracks to their targets and poses them
 * at once. After that Advance moves the clock, samples the pose and then reports events and
 * completion. Bindings hold pointers into the clip that m_clip keeps alive, so the two must be
 * replaced or cleared together. A play id that changes with every Begin and Stop tells a running
 * report that its state is gone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/PlayPasses.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// Before the first key the first value holds, and from the last key on the last value holds.
// Between two keys SegmentMix gives the share of the way: values 10 and 20 at a share of 0.25 give
// 12.5.
float SampleKeys(const std::vector<FloatKey>& keys, float t) {
    if (keys.empty()) return 0;
    int i = KeyIndexAt(keys, t);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    float a = keys[static_cast<size_t>(i)].value, b = keys[static_cast<size_t>(i) + 1].value;
    return a + (b - a) * SegmentMix(keys, i, t);
}
}  // namespace

const std::string& Animator::currentStateName() const { return m_current; }

const std::string& Animator::defaultState() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    // A name set by SetDefaultState wins even while no state carries it yet, so it can be set
    // before its state is added.
    if (!m_default.empty()) return m_default;
    return m_states.empty() ? none : m_states.front().name;
}

// The pointer refers into m_states and is only good until a state is added.
const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> out;
    for (const State& s : m_states) out.push_back(s.name);
    return out;
}

// The name, the clip and its validation are checked before anything changes, so a refusal leaves
// the existing states as they were. If nothing plays while the animator is live, which includes
// the time after Stop, a successful add starts the default state.
bool Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    std::string owner = gameObject() ? gameObject()->name() : std::string();
    if (name.empty()) {
        Log::Error("[Animator] {0}: a state needs a name", owner);
        return false;
    }
    if (!clip) {
        Log::Error("[Animator] {0}: state \"{1}\" has no clip", owner, name);
        return false;
    }
    if (auto e = clip->Validate()) {
        Log::Error("[Animator] {0}: state \"{1}\" refused: {2}", owner, name, *e);
        return false;
    }
    // A known name gets its new clip in place. The order of states stays the same, and with it the
    // first one, which serves as default when none is set.
    auto it = std::find_if(m_states.begin(), m_states.end(), [&](const State& s) { return s.name == name; });
    // Worked out before the list changes, since adding an element may invalidate the iterator.
    bool replacingCurrent = it != m_states.end() && it->name == m_current;
    if (it != m_states.end())
        it->clip = std::move(clip);
    else
        m_states.push_back({std::move(name), std::move(clip)});
    // Bindings point into the clip: a replaced current state starts over with the new one.
    if (replacingCurrent)
        Begin(std::string(m_current), 0, 0);
    else if (m_current.empty() && m_live)
        Begin(defaultState(), 0, 0);
    return true;
}

bool Animator::AddState(std::string name, std::string_view clipName) {
    auto clip = AnimationClips::Get(clipName);
    if (!clip) {
        Log::Error("[Animator] {0}: no clip \"{1}\" for state \"{2}\"", gameObject() ? gameObject()->name() : "",
                   clipName, name);
        return false;
    }
    return AddState(std::move(name), std::move(clip));
}

void Animator::SetDefaultState(std::string name) {
    m_default = std::move(name);
    // A state that is playing is not interrupted; the new default then waits for the next
    // OnEnable.
    if (m_current.empty() && m_live && HasState(m_default)) Begin(m_default, 0, 0);
}

bool Animator::Play(std::string_view state, float normalizedTime) { return Begin(state, normalizedTime, 0); }

bool Animator::CrossFade(std::string_view state, float duration) {
    // A zero or negative duration becomes a plain switch, the same as Play from the start.
    return Begin(state, 0, duration > 0 ? duration : 0);
}

void Animator::Stop() {
    // Ends a report that is running in Advance when a listener calls Stop.
    ++m_playId;
    m_current.clear();
    m_clip.reset();
    // The bindings point at tracks inside the clip just released, so they must not outlive it.
    m_props.clear();
    m_spriteBindings.clear();
    m_fadeDuration = 0;
    m_finished = false;
}

float Animator::normalizedTime() const {
    if (!m_clip) return 0;
    float len = m_clip->Length();
    // A clip without length counts as fully played, which also avoids dividing by zero.
    if (len <= 0) return 1;
    // For a clip of 2 seconds after 5 seconds, a loop answers 2.5 and a one-shot 1.
    float n = static_cast<float>(m_time / len);
    return m_clip->loop ? n : std::min(n, 1.0f);
}

int Animator::AddCompleteListener(StateListener cb) {
    // Both kinds of listener share one list and one id sequence. The callback left empty marks the
    // kind, and Advance skips it.
    m_listeners.push_back({m_nextListenerId, std::move(cb), {}});
    return m_nextListenerId++;
}

int Animator::AddEventListener(EventListener cb) {
    m_listeners.push_back({m_nextListenerId, {}, std::move(cb)});
    return m_nextListenerId++;
}

void Animator::RemoveListener(int id) {
    m_listeners.erase(
        std::remove_if(m_listeners.begin(), m_listeners.end(), [id](const Listener& l) { return l.id == id; }),
        m_listeners.end());
}

void Animator::WarnOnce(const std::string& message) {
    // Compared by full text, so the same missing child or sprite is logged once per animator,
    // though binding and sampling meet it repeatedly.
    if (std::find(m_warned.begin(), m_warned.end(), message) != m_warned.end()) return;
    m_warned.push_back(message);
    Log::Warn(message);
}

// Every start passes through here. The lookup comes first, so an unknown name leaves the current
// state playing.
bool Animator::Begin(std::string_view stateName, float normalizedTime, float fade) {
    const State* state = FindState(stateName);
    if (!state) {
        Log::Warn("[Animator] {0} has no state \"{1}\"", gameObject() ? gameObject()->name() : "", stateName);
        return false;
    }
    ++m_playId;
    m_current = state->name;
    m_clip = state->clip;
    float len = m_clip->Length();
    // A start of 0.5 in a 2 second clip gives 1 second, and negative starts count as 0. A start of
    // 1.5 gives 3 seconds, which Sample wraps to 1 in a loop and holds at 2 in a one-shot.
    m_time = std::max(0.0f, normalizedTime) * len;
    // Starting past the beginning marks moments at time 0 as already passed, so they are not
    // reported for this first pass.
    m_reported = normalizedTime > 0;
    m_finished = false;
    // Binding must come before the fade values are read, because each one is stored in its new
    // binding.
    Bind(*m_clip);
    if (fade > 0) {
        // Read from the live objects, not from the old clip, so a fade that interrupts another
        // goes on from the values shown at that moment.
        for (PropertyBinding& b : m_props) b.fadeFrom = Read(b);
        m_fadeDuration = fade;
        m_fadeTime = 0;
    } else {
        m_fadeDuration = 0;
    }
    // Poses at once rather than at the next Update, so no frame shows the old pose. In a fade the
    // properties still hold their starting values here, while sprites already switch.
    Sample(true);
    return true;
}

// Targets are looked up once here and not on each frame, so a child added or renamed later is
// picked up at the next Begin. A track whose target is missing is left out and the rest of the
// clip still plays.
void Animator::Bind(const AnimationClip& clip) {
    m_props.clear();
    m_spriteBindings.clear();
    auto resolve = [&](const std::string& path) -> GameObject* {
        // An empty path means the animator's own object.
        if (path.empty()) return gameObject();
        Transform* t = transform().Find(path);
        if (!t) WarnOnce(fmt::format("[Animator] {0}: no child \"{1}\" for state \"{2}\"", gameObject()->name(), path,
                                     m_current));
        return t ? t->gameObject() : nullptr;
    };
    for (const PropertyTrack& track : clip.properties) {
        if (track.keys.empty()) continue;
        GameObject* go = resolve(track.path);
        if (!go) continue;
        PropertyBinding b;
        b.track = &track;
        b.object = go;
        b.graphic = go->GetComponent<Graphic>();
        b.group = go->GetComponent<CanvasGroup>();
        // Alpha goes to a canvas group when the object has one, so a graphic is required for it
        // only without a group. The colour channels need a graphic in either case.
        bool needsGraphic = track.property == ClipProperty::ColorR || track.property == ClipProperty::ColorG ||
                            track.property == ClipProperty::ColorB ||
                            (track.property == ClipProperty::Alpha && !b.group);
        if (needsGraphic && !b.graphic) {
            WarnOnce(fmt::format("[Animator] {0}: \"{1}\" has nothing to colour for state \"{2}\"",
                                 gameObject()->name(), track.path, m_current));
            continue;
        }
        m_props.push_back(std::move(b));
    }
    for (const SpriteTrack& track : clip.sprites) {
        if (track.keys.empty()) continue;
        GameObject* go = resolve(track.path);
        if (!go) continue;
        Image* img = go->GetComponent<Image>();
        if (!img) {
            WarnOnce(fmt::format("[Animator] {0}: \"{1}\" has no image for state \"{2}\"", gameObject()->name(),
                                 track.path, m_current));
            continue;
        }
        // The -2 matches no key index, so the first key that applies is shown even when it is key
        // 0.
        m_spriteBindings.push_back({&track, img, -2});
    }
}

// Gives the value that Write would change for the same binding, and the two must choose the same
// target, or a fade would start with a jump. A missing object reads as 0 and a missing graphic as
// 1.
float Animator::Read(const PropertyBinding& b) const {
    GameObject* go = b.object.get();
    if (!go) return 0;
    Transform& t = go->transform();
    switch (b.track->property) {
        case ClipProperty::PositionX: return t.localPosition().x;
        case ClipProperty::PositionY: return t.localPosition().y;
        case ClipProperty::Rotation: return t.localRotation();
        case ClipProperty::ScaleX: return t.localScale().x;
        case ClipProperty::ScaleY: return t.localScale().y;
        case ClipProperty::ColorR: return b.graphic ? b.graphic->color.r : 1;
        case ClipProperty::ColorG: return b.graphic ? b.graphic->color.g : 1;
        case ClipProperty::ColorB: return b.graphic ? b.graphic->color.b : 1;
        case ClipProperty::Alpha:
            if (b.group) return b.group->alpha;
            return b.graphic ? b.graphic->color.a : 1;
    }
    return 0;
}

// Each track sets one component and reads the others back from the object. Separate X and Y tracks
// therefore combine, and an axis without a track keeps what other code gave it.
void Animator::Write(PropertyBinding& b, float v) {
    GameObject* go = b.object.get();
    if (!go) return;
    Transform& t = go->transform();
    switch (b.track->property) {
        case ClipProperty::PositionX: {
            Vec3 p = t.localPosition();
            // An unchanged position is not set again, so a track that holds still makes no
            // transform call.
            if (p.x != v) t.SetLocalPosition({v, p.y, p.z});
            break;
        }
        case ClipProperty::PositionY: {
            Vec3 p = t.localPosition();
            if (p.y != v) t.SetLocalPosition({p.x, v, p.z});
            break;
        }
        case ClipProperty::Rotation: t.SetLocalRotation(v); break;
        case ClipProperty::ScaleX: {
            Vec3 s = t.localScale();
            t.SetLocalScale({v, s.y, s.z});
            break;
        }
        case ClipProperty::ScaleY: {
            Vec3 s = t.localScale();
            t.SetLocalScale({s.x, v, s.z});
            break;
        }
        case ClipProperty::ColorR:
            if (auto* g = b.graphic.get()) g->color.r = v;
            break;
        case ClipProperty::ColorG:
            if (auto* g = b.graphic.get()) g->color.g = v;
            break;
        case ClipProperty::ColorB:
            if (auto* g = b.graphic.get()) g->color.b = v;
            break;
        case ClipProperty::Alpha:
            // The group comes before the graphic, as in Read.
            if (auto* grp = b.group.get())
                grp->alpha = v;
            else if (auto* g = b.graphic.get())
                g->color.a = v;
            break;
    }
}

void Animator::Sample(bool force) {
    if (!m_clip) return;
    float len = m_clip->Length();
    float t;
    // The zero length case keeps fmod from a zero divisor, which would turn every sampled value
    // into NaN.
    if (len <= 0)
        t = 0;
    else if (m_clip->loop)
        t = static_cast<float>(std::fmod(m_time, static_cast<double>(len)));
    else
        t = static_cast<float>(std::min(m_time, static_cast<double>(len)));
    // The weight of the clip's value: 0.2 seconds into a 0.5 second fade it is 0.4, so a property
    // going from 0 to 10 is written as 4. Without a fade it is 1 and the stored start values are
    // not used.
    float w = m_fadeDuration > 0 ? std::clamp(m_fadeTime / m_fadeDuration, 0.0f, 1.0f) : 1.0f;
    for (PropertyBinding& b : m_props) {
        float v = SampleKeys(b.track->keys, t);
        if (w < 1) v = Lerp(b.fadeFrom, v, w);
        Write(b, v);
    }
    for (SpriteBinding& b : m_spriteBindings) {
        Image* img = b.image.get();
        if (!img) continue;
        int i = KeyIndexAt(b.track->keys, t);
        // Before the first key the image keeps the sprite it had. While the same key lasts nothing
        // is set, so a sprite assigned by other code stays until the next key.
        if (i < 0 || (i == b.shownKey && !force)) continue;
        // Stored before the lookup, so a sprite the atlas lacks is not searched for again on each
        // frame.
        b.shownKey = i;
        const std::string& name = b.track->keys[static_cast<size_t>(i)].sprite;
        // A key with an empty name is a deliberate blank and gives no warning, unlike a name the
        // atlas does not know.
        if (name.empty()) {
            img->SetSprite(nullptr);
            continue;
        }
        const Sprite* sprite = Atlases::Find(b.track->atlas, name);
        if (!sprite)
            WarnOnce(fmt::format("[Animator] {0}: atlas \"{1}\" has no sprite \"{2}\"", gameObject()->name(),
                                 b.track->atlas, name));
        img->SetSprite(sprite);
        if (sprite && b.track->setNativeSize) img->SetNativeSize();
    }
}

// The order matters: clock, pose, then listeners, so a listener sees the objects as they are at
// the new time.
void Animator::Advance(float dt) {
    if (!m_clip) return;
    // A negative speed stands still instead of running backwards. The fade uses the same scaled
    // step, so at speed 2 a fade of 1 second takes half a second.
    double d = static_cast<double>(dt) * std::max(speed, 0.0f);
    if (m_fadeDuration > 0) {
        m_fadeTime += static_cast<float>(d);
        // Zero is the mark for no fade, so Sample below already writes the clip's own values in
        // this step.
        if (m_fadeTime >= m_fadeDuration) m_fadeDuration = 0;
    }
    double from = m_time;
    bool fromStart = !m_reported;
    m_time += d;
    m_reported = true;
    Sample(false);

    // Listeners run after the pose; one may switch states, which ends this walk.
    const unsigned id = m_playId;
    // Local copies of the clip and the name, because a listener that calls Play or Stop replaces
    // the members while the walk still uses them.
    std::shared_ptr<const AnimationClip> clip = m_clip;
    std::string state = m_current;
    anim_detail::WalkPasses(
        from, fromStart, m_time, clip->Length(), clip->loop, clip->events.size(),
        [&](size_t k) { return static_cast<double>(clip->events[k].time); },
        [&](size_t k) {
            // The id is tested before each call as well as after the round, so once one listener
            // switches states the remaining ones do not hear about the old state.
            std::vector<Listener> copy = m_listeners;
            for (auto& l : copy)
                if (l.event && m_playId == id) l.event(state, clip->events[k].name);
            return m_playId == id;
        },
        [&](long long) {
            // A loop passing its end is not a completion here; the walk simply goes on to the
            // events of the next pass.
            if (clip->loop) return true;
            // Set before the listeners run, so IsFinished already answers true inside them.
            m_finished = true;
            std::vector<Listener> copy = m_listeners;
            for (auto& l : copy)
                if (l.state && m_playId == id) l.state(state);
            return m_playId == id;
        });
}

void Animator::OnEnable() {
    // Raised even when there are no states yet, so that the first AddState can start playback by
    // itself.
    m_live = true;
    const std::string& def = defaultState();
    // Starts over from the beginning even if a state was playing when the object was disabled.
    if (!def.empty()) Begin(std::string(def), 0, 0);
}

// The current state, its clock and its bindings stay as they are. Lowering the flag only stops
// AddState and SetDefaultState from starting the default while disabled.
void Animator::OnDisable() { m_live = false; }

// Only the clock is chosen here, so calling Advance directly with a step of one's own gives the
// same result as a frame of that length.
void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
