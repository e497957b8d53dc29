#include "game/player/BoardSizeRepair.h"

#include <algorithm>
#include <fmt/format.h>

#include "framework/Consts.h"
#include "game/core/MergeBoardView.h"
#include "game/player/PlayerDataMgr.h"
#include "game/player/PlayerLevelCtrl.h"
#include "game/player/StoredJson.h"

void RepairBoardSize(HeldNumber<int>& mergeBaseCount, const PlayerLevelCtrl& level) {
    // The size the levels passed have granted, never below the starting board.
    const int granted = std::max(Consts::Common::MERGE_BASE_COUNT, level.GrantedLayout());
    MergeBoardView* board = MergeBoardView::Existing();
    const int cellsNow = board ? board->CellCount() : 0;
    // Above every size a level grants and the board there is: a damaged number.
    const int largest = std::max({granted, level.LargestLayout(), cellsNow});
    const int stored = mergeBaseCount.Get();
    if (stored < granted || stored > largest) {
        StoredJson::WarnBadValue(PlayerDataMgr::MERGE_BASE_COUNT_KEY,
                                 fmt::format("a board of {0} cells does not fit level {1}; it has {2}", stored,
                                             level.Level(), granted));
        mergeBaseCount.Set(granted);
    }
    if (board) board->RepairCellCount(mergeBaseCount.Get());
}
