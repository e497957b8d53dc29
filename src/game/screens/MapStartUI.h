#pragma once
// The map name banner that slides in from the left, rests a second and slides out to the right
// at the start of every map but the first; it reports ON_MAP_START_UI_FINISH when it has passed.
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class MapStartUI : public engine::Component {
public:
    static constexpr float kOffscreenX = 2000.0f;
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kRestSeconds = 1.0f;

    void Init(const std::string& mapKey);
    void OnDestroy() override;

    // Set by the template.
    engine::Transform* m_mapNameRoot = nullptr;
    engine::Text* m_mapName = nullptr;

private:
    void SlideOut();
    void Finish();
};
