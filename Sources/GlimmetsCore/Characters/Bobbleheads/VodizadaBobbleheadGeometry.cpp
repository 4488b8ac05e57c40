/*
 * Converts between the figure's content box and the whole design canvas, and builds the shared
 * bobblehead geometry once from content-box fractions. Anchors, hit regions and head bounds are
 * given as fractions of the content box and remapped into canvas fractions.
 */
#include "VodizadaBobbleheadGeometry.h"

#include <numbers>

namespace glimmets::VodizadaBobbleheadGeometry {

namespace {

// Example: content x 0 maps to 58/236 of the canvas and content x 1 to 178/236.
double canvasX(double contentX) { return (contentX * contentSize.width + sidePad) / designSize.width; }
// Content y 0 sits 2.75 points below the canvas bottom (−2.75/228), and content y 1 maps to
// 165.25/228.
double canvasY(double contentY) { return (contentY * contentSize.height - soleClearance) / designSize.height; }

}  // namespace

DesktopRect contentRect(const DesktopRect& in) {
    const double sx = in.width / designSize.width;
    const double sy = in.height / designSize.height;
    // The box's origin moves right by the scaled side pad and down by the scaled sole clearance;
    // its size is the content size scaled per axis.
    return DesktopRect{in.x + sx * sidePad, in.y + sy * -soleClearance, sx * contentSize.width,
                       sy * contentSize.height};
}

BobbleheadNormalizedRect remap(const BobbleheadNormalizedRect& content) {
    return BobbleheadNormalizedRect{canvasX(content.x), canvasY(content.y),
                                    content.width * contentSize.width / designSize.width,
                                    content.height * contentSize.height / designSize.height};
}

BobbleheadNormalizedPoint remap(BobbleheadNormalizedPoint content) {
    return BobbleheadNormalizedPoint{canvasX(content.x), canvasY(content.y)};
}

const BobbleheadGeometryDefinition& definition() {
    static const BobbleheadGeometryDefinition geometry = [] {
        // Remapped first so `nominalHeadSize` below uses the same canvas fractions as
        // `headVisualBounds`.
        const BobbleheadNormalizedRect headBounds = remap(BobbleheadNormalizedRect{0.0437, 0.5, 0.7834, 0.4583});
        // `headNeckAnchorInHead` is left unmapped because it is given in the head's own frame, not
        // the content box.
        return BobbleheadGeometryDefinition{
            .designSize = designSize,
            .bodyNeckAnchor = remap(BobbleheadNormalizedPoint{0.5, 0.441}),
            .headNeckAnchorInHead = BobbleheadNormalizedPoint{0.5825, 0.0044},
            .headVisualBounds = headBounds,
            .headHitRegion = remap(BobbleheadNormalizedRect{0.04, 0.48, 0.79, 0.48}),
            .bodyHitRegion = remap(BobbleheadNormalizedRect{0.0938, 0.0179, 0.7833, 0.4509}),
            .springStart = remap(BobbleheadNormalizedPoint{0.5, 0.441}),
            .springEndAtRest = remap(BobbleheadNormalizedPoint{0.5, 0.502}),
            .nominalHeadSize = BobbleheadNormalizedSize{headBounds.width, headBounds.height},
            .maxHeadExcursion = BobbleheadNormalizedPoint{0.35, 0.22},
            .maxHeadRotationRadians = 35 * std::numbers::pi / 180,
        };
    }();
    return geometry;
}

}  // namespace glimmets::VodizadaBobbleheadGeometry
