/*
 * Classifies a pointer against two padded copies of a creature's body frame: the contact region
 * and the wider near region. It also tests a pointer step against the contact region by clipping
 * the step to each axis slab. Both regions come from grownBody, which gives nothing for a frame
 * without positive width and height, so every test then answers outside or false.
 */
#include "GlimmetPointerRelationClassifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MotionMath.h"

namespace glimmets {

GlimmetPointerRelationTuning::GlimmetPointerRelationTuning(double contactPadding, double nearPadding) {
    // A negative or NaN padding becomes 0. The near padding is raised to at least the contact
    // padding, so the near region always encloses the contact region.
    this->contactPadding = contactPadding >= 0 ? contactPadding : 0;
    this->nearPadding = nearPadding >= this->contactPadding ? nearPadding : this->contactPadding;
}

namespace GlimmetPointerRelationClassifier {

namespace {

// Narrows the segment's parameter interval [start, end] to where one coordinate lies within the
// closed slab [lower, upper]; false when nothing is left.
bool clipToSlab(double from, double to, double lower, double upper, double& start, double& end) {
    const double delta = to - from;
    // An almost axis-parallel step cannot be divided by its tiny delta. It is either inside the
    // slab for every t or for none, decided by its starting coordinate.
    if (std::fabs(delta) <= std::numeric_limits<double>::epsilon()) return lower <= from && from <= upper;
    const double tUpper = (upper - from) / delta;
    const double tLower = (lower - from) / delta;
    // A negative delta swaps the two crossing parameters, hence min and max. For example, x going
    // from 0 to 10 against the slab [4, 6] narrows t to [0.4, 0.6].
    start = std::max(start, std::min(tUpper, tLower));
    end = std::min(end, std::max(tUpper, tLower));
    return start <= end;
}

std::optional<DesktopRect> grownBody(const DesktopRect& bodyFrame, double padding) {
    const DesktopRect frame = bodyFrame.normalized();
    // The condition is written so that NaN sizes also count as degenerate.
    if (!(frame.width > 0 && frame.height > 0)) return std::nullopt;
    return motion::outset(frame, padding, padding);
}
}  // namespace

std::optional<DesktopRect> contactRegion(const DesktopRect& bodyFrame, const GlimmetPointerRelationTuning& tuning) {
    return grownBody(bodyFrame, tuning.contactPadding);
}

std::optional<DesktopRect> nearRegion(const DesktopRect& bodyFrame, const GlimmetPointerRelationTuning& tuning) {
    return grownBody(bodyFrame, tuning.nearPadding);
}

GlimmetPointerRelation classify(DesktopPoint pointer, const DesktopRect& bodyFrame,
                                const GlimmetPointerRelationTuning& tuning) {
    if (!motion::isFinite(pointer)) return GlimmetPointerRelation::outside;
    const auto contact = contactRegion(bodyFrame, tuning);
    if (!contact) return GlimmetPointerRelation::outside;
    // Contact is tested first, so a pointer inside both regions is reported as contact.
    if (motion::contains(*contact, pointer)) return GlimmetPointerRelation::contact;
    const auto near = nearRegion(bodyFrame, tuning);
    if (near && motion::contains(*near, pointer)) return GlimmetPointerRelation::near;
    return GlimmetPointerRelation::outside;
}

bool segmentIntersectsContactRegion(DesktopPoint a, DesktopPoint b, const DesktopRect& bodyFrame,
                                    const GlimmetPointerRelationTuning& tuning) {
    if (!motion::isFinite(a) || !motion::isFinite(b)) return false;
    const auto region = contactRegion(bodyFrame, tuning);
    if (!region) return false;
    if (motion::contains(*region, a) || motion::contains(*region, b)) return true;

    double start = 0;
    double end = 1;
    if (!clipToSlab(a.x, b.x, region->minX(), region->maxX(), start, end)) return false;
    if (!clipToSlab(a.y, b.y, region->minY(), region->maxY(), start, end)) return false;
    // Both slabs left a common parameter range within [0, 1], so some point of the step lies
    // within the region's closed bounds.
    return end >= 0 && start <= 1 && start <= end;
}

}  // namespace GlimmetPointerRelationClassifier

}  // namespace glimmets
