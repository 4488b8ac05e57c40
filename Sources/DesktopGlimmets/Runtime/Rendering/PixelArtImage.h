#pragma once

#include <QImage>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace glimmets {

class PixelArtImage;
using PixelArtImageRef = std::shared_ptr<const PixelArtImage>;

// How a bitmap made of equal blocks maps onto the small picture of one pixel a block: along each
// axis an optional leading part cell narrower than `factor` (`origin` pixels wide), then cells of
// `factor` pixels, the last one possibly cut by the edge. Pixel art written at a whole scale has
// this shape; keeping only the small picture is lossless.
struct PixelArtBlockGrid {
    int factorX = 1;
    int originX = 0;
    int factorY = 1;
    int originY = 0;

    bool operator==(const PixelArtBlockGrid&) const = default;

    // The coarsest grid whose every cell is of one colour; none for a null image. Bitmaps in the
    // working format only.
    static std::optional<PixelArtBlockGrid> detect(const QImage& working);
    // The small picture: one pixel per cell.
    QImage compact(const QImage& working) const;
    // The bitmap of `width` × `height` the small picture stands for.
    QImage expand(const QImage& compact, int width, int height) const;
    // The part `area` of that bitmap.
    QImage expand(const QImage& compact, const QRect& area) const;
    // The pixels the `cells` cover within `width` × `height`.
    QRect pixelsOf(const QRect& cells, int width, int height) const;
};

// One decoded frame, shared read-only between the cache and the views that draw it. Its id is
// drawn from a process-wide counter and never reused, so measurements cached under it can never
// be mistaken for those of a later image; they are dropped when the image goes.
//
// A frame written at a whole scale is kept at its art resolution; `bitmap()` scales it back up on
// first use and keeps that copy until `releaseScaledCopy()`, so that only frames in use hold their
// full-size pixels. Callers always see the full-size pixels.
class PixelArtImage {
public:
    // Null for a null bitmap. The size in points is the bitmap's size in pixels.
    static PixelArtImageRef make(QImage bitmap);

    ~PixelArtImage();
    PixelArtImage(const PixelArtImage&) = delete;
    PixelArtImage& operator=(const PixelArtImage&) = delete;

    std::uint64_t id() const { return id_; }
    // The full-size pixels (shared, not copied). Any thread.
    QImage bitmap() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // The full-size pixels of the smallest rectangle that holds every pixel not wholly transparent,
    // grown by a margin that only transparent pixels fill (so smooth sampling near its edge reads what it
    // would read in the whole bitmap), and where that rectangle lies in the bitmap. A layer that is
    // mostly empty is drawn from it at a fraction of the cost and memory. Kept like `bitmap()`'s copy;
    // null pixels for a wholly transparent frame. Any thread.
    struct Region {
        QImage pixels;
        QRect rect;
        // Transparent pixels border it on every side (it does not reach the bitmap's edge), so its
        // outline never crosses a pixel that shows.
        bool bordered = false;
    };
    Region visibleRegion() const;

    bool isCompact() const { return grid_.has_value(); }
    bool hasScaledCopy() const;
    // Drops the full-size copies (whole and visible region) of a compact frame when it was not asked for since the last call
    // (or at all, when `onlyIfUnused` is false). Answers whether it dropped one.
    bool releaseScaledCopy(bool onlyIfUnused = true) const;
    // Pixel bytes held now: the kept picture and any full-size copy.
    std::int64_t residentBytes() const;

private:
    PixelArtImage(std::uint64_t id, QImage bitmap, std::optional<PixelArtBlockGrid> grid, int width, int height);

    std::uint64_t id_;
    QImage kept_;  // the bitmap itself, or its small picture when `grid_` is set
    std::optional<PixelArtBlockGrid> grid_;
    int width_;
    int height_;
    mutable std::mutex scaledLock_;
    mutable QImage scaled_;
    mutable std::optional<QRect> visibleRect_;
    mutable QImage visible_;  // the full-size pixels of `visibleRect_`, when not the whole bitmap
    mutable std::atomic<bool> usedSinceRelease_{false};
};

}  // namespace glimmets
