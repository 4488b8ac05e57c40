/*
 * Computes the saucer window's frame, and everything drawn inside it, from the tractor beam's
 * progress. panelFrame places the window against the parent creature's frame inside a visible
 * frame. When there is no screen, screenlessVisibleFrame supplies that visible frame. saucerRect,
 * the two beams and the vector saucer are then laid out in the window's own bounds. opacity gives
 * the alpha that the colour functions scale.
 */
#include "DuvivedUFOEffectLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// A NaN falls to the low edge, because std::max and std::min would otherwise pass it straight
// through: every comparison with NaN is false.
double clamped(double value, double low, double high) {
    if (std::isnan(value)) return low;
    return std::min(std::max(value, low), high);
}

// Kept at least at `low`, then at most at max(low, high): the low edge wins a window larger than its room.
double keptInside(double value, double low, double high) { return std::min(std::max(value, low), std::max(low, high)); }

}  // namespace

DesktopRect DuvivedUFOEffectLayout::panelFrame(const DesktopRect& parentFrame, const DesktopRect& visibleFrame) {
    // The window shrinks to the visible frame when that frame is smaller than panelSize.
    const double width = std::min(visibleFrame.width, panelSize.width);
    const double height = std::min(visibleFrame.height, panelSize.height);
    // The window is centred on the parent: a parent midX of 500 and a width of 168 give x 416,
    // which is then pulled inside the visible frame's left and right edges.
    const double x = keptInside(parentFrame.midX() - width / 2, visibleFrame.minX(), visibleFrame.maxX() - width);
    // The window's bottom sits 2 points below the parent's bottom, raised to the visible bottom or
    // lowered so its top stays under the visible top.
    const double y = keptInside(parentFrame.minY() - 2, visibleFrame.minY(), visibleFrame.maxY() - height);
    return {x, y, width, height};
}

DesktopRect DuvivedUFOEffectLayout::screenlessVisibleFrame(const DesktopRect& parentFrame) {
    return {parentFrame.x - screenlessGrowthX, parentFrame.y - screenlessGrowthY,
            parentFrame.width + 2 * screenlessGrowthX, parentFrame.height + 2 * screenlessGrowthY};
}

double DuvivedUFOEffectLayout::opacity(double progress) {
    const double p = clamped(progress, 0, 1);
    const double fadeIn = clamped(p / fadeShare, 0, 1);
    // With fadeShare 0.14, p 0.93 gives fadeOut 1 - (0.93 - 0.86) / 0.14 = 0.5, and p 0.07 gives
    // fadeIn 0.5. The smaller of the two wins.
    const double fadeOut = p <= 1 - fadeShare ? 1.0 : std::max(0.0, 1 - (p - (1 - fadeShare)) / fadeShare);
    return std::min(fadeIn, fadeOut);
}

DesktopRect DuvivedUFOEffectLayout::saucerRect(const DesktopRect& bounds, double progress) {
    const double p = clamped(progress, 0, 1);
    // sin(4πp) runs two full cycles as p goes from 0 to 1, moving the saucer's y by at most 2
    // points either way.
    return {bounds.midX() - 45, bounds.maxY() - 60 + 2 * std::sin(4 * std::numbers::pi * p), 90, 38};
}

DesktopRect DuvivedUFOEffectLayout::spriteRect(const DesktopRect& saucer) {
    return {saucer.x - spriteOverhang, saucer.y - spriteOverhang, saucer.width + 2 * spriteOverhang,
            saucer.height + 2 * spriteOverhang};
}

namespace {

DuvivedUFOEffectLayout::Quad beam(const DesktopRect& bounds, const DesktopRect& saucer, double topHalf,
                                  double bottomHalf) {
    // In y-up space the beams start 4 points above the saucer's bottom edge, inside its rectangle,
    // and end 18 points above the window's bottom.
    const double top = saucer.minY() + 4;
    const double bottom = bounds.minY() + 18;
    // The corners run top-left, bottom-left, bottom-right, top-right. The narrow top is centred on
    // the saucer and the wide bottom on the window.
    return {{{saucer.midX() - topHalf, top},
             {bounds.midX() - bottomHalf, bottom},
             {bounds.midX() + bottomHalf, bottom},
             {saucer.midX() + topHalf, top}}};
}

}  // namespace

DuvivedUFOEffectLayout::Quad DuvivedUFOEffectLayout::outerBeam(const DesktopRect& bounds, const DesktopRect& saucer) {
    return beam(bounds, saucer, 24, 48);
}

DuvivedUFOEffectLayout::Quad DuvivedUFOEffectLayout::innerBeam(const DesktopRect& bounds, const DesktopRect& saucer) {
    return beam(bounds, saucer, 9, 19);
}

DuvivedUFOEffectLayout::Colour DuvivedUFOEffectLayout::outerBeamColour(double alpha) {
    // The caller's alpha scales a fixed beam alpha, which is 0.24 at full alpha. The inner beam is
    // stronger, at 0.38.
    return {0.35, 1.0, 0.46, 0.24 * alpha};
}

DuvivedUFOEffectLayout::Colour DuvivedUFOEffectLayout::innerBeamColour(double alpha) {
    return {0.65, 1.0, 0.70, 0.38 * alpha};
}

DuvivedUFOEffectLayout::FallbackSaucer DuvivedUFOEffectLayout::fallbackSaucer(const DesktopRect& s, double alpha) {
    // The hull is the saucer's lower half, raised 4 points. The dome (46 × 24) and the light (14 ×
    // 12) are centred on the saucer's midX, and the light starts 6 points higher than the dome.
    return {{s.minX(), s.minY() + 4, s.width, s.height * 0.5},
            {s.midX() - 23, s.midY() - 3, 46, 24},
            {s.midX() - 7, s.midY() + 3, 14, 12},
            {0.54, 0.58, 0.63, alpha},
            {0.30, 0.82, 0.95, 0.88 * alpha},
            {0.34, 0.78, 0.26, alpha}};
}

}  // namespace glimmets
