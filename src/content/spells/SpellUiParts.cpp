/*
 * Builds small pieces for the spell screens from the UI atlas, hanging the images and text under
 * the caller's parent and answering the one part the caller keeps.
 */
#include "content/spells/SpellUiParts.h"

#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::spells {

namespace kit = content::ui;

engine::Sprite UiSprite(const std::string& name) {
    const engine::Sprite* s = engine::Atlases::Find(kit::kUI, name);
    return s ? *s : engine::Sprite{};
}

engine::Text* CounterPill(engine::GameObject* parent, const std::string& name, const std::string& icon,
                          engine::Vec2 at) {
    engine::Image* pill = kit::Img(name, parent, kit::kUI, "HudBar", at, {360, 96}, true);
    kit::Img("Icon", pill->gameObject(), kit::kUI, icon, {-138, 2}, {84, 84});
    kit::TextStyle style;
    style.size = 46;
    style.align = engine::TextAnchor::MiddleCenter;
    // The box spans x -95 to 155 (30 ± 125), starting just right of the icon, whose edge is at
    // -138 + 42 = -96.
    return kit::Label("Value", pill->gameObject(), "0", {30, 2}, {250, 80}, style);
}

engine::GameObject* MissingMarker(engine::GameObject* parent, const std::string& name, const std::string& icon,
                                  engine::Vec2 at) {
    engine::Image* img = kit::Img(name, parent, kit::kUI, icon, at, {46, 46});
    // A child of the icon, so it moves with it; at 12 + 14 = 26 it reaches 3 past the icon's half
    // width of 23.
    engine::Image* cross = kit::Img("Short", img->gameObject(), kit::kUI, "IconClose", {12, -12}, {28, 28});
    cross->color = {1.0f, 0.35f, 0.3f, 1.0f};
    return img->gameObject();
}

}  // namespace content::spells
