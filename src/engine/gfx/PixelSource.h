#pragma once
// Pictures the game can paint again keep no pixels once they are on the display: their source
// gives them back when a texture must be made (first use, a grey or white copy, a new scale).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Bitmap;

class PixelSource {
public:
    virtual ~PixelSource() = default;

    // Gives every bitmap of the source its pixels at scale(); false (and logged) when it cannot.
    virtual bool Restore() = 0;
    // Gives at least this one of its bitmaps its pixels (a copy of one sprite needs no more);
    // the others may get theirs too. False (and logged) when it cannot.
    virtual bool RestoreOne(const Bitmap& bitmap) {
        (void)bitmap;
        return Restore();
    }
    // A read of every bitmap's pixels, in bitmaps() order, that another thread may run: it holds
    // copies of all it needs and touches neither the source nor its bitmaps. The read gives
    // nothing when the pixels are not where it looks (it never paints). Null when the source has
    // no such read.
    using Read = std::function<std::vector<Bitmap>()>;
    virtual Read ReadElsewhere() const { return {}; }
    // Gives the bitmaps that have none the pixels such a read gave, if they still fit (the same
    // count, unit sizes and scale); the bitmaps that have pixels keep theirs. False when nothing fit.
    bool AdoptRead(std::vector<Bitmap>&& pixels, float readAtScale);

    // What the source is, for messages.
    virtual std::string name() const = 0;

    // The bitmaps this source fills, in a fixed order.
    const std::vector<std::weak_ptr<Bitmap>>& bitmaps() const { return m_bitmaps; }
    void AddBitmap(const std::shared_ptr<Bitmap>& bitmap) { m_bitmaps.push_back(bitmap); }
    // Lets every bitmap of the source drop its pixels.
    void DropAll();

    // Pixels per sprite unit that sources paint at: what the display needs, at most 1.
    static float scale();
    static void SetScale(float scale);
    // The scale a display of that many output pixels needs for the 1080 × 1920 reference canvas,
    // rounded up to eighths so that a small resize paints nothing again.
    static float ScaleFor(int pixelWidth, int pixelHeight);

private:
    std::vector<std::weak_ptr<Bitmap>> m_bitmaps;
};

}  // namespace engine
