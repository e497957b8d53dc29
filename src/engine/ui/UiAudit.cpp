/*
 * Builds the current draw list and walks it in draw order to find layout problems. A first pass
 * finds the topmost cover, and the second starts there, checking visible graphics and gathering
 * tap areas per owning object. Overlaps are judged last, pair by pair, because an owner's area is
 * complete only after every entry has been seen. Bounds, clips and the screen are compared in the
 * same canvas space.
 */
#include "engine/ui/UiAudit.h"

#include <algorithm>
#include <fmt/format.h>
#include <cstdlib>
#include <map>

#include "engine/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A positive tolerance lets the inner rectangle stick out by that much on each side; zero asks for
// full cover.
bool Contains(const Rect& outer, const Rect& inner, float tol) {
    return inner.x >= outer.x - tol && inner.y >= outer.y - tol &&
           inner.x + inner.width <= outer.x + outer.width + tol &&
           inner.y + inner.height <= outer.y + outer.height + tol;
}

// Rectangles that do not meet give a zero width or height, never a negative one, so callers can
// test the size directly.
Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The object a tap or a drag that starts on go goes to, as the event system finds it.
GameObject* TapOwner(GameObject* go) {
    // The search starts at the object itself and climbs, so a label or icon inside a button counts
    // towards the button's area. A disabled handler is passed over and the climb goes on; null
    // means no handler up to the root.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& up : t->gameObject()->components()) {
            Component* c = up.get();
            if (c->isActiveAndEnabled() && (dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IBeginDragHandler*>(c)))
                return t->gameObject();
        }
    return nullptr;
}

// The UI graphic an entry draws, or null for what is not UI (a sprite of the battlefield).
Graphic* GraphicOf(const DrawEntry& e) {
    return e.drawable->renderRole() == RenderRole::Graphic ? static_cast<Graphic*>(e.drawable) : nullptr;
}

std::string Describe(const Rect& r) {
    return fmt::format("({0:.0f}, {1:.0f}) {2:.0f}x{3:.0f}", r.x, r.y, r.width, r.height);
}

// The joined tap area of one owner, with the index of its topmost entry.
struct Tappable {
    Rect area;
    int top = 0;
    bool any = false;
};

}  // namespace

std::string ToString(UiProblemKind kind) {
    switch (kind) {
        case UiProblemKind::TextOverflow: return "text overflows";
        case UiProblemKind::TextCut: return "text cut";
        case UiProblemKind::TappableOverlap: return "tappables overlap";
        case UiProblemKind::OffScreen: return "partly off screen";
        case UiProblemKind::MissingSprite: return "missing sprite";
        case UiProblemKind::NotStaged: return "not staged";
    }
    return "?";
}

// Names are collected from the object up to its root and then joined in reverse. A null object
// gives an empty path.
std::string ObjectPath(const GameObject* go) {
    std::vector<std::string> names;
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) names.push_back(t->gameObject()->name());
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out;
}

