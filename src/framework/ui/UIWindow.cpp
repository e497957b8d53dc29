/*
 * Shows and hides windows by moving them and switching their layer, while the active flag records
 * which of the two holds. A popup also toggles its animated child around the base behaviour.
 */
#include "framework/ui/UIWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"

namespace ZAL::UI {

const std::string& UIWindow::ID() const { return gameObject()->name(); }

void UIWindow::Awake() {
    m_rectTransform = gameObject()->rectTransform();
    // Read before Hide, which overwrites the position that Show restores later.
    m_originalPos = transform().localPosition();
    Hide();
}

void UIWindow::Close() {
    if (auto* mgr = UIWindowManager::Instance()) mgr->UnRegisterWindow(WindowName);
}

void UIWindow::EnableClipAndScroll(bool on) {
    for (auto* m : gameObject()->GetComponentsInChildren<engine::Mask>(true)) m->SetEnabled(on);
    for (auto* s : gameObject()->GetComponentsInChildren<engine::ScrollRect>(true)) s->SetEnabled(on);
}

void UIWindow::Show() {
    EnableClipAndScroll(true);
    transform().SetLocalPosition(m_originalPos);
    gameObject()->SetLayerRecursively(Consts::UILayer::ShowUiLayer);
    m_actived = true;
    if (auto* mgr = UIWindowManager::Instance()) mgr->PlayPopupAnim(m_mainWinGroup);
}

void UIWindow::Hide() {
    EnableClipAndScroll(false);
    transform().SetLocalPosition(kHiddenPosition);
    gameObject()->SetLayerRecursively(Consts::UILayer::HideUiLayer);
    m_actived = false;
}

// --- popups -------------------------------------------------------------------

static engine::GameObject* FindWinBg(engine::Transform& t) {
    for (engine::Transform* c : t.children()) {
        engine::GameObject* go = c->gameObject();
        if (go->name() == UIPopupWindow::OpenUIAnimationName && go->activeSelf()) return go;
        if (auto* found = FindWinBg(*c)) return found;
    }
    return nullptr;
}

void UIPopupWindow::Awake() {
    // Must come before the base Awake: that calls the virtual Hide, which deactivates the child,
    // and the search accepts only active ones.
    if (!m_openUIAnimator) m_openUIAnimator = FindWinBg(transform());
    UIWindow::Awake();
}

void UIPopupWindow::Show() {
    UIWindow::Show();
    if (m_openUIAnimator) {
        // Reactivating restarts its animation from the beginning.
        m_openUIAnimator->SetActive(false);
        m_openUIAnimator->SetActive(true);
    }
}

void UIPopupWindow::Hide() {
    if (m_openUIAnimator) m_openUIAnimator->SetActive(false);
    UIWindow::Hide();
}

}  // namespace ZAL::UI
