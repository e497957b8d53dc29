/*
 * Draws the merge board screen from the game's managers and keeps it current through events. Awake
 * registers the handlers and builds the board tabs; most board events then lead to UpdateUI, which
 * redraws the cells, the chest timer and the spell buttons from scratch. A drag is handled in two
 * halves, with the enlarged partner cells kept in m_tmpUIBases between ON_GEAR_DRAG and
 * ON_GEAR_DROP. Handlers return nullopt unless they answer a query.
 */
#include "game/screens/MergeLayoutUI.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITween.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/EnumHelper.h"
#include "game/battle/BaseMonsterModel.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/battle/MonsterUnit.h"
#include "game/hud/BaseTabBtn.h"
#include "game/hud/BaseTabUI.h"
#include "game/hud/PausingWindow.h"
#include "game/hud/PlayerLevelPopup.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/ChestCountdownBtn.h"
#include "game/screens/FireSpellBtn.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/SellItemBtn.h"
#include "game/screens/SpellTreeUI.h"
#include "game/spells/SpellMgr.h"

using ZAL::Event::EGameEventTypes;

namespace {

using Handler = std::optional<ZAL::Event::EventResult> (MergeLayoutUI::*)(const std::any&);

// Every event the screen listens to, at priority 0.
const std::pair<EGameEventTypes, Handler> kHandlers[] = {
    {EGameEventTypes::ON_SPAWN_ITEM, &MergeLayoutUI::OnSpawnItem},
    {EGameEventTypes::ON_MAIN_GAME_INIT, &MergeLayoutUI::OnSpawnItem},
    {EGameEventTypes::ON_MERGE_ITEM_DROP, &MergeLayoutUI::OnItemDrop},
    {EGameEventTypes::ON_MERGE_BASE_COUNT_CHANGE, &MergeLayoutUI::OnMergeBaseCountChange},
    {EGameEventTypes::ON_BUY_NEW_MERGE_ITEM, &MergeLayoutUI::OnBuyNewMergeItem},
    {EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST, &MergeLayoutUI::OnClickMergeItemChest},
    {EGameEventTypes::ON_DEBUG_SET_GRID_ITEM_FINISH, &MergeLayoutUI::OnDebugGridItemFinish},
    {EGameEventTypes::ON_PLAYER_EQUIP_GEAR_FINISH, &MergeLayoutUI::OnPlayerEquipGear},
    {EGameEventTypes::ON_SELL_ITEM_FINISH, &MergeLayoutUI::OnSellItemFinish},
    {EGameEventTypes::GET_MAX_GRID_ITEM_COUNT, &MergeLayoutUI::GetMaxGridItemCount},
    {EGameEventTypes::TUTORIAL_ON_SHOW_SIMPLE_UI, &MergeLayoutUI::OnShowTutorialSimpleUI},
    {EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, &MergeLayoutUI::OnVisibleCountDownChest},
    {EGameEventTypes::ON_GEAR_DRAG, &MergeLayoutUI::OnGearItemDrag},
    {EGameEventTypes::ON_GEAR_DROP, &MergeLayoutUI::OnGearItemDrop},
    {EGameEventTypes::ON_PLAYER_HP_CHANGE, &MergeLayoutUI::OnPlayerHpChange},
    {EGameEventTypes::ON_SPELL_EQUIP_CHANGE_FINISH, &MergeLayoutUI::OnSpellEquipChange},
    {EGameEventTypes::ON_PLAYER_COIN_CHANGE, &MergeLayoutUI::OnSpellEquipChange},
    {EGameEventTypes::ON_PLAYER_SCROLL_CHANGE, &MergeLayoutUI::OnSpellEquipChange},
    {EGameEventTypes::ON_SPELL_UNLOCK_FINISH, &MergeLayoutUI::OnSpellEquipChange},
    {EGameEventTypes::CREATE_MONSTER, &MergeLayoutUI::OnCreateMonster},
    {EGameEventTypes::CREATE_BOSS, &MergeLayoutUI::OnCreateBoss},
    {EGameEventTypes::GET_MONSTER_UNIT, &MergeLayoutUI::OnGetMonsterUnit},
    {EGameEventTypes::ON_PLAYER_DIED, &MergeLayoutUI::OnPlayerDied},
};

// A merge partner's drop area grows while an item is dragged, so that it is easy to hit.
constexpr float kPartnerDropScale = 1.4f;

MergeItemMgr* Board() { return ZAL::Singleton<MergeItemMgr>::Instance(); }
PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
ZAL::Event::EventManager* Events() { return ZAL::Singleton<ZAL::Event::EventManager>::Instance(); }

// Accepts null, so callers can pass template parts that may be absent.
void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

// Payloads come from other senders; a wrong type is ignored rather than trusted.
template <class T>
const T* Payload(const std::any& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a payload of int is not found as a bool.
    return std::any_cast<T>(&data);
}

// One tab per board, each carrying its category; the single board needs no visible tab.
std::vector<BaseTabBtn*> BuildBoardTabs(BaseTabUI& tabUI, std::function<void(BaseTabBtn*)> onTap) {
    // Names and tabs are built in the order of this list, so the same index links a tab to its
    // category.
    const std::vector<GearCategory> categories = Board()->GetAllGearCategory();
    std::vector<std::string> names;
    for (GearCategory c : categories) names.emplace_back(ZAL::Utils::EnumName(c));
    std::vector<BaseTabBtn*> tabs = tabUI.Init(static_cast<int>(names.size()), names, std::move(onTap));
    // Bounded by both lists, since the tab UI decides how many tabs it returns.
    for (size_t i = 0; i < tabs.size() && i < categories.size(); ++i) {
        tabs[i]->SetUserData(categories[i]);
        tabs[i]->gameObject()->SetActive(false);
    }
    return tabs;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void MergeLayoutUI::Awake() {
    UIWindow::Awake();
    // The listeners capture a plain this, so they must not outlive the screen; OnDestroy tears
    // them down.
    for (const auto& [id, handler] : kHandlers)
        m_eventListener->ListenForEvent(id, [this, handler](const std::any& data) { return (this->*handler)(data); });
    if (m_tabUI) {
        engine::Ref<MergeLayoutUI> self(this);
        m_tabBtns = BuildBoardTabs(*m_tabUI, [self](BaseTabBtn* tab) {
            MergeLayoutUI* me = self.get();
            if (!me) return;
            // The tab is remembered first, then the change is announced, and the redraw comes last
            // because UpdateItem reads the currently selected category from the board.
            Player()->SetLastMergeTabIdx(tab->TabIdx());
            if (const GearCategory* category = Payload<GearCategory>(tab->UserData()))
                Events()->SendEvent(EGameEventTypes::ON_CHANGE_GEAR_TAB, *category);
            me->UpdateUI();
        });
        const int last = static_cast<int>(m_tabBtns.size()) - 1;
        // A remembered index past the end falls back to the last tab: with 2 tabs, a stored 4
        // becomes 1.
        m_tabUI->SetDefaultTab(std::min(Player()->LastMergeTabIdx(), last));
    }
    if (m_hpWarnningImg) {
        // Fades the warning image out and back without end, 1 s each way, whether or not the image
        // is being shown; OnDestroy has to kill it.
        engine::UITween::FadeGraphic(*m_hpWarnningImg, 0.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutCubic);
    }
}

void MergeLayoutUI::OnDestroy() {
    m_eventListener->Destroy();
    if (m_hpWarnningImg) engine::Tweens::Kill(m_hpWarnningImg);
}

void MergeLayoutUI::Show() {
    UIWindow::Show();
    // State may have changed while the window was not shown, so it is redrawn on each Show.
    UpdateUI();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void MergeLayoutUI::UpdateUI() {
    UpdateItem();
    if (m_chestCountdownBtn) m_chestCountdownBtn->UpdateTimer();
    UpdateSpell();
}

void MergeLayoutUI::UpdateItem() {
    // Cell views and model cells are matched by index. With 20 views and 16 cells, views 0 to 15
    // are filled and 16 to 19 are hidden.
    const MergeItemMgr::ItemList& cells = Board()->GetMergeItemsByGearCategory(Board()->CurentSelectGearCategory());
    for (size_t i = 0; i < m_mergeBases.size(); ++i) {
        MergeUiBase* base = m_mergeBases[i];
        if (!base) continue;
        if (i < cells.size()) {
            // The view gets its item before it is switched on, so it does not appear with old
            // content.
            base->Init(cells[i]);
            base->gameObject()->SetActive(true);
        } else {
            base->gameObject()->SetActive(false);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons

void MergeLayoutUI::OnClickTimer() {
    // The event goes out before the redraw, so that the redraw picks up whatever its listeners
    // changed.
    Events()->SendEvent(EGameEventTypes::ON_CLICK_TIMER);
    UpdateUI();
}

void MergeLayoutUI::OnClickBuyMergeItem() {
    ShowPausingWindow<BuyMergeItemPopup>(Consts::UIGroup::BuyMergeItemPopup, Consts::UI::BuyMergeItemPopup);
}

void MergeLayoutUI::OnClickSpell() {
    ShowPausingWindow<SpellTreeUI>(Consts::UIGroup::SpellTreeUI, Consts::UI::SpellTreeUI);
}

// ---------------------------------------------------------------------------------------------
// For the map flow

void MergeLayoutUI::SetMapBackgroundImg(const engine::Sprite* sprite) {
    // A null sprite leaves the current background in place.
    if (sprite && m_backgroundImg) m_backgroundImg->SetSprite(sprite);
}

void MergeLayoutUI::ShowPlayerLevelUpUI(const OnPlayerGetExpData& data) {
    if (!m_playerLevelUpPopup) return;
    m_playerLevelUpPopup->Init(data);
    m_playerLevelUpPopup->gameObject()->SetActive(true);
    // The last sibling is drawn on top, which puts the popup over the rest of its parent's
    // children.
    m_playerLevelUpPopup->transform().SetAsLastSibling();
}

// ---------------------------------------------------------------------------------------------
// For the tutorial

MergeUiBase* MergeLayoutUI::GetMergeUiBaseByMergeItem(const MergeItemPtr& item) const {
    // Returns the first view that matches, or null if the item is on no view.
    for (MergeUiBase* base : m_mergeBases)
        if (base && base->SameMergeItem(item)) return base;
    return nullptr;
}

// Finds the first view, in board order, that still shows a closed chest; null if there is none.
MergeUiBase* MergeLayoutUI::GetMergeUIBaseWithNonOpen() const {
    for (MergeUiBase* base : m_mergeBases)
        if (base && base->IsChestVisible()) return base;
    return nullptr;
}

// The gear check comes before GetGearType, so the type is asked only of views that hold gear. The
// result keeps board order and may be empty.
std::vector<MergeUiBase*> MergeLayoutUI::GetMergeUIBaseWithGear(GearType type) const {
    std::vector<MergeUiBase*> out;
    for (MergeUiBase* base : m_mergeBases)
        if (base && base->IsHasGear() && base->GetGearType() == type) out.push_back(base);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Event callbacks

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnSpawnItem(const std::any&) {
    // Also handles ON_MAIN_GAME_INIT, which gives the board its drawing when the game starts.
    UpdateUI();
    return std::nullopt;
}
std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnItemDrop(const std::any&) {
    UpdateUI();
    return std::nullopt;
}
std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnMergeBaseCountChange(const std::any&) {
    UpdateUI();
    return std::nullopt;
}
std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnBuyNewMergeItem(const std::any&) {
    UpdateUI();
    return std::nullopt;
}
std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnClickMergeItemChest(const std::any&) {
    UpdateUI();
    return std::nullopt;
}
std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnDebugGridItemFinish(const std::any&) {
    UpdateUI();
    return std::nullopt;
}
std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnPlayerEquipGear(const std::any&) {
    UpdateUI();
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnSellItemFinish(const std::any& data) {
    // The payload is the key of the sold item. An unreadable payload, an unknown key or a price of
    // 0 skips the coins and the sound, but the board is still redrawn.
    const std::string* key = Payload<std::string>(data);
    auto row = key ? Board()->GetData(*key) : nullptr;
    if (row && row->sell_money != 0) {
        // The trash icon is hidden while the coins fly out of its place; the animation's callback
        // shows it again.
        if (m_sellCoinBtn) m_sellCoinBtn->SetTrashIconAlpha(0.0f);
        if (m_sellCoinAnim) {
            m_sellCoinAnim->gameObject()->SetActive(true);
            // The callback runs later, when the button may be gone, so it holds a Ref instead of a
            // pointer.
            engine::Ref<SellItemBtn> trash(m_sellCoinBtn);
            // Without a sell button the coins start from the screen's own position.
            const engine::Vec3 from = m_sellCoinBtn ? m_sellCoinBtn->transform().position() : transform().position();
            m_sellCoinAnim->Play(row->sell_money, from, false, [trash] {
                if (SellItemBtn* t = trash.get()) t->SetTrashIconAlpha(1.0f);
            });
        }
        ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(Consts::Sound::ITEM_SOLD, 1.0f);
    }
    UpdateUI();
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::GetMaxGridItemCount(const std::any&) {
    // Answers the query with the number of cell views on the screen, hidden ones included. The
    // cast matters because the receiver must read the exact type back, and size() is not an int.
    return EventResult(static_cast<int>(m_mergeBases.size()));
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnShowTutorialSimpleUI(const std::any&) {
    // Leaves the board itself alone and hides the side buttons; VISIBLE_SHOW_COUNT_DOWN_CHEST can
    // bring the chest timer back on its own.
    SetActive(m_sellCoinBtn, false);
    SetActive(m_buyItemBtn, false);
    SetActive(m_spellBookBtn, false);
    SetActive(m_timeRootBtn, false);
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnVisibleCountDownChest(const std::any& data) {
    // A payload that is not a bool changes nothing.
    if (const bool* visible = Payload<bool>(data)) SetActive(m_timeRootBtn, *visible);
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnGearItemDrag(const std::any& data) {
    // Starts from an empty list, so only the partners of this drag are reset at its end.
    m_tmpUIBases.clear();
    const MergeItemPtr* dragged = Payload<MergeItemPtr>(data);
    // Covers both a payload of another type and a null item.
    if (!dragged || !*dragged) return std::nullopt;
    bool hintShown = false;
    for (MergeUiBase* base : m_mergeBases) {
        // Hidden views are skipped, as they stand for no cell of the current board.
        if (!base || !base->gameObject()->activeSelf() || !base->TakesDrop(*dragged)) continue;
        // Only the first partner gets the hint effect, but every partner gets the larger drop
        // area. With three matches, one is lit and three are enlarged.
        if (!hintShown) {
            base->VisibleSameGearEffect(true);
            hintShown = true;
        }
        m_tmpUIBases.push_back(base);
        base->ScaleTriggerArea(kPartnerDropScale);
    }
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnGearItemDrop(const std::any&) {
    // Undoes the drag by the remembered list rather than by asking TakesDrop again, since the
    // board may have changed and the answer with it. Turning the effect off on a view that never
    // had it keeps the loop simple.
    for (MergeUiBase* base : m_tmpUIBases) {
        if (!base) continue;
        base->ScaleTriggerArea(1.0f);
        base->VisibleSameGearEffect(false);
    }
    m_tmpUIBases.clear();
    return std::nullopt;
}

std::optional<MergeLayoutUI::EventResult> MergeLayoutUI::OnSpellEquipChange(const std::any&) {
    // Coin, scroll and unlock changes come here too, because they can alter whether a spell can be
    // unlocked and so the notification mark.
    UpdateSpell();
    return std::nullopt;
}

void MergeLayoutUI::UpdateSpell() {
    auto* spells = ZAL::Singleton<SpellMgr>::Instance();
    const auto& equipped = spells->GetAllEquipSpells();
    for (size_t i = 0; i < m_fireSpellBtns.size(); ++i) {
        FireSpellBtn* btn = m_fireSpellBtns[i];
        if (!btn) continue;
        // Button i shows equipped spell i; with 3 buttons and 2 equipped spells the third is
        // hidden. Equipped spells beyond the number of buttons are not shown.
        const bool shown = i < equipped.size();
        btn->gameObject()->SetActive(shown);
        // Runs on every coin change as well; Init keeps the elapsed cooldown while the spell id
        // stays the same, so the mask does not jump back.
        if (shown) btn->Init(equipped[i]);
    }
    if (m_spellNotification) m_spellNotification->SetActive(spells->HasAnySpellCanUnlock());
}
