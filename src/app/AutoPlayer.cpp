/*
 * Plays the game through queued pointer events, as a person would, instead of calling the game's
 * own actions. Tick runs once a frame: it plays out the steps of the current gesture, then
 * considers leaving, then waits out a pause and asks Decide for the next move. Decide tries its
 * handlers in order of urgency, and the first to answer true ends the round. The handlers look at
 * windows and models afresh each time, so no plan outlives a gesture except the shop's timer and
 * its bought flag. m_pace supplies the pauses and the limits on drags and chest taps.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/flow/PrivacyPopup.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/BuyMergeItemUnit.h"
#include "game/screens/FireSpellBtn.h"
#include "game/screens/MergeItemUnit.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/PlayerMageUnit.h"
#include "game/screens/SellItemBtn.h"
#include "game/screens/SpellPopup.h"
#include "game/screens/SpellTreeUI.h"
#include "game/screens/SpellTreeUnit.h"
#include "tutorial/TutorialMgr.h"

using ZAL::Singleton;

namespace {

// The shop is worth a visit with this many coins, at most this often (seconds of thinking).
constexpr int kShopBudget = 200;
constexpr float kShopInterval = 20.0f;
// A player who means to leave still finishes the fight, unless it goes on this much longer.
constexpr float kFinishFightSeconds = 150.0f;

engine::Vec2 ScreenPos(const engine::GameObject* go) { return go->transform().position().xy(); }

// The middle of what a person sees, for an object whose pivot is not its centre.
engine::Vec2 MiddleOf(const engine::GameObject* go) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (10, 20) and (30,
    // 60) give (20, 40).
    engine::Vec3 c[4];
    go->rectTransform()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}


// The first interactable "OKBtn" button not on the hidden layer among the active objects under go,
// in the order GetComponentsInChildren<Button> lists them, without collecting every button.
engine::Button* FirstShownOkButton(engine::GameObject* go) {
    // An inactive object hides its whole subtree, so the search stops here. A button on the hidden
    // layer is only passed over itself; its children are still searched.
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == "OKBtn")
        for (engine::Button* b : go->GetComponents<engine::Button>())
            if (b->IsInteractable() && go->layer() != Consts::UILayer::HideUiLayer) return b;
    for (engine::Transform* child : go->transform().children())
        if (engine::Button* b = FirstShownOkButton(child->gameObject())) return b;
    return nullptr;
}

// Null unless the board window is both loaded and active, which callers take as nothing to do on
// the board.
MergeLayoutUI* Board() {
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows || !windows->IsWindowLoaded(Consts::UI::MergeLayoutUI)) return nullptr;
    auto* board = windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
    return board && board->Actived() ? board : nullptr;
}

// Two open items of the same top-tier key, or null.
MergeUiBase* TopTierPair(const std::vector<MergeUiBase*>& shown, MergeUiBase*& other) {
    auto* model = Singleton<MergeItemMgr>::Instance();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]->IsHasGear()) continue;
        const std::string id = shown[i]->GetMergeId();
        // The model answers a top-tier key with the key itself, so any other key is passed over
        // here.
        if (model->GetNextGearTier(id) != id) continue;
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[j]->IsHasGear() && shown[j]->GetMergeId() == id) {
                // other is written only when a pair is found; on a null result it keeps its old
                // value.
                other = shown[j];
                return shown[i];
            }
    }
    return nullptr;
}

}  // namespace

// The order of names is the priority, not the order in the hierarchy: with UnlockBtn before
// CloseBtn, a usable unlock button wins even if the close button is listed first. A button that is
// not interactable is skipped, so a later name can still match.
engine::Button* AutoPlayer::FindButton(engine::GameObject* root, std::initializer_list<const char*> names) {
    auto buttons = root->GetComponentsInChildren<engine::Button>();
    for (const char* name : names)
        for (engine::Button* b : buttons)
            if (b->gameObject()->name() == name && b->IsInteractable()) return b;
    return nullptr;
}

void AutoPlayer::Tap(engine::Vec2 at) {
    m_pace.OnTap();
    // The number is how many ticks to wait before the step. A press sent on tick 0 is released on
    // tick 5, after four ticks of waiting.
    m_steps.push_back({Step::Down, at, 0});
    m_steps.push_back({Step::Up, at, 4});
}

void AutoPlayer::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    m_pace.OnDrag();
    m_steps.push_back({Step::Down, from, 0});
    // Each move waits one tick, so frames counts moves, not ticks: with 10, moves go out on ticks
    // 2 to 20 and the release on tick 23. The last move lands exactly on the target, so the
    // pointer is already there when it is released.
    for (int i = 1; i <= frames; ++i) m_steps.push_back({Step::Move, engine::Lerp(from, to, float(i) / frames), 1});
    m_steps.push_back({Step::Up, to, 2});
}

bool AutoPlayer::TapObject(const engine::GameObject* go) {
    if (!go) return false;
    Tap(ScreenPos(go));
    return true;
}

void AutoPlayer::Tick(float dt) {
    auto& input = engine::EventSystem::Get();
    // The pace's clock runs on every tick, even in the middle of a gesture.
    m_pace.Advance(dt);
    // At most one step is sent per tick. Until the queue is empty nothing below runs, so a gesture
    // is never cut short by leaving or by a new decision.
    if (!m_steps.empty()) {
        Step& s = m_steps.front();
        if (m_waited < s.waitFrames) {
            ++m_waited;
            return;
        }
        m_waited = 0;
        switch (s.kind) {
            case Step::Down: input.QueuePointerDown(s.position); break;
            case Step::Move: input.QueuePointerMove(s.position); break;
            case Step::Up: input.QueuePointerUp(s.position); break;
            case Step::Scroll: input.QueueScroll(s.position, s.wheel); break;
        }
        m_steps.pop_front();
        // The pause for thought starts when the gesture ends, not when it was chosen.
        if (m_steps.empty()) m_cooldown = m_pace.NextThink();
        return;
    }
    // Being due is not enough: the game must also be at a point where a player could stop.
    if (m_pace.LeaveDue() && ReadyToLeave()) {
        m_leftFor = m_pace.Leave();
        m_cooldown = m_pace.NextThink();
        return;
    }
    m_cooldown -= dt;
    if (m_cooldown > 0 || m_pace.Away()) return;
    // After a true answer the pause is set once the queued steps have played out. Only a round
    // that found nothing needs one here, or Decide would run again on every tick.
    if (!Decide()) m_cooldown = m_pace.NextThink();
}

// Reading the time away also clears it, so one absence is handed out once and the next call gives
// 0.
double AutoPlayer::TakeTimeAway() { return std::exchange(m_leftFor, 0.0); }

bool AutoPlayer::ReadyToLeave() const {
    // A tutorial action in progress blocks leaving, however overdue it is; the time limit below
    // applies only to a fight.
    if (Singleton<TutorialMgr>::Instance()->PlayingAction()) return false;
    auto* game = MainGameMgr::Instance();
    if (!game) return false;
    const GameState state = game->State();
    return state == GameState::Finish || state == GameState::Failed || m_pace.Overdue() > kFinishFightSeconds;
}

bool AutoPlayer::Decide() {
    // The order is the priority, and evaluation stops at the first true. The board comes last
    // because popups and the tutorial may cover it.
    return HandleStartUp() || HandleTutorial() || HandlePopups() || HandleSpells() || HandleBoard();
}

bool AutoPlayer::HandleStartUp() {
    auto* privacy = engine::World::Get().FindObjectOfType<PrivacyPopup>();
    // Once clicked, the popup no longer counts, so the handlers after this one get their turn even
    // while the object still exists.
    if (!privacy || privacy->IsClicked()) return false;
    engine::Button* accept = FindButton(privacy->gameObject(), {"AcceptBtn"});
    return accept && TapObject(accept->gameObject());
}

bool AutoPlayer::HandlePopups() {
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows) return false;
    // The newest popup is on top.
    const auto& popups = windows->PopupList();
    // Only the topmost active popup is dealt with. Once one is found its handler's answer is
    // final, even false, so nothing beneath it is tapped.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        ZAL::UI::UIWindow* popup = *it;
        if (!popup || !popup->Actived()) continue;
        if (auto* shop = engine::ComponentCast<BuyMergeItemPopup>(popup)) return HandleShop(shop);
        if (auto* tree = engine::ComponentCast<SpellTreeUI>(popup)) return HandleSpellTree(tree);
        if (m_pace.Pace().doublesOfflineReward && engine::ComponentCast<OfflineRewardUI>(popup) &&
            DoubleOfflineReward(popup->gameObject()))
            return true;
        if (engine::ComponentCast<SpellPopup>(popup)) {
            if (engine::Button* b = FindButton(popup->gameObject(), {"UnlockBtn", "CloseBtn"}))
                return TapObject(b->gameObject());
            return TapObject(popup->gameObject());
        }
        // Names that move the game on or collect something come before those that merely close, so
        // a reward is taken before the popup is dismissed.
        if (engine::Button* b = FindButton(popup->gameObject(), {"NextMapBtn", "RetryBtn", "TryAgainBtn", "CollectBtn",
                                                                  "ClaimBtn", "OKBtn", "OkBtn", "BuyBtn", "CloseBtn",
                                                                  "BackBtn"}))
            return TapObject(b->gameObject());
        // A popup closed by a tap anywhere.
        return TapObject(popup->gameObject());
    }
    // Popups shown inside the board window (the level-up popup).
    if (MergeLayoutUI* board = Board())
        if (engine::Button* b = FirstShownOkButton(board->gameObject())) return TapObject(b->gameObject());
    return false;
}

bool AutoPlayer::HandleShop(BuyMergeItemPopup* shop) {
    if (m_pace.Pace().shopsForUpgrades) return BuyPlanned(shop);
    // Buy the best offer the purse allows, once per visit; then leave.
    auto* model = Singleton<MergeItemMgr>::Instance();
    // Once something has been bought this visit the search is skipped, best stays null and the
    // code falls through to the close button. HandleBoard clears the flag when it next opens the
    // shop.
    const int coins = Singleton<PlayerDataMgr>::Instance()->Coin();
    BuyMergeItemUnit* best = nullptr;
    if (!m_boughtThisVisit)
        for (BuyMergeItemUnit* unit : shop->Units()) {
            if (!unit->gameObject()->activeInHierarchy() || model->IsLock(unit->MergeKey())) continue;
            if (model->GetItemBuyMoney(unit->MergeKey()) > coins) continue;
            // Only a strictly higher tier replaces the choice, so among equal tiers the first
            // offer listed wins.
            if (!best || model->GetGearTier(unit->MergeKey()) > model->GetGearTier(best->MergeKey())) best = unit;
        }
    if (best)
        if (engine::Button* buy = FindButton(best->gameObject(), {"BuyBtn"})) {
            m_boughtThisVisit = true;
            return TapObject(buy->gameObject());
        }
    engine::Button* close = FindButton(shop->gameObject(), {"CloseBtn"});
    return close && TapObject(close->gameObject());
}

bool AutoPlayer::HandleSpellTree(SpellTreeUI* tree) {
    // Buy the first spell that is affordable now, then go back to the fight.
    for (SpellTreeUnit* unit : tree->m_nodeUnits) {
        if (!unit || unit->State() != SpellTreeUnit::SpellTreeUnitState::READY_TO_UNLOCK) continue;
        // A node can be ready to unlock and still cost too much; a visible "no coin" or "no
        // scroll" icon tells that the purse falls short.
        bool short1 = unit->m_noCoinIcon && unit->m_noCoinIcon->activeInHierarchy();
        bool short2 = unit->m_noScrollIcon && unit->m_noScrollIcon->activeInHierarchy();
        if (!short1 && !short2) {
            // The nodes hang from above their top edge.
            Tap(MiddleOf(unit->gameObject()));
            return true;
        }
    }
    engine::Button* back = FindButton(tree->gameObject(), {"BackBtn"});
    return back && TapObject(back->gameObject());
}

bool AutoPlayer::HandleSpells() {
    MergeLayoutUI* board = Board();
    auto* game = MainGameMgr::Instance();
    if (!board || !game || game->State() != GameState::Play) return false;
    // The spell book's dot says a spell can be bought.
    if (board->m_spellNotification && board->m_spellNotification->activeInHierarchy() && board->m_spellBookBtn)
        return TapObject(board->m_spellBookBtn->gameObject());
    // Buying a spell is considered before this check, since it needs no target; casting one is
    // pointless with no monsters about.
    if (Singleton<MonsterCreateMgr>::Instance()->GetMonsterCount() == 0) return false;
    for (FireSpellBtn* b : board->m_fireSpellBtns)
        if (b && b->gameObject()->activeInHierarchy() && b->IsReady()) return TapObject(b->gameObject());
    return false;
}

bool AutoPlayer::HandleBoard() {
    MergeLayoutUI* board = Board();
    auto* game = MainGameMgr::Instance();
    if (!board || !game || game->State() != GameState::Play) return false;
    auto* model = Singleton<MergeItemMgr>::Instance();
    const auto& cells = board->MergeUIBases();
    // Holds empty cells too, recognised by an empty merge key; the count of free cells further
    // down relies on that.
    std::vector<MergeUiBase*> shown;
    for (MergeUiBase* c : cells)
        if (c->gameObject()->activeInHierarchy() && c->MergeItemData()) shown.push_back(c);

    // Open chests first.
    for (MergeUiBase* c : shown)
        if (c->IsChestVisible()) return TapObject(c->gameObject());

    // An empty list also counts as full, but then the steps below find nothing to merge or sell.
    const bool full =
        std::none_of(shown.begin(), shown.end(), [](MergeUiBase* c) { return c->GetMergeId().empty(); });
    // Merge two identical items, the lowest tier first (it frees a cell soonest).
    MergeUiBase* bestA = nullptr;
    MergeUiBase* bestB = nullptr;
    // A player with few merges a visit takes the highest pair instead, the closest to an upgrade.
    const bool bestFirst = m_pace.Pace().mergesBestFirst;
    // The start value loses to any real tier: 0 when looking for the highest, 1 << 30 when looking
    // for the lowest. With pairs at tiers 2 and 5, best-first picks 5 and otherwise 2 is picked.
    int bestTier = bestFirst ? 0 : 1 << 30;
    auto better = [&](int tier) { return bestFirst ? tier > bestTier : tier < bestTier; };
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]->IsHasGear()) continue;
        const std::string id = shown[i]->GetMergeId();
        if (model->GetNextGearTier(id) == id) continue;  // the top tier merges no further
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[j]->IsHasGear() && shown[j]->GetMergeId() == id && better(model->GetGearTier(id))) {
                bestA = shown[i];
                bestB = shown[j];
                bestTier = model->GetGearTier(id);
            }
    }
    // Two top-tier items still free a cell, which a full board needs.
    if (!bestA && full) bestA = TopTierPair(shown, bestB);
    // When no drag is allowed now, control goes on to the steps that need only a tap.
    if (bestA && m_pace.CanDrag()) {
        Drag(ScreenPos(bestA->m_itemUnit->gameObject()), ScreenPos(bestB->gameObject()));
        return true;
    }

    // Wear better gear: drag it onto the mage.
    auto& gear = Singleton<PlayerDataMgr>::Instance()->GearCtrl();
    // Takes the first improvement in cell order, not the best one. With tier 3 worn and tiers 4
    // and 6 on the board in that order, the 4 goes on first; the next decision compares with
    // whatever is worn by then.
    if (PlayerMageUnit* mage = board->GetPlayerMerge(); mage && m_pace.CanDrag())
        for (MergeUiBase* c : shown) {
            if (!c->IsHasGear()) continue;
            const std::string id = c->GetMergeId();
            const std::string worn = gear.GetGearByType(model->GetGearType(id));
            // The empty check comes first so that a tier is never looked up for a slot with
            // nothing worn.
            if (worn.empty() || model->GetGearTier(id) > model->GetGearTier(worn)) {
                Drag(ScreenPos(c->m_itemUnit->gameObject()), ScreenPos(mage->gameObject()));
                return true;
            }
        }

    // A full board that cannot merge: sell the weakest item that is not worn.
    if (full && board->m_sellCoinBtn && m_pace.CanDrag()) {
        MergeUiBase* weakest = nullptr;
        for (MergeUiBase* c : shown) {
            if (!c->IsHasGear()) continue;
            const std::string id = c->GetMergeId();
            // The comparison is by key, so a spare copy of the worn item is not sold either.
            if (gear.GetGearByType(model->GetGearType(id)) == id) continue;
            if (!weakest || model->GetGearTier(id) < model->GetGearTier(weakest->GetMergeId())) weakest = c;
        }
        if (weakest) {
            Drag(ScreenPos(weakest->m_itemUnit->gameObject()), ScreenPos(board->m_sellCoinBtn->gameObject()));
            return true;
        }
    }

    // Now and then, spend spare coins in the shop when there is room for what it sells.
    const int empty = static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [](MergeUiBase* c) { return c->GetMergeId().empty(); }));
    // Falls once for each pass that gets this far, not with the clock: at 2 seconds of thinking,
    // an interval of 20 runs out on the tenth pass. Rounds that merge, equip or sell return
    // earlier and do not count.
    m_shopWait -= m_pace.Pace().thinkSeconds;
    // PlanPurchase stands last in the condition, so a plan is made only when the trip is otherwise
    // certain.
    if (m_shopWait <= 0 && empty >= 3 && board->m_buyItemBtn &&
        Singleton<PlayerDataMgr>::Instance()->Coin() >= kShopBudget &&
        (!m_pace.Pace().shopsForUpgrades || PlanPurchase())) {
        m_shopWait = kShopInterval;
        m_boughtThisVisit = false;
        return TapObject(board->m_buyItemBtn->gameObject());
    }

    // Hurry the next chest along.
    if (!full && m_pace.CanTapChest() && board->TimeChest() && board->TimeChest()->gameObject()->activeInHierarchy()) {
        // Counted apart from the ordinary tap that TapObject reports, because CanTapChest has a
        // limit of its own.
        m_pace.OnChestTap();
        return TapObject(board->TimeChest()->gameObject());
    }
    return false;
}
