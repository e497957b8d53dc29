/*
 * Declares a scene component that looks windows up by string id and also files them by group and
 * in a popup list. The typed templates are thin wrappers: they call the untyped method first, then
 * ask the window's game object for the wanted component, so both forms lead to the same window.
 * Windows are held as raw pointers, so an entry must leave these containers before its window is
 * destroyed, or it dangles.
 */
#pragma once
// Loads screens from their templates ("UI/{id}"), parents them under the right canvas, shows and
// hides them, keeps the stack of window groups and the list of open popups, and answers back.
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/core/SceneInstance.h"
#include "framework/event/EventListener.h"
#include "framework/ui/UIPopupWindow.h"
#include "framework/ui/UIWindow.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace ZAL::UI {

class UIWindowManager : public engine::Component, public ZAL::SceneInstance<UIWindowManager> {
public:
    UIWindowManager();
    ~UIWindowManager() override;

    void PreloadWindow(const std::string& id);
    void RegisterWindow(const std::string& id, UIWindow* window);
    void UnRegisterWindow(const std::string& id);
    // Asks m_windowsMap alone; whether a load is under way is a separate question, answered by
    // IsLoading from its own set.
    bool IsWindowLoaded(const std::string& id) const { return m_windowsMap.count(id) > 0; }

    UIWindow* ShowWindow(const std::string& group, const std::string& id);
    template <class T>
    T* ShowWindow(const std::string& group, const std::string& id) {
        // T appears only in the return type and can't be deduced here, so this call picks the
        // untyped overload and does not recurse. It has run in full before T is looked up, so a
        // null result does not prove that no window was shown.
        UIWindow* w = ShowWindow(group, id);
        return w ? w->gameObject()->GetComponent<T>() : nullptr;
    }
    UIWindow* GetWindowById(const std::string& id);
    template <class T>
    T* GetWindowById(const std::string& id) {
        // Resolves to the untyped overload for the same reason as in ShowWindow; a null window is
        // caught before gameObject() is called on it.
        UIWindow* w = GetWindowById(id);
        return w ? w->gameObject()->GetComponent<T>() : nullptr;
    }
    void HideWindow(const std::string& id);
    void CloseWindow(const std::string& id);

    void HideWindowGroup(const std::string& group, bool removeGroup);
    void ShowWindowByGroup(const std::string& group);
    void CloseWindowGroup(const std::string& group);
    const std::vector<UIWindow*>* GetWindowByGroup(const std::string& group) const;
    void AddWindowIntoGroup(const std::string& group, UIWindow* window);
    void SetPopupWindow(UIWindow* popupWindow);
    void ClearAllActivedUI();

    void OnBackButtonClick(const std::any& arg);
    // The open animation of a panel: alpha 0 → 1 over 0.8 s, scale 0 → its x scale over 0.6 s.
    void PlayPopupAnim(engine::CanvasGroup* win);
    void VisibleBlockImg(bool visible);
    void ShowPopupMsg(const std::string& msg);
    void ShowTutorialBg(bool visible, bool showTapToContinue);

    // Set on the scene object.
    engine::Transform* MainHUDCanvas = nullptr;
    engine::Transform* UICanvas = nullptr;
    engine::Transform* ToturialUICanvas = nullptr;
    engine::Transform* PopUICanvas = nullptr;
    engine::Transform* SafeArea = nullptr;
    engine::GameObject* UICanvasCamra = nullptr;
    IPopupMsg* PopupMsg = nullptr;
    engine::Component* HUD = nullptr;
    ITutorialCommonUI* TutorialCommonUI = nullptr;
    engine::GameObject* BlockImg = nullptr;

    template <class T>
    T* GetHUD() const {
        // HUD is stored as the base component, so the cast is checked at run time: the result is
        // null when HUD is unset or is not a T.
        return dynamic_cast<T*>(HUD);
    }

    // Read-only views for screens and tests.
    const std::vector<std::string>& GroupStack() const { return m_activedWindowGroupList; }
    // Refers to the live list, so adding or removing a popup during a loop over it can invalidate
    // the iterators; copy it first if the loop may change it.
    const std::vector<UIWindow*>& PopupList() const { return m_popupWindowList; }
    bool IsLoading(const std::string& id) const { return loadingWindow.count(id) > 0; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Erasing an entry drops only the pointer; the window itself lives on.
    std::map<std::string, UIWindow*> m_windowsMap;
    std::map<std::string, std::vector<UIWindow*>> m_activedWindowMap;
    // The map above iterates by group name, so it can't tell the order of the groups; this vector
    // can.
    std::vector<std::string> m_activedWindowGroupList;
    std::vector<UIWindow*> m_popupWindowList;
    // A set, so an id inserted twice is still one entry and one erase clears it.
    std::set<std::string> loadingWindow;
    // Owned here, so the listener is deleted together with the manager.
    std::unique_ptr<ZAL::Event::EventListener> m_evnetListener;
};

}  // namespace ZAL::UI
