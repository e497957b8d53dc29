#pragma once
// A UI text: UTF-8, with the rich-text tags of RichText.h, wrapped in its rectangle, aligned in
// nine positions, with line spacing and optional best fit. A Shadow or Outline component on the
// same object is baked under the glyphs. Sizes are canvas units; the glyphs are rasterized at
// the display's resolution and cached by content.
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

// How a text sits in its rectangle, laid out at the reference canvas scale.
struct TextFitReport {
    bool overflows = false;  // the glyphs reach past the rectangle
    bool truncated = false;  // best fit had to cut the text with an ellipsis
    int fittedSize = 0;      // the font size used
    Vec2 content;            // the laid-out block
    Vec2 box;                // the rectangle
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() = default;
    explicit Text(std::string t, int size = 40) : text(std::move(t)), fontSize(size) {}

    void SetText(std::string t) { text = std::move(t); }
    // Best fit between minSize and the text's own size: shrink, then wrap, then ellipsis.
    void SetBestFit(int minSize) {
        resizeTextForBestFit = true;
        resizeTextMinSize = minSize;
        resizeTextMaxSize = fontSize;
    }
    TextFitReport FitReport() const;

    // The size the text wants in canvas units: unwrapped width, and height when wrapped in the
    // current rectangle width.
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(Renderer& renderer, const DrawEntry& entry) override;
    bool WorldBounds(const Affine& world, Rect& out) const override;

    // Local rectangle of the last drawn glyph block (empty before the first draw).
    const Rect& lastDrawnRect() const { return m_drawn; }

private:
    // Fills m_style for a scale (output pixels per unit).
    void BuildStyle(float scale, TextStyle& style) const;

    TextStyle m_style;
    TextStyle m_lastStyle;
    uint64_t m_lastHash = 0;
    bool m_hasLast = false;
    Mesh m_mesh;
    Rect m_drawn;
};

}  // namespace engine
