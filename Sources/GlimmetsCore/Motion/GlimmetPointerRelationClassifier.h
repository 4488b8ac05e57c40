#pragma once

#include <optional>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

enum class GlimmetPointerRelation { outside, near, contact };

struct GlimmetPointerRelationTuning {
    double contactPadding = 0;
    double nearPadding = 0;  // never below contactPadding after construction

    GlimmetPointerRelationTuning() = default;
    GlimmetPointerRelationTuning(double contactPadding, double nearPadding);

    bool operator==(const GlimmetPointerRelationTuning&) const = default;
};

// Places the pointer relative to a creature's body frame. A degenerate body frame has no
// regions (the null rectangle), which these functions give as no value.
namespace GlimmetPointerRelationClassifier {

std::optional<DesktopRect> contactRegion(const DesktopRect& bodyFrame, const GlimmetPointerRelationTuning& tuning);
std::optional<DesktopRect> nearRegion(const DesktopRect& bodyFrame, const GlimmetPointerRelationTuning& tuning);
GlimmetPointerRelation classify(DesktopPoint pointer, const DesktopRect& bodyFrame,
                                const GlimmetPointerRelationTuning& tuning);
// Whether the pointer's step from `from` to `to` touched the contact region.
bool segmentIntersectsContactRegion(DesktopPoint from, DesktopPoint to, const DesktopRect& bodyFrame,
                                    const GlimmetPointerRelationTuning& tuning);

}  // namespace GlimmetPointerRelationClassifier

}  // namespace glimmets
