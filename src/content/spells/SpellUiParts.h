#pragma once
// Pieces the spell screens share.
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content::spells {

// A copy of a UI atlas sprite (empty when the atlas lacks it), for the sprite fields of the screens.
engine::Sprite UiSprite(const std::string& name);
// A currency pill: its icon and the number beside it; answers the number's text.
engine::Text* CounterPill(engine::GameObject* parent, const std::string& name, const std::string& icon,
                          engine::Vec2 at);
// A currency icon crossed out in red: "you are short of this". Answers the marker's root.
engine::GameObject* MissingMarker(engine::GameObject* parent, const std::string& name, const std::string& icon,
                                  engine::Vec2 at);

}  // namespace content::spells
