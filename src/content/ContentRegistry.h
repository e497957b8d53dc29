#pragma once
namespace content {
// Everything a game editor would hold: the art, the sounds, every template and the two scenes
// "Init" and "MainGame". Call once at start-up, before the first scene loads.
// Repaintable art is laid out now and painted (or read from the disk cache) when first drawn, at
// the display's scale; otherwise every atlas is painted now at full size.
enum class ArtMode { PaintNow, Repaintable };
void RegisterAll(ArtMode art = ArtMode::PaintNow);
// Tells the table check which image, model, effect and clip names the content can build, without
// building any of it (the designer tools check tables without drawing the art).
void RegisterKnownNames();
}  // namespace content
