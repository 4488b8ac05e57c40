/*
 * Scale arithmetic that fits poses drawn on a pixel canvas into creature panels, plus the fixed
 * sizes of the shared panel template. The fitting functions produce a drawn size, which
 * destinationRect chooses by canvas and flags and then positions. Panel functions only grow panels
 * to fit a pose, and body-based functions scale by body rows rather than by the whole image.
 */
#include "GlimmetPoseLayout.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {
bool positive(double v) { return v > 0; }
// Rejects NaN and infinity as well as non-positive values.
bool positiveFinite(double v) { return v > 0 && std::isfinite(v); }
DesktopSize scaled(DesktopSize size, double s) { return {size.width * s, size.height * s}; }
constexpr DesktopSize zeroSize{0, 0};
}  // namespace

namespace GlimmetPoseLayout {

DesktopSize contain(DesktopSize image, DesktopSize target) {
    if (!positive(image.width) || !positive(image.height) || !positive(target.width) || !positive(target.height)) {
        return zeroSize;
    }
    // The smaller ratio keeps the aspect: 40x20 into 100x100 scales by min(2.5, 5) = 2.5, giving
    // 100x50.
    return scaled(image, std::min(target.width / image.width, target.height / image.height));
}

DesktopSize uniform(DesktopSize image, DesktopSize target, DesktopSize panel) {
    if (!positive(image.width) || !positive(image.height) || !positive(panel.width) || !positive(panel.height)) {
        return zeroSize;
    }
    // The scale comes from target over panel, so all images drawn into one panel share it. E.g. a
    // 100x80 panel in a 200x200 target scales by min(2, 2.5) = 2.
    return scaled(image, std::min(target.width / panel.width, target.height / panel.height));
}

DesktopSize fillCanvasHeight(DesktopSize image, DesktopSize canvas, DesktopSize target) {
    if (!positive(image.height) || !positive(canvas.height) || !positive(target.height)) return zeroSize;
    // drawnHeight comes out equal to target.height, so the width follows the image aspect and is
    // not bounded by the target.
    const double s = target.height / canvas.height;
    if (!positiveFinite(s)) return zeroSize;
    const double drawnHeight = canvas.height * s;
    return {image.width * drawnHeight / image.height, drawnHeight};
}

DesktopSize lockCanvasHeight(DesktopSize image, DesktopSize canvas, DesktopSize target) {
    if (!positive(image.height) || !positive(canvas.width) || !positive(canvas.height)) return zeroSize;
    // One canvas scale, limited by both sides. A 32x48 canvas in a 64x64 target gives min(1.33,
    // 2), so the drawn height is 64.
    const double s = std::min(target.height / canvas.height, target.width / canvas.width);
    if (!positiveFinite(s)) return zeroSize;
    const double drawnHeight = canvas.height * s;
    if (!positive(drawnHeight)) return zeroSize;
    const double drawnWidth = image.width * drawnHeight / image.height;
    if (!positive(drawnWidth) || !positive(target.width) || !positive(target.height)) return zeroSize;
    // contain then rescales the result, keeping its aspect, until one side meets the target.
    return contain({drawnWidth, drawnHeight}, target);
}

DesktopSize panelFittingFillHeight(DesktopSize canvas, DesktopSize panel) {
    double width = 0;
    if (positive(canvas.height) && positive(panel.height)) {
        const double ratio = panel.height / canvas.height;
        if (positiveFinite(ratio)) width = canvas.width * ratio;
    }
    // The panel only widens. A 200x100 canvas at panel height 80 is 160 wide, so a 104x80 panel
    // becomes 160x80.
    return {std::max(panel.width, width), panel.height};
}

DesktopSize panelFittingPose(DesktopSize canvas, DesktopSize reference, DesktopSize panel) {
    if (!positive(canvas.width) || !positive(canvas.height) || !positive(reference.height) || !positive(panel.height)) {
        return panel;
    }
    // Height scales by canvas over reference height, e.g. 120 over 80 turns panel height 80 into
    // 120; the width then follows the canvas aspect.
    const double height = canvas.height / reference.height * panel.height;
    const double width = canvas.width * height / canvas.height;
    return {std::max(panel.width, width), height};
}

DesktopSize panelForGrabOverlay(DesktopSize idlePanel, double idleBodyOccupancy, DesktopSize grabCanvas,
                                double grabBodyOccupancy) {
    auto clampOccupancy = [](double v) { return v <= 0.05 ? 0.05 : (v > 1 ? 1.0 : v); };
    const double idleOccupancy = clampOccupancy(idleBodyOccupancy);
    const double grabOccupancy = clampOccupancy(grabBodyOccupancy);
    if (!positive(idlePanel.height) || !positive(grabCanvas.height)) return idlePanel;
    // The panel grows so the grab body is as tall as the idle body: idle 0.8 and grab 0.4 double a
    // height of 80 to 160.
    const double height = std::max(idlePanel.height, idlePanel.height * idleOccupancy / grabOccupancy);
    const double ratio = height / grabCanvas.height;
    const double width = positiveFinite(ratio) ? grabCanvas.width * ratio : 0;
    return {std::max(idlePanel.width, width), height};
}

double panelWidth(DesktopSize canvas, double bodyMinX, double bodyMaxX, double bodyHeight, double targetBodyHeight,
                  double minimumWidth, double sideInset) {
    if (!positive(canvas.width) || !positive(bodyHeight) || !positive(targetBodyHeight) || !positive(minimumWidth)) {
        return minimumWidth;
    }
    const double s = targetBodyHeight / bodyHeight;
    if (!positiveFinite(s)) return minimumWidth;
    const double halfCanvas = canvas.width * s * 0.5;
    const double left = halfCanvas - bodyMinX * s;
    // +1 counts bodyMaxX as a whole column. The panel is centred on the canvas, so the wider side
    // sets the half width. E.g. canvas 32 wide, body columns 4..25 and s = 2 give left 24 and
    // right 20, so half is 24 plus the inset.
    const double right = (bodyMaxX + 1) * s - halfCanvas;
    const double half = sideInset + std::max(right, left);
    if (!positiveFinite(half)) return minimumWidth;
    return std::max(minimumWidth, std::ceil(2 * half));
}

double visibleBodyHeight(DesktopSize canvas, double bodyMinX, double bodyMaxX, double bodyHeight, DesktopRect rect,
                         double sideInset) {
    const DesktopRect r = rect.normalized();
    if (!positive(canvas.width) || !positive(bodyHeight) || !positive(r.height)) return r.height;
    // Starts from the scale that fits the body to the rect's height. It then narrows that scale
    // while either body side, measured from the canvas centre, would pass the rect edge plus the
    // inset.
    double t = r.height / bodyHeight;
    const double left = bodyMinX - canvas.width * 0.5;
    const double right = bodyMaxX + 1 - canvas.width * 0.5;
    auto narrowTo = [&t](double candidate) {
        if (positiveFinite(candidate) && candidate < t) t = candidate;
    };
    if (left < 0) narrowTo((r.minX() - sideInset - r.midX()) / left);
    if (right > 0) narrowTo((r.maxX() + sideInset - r.midX()) / right);
    return positiveFinite(t) ? bodyHeight * t : r.height;
}

DesktopRect feetPinnedBodyRect(DesktopSize canvas, double bodyHeight, double soleGap, DesktopRect rect,
                               double bodyMinX, std::optional<double> bodyMaxX, HorizontalBodyAlign horizontalAlign,
                               std::optional<double> horizontalAnchorX) {
    const DesktopRect r = rect.normalized();
    if (!positive(canvas.width) || !positive(canvas.height) || !positive(bodyHeight) || !positive(r.height)) {
        return rect;
    }
    const double s = r.height / bodyHeight;
    if (!positiveFinite(s)) return rect;
    const double width = canvas.width * s;
    const double height = canvas.height * s;
    // Moving down by the scaled sole gap puts the soles on the rect's bottom edge.
    const double y = r.minY() - soleGap * s;
    double x = 0;
    if (horizontalAnchorX) {
        // +0.5 centres the middle of the anchor column rather than its left edge.
        x = r.midX() - (*horizontalAnchorX + 0.5) * s;
    } else {
        switch (horizontalAlign) {
            case HorizontalBodyAlign::center: x = r.midX() - width * 0.5; break;
            case HorizontalBodyAlign::leading: x = r.minX() - bodyMinX * s; break;
            // Without bodyMaxX the last canvas column is used, so the canvas's right edge meets
            // the rect's.
            case HorizontalBodyAlign::trailing: x = r.maxX() - (bodyMaxX.value_or(canvas.width - 1) + 1) * s; break;
        }
    }
    return {x, y, width, height};
}

DesktopRect destinationRect(DesktopSize image, DesktopRect rect, Pin pin, std::optional<DesktopSize> canvas,
                            bool lockHeight, bool fillHeight) {
    if (!positive(image.width) || !positive(image.height)) return rect;
    const DesktopRect r = rect.normalized();
    const DesktopSize target{r.width, r.height};
    DesktopSize drawn = zeroSize;
    if (!canvas) {
        drawn = contain(image, target);
    } else if (fillHeight) {
        drawn = fillCanvasHeight(image, *canvas, target);
    } else if (lockHeight) {
        drawn = lockCanvasHeight(image, *canvas, target);
    } else if (positive(canvas->width) && positive(canvas->height)) {
        // The canvas alone sets the scale, so poses of one canvas keep their relative sizes.
        drawn = scaled(image, std::min(r.height / canvas->height, r.width / canvas->width));
    }
    const double x = r.minX() + (r.width - drawn.width) * 0.5;
    // Pin::top puts the image against the top edge; feet keeps it on the bottom edge, since y
    // grows upward.
    const double y = pin == Pin::top ? r.maxY() - drawn.height : r.minY();
    return {x, y, drawn.width, drawn.height};
}

}  // namespace GlimmetPoseLayout

