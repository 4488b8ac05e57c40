/*
 * Builds the bobblehead constants: make copies the given values and sets their head spring, using
 * the spring supplied or one derived from the geometry, and catalogue applies make to the defaults
 * and the shared Vodizada geometry.
 */
#include "VodizadaBobbleheadTuning.h"

#include "BobbleheadSpring.h"
#include "VodizadaBobbleheadGeometry.h"

namespace glimmets {

BobbleheadTuning VodizadaBobbleheadTuning::derivedBobble(const BobbleheadGeometryDefinition& geometry) {
    // Travel on each axis is the nominal head size times the design size times the excursion
    // share, e.g. head width 0.4, design width 100 and excursion 0.1 give 4 points; downward
    // travel is passed as none.
    return bobbleheadSpring({
        .maxOffsetX = geometry.nominalHeadSize.width * geometry.designSize.width * geometry.maxHeadExcursion.x,
        .maxOffsetY = geometry.nominalHeadSize.height * geometry.designSize.height * geometry.maxHeadExcursion.y,
        .maxOffsetDown = std::nullopt,
        .maxAngle = geometry.maxHeadRotationRadians,
    });
}

VodizadaBobbleheadTuning VodizadaBobbleheadTuning::make(std::optional<BobbleheadTuning> bobble,
                                                        const BobbleheadGeometryDefinition& geometry,
                                                        const VodizadaBobbleheadTuning& values) {
    VodizadaBobbleheadTuning tuning = values;
    // A supplied spring replaces whatever spring values held, and the geometry is read only when
    // no spring is supplied.
    tuning.bobble = bobble ? *bobble : derivedBobble(geometry);
    return tuning;
}

VodizadaBobbleheadTuning VodizadaBobbleheadTuning::catalogue() {
    return make(std::nullopt, VodizadaBobbleheadGeometry::definition(), VodizadaBobbleheadTuning{});
}

}  // namespace glimmets
