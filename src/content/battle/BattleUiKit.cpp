#include "content/battle/BattleUiKit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "framework/audio/ClickButtonSound.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace content::battle::kit {

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec2 size,
                         engine::Vec2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = size;
    go->rectTransform()->anchoredPosition = position;
    return go;
}

engine::Image* Sprite(const std::string& name, engine::Transform* parent, std::string_view atlas,
                      std::string_view sprite, engine::Vec2 size, engine::Vec2 position) {
    engine::GameObject* go = Node(name, parent, size, position);
    auto* img = go->AddComponent<engine::Image>();
    img->raycastTarget = false;
    img->SetSprite(atlas, sprite);
    if (const engine::Sprite* s = img->sprite(); s && s->sliced()) img->type = engine::Image::Type::Sliced;
    return img;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Color color, engine::Vec2 size, engine::Vec2 position) {
    engine::GameObject* go = Node(name, parent, size, position);
    auto* label = go->AddComponent<engine::Text>(text, fontSize);
    label->fontStyle = engine::FontStyle::Bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->color = color;
    label->raycastTarget = false;
    auto* outline = go->AddComponent<engine::Outline>();
    outline->effectColor = engine::Color(0.12f, 0.06f, 0.16f, 0.9f);
    float d = fontSize >= 60 ? 3.0f : 2.0f;
    outline->effectDistance = {d, -d};
    return label;
}

engine::Button* LabelButton(const std::string& name, engine::Transform* parent, std::string_view sprite,
                            const std::string& text, engine::Vec2 size, engine::Vec2 position,
                            std::function<void()> onClick) {
    engine::Image* img = Sprite(name, parent, kUIAtlas, sprite, size, position);
    img->raycastTarget = true;
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    img->gameObject()->AddComponent<ZAL::Audio::ClickButtonSound>();
    button->targetGraphic = img;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // As big as the button allows: its height, or its width for a long caption.
    int fontSize = static_cast<int>(std::min(size.y * 0.46f, (size.x - 60) / (0.72f * std::max<size_t>(1, text.size()))));
    Label("Label", &img->transform(), text, fontSize, engine::Color::White(), {size.x - 24, size.y - 16}, {0, 4});
    return button;
}

void Stretch(engine::GameObject* go) {
    auto* rt = go->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

}  // namespace content::battle::kit
