/*
 * Builds the objects that the screen templates are put together from. Everything starts in Rect,
 * which creates the object and sets its size and place; Img and Label add a picture or a text to
 * it, Btn makes an Img clickable, and TextBtn puts a Label on a Btn. Decoration is created without
 * pointer hits, while buttons, dimmers and hit areas take them, so stacking order and these flags
 * together decide where a touch ends up. The functions keep no state; the objects belong to the
 * hierarchy they are created in.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "framework/audio/ClickButtonSound.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace content::ui {

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rt = go->rectTransform();
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return go;
}

// Accepts a null parent and passes it on. The conditional has the type Transform*, so the call
// goes to the other overload and not back to this one.
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size) {
    return Rect(name, parent ? &parent->transform() : nullptr, pos, size);
}

void Stretch(engine::GameObject* go, float margin) {
    engine::RectTransform* rt = go->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    // With the anchors at opposite corners sizeDelta is the difference from the parent's size. A
    // margin of 10 gives -20, and a margin of -200 gives 400, which makes the object larger than
    // its parent.
    rt->sizeDelta = {-2 * margin, -2 * margin};
}

// Both anchors share one point, so the size set by Rect stays as it is. With anchor and pivot {0,
// 1} and pos {20, -20}, the object's top left corner lies 20 units inside the parent's.
void Anchor(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos) {
    engine::RectTransform* rt = go->rectTransform();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
}

engine::Image* Img(const std::string& name, engine::GameObject* parent, std::string_view atlas, std::string_view sprite,
                   engine::Vec2 pos, engine::Vec2 size, bool sliced, bool raycast) {
    engine::GameObject* go = Rect(name, parent, pos, size);
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite(atlas, sprite);
    img->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    img->raycastTarget = raycast;
    return img;
}

engine::Image* Dimmer(engine::GameObject* parent, engine::Color color) {
    engine::GameObject* go = Rect("Dimmer", parent, {0, 0}, {0, 0});
    Stretch(go);
    // Wider than any screen the canvas is letterboxed into.
    go->rectTransform()->sizeDelta = {400, 400};
    auto* img = go->AddComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = true;
    return img;
}

engine::Image* HitArea(const std::string& name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* go = Rect(name, parent, pos, size);
    auto* img = go->AddComponent<engine::Image>();
    img->color = engine::Color::Clear();
    img->raycastTarget = true;
    return img;
}

TextStyle Style(int size, engine::Color color, engine::Color outline) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.outline = outline;
    return s;
}

TextStyle SoftStyle(int size, engine::Color color) {
    TextStyle s = Style(size, color, {0.12f, 0.06f, 0.16f, 0.9f});
    // Size 60 gets an outline of 3 and size 59 one of 2, since a thick outline would fill in small
    // letters.
    s.outlineWidth = size >= 60 ? 3.0f : 2.0f;
    return s;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, engine::Vec2 pos,
                    engine::Vec2 size, const TextStyle& style) {
    engine::GameObject* go = Rect(name, parent, pos, size);
    auto* t = go->AddComponent<engine::Text>(text, style.size);
    t->color = style.color;
    t->alignment = style.align;
    t->fontStyle = style.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    t->raycastTarget = false;
    // The smallest size best fit may use. Size 46 at a share of 0.6 gives 27.6, rounded to 28;
    // size 12 would give 7 and is held at 8.
    t->SetBestFit(std::max(8, static_cast<int>(std::lround(style.size * style.minScale))));
    if (style.outline.a > 0.0f) {
        auto* o = go->AddComponent<engine::Outline>();
        o->effectColor = style.outline;
        o->effectDistance = {style.outlineWidth, -style.outlineWidth};
    }
    return t;
}

engine::Button* Btn(const std::string& name, engine::GameObject* parent, std::string_view atlas,
                    std::string_view sprite, engine::Vec2 pos, engine::Vec2 size, bool sliced,
                    std::function<void()> onClick) {
    engine::Image* img = Img(name, parent, atlas, sprite, pos, size, sliced, true);
    auto* btn = img->gameObject()->AddComponent<engine::Button>();
    btn->targetGraphic = img;
    img->gameObject()->AddComponent<ZAL::Audio::ClickButtonSound>();
    // An empty std::function throws when it is called, so it is not added as a listener.
    if (onClick) btn->onClick.AddListener(std::move(onClick));
    return btn;
}

engine::Button* TextBtn(const std::string& name, engine::GameObject* parent, std::string_view sprite, engine::Vec2 pos,
                        engine::Vec2 size, const std::string& text, const TextStyle& style) {
    engine::Button* btn = Btn(name, parent, kUI, sprite, pos, size, true);
    // The caption's box is 20 narrower and 10 lower than the button, so 320 by 130 leaves 300 by
    // 120 for the text.
    Label("Txt", btn->gameObject(), text, {0, 4}, {size.x - 20, size.y - 10}, style);
    return btn;
}

}  // namespace content::ui
