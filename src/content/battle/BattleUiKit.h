#pragma once
// Small builders for the battle's screen pieces: sprites from the game's atlases, outlined texts
// and buttons, all in reference-canvas units.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::battle::kit {

inline constexpr std::string_view kUIAtlas = "UIAtlas";

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec2 size = {100, 100},
                         engine::Vec2 position = {});
// A sprite image; sliced when the sprite has nine-slice borders. Takes no pointer hits.
engine::Image* Sprite(const std::string& name, engine::Transform* parent, std::string_view atlas,
                      std::string_view sprite, engine::Vec2 size, engine::Vec2 position = {});
// Bold, centred, with a dark outline so it reads over any background.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Color color, engine::Vec2 size, engine::Vec2 position = {});
// A button sprite with a label on it; onClick runs on a tap.
engine::Button* LabelButton(const std::string& name, engine::Transform* parent, std::string_view sprite,
                            const std::string& text, engine::Vec2 size, engine::Vec2 position,
                            std::function<void()> onClick);
// Stretches the object over its whole parent.
void Stretch(engine::GameObject* go);

}  // namespace content::battle::kit
