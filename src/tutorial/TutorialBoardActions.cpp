/*
 * Runs the board lessons of the tutorial. Init turns a step's string parameters into fields, then
 * Play lifts the board objects it needs to the tutorial layer, shows a guide with a finger or a
 * drag hint, and waits for a game event that ends the step. When the thing to point at is not
 * found, the steps end or skip instead of waiting; the countdown step alone keeps listening. The
 * two drag lessons share their parameters, their opening and their search for cells.
 */
#include "tutorial/TutorialBoardActions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/merge/MergeItemMgr.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/PlayerMageUnit.h"
#include "tutorial/TutorialParams.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;
namespace P = TutorialParams;

namespace {

ZAL::Event::EventManager* Events() { return Singleton<ZAL::Event::EventManager>::Instance(); }
MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Instance(); }

// The board screen, or null after logging that it is missing.
MergeLayoutUI* RequireBoard(MergeLayoutUI* board) {
    if (!board) engine::Log::Error("can not find the win ui = {0}", "MergeLayoutUI");
    return board;
}

}  // namespace

void TutorialShowTimeChestAction::Init(const std::string& group, const std::string& key,
                                       const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_text = data.Param1;
    m_textPos = {P::ToFloat(data.Param2), P::ToFloat(data.Param3)};
}

// Turns the countdown on first and looks for its button after. A missing board or button only
// costs the pointing: the listener is set either way, so the first spawned item still ends the
// step and switches the countdown off again.
void TutorialShowTimeChestAction::Play() {
    Events()->SendEvent(EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, true);
    Model()->EnableChestDownTime(true);
    MergeLayoutUI* board = RequireBoard(BoardScreen());
    engine::Button* button = board ? board->TimeChest() : nullptr;
    if (button) {
        ChangeParent(button->gameObject());
        ShowGuide(button->gameObject(), m_text, m_textPos, false);
        ShowFinger(button->gameObject(), kFingerPos);
    }
    Listener().ListenForEvent(EGameEventTypes::ON_SPAWN_ITEM, [this](const std::any&) -> std::optional<EventResult> {
        TriggerFinish();
        Done();
        Model()->EnableChestDownTime(false);
        Events()->SendEvent(EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, false);
        return std::nullopt;
    });
}

void TutorialTapChestAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_text = data.Param1;
    // The finger's place comes before the text's here: Param2 and Param3, then Param4 and Param5.
    m_fingerPos = {P::ToFloat(data.Param2), P::ToFloat(data.Param3)};
    m_textPos = {P::ToFloat(data.Param4), P::ToFloat(data.Param5)};
}

void TutorialTapChestAction::Play() {
    MergeLayoutUI* board = RequireBoard(BoardScreen());
    MergeUiBase* cell = board ? board->GetMergeUIBaseWithNonOpen() : nullptr;
    // Called ahead of the check so that both paths trigger it. Without an unopened cell there is
    // nothing to click, and waiting for the click would hold the step forever.
    TriggerFinish();
    if (!cell) {
        Done();
        return;
    }
    ChangeParent(cell->gameObject());
    ShowFinger(cell->gameObject(), m_fingerPos);
    ShowGuide(cell->gameObject(), m_text, m_textPos, false);
    DoneOn(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST, false);
}

void TutorialSpawnChestAction::Init(const std::string& group, const std::string& key,
                                    const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_spawnGear = P::ToEnum<GearType>(data.Param1, key);
    m_text = data.Param2;
    m_fingerPos = {P::ToFloat(data.Param3), P::ToFloat(data.Param4)};
    m_textPos = {P::ToFloat(data.Param5), P::ToFloat(data.Param6)};
}

