/*
 * Keeps the tutorial's dimming background and tap-to-continue line, hidden from Awake on and
 * switched together by VisibleBg. LateUpdate clears them when no step is playing, and Current
 * finds the layer through the window manager.
 */
#include "tutorial/TutorialCommonUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "tutorial/TutorialMgr.h"

void TutorialCommonUI::Awake() { VisibleBg(false, false); }

void TutorialCommonUI::VisibleBg(bool visible, bool showTapToContinue) {
    if (m_bg) m_bg->gameObject()->SetActive(visible);
    if (m_tapToContinueTxt) m_tapToContinueTxt->SetActive(showTapToContinue);
}

bool TutorialCommonUI::IsBgVisible() const { return m_bg && m_bg->gameObject()->activeSelf(); }

bool TutorialCommonUI::IsTapToContinueVisible() const { return m_tapToContinueTxt && m_tapToContinueTxt->activeSelf(); }

void TutorialCommonUI::LateUpdate() {
    // Hiding makes this test true on the next frame, so a stray background is counted once, not
    // once per frame.
    if (!IsBgVisible() && !IsTapToContinueVisible()) return;
    TutorialMgr* mgr = ZAL::Singleton<TutorialMgr>::Existing();
    if (mgr && mgr->PlayingAction()) return;
    ++s_strayBackgrounds;
    VisibleBg(false, false);
}

void TutorialCommonUI::OnDestroy() {
    // The window manager outlives this layer by a moment while the scene goes.
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    // Cleared only while it still points here, so another layer registered since is kept.
    if (windows && windows->TutorialCommonUI == this) windows->TutorialCommonUI = nullptr;
}

TutorialCommonUI* TutorialCommonUI::Current() {
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    return windows ? dynamic_cast<TutorialCommonUI*>(windows->TutorialCommonUI) : nullptr;
}
