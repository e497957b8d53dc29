/*
 * Turns a text component into a laid-out style, measures it, and draws it as one textured quad.
 * BuildStyle is the common root: measuring calls it at scale 1, so results come in canvas units,
 * while Draw calls it at the renderer's pixels per unit and fetches the rasterized block from the
 * text cache. Draw also stores the block's local rectangle, which WorldBounds then joins with the
 * layout rectangle, so bounds can grow after the first draw.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Shadow.h"

namespace engine {

// Every field of the style is written here, so a reused TextStyle carries nothing over from an
// earlier frame. With font size 40 and scale 0.33, 13.2 rounds to 13 pixels and the box scale
// becomes 13/40 = 0.325, so a box 200 wide wraps at 65 pixels, not 66.
void Text::BuildStyle(float scale, TextStyle& s) const {
    Rect r = LocalRect();
    s.text = text;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    s.richText = supportRichText;
    s.alignment = alignment;
    // The font comes in whole pixel sizes: the box is scaled as the font was rounded, so that the
    // lines break where they do on the canvas at any window size.
    const float boxScale = fontSize > 0 ? static_cast<float>(s.pixelSize) / static_cast<float>(fontSize) : scale;
    // Zero stands for no wrapping, so a wrapped box is kept at least one pixel wide; otherwise a
    // very narrow one would turn into an unwrapped line.
    s.boxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(std::floor(r.width * boxScale + 0.5f))) : 0;
    s.boxHeight = std::max(0, static_cast<int>(std::floor(r.height * boxScale + 0.5f)));
    s.lineSpacing = lineSpacing;
    s.bestFit = resizeTextForBestFit;
    s.minPixelSize = std::max(1, static_cast<int>(std::lround(resizeTextMinSize * scale)));
    s.maxPixelSize = std::max(1, static_cast<int>(std::lround(resizeTextMaxSize * scale)));
    s.effects.clear();
    if (gameObject()) {
        for (auto& up : gameObject()->components()) {
            // An Outline is a Shadow too, so this cast finds both; the second cast below tells
            // them apart.
            auto* sh = ComponentCast<Shadow>(up.get());
            if (!sh || !sh->enabled()) continue;
            TextEffectStyle e;
            e.color = sh->effectColor;
            e.dx = static_cast<int>(std::lround(sh->effectDistance.x * scale));
            // Canvas y runs up and the block's pixels run down, hence the sign change: a distance
            // of (1, -1) at scale 2 becomes dx 2, dy 2.
            e.dy = static_cast<int>(std::lround(-sh->effectDistance.y * scale));
            e.outline = ComponentCast<Outline>(up.get()) != nullptr;
            // At small scales both offsets can round to zero, which would hide the copy exactly
            // under the glyphs; one pixel sideways keeps it visible.
            if (e.dx == 0 && e.dy == 0) e.dx = 1;
            s.effects.push_back(e);
        }
    }
    // Colours are baked when tags or effects need them; plain texts are white and tinted.
    bool tagged = supportRichText && text.find("<color") != std::string::npos;
    s.bakeColors = tagged || !s.effects.empty();
    // Alpha stays out of the baked colour and is applied when drawing, so a fade does not change
    // the style or need a new block. A plain text may change its whole colour on the same terms.
    s.color = s.bakeColors ? color.WithAlpha(1.0f) : Color::White();
}

// Clearing the box width turns wrapping off, and best fit is off so that the text's own font size
// is measured. Answers 0 when the layout fails.
float Text::preferredWidth() const {
    TextStyle s;
    BuildStyle(1.0f, s);
    s.boxWidth = 0;
    s.bestFit = false;
    TextLayout l;
    return LayoutText(s, l) ? static_cast<float>(l.width) : 0.0f;
}

float Text::preferredHeight() const {
    TextStyle s;
    BuildStyle(1.0f, s);
    s.bestFit = false;
    TextLayout l;
    return LayoutText(s, l) ? static_cast<float>(l.height) : 0.0f;
}

// An empty text, or one that cannot be laid out, reports its box and no problem. At scale 1 a
// pixel equals a canvas unit, so the layout's sizes compare directly with the rectangle.
TextFitReport Text::FitReport() const {
    TextFitReport r;
    const Rect box = LocalRect();
    r.box = {box.width, box.height};
    if (text.empty()) return r;
    TextStyle s;
    BuildStyle(1.0f, s);
    TextLayout l;
    if (!LayoutText(s, l)) return r;
    r.fittedSize = l.pixelSize;
    r.truncated = l.truncated;
    r.content = {static_cast<float>(l.width), static_cast<float>(l.height)};
    // A pixel of slack for rounding between the canvas and the font's own metrics.
    r.overflows = r.content.x > box.width + 1.0f || r.content.y > box.height + 1.0f;
    return r;
}

bool Text::WorldBounds(const Affine& world, Rect& out) const {
    Rect r = LocalRect();
    if (m_drawn.width > 0) {
        float x0 = std::min(r.x, m_drawn.x), y0 = std::min(r.y, m_drawn.y);
        float x1 = std::max(r.x + r.width, m_drawn.x + m_drawn.width);
        float y1 = std::max(r.y + r.height, m_drawn.y + m_drawn.height);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    // A rectangle flat in one direction still has bounds; only one without width and height is
    // refused.
    if (r.width <= 0 && r.height <= 0) return false;
    out = TransformedBounds(world, r);
    return true;
}

void Text::Draw(Renderer& renderer, const DrawEntry& entry) {
    if (text.empty()) {
        m_drawn = {};
        return;
    }
    const float scale = renderer.pixelsPerUnit();
    BuildStyle(scale, m_style);
    // The hash is computed again only when the style differs from the last one, so an unchanged
    // text costs a comparison per frame.
    if (!m_hasLast || !(m_style == m_lastStyle)) {
        m_lastStyle = m_style;
        m_lastHash = HashTextStyle(m_style);
        m_hasLast = true;
    }
    const TextBlock* block = renderer.textCache().Get(m_lastStyle, m_lastHash);
    // Without a block nothing is drawn, and m_drawn keeps the rectangle of the last block that
    // was.
    if (!block) return;

    Rect r = LocalRect();
    float w = block->contentWidth / scale, h = block->contentHeight / scale;
    // The anchor's number is read as three rows of three: 4 gives column 1 and row 1, centred both
    // ways. This depends on the order of TextAnchor's values.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float left = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // The top edge, with y up: a block 40 high centred in a box from -50 to 50 starts at 20 and
    // ends at -20.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + h) * 0.5f : r.y + h;
    // Whole output pixels keep the glyphs sharp when the text is not rotated or scaled.
    left = std::round(left * scale) / scale;
    top = std::round(top * scale) / scale;
    // The texture holds padding around the glyphs. The quad grows by it on each side, so the
    // content, not the padding, lands on the aligned position.
    float x0 = left - block->padLeft / scale, x1 = left + (block->width - block->padLeft) / scale;
    float y1 = top + block->padTop / scale, y0 = top - (block->height - block->padTop) / scale;
    m_drawn = {x0, y0, x1 - x0, y1 - y0};

    Color c = FinalColor();
    // The text's own colour is already in the texture; multiplying by it again would darken the
    // glyphs, so only the tint and the final alpha remain.
    if (m_lastStyle.bakeColors) c = {tint().r, tint().g, tint().b, c.a};
    float factor = 0;
    if (ActiveEffect(&factor) == GraphicEffect::Grayscale && factor > 0) {
        float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        c = Lerp(c, Color{l, l, l, c.a}, Clamp01(factor));
    }
    m_mesh.Clear();
    m_mesh.AddQuad({x0, y0}, {x1, y1}, {0, 1}, {1, 0}, c);
    renderer.DrawMesh(m_mesh, entry, block->texture);
}

}  // namespace engine
