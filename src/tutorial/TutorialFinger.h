#pragma once
// The pointing finger: flips through its frames at a steady pace while it is shown.
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class TutorialFinger : public engine::Component {
public:
    // Set on the template.
    engine::Image* m_fingerImg = nullptr;
    std::vector<const engine::Sprite*> m_sprites;
    int m_currentSpriteIdx = 0;
    float m_changeTime = 0.2f;
    float m_nextChangeTime = 0.0f;

    void Init();
    void Update() override;

private:
    void ShowFrame();
};
