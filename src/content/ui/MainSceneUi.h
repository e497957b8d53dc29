#pragma once
// The main scene's screen set-up without the map flow: the root canvas with its layers (screens,
// heads-up display, popups, tutorial, message line, input blocker, advertisement cover), the
// window manager wired to them, the atlas holder and the shared screen parts. Tests of the board
// and its popups build it before adding their MainGameMgr; the real main scene can build the
// same parts.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace ZAL::UI {
class UIWindowManager;
}
class AtlasMgr;
class LobbyHUD;
class PopupMsg;
class StoreNotice;
class AdViewOverlay;
class NotificationBanner;

namespace content::ui {

// Sorting orders of the layers, bottom to top.
inline constexpr int kScreenLayer = 0;
inline constexpr int kHudLayer = 10;
inline constexpr int kPopupLayer = 20;
inline constexpr int kTutorialLayer = 30;
inline constexpr int kMessageLayer = 40;
inline constexpr int kBlockLayer = 50;
inline constexpr int kAdLayer = 60;

struct MainSceneUi {
    engine::GameObject* canvas = nullptr;
    ZAL::UI::UIWindowManager* windows = nullptr;
    AtlasMgr* atlases = nullptr;
    LobbyHUD* hud = nullptr;
    PopupMsg* popupMsg = nullptr;
    StoreNotice* storeNotice = nullptr;
    engine::GameObject* blockImg = nullptr;
    AdViewOverlay* adOverlay = nullptr;
    NotificationBanner* notificationBanner = nullptr;
};

// Draws the atlases when none are registered yet and registers the board's templates.
void PrepareBoardContent();
// Builds every part above in one build (their components wake together at its end).
MainSceneUi BuildMainSceneUi();

}  // namespace content::ui
