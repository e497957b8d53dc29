/*
 * Steps the finger image through its sprites by game time, one every m_changeTime seconds,
 * wrapping at the end.
 */
#include "tutorial/TutorialFinger.h"

#include "engine/Time.h"
#include "engine/ui/Image.h"

void TutorialFinger::Init() { ShowFrame(); }

void TutorialFinger::Update() {
    if (m_sprites.empty()) return;
    const float now = engine::Time::time();
    if (now < m_nextChangeTime) return;
    m_currentSpriteIdx = (m_currentSpriteIdx + 1) % static_cast<int>(m_sprites.size());
    m_nextChangeTime = now + m_changeTime;
    ShowFrame();
}

void TutorialFinger::ShowFrame() {
    if (!m_fingerImg || m_sprites.empty()) return;
    // The index is a public field, so an out-of-range value falls back to the first frame.
    if (m_currentSpriteIdx < 0 || m_currentSpriteIdx >= static_cast<int>(m_sprites.size())) m_currentSpriteIdx = 0;
    m_fingerImg->SetSprite(m_sprites[m_currentSpriteIdx]);
}
