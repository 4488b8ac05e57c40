/*
 * Computes the geometry of the T-rex effect window in desktop space. Its size is capped by the
 * visible frame. While the T-rex rises, the window sits clamped on screen above the dig site;
 * while it chases, it trails Didida with no horizontal clamp. Once the chase has left the screen,
 * the layout gives the x where Didida comes back. It also picks the sprite for each mode and frame
 * and fits images into their bounds.
 */
#include "DididaTrexEffectLayout.h"

#include "WorldObjects/GlimmetSillyTurtleProps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glimmets {

namespace {

// Clamps value to [low, high]. When high is below low (the window is wider than the room), the
// range collapses to low, so the window sticks to the low edge.
double keptInside(double value, double low, double high) { return std::min(std::max(value, low), std::max(low, high)); }

// Formats the frame number into a fixed 48-byte buffer; snprintf truncates anything longer than 47
// characters.
std::string numbered(const char* format, int index) {
    char name[48];
    std::snprintf(name, sizeof name, format, index);
    return name;
}

}  // namespace

double DididaTrexEffectLayout::effectScale(double scale) { return std::isfinite(scale) ? std::max(scale, 1.0) : 1.0; }

DesktopSize DididaTrexEffectLayout::frameSize(const DesktopRect& visibleFrame, double scale) {
    const double s = effectScale(scale);
    // Each side is the panel side times the scale, capped separately, so the proportions can
    // change. Example: scale 2 on a 1440 × 300 visible frame gives 400 × 300.
    return {std::min(visibleFrame.width, panelSize.width * s), std::min(visibleFrame.height, panelSize.height * s)};
}

DesktopRect DididaTrexEffectLayout::emergeFrame(const DesktopRect& anchor, const DesktopRect& visibleFrame, double scale) {
    const DesktopSize size = frameSize(visibleFrame, scale);
    // Example: anchor midX 500 and width 200 give x 400. On a visible frame spanning 0 to 450, the
    // largest allowed x is 250, so x becomes 250.
    const double x = keptInside(anchor.midX() - size.width / 2, visibleFrame.minX(), visibleFrame.maxX() - size.width);
    const double y = keptInside(anchor.minY() - 8, visibleFrame.minY(), visibleFrame.maxY() - size.height);
    return DesktopRect::at({x, y}, size);
}

DesktopRect DididaTrexEffectLayout::chaseFrame(const DesktopRect& parentFrame, double facing,
                                               const DesktopRect& visibleFrame, double scale) {
    const double s = effectScale(scale);
    const DesktopSize size = frameSize(visibleFrame, scale);
    const double direction = facing >= 0 ? 1 : -1;
    // Direction is +1 when facing right. The T-rex's centre sits behind Didida's centre by half
    // his width, half its width and 14·s; subtracting half its width then turns that centre into a
    // left edge. Example: parent midX 300, width 100, facing right, s 1, width 200 gives a centre
    // of 136 and an x of 36.
    const double x =
        parentFrame.midX() - direction * (14 * s + size.width / 2 + parentFrame.width / 2) - size.width / 2;
    // The window follows Didida's bottom less 4. It may sink up to a fifth of its height below the
    // visible bottom, and its top is kept under the visible top. When the window is taller than
    // the room, that cap drops to the visible bottom.
    const double y = std::min(std::max(parentFrame.minY() - 4, visibleFrame.minY() - 0.2 * size.height),
                              std::max(visibleFrame.minY(), visibleFrame.maxY() - size.height));
    return DesktopRect::at({x, y}, size);
}

DesktopRect DididaTrexEffectLayout::screenlessVisibleFrame(const DesktopRect& parentFrame) {
    return {parentFrame.x - screenlessGrowthX, parentFrame.y - screenlessGrowthY,
            parentFrame.width + 2 * screenlessGrowthX, parentFrame.height + 2 * screenlessGrowthY};
}

DesktopRect DididaTrexEffectLayout::virtualDigSite(const DesktopRect& dididaFrame, double facing, double pixelScale) {
    // A pixel scale below 1, or NaN, keeps the reach at 96.
    const double reach = pixelScale >= 1 ? digSiteReach * pixelScale : digSiteReach;
    return DididaDigSiteInteractionPolicy(reach, digSiteVerticalSlop).virtualDigSiteFrame(dididaFrame, facing, digSiteSize);
}

std::optional<double> DididaTrexEffectLayout::fleeReentryX(const DesktopRect& parentFrame, double facing,
                                                           const DesktopRect& visibleFrame, double scale) {
    const DesktopRect trex = chaseFrame(parentFrame, facing, visibleFrame, scale);
    // Facing right, he runs right. The chase is over once the T-rex's left edge passes the visible
    // right edge, and he re-enters at the left edge. Facing left mirrors this, placing his panel's
    // right edge at the visible right edge.
    if (facing >= 0) {
        if (trex.minX() >= visibleFrame.maxX()) return visibleFrame.minX();
    } else if (trex.maxX() <= visibleFrame.minX()) {
        return visibleFrame.maxX() - parentFrame.width;
    }
    return std::nullopt;
}

std::string DididaTrexEffectLayout::frameName(DididaTrexEffectMode mode, int frameIndex,
                                              const std::function<bool(const std::string&)>& hasResource) {
    // Out-of-range indices are clamped, so index 20 in emerge mode gives reveal frame 11.
    switch (mode) {
    case DididaTrexEffectMode::hidden: return {};
    case DididaTrexEffectMode::emerge:
        return numbered("didida-trex-reveal-%02d", std::clamp(frameIndex, 0, lastRevealFrame));
    case DididaTrexEffectMode::chase: {
        std::string run = numbered("didida-trex-run-%02d", std::clamp(frameIndex, 0, lastRunFrame));
        // Without a resource check, the run frame is returned unchecked.
        if (!hasResource || hasResource(run)) return run;
        if (hasResource("didida-trex-walk")) return "didida-trex-walk";
        return numbered("didida-trex-reveal-%02d", lastRevealFrame);
    }
    }
    // Reached only for a mode value outside the three enumerators.
    return {};
}

std::vector<std::string> DididaTrexEffectLayout::frameNames() {
    std::vector<std::string> names;
    // The order is 12 reveal frames, then 6 run frames, then the walk fallback: 19 names in all.
    for (int frame = 0; frame <= lastRevealFrame; ++frame) names.push_back(numbered("didida-trex-reveal-%02d", frame));
    for (int frame = 0; frame <= lastRunFrame; ++frame) names.push_back(numbered("didida-trex-run-%02d", frame));
    names.emplace_back("didida-trex-walk");
    return names;
}

DesktopRect DididaTrexEffectLayout::fittedImageRect(const DesktopRect& bounds, DesktopSize imageSize) {
    // The negated comparisons also send NaN sizes here.
    if (!(imageSize.width > 0) || !(imageSize.height > 0)) return bounds;
    double factor = 0;
    // Bounds without a positive size leave the factor at 0, giving a zero-size rect at the bottom
    // centre.
    if (bounds.width > 0 && bounds.height > 0) {
        factor = std::min(bounds.width / imageSize.width, bounds.height / imageSize.height);
    }
    const DesktopSize size = imageSize * factor;
    return DesktopRect::at({bounds.midX() - size.width / 2, bounds.minY()}, size);
}

}  // namespace glimmets
