/*
 * Steps through the frames by the clock: OnEnable rewinds to the first frame, and Update advances
 * until the set number of rounds is done.
 */
#include "game/hud/SpriteAnimation.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"

// One round of 10 images over 1 s gives 0.1 s each. No images gives 0 instead of a division by
// zero.
void SpriteAnimation::MeasureFrameTime() { m_perImgTime = m_imgCount > 0 ? m_time / static_cast<float>(m_imgCount) : 0.0f; }

void SpriteAnimation::Start() { MeasureFrameTime(); }

void SpriteAnimation::OnEnable() {
    // The first activation comes before Start; the frame time must already be known for it.
    if (m_perImgTime <= 0.0f) MeasureFrameTime();
    m_currentIdx = 0;
    m_currentPlayCount = 0;
    m_nextChangeTime = engine::Time::time() + m_perImgTime;
    ShowFrame(0);
}

void SpriteAnimation::Update() {
    if (m_currentPlayCount >= m_playCount) return;
    // At most one frame is advanced per Update, so a slow game stretches the animation instead of
    // skipping images.
    if (engine::Time::time() < m_nextChangeTime) return;
    ++m_currentIdx;
    m_nextChangeTime = engine::Time::time() + m_perImgTime;
    if (m_currentIdx >= m_imgCount) {
        m_currentIdx = 0;
        ++m_currentPlayCount;
    }
    ShowFrame(m_currentIdx);
    if (m_currentPlayCount >= m_playCount) gameObject()->SetActive(false);
}

void SpriteAnimation::ShowFrame(int idx) {
    if (!m_img || !m_atlas || idx >= m_imgCount) return;
    m_img->SetSprite(m_atlas->GetSprite(fmt::format("{0}{1}", idx + 1, m_imgName)));
}
