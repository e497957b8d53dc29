#pragma once
namespace content {
// The start-up scene: splash, loading bar, privacy popup, the scene fade and InitMgr.
void BuildInitScene();
// The game: the screens, the window manager, the atlases and MainGameMgr, which starts the map.
void BuildMainGameScene();
}  // namespace content
