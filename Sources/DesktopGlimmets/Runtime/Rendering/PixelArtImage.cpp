#include "PixelArtImage.h"

#include "PixelArtGeometry.h"

#include <atomic>

namespace glimmets {

namespace {
std::atomic<std::uint64_t> nextImageId{1};
}

PixelArtImage::PixelArtImage(std::uint64_t id, QImage bitmap) : id_(id), bitmap_(std::move(bitmap)) {
    bitmap_.setDevicePixelRatio(1.0);
}

PixelArtImageRef PixelArtImage::make(QImage bitmap) {
    if (bitmap.isNull()) return nullptr;
    return PixelArtImageRef(new PixelArtImage(nextImageId.fetch_add(1, std::memory_order_relaxed), std::move(bitmap)));
}

PixelArtImage::~PixelArtImage() { PixelArt::forgetGeometry(id_); }

}  // namespace glimmets
