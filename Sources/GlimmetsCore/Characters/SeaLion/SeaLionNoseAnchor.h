#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Where the sea lion's nose sits in its panel and how far around it a partner is caught. The radius is in
// design points: a sea lion whose panel is 80 points high.
struct SeaLionNoseAnchor {
    static constexpr double designPanelHeight = 80;

    double normalizedX = 0;  // fraction of the panel width from its left edge
    double normalizedY = 0;  // fraction of the panel height from its bottom edge
    double catchRadius = 0;

    static const SeaLionNoseAnchor compactDefault;

    // The nose in a panel of that size, from its bottom-left corner.
    constexpr DesktopPoint point(DesktopSize size) const { return {normalizedX * size.width, normalizedY * size.height}; }
    // The catch centre in a panel frame (desktop coordinates).
    constexpr DesktopPoint catchCenter(const DesktopRect& frame) const {
        return {frame.x + normalizedX * frame.width, frame.y + normalizedY * frame.height};
    }
    constexpr double scaledCatchRadius(const DesktopRect& frame) const {
        return catchRadius * (frame.height / designPanelHeight);
    }
    // The point lies within the scaled radius of the catch centre; the boundary is inside.
    bool contains(DesktopPoint point, const DesktopRect& frame) const;

    bool operator==(const SeaLionNoseAnchor&) const = default;
};

inline constexpr SeaLionNoseAnchor SeaLionNoseAnchor::compactDefault{0.52, 0.68, 28};

}  // namespace glimmets
