#pragma once
namespace content {
// Everything a game editor would hold: the art, the sounds, every template and the two scenes
// "Init" and "MainGame". Call once at start-up, before the first scene loads.
void RegisterAll();
// Tells the table check which image, model, effect and clip names the content can build, without
// building any of it (the designer tools check tables without drawing the art).
void RegisterKnownNames();
}  // namespace content
