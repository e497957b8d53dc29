#pragma once
// The building blocks of the screen templates: rectangles, atlas images, outlined texts and
// buttons on the 1080 × 1920 reference canvas (origin at the centre, y up).
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::ui {

inline constexpr std::string_view kUI = "UIAtlas";
inline constexpr std::string_view kTiles = "MergeTileAtlas";
inline constexpr std::string_view kItems = "ItemAtlas";
inline constexpr std::string_view kEffects = "EffectAtlas";
inline constexpr std::string_view kBackgrounds = "MapBackgroundAtlas";

// The palette of the screens' texts.
inline constexpr engine::Color kCream{1.0f, 0.965f, 0.88f, 1.0f};
inline constexpr engine::Color kInk{0.16f, 0.10f, 0.24f, 1.0f};
inline constexpr engine::Color kBrown{0.36f, 0.22f, 0.12f, 1.0f};
inline constexpr engine::Color kGold{0.99f, 0.83f, 0.21f, 1.0f};
inline constexpr engine::Color kDim{0.05f, 0.03f, 0.10f, 0.72f};

// A UI object centred at pos in its parent's rectangle.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size);
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size);
// Stretches the object over its parent, inset by the margin on every side.
void Stretch(engine::GameObject* go, float margin = 0.0f);
// Anchors the object's pivot and anchors at a side of the parent (0..1 fractions).
void Anchor(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos);

// An image of an atlas sprite; sliced images use the sprite's borders. No pointer hits unless asked.
engine::Image* Img(const std::string& name, engine::GameObject* parent, std::string_view atlas, std::string_view sprite,
                   engine::Vec2 pos, engine::Vec2 size, bool sliced = false, bool raycast = false);
// A full-screen dimmer that swallows the touches meant for what lies under a popup.
engine::Image* Dimmer(engine::GameObject* parent, engine::Color color = kDim);
// A transparent area that takes pointer hits (drop areas, tap-to-continue areas).
engine::Image* HitArea(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size);

struct TextStyle {
    int size = 44;
    engine::Color color = kCream;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
    bool bold = true;
    // An outline in this colour when its alpha is not 0.
    engine::Color outline = kInk;
    float outlineWidth = 3.0f;
    // Best fit: a text too long for its box shrinks down to this share of its size, then wraps,
    // then is cut with an ellipsis.
    float minScale = 0.6f;
};
// The screens' usual text: bold, centred, outlined.
TextStyle Style(int size, engine::Color color = kCream, engine::Color outline = kInk);
// The battle's texts: a softer outline, thinner on small texts, that reads over any background.
TextStyle SoftStyle(int size, engine::Color color);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, engine::Vec2 pos,
                    engine::Vec2 size, const TextStyle& style = {});

// An image that is also a button; onClick may be set later through the button.
engine::Button* Btn(const std::string& name, engine::GameObject* parent, std::string_view atlas,
                    std::string_view sprite, engine::Vec2 pos, engine::Vec2 size, bool sliced = false,
                    std::function<void()> onClick = {});
// A sliced button sprite with its caption ("Txt") on it.
engine::Button* TextBtn(const std::string& name, engine::GameObject* parent, std::string_view sprite, engine::Vec2 pos,
                        engine::Vec2 size, const std::string& text, const TextStyle& style);

}  // namespace content::ui
