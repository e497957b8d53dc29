#pragma once
// Drives the start-up scene: privacy acceptance on first use, the social SDK, the optional table
// refresh, the managers' initialisation in their fixed order, the effect pools, a short wait for
// an advertisement, then the main scene.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "framework/event/EventListener.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class PrivacyPopup;

class InitMgr : public engine::Component {
public:
    InitMgr();
    ~InitMgr() override;

    engine::Image* m_loadingBar = nullptr;
    engine::GameObject* m_reporterObj = nullptr;
    PrivacyPopup* m_privacyPopup = nullptr;
    float m_adReadyTimeout = 2.0f;

    bool OpenPrivacyPopup();
    void StartDownloadData();
    void FinishInitDownload(bool isOK);
    void UpdateLoadingBar();
    // The managers in their start-up order, and the effect pools warmed up.
    static void InitializeManagers();
    // The tutorial's manager, which lives above this floor, is set up through this hook right
    // after the game settings (the content floor sets it).
    static inline std::function<void()> InitTutorial;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool ReadyToLoad() const { return m_readyToLoad; }
    float LoadingFill() const;

private:
    std::unique_ptr<ZAL::Event::EventListener> eventListener;
    int m_maxLoaingCount = 1;
    int m_currentLoadingCount = 0;
    float m_currentLoadingNum = 0;
    bool m_readyToLoad = false;
    float m_currentAdReadyTime = -1;
};