void TutorialSpawnChestAction::Play() {
    if (!m_spawnGear) {
        Skip();
        return;
    }
    // The kind has to be set before SpawnItem runs; the item that call returns is then looked up
    // on the board to find its cell.
    Model()->ForceSpawnGearType = *m_spawnGear;
    MergeItemPtr item = Model()->SpawnItem();
    TriggerFinish();
    MergeLayoutUI* board = RequireBoard(BoardScreen());
    // Stays null when the board, the item or its cell is missing. The spawn has been asked for by
    // then, so the step ends with Done, while a step without a kind skips before spawning.
    MergeUiBase* cell = board && item ? board->GetMergeUiBaseByMergeItem(item) : nullptr;
    if (!cell) {
        Done();
        return;
    }
    ChangeParent(cell->gameObject());
    cell->DelayShowChestImg();
    ShowFinger(cell->gameObject(), m_fingerPos);
    ShowGuide(cell->gameObject(), m_text, m_textPos, true);
    DoneOn(EGameEventTypes::ON_CLICK_MERGE_ITEM_CHEST, false);
}

void TutorialDragGearAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_dragGear = P::ToEnum<GearType>(data.Param1, key);
    m_msg = data.Param2;
    m_textPos = {P::ToFloat(data.Param3), P::ToFloat(data.Param4)};
}

// Both Play methods return at once on false, which is what lets them dereference m_dragGear later
// without a check of their own.
bool TutorialDragGearAction::BeginLesson() {
    if (!m_dragGear) {
        Skip();
        return false;
    }
    if (auto* windows = Windows()) windows->ShowTutorialBg(true, false);
    return true;
}

// A missing board, an unset kind and a board without such gear all give an empty list, so callers
// need only check the size.
std::vector<MergeUiBase*> TutorialDragGearAction::FindGearCells(MergeLayoutUI* board) const {
    if (!board || !m_dragGear) return {};
    return board->GetMergeUIBaseWithGear(*m_dragGear);
}

void TutorialDragGridAction::Play() {
    if (!BeginLesson()) return;
    MergeLayoutUI* board = RequireBoard(BoardScreen());
    std::vector<MergeUiBase*> cells = FindGearCells(board);
    // The hint needs one pair: with five matching cells only the first two are lifted and used,
    // with one the step skips.
    if (cells.size() > 2) cells.resize(2);
    for (MergeUiBase* cell : cells) ChangeParent(cell->gameObject());
    if (cells.size() < 2) {
        Skip();
        return;
    }
    engine::GameObject* layer = CommonLayer();
    // The picture glides from the first cell to the second, and a merge drop ends the step.
    ShowDragUnit(layer ? &layer->transform() : nullptr, *m_dragGear, cells[0]->transform().position(),
                 cells[1]->transform().position());
    ShowGuide(layer, m_msg, m_textPos, false);
    DoneOn(EGameEventTypes::ON_MERGE_ITEM_DROP, true);
}

void TutorialDragToMageAction::Play() {
    if (!BeginLesson()) return;
    MergeLayoutUI* board = RequireBoard(BoardScreen());
    std::vector<MergeUiBase*> cells = FindGearCells(board);
    if (cells.empty()) {
        Skip();
        return;
    }
    // Cells were found, so board is not null: FindGearCells returns nothing without one. The uses
    // of board here and below rely on that. The mage itself may be missing and is then just not
    // lifted.
    if (PlayerMageUnit* mage = board->GetPlayerMerge()) ChangeParent(mage->gameObject());
    ChangeParent(cells.front()->gameObject());
    engine::GameObject* layer = CommonLayer();
    // The hint always shows the first staff, whatever kind the step is about.
    ShowDragUnit(layer ? &layer->transform() : nullptr, GearType::Staff, cells.front()->transform().position(),
                 board->m_battlefield.MagePosition());
    ShowGuide(cells.front()->gameObject(), m_msg, m_textPos, true);
    // This lesson ends when the mage has finished equipping gear, not on a merge drop as the grid
    // lesson does.
    DoneOn(EGameEventTypes::ON_PLAYER_EQUIP_GEAR_FINISH, true);
}
