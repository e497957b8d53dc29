#pragma once
// Gear art: the four kinds over their twelve tiers. Each kind is drawn from parts in its own
// frame so the board icons and the mage's worn pieces come from the same drawing.
#include <cairo.h>

#include <memory>

#include "engine/gfx/Bitmap.h"

namespace assets::art {

// Upright staff, its grip at (0, 0): the shaft runs from y = +100 (butt) up to the head,
// which is centred near (0, -78) and reaches about y = -125. About 80 wide.
void PaintStaff(cairo_t* cr, int tier);
// The focus of a staff (its gem or head centre), in the staff frame.
inline constexpr double kStaffHeadY = -78;

// Hat, brim centred at (0, 0): brim about ±64 × ±17, the cone rises to about y = -118.
// The back brim is what shows behind the wearer's head; the front is cone, band and brim lip.
void PaintHatBack(cairo_t* cr, int tier);
void PaintHatFront(cairo_t* cr, int tier);

// Robe pieces, origin at the base of the neck, y down. The torso spans about ±55 and reaches the
// hem at y = +108; the cape hangs behind (±64, to y = +116); an arm hangs from its shoulder at
// (0, 0) down to y = +46, and its sleeve cuff starts at (0, 0) and flares to y = +34.
void PaintRobeTorso(cairo_t* cr, int tier);
void PaintRobeCape(cairo_t* cr, int tier);
void PaintRobeArm(cairo_t* cr, int tier);
void PaintRobeSleeve(cairo_t* cr, int tier);

// Orb glass centred at (0, 0), radius r; the magic circle behind it (radius about 1.5 r);
// the claw stand of the board icon under it.
void PaintOrbGlass(cairo_t* cr, int tier, double r);
void PaintOrbHalo(cairo_t* cr, int tier, double r);
void PaintOrbStand(cairo_t* cr, int tier, double r);

// The 128 px board icon of a gear kind (1 Staff, 2 Hat, 3 Robe, 4 Orb) and tier.
inline constexpr int kGearIconSize = 128;
std::shared_ptr<engine::Bitmap> GearIcon(int kind, int tier);
// The earlier concept sketch of a staff or hat: the icon inked in sepia on a parchment card.
std::shared_ptr<engine::Bitmap> PrototypeGearIcon(int kind, int tier);

}  // namespace assets::art
