/*
 * Declares the screen that ties the battle above to the board below. Game events reach it as
 * callbacks that take a std::any. The monster ones unwrap an id and build a unit on a lane, then
 * keep a reference to it in a list that the lookup, player-death and tutorial calls read later. A
 * unit can be destroyed while its entry stays, so readers of that list test each reference before
 * use. Through SpellStage the same screen also lends spells its root and effect layers.
 */
#pragma once
// The main game screen: the battlefield on top (map background, the lanes monsters walk along,
// the mage's place, spell effect layers, the low-health warning, the spell buttons and the hosts
// of the map-start banner, level-up popup and boss debut) and below it the merge board with its
// chest countdown, shop, spell book and trash buttons. It draws what the board model holds and
// turns the player's taps and drags into the model's operations.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/event/EventListener.h"
#include "framework/ui/UIWindow.h"
#include "game/merge/MergeItem.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/screens/BattlefieldMarks.h"
#include "game/spells/SpellStage.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
struct Sprite;
}  // namespace engine
class BaseTabBtn;
class BaseTabUI;
class BossDebutPopup;
class ChestCountdownBtn;
class FireSpellBtn;
class GetCoinAnimUnit;
class MapStartUI;
class MergeUiBase;
class MonsterUnit;
class PlayerLevelPopup;
class PlayerMageUnit;
class SellItemBtn;

class MergeLayoutUI : public ZAL::UI::UIWindow, public SpellStage {
public:
    using EventResult = ZAL::Event::EventResult;

    // --- set on the template ---
    std::vector<MergeUiBase*> m_mergeBases;
    ChestCountdownBtn* m_chestCountdownBtn = nullptr;
    // Only tested for null before a monster is made. The copy itself is instantiated from
    // MonsterUnit::kTemplatePath, not from this pointer.
    MonsterUnit* m_monsterUnit = nullptr;
    engine::Transform* m_monsterRoot = nullptr;
    // Pairs by index with m_endPos: lane i runs from m_startPos[i] to m_endPos[i]. If the lists
    // are empty or differ in length, no monster is created. A boss takes lane size / 2, so index 1
    // of 3 or index 2 of 4. The start marker's local scale is also given to the monster's model.
    std::vector<engine::Transform*> m_startPos;
    std::vector<engine::Transform*> m_endPos;
    BaseTabUI* m_tabUI = nullptr;
    SellItemBtn* m_sellCoinBtn = nullptr;
    GetCoinAnimUnit* m_sellCoinAnim = nullptr;
    engine::Button* m_buyItemBtn = nullptr;
    engine::Button* m_spellBookBtn = nullptr;
    engine::Button* m_timeRootBtn = nullptr;
    PlayerMageUnit* m_playerMergeUnit = nullptr;
    MapStartUI* m_mapStartUI = nullptr;
    PlayerLevelPopup* m_playerLevelUpPopup = nullptr;
    BossDebutPopup* m_bossDebutPopup = nullptr;
    engine::Image* m_hpWarnningImg = nullptr;
    engine::Image* m_backgroundImg = nullptr;
    std::vector<FireSpellBtn*> m_fireSpellBtns;
    engine::Transform* m_spellEffectRoot = nullptr;
    engine::Transform* m_spellEffectOnMageRoot = nullptr;
    engine::GameObject* m_spellNotification = nullptr;
    // Starts each new unit on its lane. NewTierItemPopup also reads the mage's position from here
    // as the target of its equip animation.
    BattlefieldMarks m_battlefield;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;

    void UpdateUI();
    void UpdateItem();
    void UpdateSpell();

    // --- buttons ---
    void OnClickTimer();
    void OnClickBuyMergeItem();
    void OnClickSpell();

    // --- for the map flow ---
    void SetMapBackgroundImg(const engine::Sprite* sprite);
    void ShowMapStartUI(const std::string& mapKey);
    void ShowPlayerLevelUpUI(const OnPlayerGetExpData& data);
    // Passing true also starts the popup and redraws the cells so they take the boss frame.
    // Passing false only hides the battlefield's debut root, with no redraw.
    void VisibleBossDebutPopup(bool visible);

    // --- for the tutorial ---
    MergeUiBase* GetMergeUiBaseByMergeItem(const MergeItemPtr& item) const;
    MergeUiBase* GetMergeUIBaseWithNonOpen() const;
    std::vector<MergeUiBase*> GetMergeUIBaseWithGear(GearType type) const;
    // Moves only the first entry of m_monsterUnits. If that unit is gone nothing moves, as the
    // search does not go on to the next one.
    void MoveMonsterToMage();
    const std::vector<MergeUiBase*>& MergeUIBases() const { return m_mergeBases; }
    engine::Button* TimeChest() const { return m_timeRootBtn; }
    PlayerMageUnit* GetPlayerMerge() const { return m_playerMergeUnit; }

    // --- battle ---
    void CreateMonsterUnit(int monsterUuid, bool isBoss);
    bool StageShown() const override { return Actived(); }
    engine::Transform* StageRoot() override { return &transform(); }
    engine::Transform* SpellEffectRoot() const override { return m_spellEffectRoot; }
    engine::Transform* SpellEffectOnMageRoot() const override { return m_spellEffectOnMageRoot; }
    // A unit whose object was destroyed reads empty.
    const std::vector<engine::Ref<MonsterUnit>>& MonsterUnits() const { return m_monsterUnits; }

    // --- event callbacks ---
    std::optional<EventResult> OnSpawnItem(const std::any& data);
    std::optional<EventResult> OnItemDrop(const std::any& data);
    std::optional<EventResult> OnMergeBaseCountChange(const std::any& data);
    std::optional<EventResult> OnBuyNewMergeItem(const std::any& data);
    std::optional<EventResult> OnClickMergeItemChest(const std::any& data);
    std::optional<EventResult> OnDebugGridItemFinish(const std::any& data);
    std::optional<EventResult> OnPlayerEquipGear(const std::any& data);
    std::optional<EventResult> OnSellItemFinish(const std::any& data);
    std::optional<EventResult> GetMaxGridItemCount(const std::any& data);
    std::optional<EventResult> OnShowTutorialSimpleUI(const std::any& data);
    std::optional<EventResult> OnVisibleCountDownChest(const std::any& data);
    std::optional<EventResult> OnGearItemDrag(const std::any& data);
    std::optional<EventResult> OnGearItemDrop(const std::any& data);
    // Ignores the payload and reads the health from PlayerDataMgr. With a maximum of 100 the
    // warning shows at 25 and hides at 26; a maximum of zero hides it.
    std::optional<EventResult> OnPlayerHpChange(const std::any& data);
    std::optional<EventResult> OnSpellEquipChange(const std::any& data);
    std::optional<EventResult> OnCreateMonster(const std::any& data);
    std::optional<EventResult> OnCreateBoss(const std::any& data);
    // The payload must hold exactly an int. The answer wraps a raw MonsterUnit pointer, and an
    // unknown id or a destroyed unit gives no result.
    std::optional<EventResult> OnGetMonsterUnit(const std::any& data);
    std::optional<EventResult> OnPlayerDied(const std::any& data);

private:
    // A new unit gets the list's current size as its number, so the fourth gets 3. Removing
    // entries would let a number be handed out twice.
    std::vector<engine::Ref<MonsterUnit>> m_monsterUnits;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener = std::make_unique<ZAL::Event::EventListener>();
    std::vector<BaseTabBtn*> m_tabBtns;
    std::vector<MergeUiBase*> m_tmpUIBases;
};
