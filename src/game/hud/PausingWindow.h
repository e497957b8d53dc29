#pragma once
// A popup that holds the game paused under its window id until it closes itself.
#include <string>

#include "framework/ui/UIWindowManager.h"
#include "game/core/GameSession.h"

// Pauses the game under the window's id, shows the window and starts it with Init(). Without
// the window nothing could ever release the pause, so it is released at once.
template <class W>
W* ShowPausingWindow(const std::string& group, const std::string& id) {
    GameSession* game = GameSession::Instance();
    if (game) game->ChangeToPauseState(id);
    auto* ui = ZAL::UI::UIWindowManager::Instance();
    W* window = ui ? ui->ShowWindow<W>(group, id) : nullptr;
    if (window) window->Init();
    else if (game) game->RecoverPauseState(id);
    return window;
}
