#pragma once
// A state animator: named states, each playing one AnimationClip on this object and its named
// children. Play restarts a state; CrossFade blends the animated values over a duration. The
// default state (the first added unless set) plays from the start whenever the object becomes
// active — a popup background shown again replays its open animation.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;

class Animator : public Component {
public:
    using StateListener = std::function<void(const std::string& state)>;
    using EventListener = std::function<void(const std::string& state, const std::string& event)>;

    // Adds or replaces a state; a clip that fails validation (or a null one) is logged and refused.
    bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    // The clip registered under clipName in AnimationClips; a missing one is logged and refused.
    bool AddState(std::string name, std::string_view clipName);
    bool HasState(std::string_view name) const;
    std::vector<std::string> StateNames() const;

    void SetDefaultState(std::string name);
    const std::string& defaultState() const;

    // Starts the state from `normalizedTime` (0 = its start), also when it is already playing.
    // An unknown state is logged and changes nothing.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Like Play, but the animated values move from where they are to the clip's over `duration`
    // seconds. Frames switch at once.
    bool CrossFade(std::string_view state, float duration);
    // Leaves the object as it is and plays nothing.
    void Stop();

    const std::string& currentStateName() const;  // "" when nothing plays
    bool IsInState(std::string_view state) const { return !m_current.empty() && m_current == state; }
    // Seconds played in the current state (after `speed`).
    float stateTime() const { return static_cast<float>(m_time); }
    // Share of the clip played: grows past 1 with every loop; held at 1 once a one-shot ended.
    float normalizedTime() const;
    bool IsFinished() const { return m_finished; }

    float speed = 1;
    // Runs on unscaled time (menus that animate while the game's time scale is 0).
    bool useUnscaledTime = false;

    // Completion: a non-looping state reached its end (once per play). Events: a clip event passed.
    int AddCompleteListener(StateListener cb);
    int AddEventListener(EventListener cb);
    void RemoveListener(int id);

    // What a frame does: advance by dt seconds (before `speed`) and pose the objects.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    struct PropertyBinding {
        const PropertyTrack* track = nullptr;
        Ref<GameObject> object;
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
        float fadeFrom = 0;
    };
    struct SpriteBinding {
        const SpriteTrack* track = nullptr;
        Ref<Image> image;
        int shownKey = -2;
    };
    struct Listener {
        int id;
        StateListener state;
        EventListener event;
    };
    const State* FindState(std::string_view name) const;
    bool Begin(std::string_view state, float normalizedTime, float fade);
    void WarnOnce(const std::string& message);
    void Bind(const AnimationClip& clip);
    void Sample(bool force);
    float Read(const PropertyBinding& b) const;
    void Write(PropertyBinding& b, float value);

    std::vector<State> m_states;
    std::string m_default;
    std::string m_current;
    std::shared_ptr<const AnimationClip> m_clip;
    std::vector<PropertyBinding> m_props;
    std::vector<SpriteBinding> m_spriteBindings;
    std::vector<Listener> m_listeners;
    int m_nextListenerId = 1;
    double m_time = 0;
    bool m_reported = false;
    bool m_finished = false;
    float m_fadeDuration = 0, m_fadeTime = 0;
    unsigned m_playId = 0;
    bool m_live = false;  // between OnEnable and OnDisable
    std::vector<std::string> m_warned;
};

}  // namespace engine
