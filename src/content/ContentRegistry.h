#pragma once
namespace content {
// Everything a game editor would hold: the art, the sounds, every template and the two scenes
// "Init" and "MainGame". Call once at start-up, before the first scene loads.
void RegisterAll();
}  // namespace content
