#pragma once
// A sprite in a rectangle: stretched (Simple), nine-sliced by the sprite's borders (Sliced) or
// partly filled (Filled: horizontal, vertical or radial 360 degrees).
//
// With no sprite the image is a plain rectangle of its colour (dimmers, input blockers, bars).
// SetSprite(nullptr) — what a lookup of a name the atlas lacks hands over — leaves it blank:
// nothing is drawn, it still takes pointer hits.
#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/Sprite.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 = Left, 1 = Right; Vertical 0 = Bottom, 1 = Top;
    // Radial360 0 = Bottom, 1 = Right, 2 = Top, 3 = Left.
    static constexpr int OriginLeft = 0, OriginRight = 1;
    static constexpr int OriginBottom = 0, OriginTop = 1;
    static constexpr int Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    Image() = default;
    explicit Image(const Sprite* s) { SetSprite(s); }

    // The image keeps its own copy of the sprite, so atlases may be rebuilt while it shows one.
    void SetSprite(const Sprite* sprite);
    // Looks the sprite up in a registered atlas; a missing atlas or name leaves the image blank.
    void SetSprite(std::string_view atlas, std::string_view name);
    // Back to a plain rectangle of the image's colour.
    void ClearSprite();
    const Sprite* sprite() const { return m_sprite ? &*m_sprite : nullptr; }
    // True after a sprite was asked for and none was given.
    bool spriteMissing() const { return m_missing; }
    // "Atlas/Name" of the last sprite asked for by name and not found ("" when none was).
    const std::string& missingSpriteName() const { return m_missingName; }

    // Sizes the rectangle to the sprite's pixels (one pixel is one canvas unit).
    void SetNativeSize();

    // This frame's geometry in local units (empty when blank or filled to 0).
    void BuildMesh(Mesh& out) const;

    void Draw(Renderer& renderer, const DrawEntry& entry) override;

private:
    Rect DrawnRect() const;
    std::optional<Sprite> m_sprite;
    bool m_missing = false;
    std::string m_missingName;
    Mesh m_mesh;
};

}  // namespace engine
