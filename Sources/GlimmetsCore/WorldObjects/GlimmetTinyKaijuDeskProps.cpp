/*
 * Clamps the desk-prop tunings when they are built, turns the tunings in a records value into a
 * placement for each prop the user gives, and decides whether Vodizada notices a mug. The
 * constructors share two helpers: a lifetime floored at 1 second (90 when not finite) and a size
 * with each side floored at 8; each spawn-ahead distance is floored at 8 as well. `placement`
 * reads only the records it is handed, so a caller passing none gets the built-in defaults.
 * `isInNoticeRange` first screens a mug by the screen frame, then by distance from the panel.
 */
#include "WorldObjects/GlimmetTinyKaijuDeskProps.h"

#include "Motion/MotionMath.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The floor for each side of a prop size and for each spawn-ahead distance set in this file.
constexpr double smallestDeskPropSide = 8;

using motion::atLeast;

// For example, 0.5 becomes 1, 120 stays 120, and infinity or NaN becomes 90.
double lifetime(double seconds) { return std::isfinite(seconds) ? std::max(seconds, 1.0) : 90.0; }
DesktopSize propSize(DesktopSize size) { return {atLeast(size.width, smallestDeskPropSide), atLeast(size.height, smallestDeskPropSide)}; }

}  // namespace

// The mug's clamps are spelled out inline. The maximum is initialised after the minimum and reads
// the already clamped `this->minimumAmbientSpawnInterval`, so it relies on the minimum being
// declared first. For example, (600, 300) gives 600..600, and (NaN, NaN) gives 420..420.
VodizadaCoffeeMugWorldTuning::VodizadaCoffeeMugWorldTuning(double minimumAmbientSpawnInterval,
                                                           double maximumAmbientSpawnInterval,
                                                           double coffeeMugLifetime, DesktopSize coffeeMugSize,
                                                           double spawnAheadDistance)
    : minimumAmbientSpawnInterval(std::isfinite(minimumAmbientSpawnInterval) ? std::max(minimumAmbientSpawnInterval, 1.0)
                                                                              : 420.0),
      maximumAmbientSpawnInterval(std::isfinite(maximumAmbientSpawnInterval)
                                      ? std::max(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)
                                      : this->minimumAmbientSpawnInterval),
      coffeeMugLifetime(std::isfinite(coffeeMugLifetime) ? std::max(coffeeMugLifetime, 1.0) : 90.0),
      coffeeMugSize{atLeast(coffeeMugSize.width, smallestDeskPropSide), atLeast(coffeeMugSize.height, smallestDeskPropSide)},
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestDeskPropSide)) {}

VaziverPencilWorldTuning::VaziverPencilWorldTuning(double pencilLifetime, DesktopSize pencilSize,
                                                   double spawnAheadDistance)
    : pencilLifetime(lifetime(pencilLifetime)),
      pencilSize(propSize(pencilSize)),
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestDeskPropSide)) {}

RareduzudeComputerMouseWorldTuning::RareduzudeComputerMouseWorldTuning(double computerMouseLifetime,
                                                                       DesktopSize computerMouseSize,
                                                                       double spawnAheadDistance)
    : computerMouseLifetime(lifetime(computerMouseLifetime)),
      computerMouseSize(propSize(computerMouseSize)),
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestDeskPropSide)) {}

ZozizaviroPropWorldTuning::ZozizaviroPropWorldTuning(double propLifetime, DesktopSize escKeySize,
                                                     DesktopSize staplerSize, double spawnAheadDistance)
    : propLifetime(lifetime(propLifetime)),
      escKeySize(propSize(escKeySize)),
      staplerSize(propSize(staplerSize)),
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestDeskPropSide)) {}

DesktopSize ZozizaviroPropWorldTuning::size(GlimmetWorldObjectKind kind) const {
    return kind == GlimmetWorldObjectKind::stapler ? staplerSize : escKeySize;
}

namespace GlimmetTinyKaijuDeskProps {

// With the default records this yields the built-in values, such as the mouse at 48×36 points, put
// 160 ahead, with a 90-second life.
std::optional<Placement> placement(GlimmetWorldObjectKind kind, const GlimmetTinyKaijuDeskPropRecords& records) {
    using K = GlimmetWorldObjectKind;
    switch (kind) {
    case K::computerMouse: {
        const auto& mouse = records.computerMouseTuning;
        return Placement{mouse.computerMouseSize, mouse.spawnAheadDistance, mouse.computerMouseLifetime, false};
    }
    case K::pencil: {
        const auto& pencil = records.pencilTuning;
        return Placement{pencil.pencilSize, pencil.spawnAheadDistance, pencil.pencilLifetime, false};
    }
    // The Esc key and the stapler share one lifetime and one spawn distance and differ only by
    // size. The `true` makes them stand on their owner's floor line.
    case K::escKey:
    case K::stapler: {
        const auto& props = records.zozizaviroPropTuning;
        return Placement{props.size(kind), props.spawnAheadDistance, props.propLifetime, true};
    }
    // The coffee mug lands here together with any kind that is not a desk prop.
    default: return std::nullopt;
    }
}

bool isInNoticeRange(const DesktopRect& mug, const DesktopRect& panel, const std::optional<DesktopRect>& screenFrame) {
    // A mug is rejected only when it neither meets the frame nor has its centre inside it. Without
    // a screen frame this step is skipped.
    if (screenFrame && !motion::intersects(*screenFrame, mug) && !motion::contains(*screenFrame, mug.centre())) {
        return false;
    }
    // For example, a 1920×1080 frame gives a range of about 2203 points. A frame 1 point or less
    // across in either direction uses the 640 fallback.
    const double range = screenFrame && screenFrame->width > 1 && screenFrame->height > 1
                             ? std::hypot(screenFrame->width, screenFrame->height)
                             : fallbackNoticeRange;
    // Horizontal distance is measured between centres and vertical distance between bottom edges,
    // and both must be within range. A NaN coordinate fails both comparisons and gives false.
    return std::abs(mug.midX() - panel.midX()) <= range && std::abs(mug.minY() - panel.minY()) <= range;
}

}  // namespace GlimmetTinyKaijuDeskProps

}  // namespace glimmets
