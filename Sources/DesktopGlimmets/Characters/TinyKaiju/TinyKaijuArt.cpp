/*
 * Wraps three lookups: a non-blocking frame lookup, a decoding one and an existence check. Every
 * measurement is made through them: body extents at bodyMinimumAlpha, a body layout shared by
 * several frames, and design widths from the pose layout. The shared instance binds the lookups to
 * the application's pixel-art store and module resources. A test can construct its own instance
 * with lookups that return its frames.
 */
#include "TinyKaijuArt.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"

#include <algorithm>

namespace glimmets {

TinyKaijuArt::TinyKaijuArt(Lookup readyImage, Lookup image, std::function<bool(const std::string&)> exists)
    : readyImage_(std::move(readyImage)), image_(std::move(image)), exists_(std::move(exists)) {}

TinyKaijuArt& TinyKaijuArt::shared() {
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so its width cache lasts that long too.
    static TinyKaijuArt art([](const std::string& stem) { return PixelArt::readyImage(stem); },
                            [](const std::string& stem) { return PixelArt::image(stem); },
                            [](const std::string& stem) { return ModulePNG::hasResource(stem); });
    return art;
}

bool TinyKaijuArt::hasImages(std::span<const std::string> stems) const {
    // An empty span gives true, because all_of holds over no elements.
    return std::all_of(stems.begin(), stems.end(), [&](const std::string& stem) { return exists_(stem); });
}

std::optional<PixelArt::BodyExtent> TinyKaijuArt::bodyExtent(const PixelArtImageRef& image) {
    // A null ref has no extent; otherwise the body is measured with the class's alpha threshold.
    if (!image) return std::nullopt;
    return PixelArt::bodyExtent(*image, bodyMinimumAlpha);
}

std::optional<PixelArt::SharedBodyLayout> TinyKaijuArt::sharedLayout(const std::vector<std::string>& stems,
                                                                     bool ready) const {
    if (stems.empty()) return std::nullopt;
    std::vector<PixelArtImageRef> images;
    images.reserve(stems.size());
    for (const auto& stem : stems) {
        auto frame = ready ? readyImage_(stem) : image_(stem);
        // One frame that is missing, or not yet decoded when ready is set, fails the whole layout,
        // so a layout is never built from only some of the frames.
        if (!frame) return std::nullopt;
        images.push_back(std::move(frame));
    }
    return PixelArt::sharedBodyLayout(images, bodyMinimumAlpha);
}

std::optional<double> TinyKaijuArt::designWidth(const std::string& stem, std::optional<double> bodyHeight) const {
    // frame is dereferenced below only after bodyExtent has returned a value, and bodyExtent never
    // returns one for a null ref.
    const PixelArtImageRef frame = image_(stem);
    const auto extent = bodyExtent(frame);
    if (!extent) return std::nullopt;
    // Without a given body height, the frame's own is used, counting both edge rows: a body from
    // row 10 to row 90 is 81 high.
    const double height = bodyHeight.value_or(extent->maxY - extent->minY + 1);
    return GlimmetPoseLayout::panelWidth(DesktopSize{static_cast<double>(frame->width()), static_cast<double>(frame->height())},
                                         extent->minX, extent->maxX, height, targetBodyHeight, minimumDesignWidth,
                                         designSideInset);
}

double TinyKaijuArt::widestOwnWidth(std::initializer_list<std::string> stems) const {
    double widest = minimumDesignWidth;
    // A frame that cannot be measured counts as the minimum, so it never changes the result. With
    // no stems the result is 104.
    for (const auto& stem : stems) widest = std::max(widest, designWidth(stem).value_or(minimumDesignWidth));
    return widest;
}

}  // namespace glimmets
