#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

namespace glimmets {

class PixelArtImage;
using PixelArtImageRef = std::shared_ptr<const PixelArtImage>;

// One decoded frame, shared read-only between the cache and the views that draw it. Its id is
// drawn from a process-wide counter and never reused, so measurements cached under it can never
// be mistaken for those of a later image; they are dropped when the image goes.
class PixelArtImage {
public:
    // Null for a null bitmap. The size in points is the bitmap's size in pixels.
    static PixelArtImageRef make(QImage bitmap);

    ~PixelArtImage();
    PixelArtImage(const PixelArtImage&) = delete;
    PixelArtImage& operator=(const PixelArtImage&) = delete;

    std::uint64_t id() const { return id_; }
    const QImage& bitmap() const { return bitmap_; }
    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }

private:
    PixelArtImage(std::uint64_t id, QImage bitmap);

    std::uint64_t id_;
    QImage bitmap_;
};

}  // namespace glimmets
