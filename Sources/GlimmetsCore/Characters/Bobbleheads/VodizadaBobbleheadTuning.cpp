#include "VodizadaBobbleheadTuning.h"

#include "VodizadaBobbleheadGeometry.h"

namespace glimmets {

BobbleheadTuning VodizadaBobbleheadTuning::derivedBobble(const BobbleheadGeometryDefinition& geometry) {
    return BobbleheadTuning{
        .springK = 215,
        .dampingC = 3.6,
        .angularK = 245,
        .angularDamping = 3.8,
        .maxOffsetX = geometry.nominalHeadSize.width * geometry.designSize.width * geometry.maxHeadExcursion.x,
        .maxOffsetY = geometry.nominalHeadSize.height * geometry.designSize.height * geometry.maxHeadExcursion.y,
        .maxOffsetDown = std::nullopt,
        .maxAngle = geometry.maxHeadRotationRadians,
        .maxTapSpeed = 480,
        .maxReleaseSpeed = 520,
        .maxImpactSpeed = 640,
        .maxLinearSpeed = 720,
        .maxAngularImpulse = 5.2,
        .maxAngularSpeed = 22,
        .bodyAccelerationScale = 0.18,
        .sleepPositionEpsilon = 0.35,
        .sleepVelocityEpsilon = 4,
        .sleepAngleEpsilon = 0.01,
        .sleepAngularVelocityEpsilon = 0.15,
        .settleDuration = 0.25,
        .maxDeltaTime = 0.05,
    };
}

VodizadaBobbleheadTuning VodizadaBobbleheadTuning::make(std::optional<BobbleheadTuning> bobble,
                                                        const BobbleheadGeometryDefinition& geometry,
                                                        const VodizadaBobbleheadTuning& values) {
    VodizadaBobbleheadTuning tuning = values;
    tuning.bobble = bobble ? *bobble : derivedBobble(geometry);
    return tuning;
}

VodizadaBobbleheadTuning VodizadaBobbleheadTuning::catalogue() {
    return make(std::nullopt, VodizadaBobbleheadGeometry::definition(), VodizadaBobbleheadTuning{});
}

}  // namespace glimmets