namespace GlimmetCharacterPanel {

namespace {
bool isEnlarged(double scale) { return scale >= enlargedScaleThreshold; }
constexpr double enlargedWidthScale = 140.0 / 104.0;
constexpr double enlargedHeightScale = 2.1;
}  // namespace

DesktopSize size(double scale) { return isEnlarged(scale) ? enlarged : compact; }

double widthScale(double scale) { return isEnlarged(scale) ? enlargedWidthScale : 1; }

double heightScale(double scale) { return isEnlarged(scale) ? enlargedHeightScale : 1; }

DesktopSize displaySize(DesktopSize design, double scale) {
    // std::max(0.0, NaN) is 0, so a NaN excess counts as none.
    const double extraWidth = std::max(0.0, design.width - compact.width);
    const double extraHeight = std::max(0.0, design.height - compact.height);
    // Size beyond the compact template is kept and, when enlarged, scaled like the template:
    // design 104x144 at scale 2 gives 140 by 168 + 64 × 2.1 = 302.4.
    if (!isEnlarged(scale)) return {compact.width + extraWidth, compact.height + extraHeight};
    return {enlarged.width + extraWidth * enlargedWidthScale, enlarged.height + extraHeight * enlargedHeightScale};
}

DesktopRect parachuteBodyRect(DesktopRect rect) {
    const DesktopRect r = rect.normalized();
    if (std::isnan(r.height)) return {r.minX(), r.minY(), r.width, r.height};
    const double enlargedDesignHeight = parachuteDesign.height * enlargedHeightScale;
    // The 0.5 tolerates rounding. A rect at least 144 × 2.1 = 302.4 tall gets 168 × 70/97; any
    // shorter rect gets 144 × 80/144 = 80.
    const double bodyHeight = r.height + 0.5 >= enlargedDesignHeight
                                  ? enlarged.height * enlargedFillHeightOccupancy
                                  : parachuteDesign.height * parachuteBodyHeightFraction;
    return {r.minX(), r.minY(), r.width, std::min(bodyHeight, r.height)};
}

DesktopRect groundedDrawBounds(DesktopRect rect, double enlargedOccupancy) {
    const DesktopRect r = rect.normalized();
    // Rects shorter than the enlarged height of 168, allowing 0.5 slack, come back unchanged and
    // not normalised.
    if (!(r.height + 0.5 >= enlarged.height)) return rect;
    double occupancy = std::isnan(enlargedOccupancy) ? 1.0 : enlargedOccupancy;
    // NaN counts as 1 and the occupancy is clamped into 0.01 to 1, so the height stays between
    // 1.68 and 168.
    occupancy = occupancy <= 0.01 ? 0.01 : std::min(occupancy, 1.0);
    return {r.minX(), r.minY(), r.width, enlarged.height * occupancy};
}

}  // namespace GlimmetCharacterPanel

}  // namespace glimmets
