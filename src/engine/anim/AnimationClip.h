#pragma once
// A keyframed clip for the state animator: properties of an object and of its named children
// (local position, rotation, scale, colour and alpha), sprite frame sequences, and named events.
// Clips are values, built in code; AnimationClips holds shared ones by name.
//
// Values are absolute: a clip that keys an object's scale overrides whatever code set there, so
// key a child rather than a root that code places or mirrors.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/Curve.h"

namespace engine {

enum class ClipProperty {
    PositionX,
    PositionY,
    Rotation,  // degrees about z
    ScaleX,
    ScaleY,
    ColorR,  // of the object's Graphic
    ColorG,
    ColorB,
    // Of the object's CanvasGroup when it has one, else of its Graphic's colour.
    Alpha,
};
const char* ClipPropertyName(ClipProperty p);

struct FloatKey {
    float time = 0;
    float value = 0;
    Curve curve;
};

// Path of the animated object: "" for the animator's own object, else a child path "Body/Head".
struct PropertyTrack {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::vector<FloatKey> keys;  // sorted by time
};

struct SpriteKey {
    float time = 0;
    std::string sprite;  // empty clears the image
};
struct SpriteTrack {
    std::string path;
    std::string atlas;
    std::vector<SpriteKey> keys;  // sorted by time
    bool setNativeSize = false;   // size the image to each frame
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    bool loop = false;
    // Seconds; 0 takes the time of the last key.
    float length = 0;
    std::vector<PropertyTrack> properties;
    std::vector<SpriteTrack> sprites;
    std::vector<ClipEvent> events;  // sorted by time

    float Length() const;

    // Builders: each adds a key in time order (a key at the same time replaces the old one).
    AnimationClip& Key(std::string_view path, ClipProperty property, float time, float value, Curve curve = {});
    AnimationClip& Position(std::string_view path, float time, Vec2 position, Curve curve = {});
    AnimationClip& Rotation(std::string_view path, float time, float degrees, Curve curve = {});
    AnimationClip& Scale(std::string_view path, float time, Vec2 scale, Curve curve = {});
    AnimationClip& Scale(std::string_view path, float time, float uniform, Curve curve = {});
    AnimationClip& Alpha(std::string_view path, float time, float alpha, Curve curve = {});
    AnimationClip& Tint(std::string_view path, float time, Color color, Curve curve = {});
    AnimationClip& Sprite(std::string_view path, std::string_view atlas, float time, std::string_view sprite);
    // One frame every 1/fps seconds from `start`; the clip lasts at least until the last frame ends.
    AnimationClip& Frames(std::string_view path, std::string_view atlas, const std::vector<std::string>& names,
                          float fps, float start = 0);
    AnimationClip& Event(float time, std::string_view name);
    AnimationClip& SetLoop(bool on) {
        loop = on;
        return *this;
    }
    AnimationClip& SetLength(float seconds) {
        length = seconds;
        return *this;
    }

    // "Slime_Run", 3 → "Slime_Run_0", "Slime_Run_1", "Slime_Run_2"; first = 1 counts from 1.
    static std::vector<std::string> FrameNames(std::string_view prefix, int count, int first = 0);

    // What is wrong with the clip (negative or unordered times, a sprite track without atlas,
    // values that are not finite), or nothing.
    std::optional<std::string> Validate() const;
};

// Clips shared by name across the process (content defines them once, templates use them).
namespace AnimationClips {
// Registers or replaces; a clip that fails validation is logged and refused.
bool Register(const std::string& name, AnimationClip clip);
// nullptr when missing.
std::shared_ptr<const AnimationClip> Get(std::string_view name);
bool Has(std::string_view name);
std::vector<std::string> Names();
void Clear();
}  // namespace AnimationClips

}  // namespace engine
