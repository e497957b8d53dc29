#pragma once
// Plays a numbered frame sequence of an atlas ("1CoinSpin", "2CoinSpin", …) on an image a given
// number of times, then deactivates its object.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class SpriteAtlas;
}  // namespace engine

class SpriteAnimation : public engine::Component {
public:
    // Set on the template.
    engine::Image* m_img = nullptr;
    std::shared_ptr<engine::SpriteAtlas> m_atlas;
    int m_imgCount = 0;
    std::string m_imgName;
    float m_time = 1.0f;
    int m_playCount = 1;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    int CurrentIdx() const { return m_currentIdx; }
    int CurrentPlayCount() const { return m_currentPlayCount; }

private:
    void MeasureFrameTime();
    void ShowFrame(int idx);
    float m_perImgTime = 0.0f;
    float m_nextChangeTime = 0.0f;
    int m_currentIdx = 0;
    int m_currentPlayCount = 0;
};
