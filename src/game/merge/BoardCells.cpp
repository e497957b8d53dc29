/*
 * Holds the merge board's cells, one list per gear category, and moves them between memory and
 * PlayerPrefs as JSON. Load accepts whatever it finds: damaged parts are logged and replaced by
 * empty cells or fresh boards, so every category has a board afterwards. Save writes the whole
 * layout back through ToJson. The questions about a full board or an unopened last item look at
 * the selected category's list, limited to the cells that the screen can show.
 */
#include "game/merge/BoardCells.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/EnumHelper.h"
#include "game/merge/GearCatalog.h"
#include "game/merge/MergeRules.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;
using ZAL::Event::EGameEventTypes;

namespace {

using StoredJson::Json;

// A static list, so that the reference handed out for a missing category stays valid after the
// call.
const BoardCells::ItemList& EmptyList() {
    static const BoardCells::ItemList empty;
    return empty;
}

// Gear keys are plain ASCII; anything else goes through the JSON library, which escapes it and
// replaces bytes that are not UTF-8, so the stored text always reads back.
void AppendString(std::string& out, const std::string& s) {
    for (unsigned char c : s) {
        // One such byte sends the whole string to the JSON writer. Nothing has been appended by
        // then, so the text is not written twice.
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            out += StoredJson::Write(Json(s));
            return;
        }
    }
    out += '"';
    out += s;
    out += '"';
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

// Each cell gets its own MergeItem; filling the list with copies of one pointer would make all
// cells change together.
BoardCells::ItemList BoardCells::NewBoard(int count) const {
    ItemList list;
    for (int i = 0; i < count; ++i) list.push_back(std::make_shared<MergeItem>());
    return list;
}

void BoardCells::Load() {
    std::map<GearCategory, ItemList> board;
    std::string text = PlayerPrefs::GetString(LAYOYT_MERGE_ITEMS_KEY, "");
    if (!text.empty()) {
        auto parsed = StoredJson::Read(LAYOYT_MERGE_ITEMS_KEY, text);
        if (parsed && !parsed->is_object()) {
            StoredJson::WarnBadValue(LAYOYT_MERGE_ITEMS_KEY, "it is not an object of boards");
            parsed.reset();
        }
        if (parsed) {
            for (const auto& [name, cells] : parsed->items()) {
                auto category = ZAL::Database::ParseEnumName<GearCategory>(name);
                // A bad entry costs only its own board: the others are still read, and the loop at
                // the end supplies a fresh board for a missing category.
                if (!category || *category == GearCategory::None || !cells.is_array()) {
                    StoredJson::WarnBadValue(LAYOYT_MERGE_ITEMS_KEY, fmt::format("\"{0}\" is not a board", name));
                    continue;
                }
                ItemList list;
                for (const auto& cell : cells) {
                    auto item = std::make_shared<MergeItem>();
                    // Added before it is checked, so a damaged cell still takes its place and the
                    // cells after it keep their positions. Of three cells with a broken second
                    // one, the log names cell 1 and three remain.
                    list.push_back(item);
                    if (!cell.is_object()) {
                        StoredJson::WarnBadValue(LAYOYT_MERGE_ITEMS_KEY,
                                                 fmt::format("cell {0} is not a cell; it is left empty", list.size() - 1));
                        continue;
                    }
                    int type = StoredJson::GetInt(cell, "Type").value_or(0);
                    // Checked before the cast, since a number outside the enum would become a kind
                    // that no code knows. A missing Type counts as 0 without a warning.
                    if (type < 0 || type > static_cast<int>(MergeItemType::Random)) {
                        StoredJson::WarnBadValue(LAYOYT_MERGE_ITEMS_KEY,
                                                 fmt::format("cell {0} has the unknown kind {1}", list.size() - 1, type));
                        type = 0;
                    }
                    item->Type = static_cast<MergeItemType>(type);
                    item->IsChestVisible = StoredJson::GetBool(cell, "IsChestVisible").value_or(false);
                    item->Id = StoredJson::GetString(cell, "Id").value_or("");
                    // A key the gear table no longer knows could never be merged, sold or shown.
                    if (!item->Id.empty() && m_gear.IsRetiredGear(item->Id)) {
                        StoredJson::WarnBadValue(LAYOYT_MERGE_ITEMS_KEY,
                                                 fmt::format("cell {0} holds the unknown gear \"{1}\"; it is emptied",
                                                             list.size() - 1, item->Id));
                        item->Reset();
                    }
                }
                board[*category] = std::move(list);
            }
        }
    }
    // Covers a first start, unreadable text and a category the stored layout does not have. Boards
    // that were read keep their stored size.
    for (GearCategory category : GetAllGearCategory())
        if (!board.count(category)) board[category] = NewBoard(Consts::Common::MERGE_BASE_COUNT);
    // The members change only here, once the new set is complete.
    m_items = std::move(board);
}

// Written by hand rather than through a JSON tree: the board is saved at every change and the
// tree costs more than the commit. The text is the same the JSON writer would produce.
std::string BoardCells::ToJson() const {
    std::string out;
    // A rough guess to avoid regrowing the string: for a first board of 20 cells it reserves 2064
    // bytes. A wrong guess costs only time.
    out.reserve(64 + 100 * (m_items.empty() ? 0 : m_items.begin()->second.size()));
    out += '{';
    bool firstBoard = true;
    for (const auto& [category, list] : m_items) {
        // The comma goes before every entry but the first, so none trails at the end; the cells
        // below do the same.
        if (!firstBoard) out += ',';
        firstBoard = false;
        AppendString(out, ZAL::Utils::EnumName(category));
        out += ":[";
        bool firstCell = true;
        for (const auto& item : list) {
            if (!firstCell) out += ',';
            firstCell = false;
            out += "{\"Type\":";
            out += std::to_string(static_cast<int>(item->Type));
            out += ",\"IsChestVisible\":";
            out += Bool(item->IsChestVisible);
            out += ",\"Id\":";
            AppendString(out, item->Id);
            out += ",\"PlayMergeAnim\":";
            out += Bool(item->PlayMergeAnim());
            out += ",\"PlayNewItemEffect\":";
            out += Bool(item->PlayNewItemEffect());
            out += '}';
        }
        out += ']';
    }
    out += '}';
    return out;
}

void BoardCells::Save() {
    PlayerPrefs::SetString(LAYOYT_MERGE_ITEMS_KEY, ToJson());
    PlayerPrefs::Save();
}

// Changes the stored text alone; the cells in memory are not touched here.
void BoardCells::ClearData() {
    PlayerPrefs::SetString(LAYOYT_MERGE_ITEMS_KEY, "");
    PlayerPrefs::Save();
}

// ---------------------------------------------------------------------------------------------
// Boards and categories

const BoardCells::ItemList& BoardCells::GetMergeItemsByGearCategory(GearCategory category) const {
    auto it = m_items.find(category);
    return it == m_items.end() ? EmptyList() : it->second;
}

std::vector<GearCategory> BoardCells::GetAllGearCategory() const {
    auto all = ZAL::Utils::EnumHelper<GearCategory>::ToList();
    // None is no real board: Load refuses it as a stored name and must not create one for it
    // either.
    all.erase(std::remove(all.begin(), all.end(), GearCategory::None), all.end());
    return all;
}

std::vector<GearType> BoardCells::GetAllGearTypes() const {
    return {GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb};
}

std::vector<GearType> BoardCells::GetGearTypesByCategory(GearCategory category) const {
    if (category == GearCategory::All) return GetAllGearTypes();
    return {};
}

GearCategory BoardCells::GetGearCategoryByType(const std::string&) const { return GearCategory::All; }

// Null when the selected category has no board, as before Load; callers have to check.
BoardCells::ItemList* BoardCells::CurrentList() {
    auto it = m_items.find(m_currentSelectGearCategory);
    return it == m_items.end() ? nullptr : &it->second;
}

const BoardCells::ItemList* BoardCells::CurrentList() const {
    auto it = m_items.find(m_currentSelectGearCategory);
    return it == m_items.end() ? nullptr : &it->second;
}

size_t BoardCells::UsableCellCount(const ItemList& list) const {
    return MergeRules::UsableCellCount(list.size(), m_visibleCellCount);
}

void BoardCells::AskVisibleCellCount() {
    auto answer = ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::GET_MAX_GRID_ITEM_COUNT);
    // Without a usable answer the previous count stays in force. A missing reply, a response that
    // is not an int and a negative number are treated alike.
    if (!answer) return;
    const int* count = std::any_cast<int>(&answer->Response);
    if (!count || *count < 0) return;
    m_visibleCellCount = *count;
    const ItemList* list = CurrentList();
    if (list && static_cast<int>(list->size()) > m_visibleCellCount)
        engine::Log::Warn("the board has {0} cells but the screen shows {1}; nothing drops into the cells it does not show",
                          list->size(), m_visibleCellCount);
}

bool BoardCells::IsItemFull() const {
    const ItemList* list = CurrentList();
    // No board counts as full, so a caller that asks before dropping an item finds no room rather
    // than a missing list.
    return !list || MergeRules::IsFull(*list, UsableCellCount(*list));
}

bool BoardCells::IsLastItemNotOpened() const {
    const ItemList* list = CurrentList();
    // Here a missing board answers false: there is no last item that could be unopened.
    return list && MergeRules::IsLastItemNotOpened(*list, UsableCellCount(*list));
}
