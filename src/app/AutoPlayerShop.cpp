// The shopping and the advertisement habit of a pace that checks in now and then.
#include "app/AutoPlayer.h"

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/EnumHelper.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/BuyMergeItemUnit.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"

using ZAL::Singleton;

namespace {

// PlanPurchase walks this list for both the offers and the board count, so a kind missing here is
// never offered and its items on the board are ignored.
constexpr GearType kKinds[] = {GearType::Staff, GearType::Orb, GearType::Robe, GearType::Hat};
// Wheel steps per look at the shop's list while the wanted row is out of view.
constexpr float kWheelSteps = 4.0f;

}  // namespace

// Gathers what PickPurchase weighs: the worn tier and the tiers lying on the board for each kind,
// the unlocked offers with their prices, the coins and the highest tier there is. Without the
// board window there is nothing to count, so it answers no plan.
std::optional<ShopOffer> AutoPlayer::PlanPurchase() const {
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows || !windows->IsWindowLoaded(Consts::UI::MergeLayoutUI)) return std::nullopt;
    auto* board = windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
    if (!board) return std::nullopt;
    auto* model = Singleton<MergeItemMgr>::Instance();
    auto* player = Singleton<PlayerDataMgr>::Instance();
    std::vector<KindOnBoard> kinds;
    std::vector<ShopOffer> offers;
    int topTier = 0;
    for (GearType kind : kKinds) {
        const std::string worn = player->GearCtrl().GetGearByType(kind);
        // Nothing worn counts as tier 0. The tiers stay empty here and are filled from the board
        // below.
        kinds.push_back({kind, worn.empty() ? 0 : model->GetGearTier(worn), {}});
        for (const auto& gear : model->GetPlayerMinGearByType(kind)) {
            if (model->IsLock(gear->key)) continue;
            offers.push_back({kind, gear->key, model->GetGearTier(gear->key), model->GetItemBuyMoney(gear->key)});
        }
        const auto& chain = model->GetChain(kind);
        // The last entry of a chain stands for its highest tier, and the best over the four kinds
        // is kept. Empty chains are passed over because back() needs an element.
        if (!chain.empty()) topTier = std::max(topTier, model->GetGearTier(chain.back()->key));
    }
    for (MergeUiBase* c : board->MergeUIBases()) {
        // Hidden cells, empty cells and items that are not gear are skipped before their id is
        // looked up as gear.
        if (!c->gameObject()->activeInHierarchy() || !c->MergeItemData() || !c->IsHasGear()) continue;
        const std::string id = c->GetMergeId();
        for (KindOnBoard& k : kinds)
            if (k.kind == model->GetGearType(id)) k.tiers.push_back(model->GetGearTier(id));
    }
    return PickPurchase(kinds, offers, player->Coin(), topTier);
}

// Does one step per call and plans afresh each time, so a purchase takes several calls: switch the
// tab, wait for the rows, scroll, then buy. False means that nothing was pressed in this call.
bool AutoPlayer::BuyPlanned(BuyMergeItemPopup* shop) {
    engine::GameObject* root = shop->gameObject();
    auto leave = [&] {
        engine::Button* close = FindButton(root, {"CloseBtn"});
        return close && TapObject(close->gameObject());
    };
    // Once something was bought the plan is left empty, so the next call closes the shop instead
    // of buying again.
    const std::optional<ShopOffer> plan = m_boughtThisVisit ? std::nullopt : PlanPurchase();
    if (!plan) return leave();
    if (shop->CurrentGearType() != plan->kind) {
        // The tab is looked up by an object name equal to the enum's name, so the two must stay
        // the same.
        const std::string tabName = ZAL::Utils::EnumName(plan->kind);
        engine::Button* tab = FindButton(root, {tabName.c_str()});
        return tab && TapObject(tab->gameObject());
    }
    if (shop->IsBuildingRows()) return false;
    // The rows run from the lowest tier down to the highest; the list opens at its bottom.
    const auto& units = shop->Units();
    engine::GameObject* viewObject = shop->m_scrollRect ? shop->m_scrollRect->viewport.get() : nullptr;
    engine::RectTransform* view = viewObject ? viewObject->rectTransform() : nullptr;
    // wanted is the row of the planned item and shown the first row with its buy button in view;
    // -1 means none was found.
    int wanted = -1, shown = -1;
    engine::Button* buy = nullptr;
    for (size_t i = 0; i < units.size(); ++i) {
        if (!units[i]->gameObject()->activeInHierarchy()) continue;
        engine::Button* b = FindButton(units[i]->gameObject(), {"BuyBtn"});
        // Without a viewport every row that has a usable button counts as in view.
        const bool inView = b && (!view || view->ContainsWorldPoint(b->transform().position().xy()));
        if (inView && shown < 0) shown = static_cast<int>(i);
        if (units[i]->MergeKey() == plan->key) {
            wanted = static_cast<int>(i);
            if (inView) buy = b;
        }
    }
    if (buy) {
        m_boughtThisVisit = true;
        return TapObject(buy->gameObject());
    }
    // Without both rows there is no direction to scroll in, and without a viewport no place to
    // point the wheel, so it leaves rather than trying forever.
    if (wanted < 0 || shown < 0 || !view) return leave();
    // Turn the wheel towards the wanted row: away from oneself brings the top of the list in.
    const float steps = wanted < shown ? kWheelSteps : -kWheelSteps;
    // With wanted 2 and shown 5 the wheel turns by +4, with wanted 7 by -4. The next call looks
    // again at what is in view.
    m_pace.OnTap();
    m_steps.push_back({Step::Scroll, view->position().xy(), 0, {0, steps}});
    return true;
}

// Answers true while an advertisement is showing, so the bot counts as busy, and false when the
// popup has no button to press.
bool AutoPlayer::DoubleOfflineReward(engine::GameObject* popup) {
    // Wait for the advertisement it is watching to end.
    if (engine::Ads::Get().IsShowing()) return true;
    engine::Button* twice = FindButton(popup, {"DoubleBtn"});
    return twice && TapObject(twice->gameObject());
}
