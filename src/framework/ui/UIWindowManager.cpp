/*
 * Loads windows from templates, registers them by id and decides which are on screen. Normal
 * windows belong to groups: a map holds each group's windows, and a list records the order in
 * which groups were opened, with the visible one last. Popups have their own list and lie outside
 * the groups. The back button goes to the popups first, then steps back through the group list. A
 * window has to be registered before it can be hidden or closed by id.
 */
#include "framework/ui/UIWindowManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/PopupAnim.h"

namespace ZAL::UI {

using ZAL::Event::EGameEventTypes;

UIWindowManager::UIWindowManager() : m_evnetListener(std::make_unique<ZAL::Event::EventListener>()) {}
UIWindowManager::~UIWindowManager() = default;

void UIWindowManager::Awake() {
    SetInstance(this);
    m_evnetListener->ListenForEvent(EGameEventTypes::ON_UIWINDOW_BACKBUTTON_CLICK,
                                    [this](const std::any& arg) -> std::optional<ZAL::Event::EventResult> {
                                        OnBackButtonClick(arg);
                                        return std::nullopt;
                                    });
}

void UIWindowManager::OnDestroy() {
    // The handler registered in Awake captures this manager, so it must not stay registered beyond
    // it.
    if (m_evnetListener) m_evnetListener->Destroy();
}

void UIWindowManager::PreloadWindow(const std::string& id) {
    // An id stays in the loading set until RegisterWindow removes it, so a repeated request for it
    // returns here.
    if (m_windowsMap.count(id) || loadingWindow.count(id)) return;
    loadingWindow.insert(id);
    engine::GameObject* go = engine::Resources::Instantiate(fmt::format("UI/{0}", id));
    if (!go) return;  // a missing template leaves the id loading
    // UIWindow::ID returns the object's name, so the name has to be the id.
    go->SetName(id);
    auto* window = go->GetComponent<UIWindow>();
    if (!window) {
        engine::Log::Error("this ui = {0} doesn't have UIWindow component", id);
        return;
    }
    if (window->WindowType() == UIWindow::UIWindowType::Normal) {
        if (window->IsSafeArea && SafeArea)
            go->transform().SetParent(SafeArea, false);
        else if (UICanvas)
            go->transform().SetParent(UICanvas, false);
    } else if (window->WindowType() == UIWindow::UIWindowType::PopUp && PopUICanvas) {
        go->transform().SetParent(PopUICanvas, false);
    }
    RegisterWindow(id, window);
}

void UIWindowManager::RegisterWindow(const std::string& id, UIWindow* window) {
    // The first registration of an id wins; an empty or already used id ends at the error below.
    if (!id.empty() && !m_windowsMap.count(id)) {
        if (!window) {
            engine::Log::Error("Null window. Id = " + id);
            return;
        }
        window->WindowName = id;
        m_windowsMap[id] = window;
        loadingWindow.erase(id);
        return;
    }
    engine::Log::Error("Window exist or null. Id = " + id);
}

void UIWindowManager::UnRegisterWindow(const std::string& id) { m_windowsMap.erase(id); }

UIWindow* UIWindowManager::GetWindowById(const std::string& id) {
    auto it = m_windowsMap.find(id);
    if (it != m_windowsMap.end()) return it->second;
    engine::Log::Warn("no this ui id = {0} can load, please preload it", id);
    return nullptr;
}

UIWindow* UIWindowManager::ShowWindow(const std::string& group, const std::string& id) {
    UIWindow* window = m_windowsMap.count(id) ? m_windowsMap[id] : nullptr;
    if (!window) {
        window = GetWindowById(id);  // logs the first time
        if (!window) {
            PreloadWindow(id);
            auto it = m_windowsMap.find(id);
            window = it == m_windowsMap.end() ? nullptr : it->second;
        }
    }
    // A window already on screen is returned as it is, neither raised nor moved to the given
    // group.
    if (!window || window->Actived()) return window;
    switch (window->WindowType()) {
        case UIWindow::UIWindowType::PopUp:
            m_popupWindowList.push_back(window);
            break;
        case UIWindow::UIWindowType::Normal:
            // The previous group is hidden but stays in the list, so back can return to it:
            // opening A, then B leaves the list as A, B with only B visible.
            if (!m_activedWindowGroupList.empty() && m_activedWindowGroupList.back() != group)
                HideWindowGroup(m_activedWindowGroupList.back(), false);
            AddWindowIntoGroup(group, window);
            window->GroupId = group;
            if (window->IsSafeArea && SafeArea) {
                // The safe area is raised as a whole, and the return skips raising the window
                // within it.
                SafeArea->SetAsLastSibling();
                window->Show();
                return window;
            }
            break;
        case UIWindow::UIWindowType::Loading:
            break;
    }
    window->transform().SetAsLastSibling();
    window->Show();
    return window;
}

void UIWindowManager::AddWindowIntoGroup(const std::string& group, UIWindow* window) {
    auto it = m_activedWindowMap.find(group);
    if (it != m_activedWindowMap.end()) {
        auto& list = it->second;
        if (std::find(list.begin(), list.end(), window) == list.end()) list.push_back(window);
        const std::string top = m_activedWindowGroupList.empty() ? std::string() : m_activedWindowGroupList.back();
        // The list is a history and may name a group twice: opening A, B and A again gives A, B,
        // A, while the map keeps one window list for A.
        if (top != group) m_activedWindowGroupList.push_back(group);
        return;
    }
    m_activedWindowMap[group] = {window};
    m_activedWindowGroupList.push_back(group);
}

void UIWindowManager::HideWindow(const std::string& id) {
    UIWindow* window = GetWindowById(id);
    if (!window) return;
    if (window->WindowType() == UIWindow::UIWindowType::Normal) {
        auto it = m_activedWindowMap.find(window->GroupId);
        if (it != m_activedWindowMap.end()) std::erase(it->second, window);
    }
    if (window->WindowType() == UIWindow::UIWindowType::PopUp) std::erase(m_popupWindowList, window);
    window->Hide();
}

void UIWindowManager::HideWindowGroup(const std::string& group, bool removeGroup) {
    auto it = m_activedWindowMap.find(group);
    if (it == m_activedWindowMap.end()) return;
    for (UIWindow* w : std::vector(it->second))
        if (w) w->Hide();
    if (!removeGroup) return;
    // Searches from the back to drop only the latest entry; next and base turn the reverse
    // iterator into a forward one for the same element. Removing A from A, B, A leaves A, B.
    auto last = std::find(m_activedWindowGroupList.rbegin(), m_activedWindowGroupList.rend(), group);
    if (last != m_activedWindowGroupList.rend()) m_activedWindowGroupList.erase(std::next(last).base());
    // The window list is kept while an earlier history entry still needs it.
    if (std::find(m_activedWindowGroupList.begin(), m_activedWindowGroupList.end(), group) ==
        m_activedWindowGroupList.end())
        m_activedWindowMap.erase(group);
}

void UIWindowManager::ShowWindowByGroup(const std::string& group) {
    auto it = m_activedWindowMap.find(group);
    if (it == m_activedWindowMap.end()) return;
    for (UIWindow* w : std::vector(it->second))
        if (w) w->Show();
}

void UIWindowManager::CloseWindow(const std::string& id) {
    auto it = m_windowsMap.find(id);
    if (it == m_windowsMap.end()) {
        engine::Log::Error("no this window = {0}", id);
        return;
    }
    UIWindow* window = it->second;
    // Hiding comes first because it finds the window by id, and Close then unregisters that id.
    // The other way round, the window would stay in its group or popup list.
    HideWindow(id);
    window->Close();
}

void UIWindowManager::CloseWindowGroup(const std::string& group) {
    auto it = m_activedWindowMap.find(group);
    if (it == m_activedWindowMap.end()) return;
    for (UIWindow* w : std::vector(it->second))
        if (w) w->Close();
    m_activedWindowMap.erase(group);
}

// Null for an unknown group. The pointer refers to the manager's own list, so it is valid only
// while the group stays in the map.
const std::vector<UIWindow*>* UIWindowManager::GetWindowByGroup(const std::string& group) const {
    auto it = m_activedWindowMap.find(group);
    return it == m_activedWindowMap.end() ? nullptr : &it->second;
}

// Lists the popup without showing it, so that back considers it; null and duplicates are ignored.
void UIWindowManager::SetPopupWindow(UIWindow* popupWindow) {
    if (popupWindow && std::find(m_popupWindowList.begin(), m_popupWindowList.end(), popupWindow) ==
                           m_popupWindowList.end())
        m_popupWindowList.push_back(popupWindow);
}

// Popups and registrations are left alone, so the hidden windows can be shown again by id.
void UIWindowManager::ClearAllActivedUI() {
    for (auto& [group, list] : m_activedWindowMap)
        for (UIWindow* w : std::vector(list))
            if (w) w->Hide();
    m_activedWindowMap.clear();
    m_activedWindowGroupList.clear();
}

void UIWindowManager::OnBackButtonClick(const std::any&) {
    if (!m_popupWindowList.empty()) {
        // Newest first; the first popup that agrees is hidden. If all refuse, the click still ends
        // here and the groups below do not react.
        for (auto it = m_popupWindowList.rbegin(); it != m_popupWindowList.rend(); ++it) {
            UIWindow* popup = *it;
            if (popup && popup->OnBackButtonClick()) {
                // This erases from the list being walked, so the loop must not continue
                // afterwards.
                HideWindow(popup->WindowName);
                return;
            }
        }
        return;
    }
    if (m_activedWindowGroupList.empty()) return;
    // A copy, because HideWindowGroup removes the list element it is read from.
    const std::string top = m_activedWindowGroupList.back();
    auto it = m_activedWindowMap.find(top);
    if (it == m_activedWindowMap.end()) {
        engine::Log::Error("active window is null");
        return;
    }
    // One refusal keeps the whole group open, though the windows before it have already been
    // asked.
    for (UIWindow* w : std::vector(it->second))
        if (w && !w->OnBackButtonClick()) return;
    // The last remaining group is not closed; listeners are told instead that back was pressed at
    // the base.
    if (m_activedWindowGroupList.size() == 1) {
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_UIWINDOW_BACK_ON_BASE);
        return;
    }
    HideWindowGroup(top, true);
    // With A, B in the list, B has just been removed and A's windows are shown again.
    if (!m_activedWindowGroupList.empty()) ShowWindowByGroup(m_activedWindowGroupList.back());
}

void UIWindowManager::PlayPopupAnim(engine::CanvasGroup* win) { ZAL::UI::PlayPopupAnim(win); }

void UIWindowManager::VisibleBlockImg(bool visible) {
    if (BlockImg) BlockImg->SetActive(visible);
}

void UIWindowManager::ShowPopupMsg(const std::string& msg) {
    if (PopupMsg) PopupMsg->Play(msg);
}

void UIWindowManager::ShowTutorialBg(bool visible, bool showTapToContinue) {
    if (TutorialCommonUI) TutorialCommonUI->VisibleBg(visible, showTapToContinue);
}

}  // namespace ZAL::UI
