#pragma once
// The templates of the main screen and its popups, and the builders of the main scene's shared
// screen parts (heads-up display, message line, input blocker, advertisement cover).
//
// Registered paths: "UI/MergeLayoutUI", "UI/BuyMergeItemPopup", "UI/BuyMergeItemUnit",
// "UI/NewTierItemPopup", "UI/RandomItemDropUI", "UI/SettingUI", "UI/OfflineRewardUI",
// "UI/WatchAdRewardUI", "UI/BaseTabBtn", "UI/EquipGearAnim", "UI/CoinAnimUnit" and
// "CoinFlyAnimUnit".
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class LobbyHUD;
class PopupMsg;
class StoreNotice;
class AdViewOverlay;
class NotificationBanner;

namespace content::ui {

// The board screen holds this many cells: the largest board the level table grants (6 × 5).
inline constexpr int kBoardColumns = 6;
inline constexpr int kBoardRows = 5;
inline constexpr int kBoardCells = kBoardColumns * kBoardRows;
inline constexpr int kSpellButtons = 4;
inline constexpr int kLanes = 3;
// Canvas y of the bottom of the heads-up display's top row, which spans the whole width; the map
// name and the kill bar under it keep to the left, clear of the lanes.
inline constexpr float kHudCeilingY = 812.0f;
inline constexpr float kHudSideColumnRight = -232.0f;

inline const std::string kTabBtnPath = "UI/BaseTabBtn";
inline const std::string kShopRowPath = "UI/BuyMergeItemUnit";
inline const std::string kEquipGearAnimPath = "UI/EquipGearAnim";

// Registers every template above (again, harmlessly, when called twice).
void RegisterBoardTemplates();
// The developer panel's window, "UI/DebugTool" (it opens only in a developer start).
void RegisterDebugToolTemplate();
engine::GameObject* BuildDebugTool();

// Scene parts, each built under parent.
LobbyHUD* BuildLobbyHUD(engine::Transform* parent);
PopupMsg* BuildPopupMsg(engine::Transform* parent);
// The banner that says when progress cannot be saved.
StoreNotice* BuildStoreNotice(engine::Transform* parent);
// A full-screen image that swallows every touch while active; starts inactive.
engine::GameObject* BuildBlockImg(engine::Transform* parent);
AdViewOverlay* BuildAdViewOverlay(engine::Transform* parent);
// The in-game banner of a notification the desktop could not show; starts hidden.
NotificationBanner* BuildNotificationBanner(engine::Transform* parent);

// The template builders themselves.
engine::GameObject* BuildMergeLayoutUI();
engine::GameObject* BuildMergeCell(int index);
engine::GameObject* BuildBuyMergeItemPopup();
engine::GameObject* BuildBuyMergeItemUnit();
engine::GameObject* BuildNewTierItemPopup();
engine::GameObject* BuildRandomItemDropUI();
engine::GameObject* BuildSettingUI();
engine::GameObject* BuildOfflineRewardUI();
engine::GameObject* BuildWatchAdRewardUI();
engine::GameObject* BuildBaseTabBtn();
engine::GameObject* BuildEquipGearAnim();
engine::GameObject* BuildCoinAnimUnit();
engine::GameObject* BuildCoinFlyAnimUnit();

}  // namespace content::ui
