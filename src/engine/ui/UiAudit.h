#pragma once
// A layout check of what the UI shows now, for the screens gallery and its tests:
//   - a text that does not fit its rectangle, or that best fit had to cut;
//   - two tappable elements that overlap (one fully inside another drawn under it is fine: the
//     upper one takes its taps, as a button on a tap-anywhere area);
//   - a visible element partly outside the screen;
//   - an image whose sprite is missing.
// Elements drawn under a screen-wide cover (a popup's dimmer, the input blocker) are out of play
// and skipped, as are those a mask clips.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ReferenceSize.h"
#include "engine/Transform.h"

namespace engine {

class GameObject;

// NotStaged: the screens gallery could not bring the screen up at all.
enum class UiProblemKind { TextOverflow, TextCut, TappableOverlap, OffScreen, MissingSprite, NotStaged };

struct UiProblem {
    UiProblemKind kind;
    std::string element;  // path from its root, "Popup/Window/Title"
    std::string detail;
};

struct UiAuditOptions {
    // The screen in canvas units (the reference canvas by default).
    Rect screen{-kReferenceWidth / 2, -kReferenceHeight / 2, kReferenceWidth, kReferenceHeight};
    // Overlaps and overhangs smaller than this (canvas units) pass.
    float tolerance = 4.0f;
};

std::vector<UiProblem> AuditUi(const UiAuditOptions& options = {});
std::string ToString(UiProblemKind kind);
// "Root/Child/Grandchild".
std::string ObjectPath(const GameObject* go);

}  // namespace engine