std::vector<UiProblem> AuditUi(const UiAuditOptions& opt) {
    DrawList list;
    list.Build();
    const auto& entries = list.entries();
    const auto& clips = list.clips();
    const Rect& screen = opt.screen;
    const float tol = opt.tolerance;

    // Everything under the topmost screen-wide cover is out of play.
    int firstInPlay = 0;
    // Later entries draw over earlier ones, so the last match wins. The cover itself stays in
    // play, and without one the audit starts at entry 0.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const DrawEntry& e = entries[static_cast<size_t>(i)];
        Rect b;
        const Graphic* g = GraphicOf(e);
        if (!g || !g->raycastTarget || !e.blocksRaycasts || e.alpha <= 0.0f ||
            !e.drawable->WorldBounds(e.world, b))
            continue;
        if (Contains(b, screen, 0.0f)) firstInPlay = i;
    }

    std::vector<UiProblem> out;
    std::map<GameObject*, Tappable> tappables;
    std::vector<GameObject*> tapOrder;
    for (int i = firstInPlay; i < static_cast<int>(entries.size()); ++i) {
        const DrawEntry& e = entries[static_cast<size_t>(i)];
        Graphic* g = GraphicOf(e);
        Rect b;
        if (!g || e.alpha <= 0.01f || !e.drawable->WorldBounds(e.world, b)) continue;
        if (!Intersect(b, screen)) continue;  // parked off screen on purpose
        const bool clipped = e.clip >= 0;
        if (clipped) {
            // From here on only the part the mask leaves visible counts, for taps as well.
            b = Intersection(b, clips[static_cast<size_t>(e.clip)]);
            if (b.width <= 0 || b.height <= 0) continue;
        }
        GameObject* go = g->gameObject();
        // Invisible is not untappable: a transparent graphic still adds its area below, but its
        // looks are not checked. A colour alpha of 0.5 under an entry alpha of 0.03 gives 0.015,
        // which counts as unseen.
        const bool seen = e.showGraphic && g->FinalColor().a * e.alpha > 0.02f;

        if (g->raycastTarget && e.blocksRaycasts && e.interactable)
            if (GameObject* owner = TapOwner(go)) {
                Tappable& t = tappables[owner];
                // The map is ordered by address, which varies between runs; this list keeps draw
                // order, so the problems come out in a stable order.
                if (!t.any) tapOrder.push_back(owner);
                t.area = t.any ? Union(t.area, b) : b;
                // Indices rise through the loop, so the last one written is the owner's topmost.
                t.top = i;
                t.any = true;
            }
        if (!seen) continue;

        // A text of nothing but tags shows no glyphs and is not measured.
        if (auto* text = dynamic_cast<Text*>(g); text && !StripRichText(text->text).empty()) {
            TextFitReport r = text->FitReport();
            if (r.truncated)
                out.push_back({UiProblemKind::TextCut, ObjectPath(go), fmt::format("\"{0}\" cut to fit {1:.0f}x{2:.0f}", text->text, r.box.x, r.box.y)});
            else if (r.overflows)
                out.push_back({UiProblemKind::TextOverflow, ObjectPath(go),
                               fmt::format("\"{0}\" needs {1:.0f}x{2:.0f} in {3:.0f}x{4:.0f}", text->text, r.content.x,
                                           r.content.y, r.box.x, r.box.y)});
        }
        if (auto* img = dynamic_cast<Image*>(g); img && img->spriteMissing())
            out.push_back({UiProblemKind::MissingSprite, ObjectPath(go),
                           img->missingSpriteName().empty() ? "no sprite" : img->missingSpriteName()});
        // A clipped element is cut by its mask anyway, so reaching past the screen says nothing
        // about it.
        if (!clipped) {
            // On a screen from 0 to 1000 with tolerance 4, an element from -50 to 300 is out on
            // the left alone and is reported; one from -50 to 1050 is out on both sides and
            // passes.
            const bool left = b.x < screen.x - tol, right = b.x + b.width > screen.x + screen.width + tol;
            const bool below = b.y < screen.y - tol, above = b.y + b.height > screen.y + screen.height + tol;
            // Wider than the screen on both sides is a backdrop; one side out is cut off.
            if (left != right || below != above)
                out.push_back({UiProblemKind::OffScreen, ObjectPath(go), Describe(b)});
        }
    }

    // When this variable is set, the gathered tap areas are printed; the result stays the same.
    if (std::getenv("BRIM_AUDIT_DEBUG"))
        for (GameObject* t : tapOrder)
            fmt::print("tappable {0} {1}\n", ObjectPath(t), Describe(tappables[t].area));
    // The inner index starts past the outer one, so each pair is compared once and no owner with
    // itself.
    for (size_t a = 0; a < tapOrder.size(); ++a)
        for (size_t c = a + 1; c < tapOrder.size(); ++c) {
            const Tappable& A = tappables[tapOrder[a]];
            const Tappable& C = tappables[tapOrder[c]];
            Rect overlap = Intersection(A.area, C.area);
            // Both sides must exceed the tolerance: with 4, an overlap of 200 by 3 passes.
            if (overlap.width <= tol || overlap.height <= tol) continue;
            // Drawing order decides the roles, since only an upper element lying inside a lower
            // one is allowed, not the reverse.
            GameObject* lower = A.top <= C.top ? tapOrder[a] : tapOrder[c];
            GameObject* upper = lower == tapOrder[a] ? tapOrder[c] : tapOrder[a];
            // A button on a larger tap area takes its own taps.
            if (Contains(tappables[lower].area, tappables[upper].area, tol)) continue;
            out.push_back({UiProblemKind::TappableOverlap, ObjectPath(upper),
                           fmt::format("overlaps {0} by {1:.0f}x{2:.0f}", ObjectPath(lower), overlap.width, overlap.height)});
        }
    return out;
}

}  // namespace engine
