#include "game/flow/FlowPopups.h"

#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"
#include "game/core/GameSession.h"
#include "game/hud/PlayerLevelPopup.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/MergeLayoutUI.h"

namespace {
bool Shown(const engine::Component* popup) { return popup && popup->isActiveAndEnabled(); }
}  // namespace

FlowPopups::FlowPopups(const GameSession& game) : PopupQueue([this] { return InTheWay(); }), m_game(game) {}

bool FlowPopups::InTheWay() const {
    // After a win or a loss the result screens come first; the next map starts with a new scene.
    const GameState state = m_game.State();
    if (state == GameState::Finish || state == GameState::Failed || m_bossComing) return true;
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows) return false;
    for (ZAL::UI::UIWindow* w : windows->PopupList())
        if (w && w->Actived()) return true;
    auto* layout = windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
    return layout && (Shown(layout->m_bossDebutPopup) || Shown(layout->m_playerLevelUpPopup));
}
