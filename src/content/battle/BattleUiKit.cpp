/*
 * Adapts the common ui kit to the battle's argument order and adds its defaults, such as slicing
 * and outlines. Size comes before position here and after it in the ui functions. Both are Vec2,
 * so a swapped pair compiles without complaint and shows up only as a misplaced piece.
 */
#include "content/battle/BattleUiKit.h"

#include <algorithm>

#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The battle's pieces in their own argument order, built by the screens' common kit.
namespace content::battle::kit {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                         engine::Vec2 position) {
    return ui::Rect(name, parent, position, size);
}

engine::Image* Sprite(const std::string& name, engine::Transform* parent, std::string_view atlas,
                      std::string_view sprite, engine::Vec2 size, engine::Vec2 position) {
    // A null parent is passed on as a null object instead of being dereferenced; Label and
    // LabelButton do the same.
    engine::Image* img = ui::Img(name, parent ? parent->gameObject() : nullptr, atlas, sprite, position, size);
    // The sprite can be null, for which the image keeps the type it was made with.
    if (const engine::Sprite* s = img->sprite(); s && s->sliced()) img->type = engine::Image::Type::Sliced;
    return img;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Color color, engine::Vec2 size, engine::Vec2 position) {
    ui::TextStyle style;
    style.size = fontSize;
    style.color = color;
    style.outline = engine::Color(0.12f, 0.06f, 0.16f, 0.9f);
    // Large text gets a thicker rim: size 59 has an outline of 2, size 60 one of 3.
    style.outlineWidth = fontSize >= 60 ? 3.0f : 2.0f;
    engine::Text* label = ui::Label(name, parent ? parent->gameObject() : nullptr, text, position, size, style);
    return label;
}

engine::Button* LabelButton(const std::string& name, engine::Transform* parent, std::string_view sprite,
                            const std::string& text, engine::Vec2 size, engine::Vec2 position,
                            std::function<void()> onClick) {
    // The caption's size is the smaller of two limits, taking 0.72 of the font size as the width
    // of a letter. For 300 x 100 and eight letters the height allows 46 and the width 240 / 5.76 =
    // 41.7, so it becomes 41. Counting at least one letter keeps an empty caption from dividing by
    // zero.
    engine::Button* button = ui::Btn(name, parent ? parent->gameObject() : nullptr, kUIAtlas, sprite, position, size, false, std::move(onClick));
    auto* img = button->gameObject()->GetComponent<engine::Image>();
    if (const engine::Sprite* s = img->sprite(); s && s->sliced()) img->type = engine::Image::Type::Sliced;
    // As big as the button allows: its height, or its width for a long caption.
    int fontSize = static_cast<int>(std::min(size.y * 0.46f, (size.x - 60) / (0.72f * std::max<size_t>(1, text.size()))));
    // The text box stays 12 units clear of the left and right edges and is raised by 4.
    Label("Label", &img->transform(), text, fontSize, engine::Color::White(), {size.x - 24, size.y - 16}, {0, 4});
    return button;
}

void Stretch(engine::GameObject* go) { ui::Stretch(go); }

}  // namespace content::battle::kit
