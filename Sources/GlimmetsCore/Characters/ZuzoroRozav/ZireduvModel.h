#pragma once

#include "Characters/ZuzoroRozav/ZireduvAction.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPoseMemberModel.h"

namespace glimmets {

using ZireduvState = ZuzoroRozavState;

inline constexpr ZuzoroRozavLongPoseCatalogue zireduvCatalogue{
    .values = {-1700, 42, 2, 5.5, 6, 16, 22, 0.22, 0.22, 0.02, 0.15}, .duration = 12, .maximumDuration = 40};

// Zireduv's tuning: the template's fields plus the length of a rest, Zireduv's catalogue values by
// default.
using ZireduvTuning = ZuzoroRozavRestTuningOf<zireduvCatalogue>;

// Zireduv: the shared walker with single-pose beats, a rest of 12 to 40 s (an ambient beat or "Rest
// Here") and two beats played at a paper slip. The world objects start those beats where the slip
// lies; Zireduv never walks up to one.
class ZireduvModel : public ZuzoroRozavPoseMemberModel<ZireduvAction, ZireduvTuning, ZuzoroRozavModel>,
                     public GlimmetWorldObjectCapabilityResponding {
public:
    explicit ZireduvModel(const ZireduvTuning& tuning = ZireduvTuning(),
                          std::optional<double> initialFacing = std::nullopt,
                          GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr);

    // At a paper slip: only while walking with stand-still off; the beat then plays as an ambient beat
    // and touches neither the cooldown nor the no-repeat memory.
    bool startPounceFromPaperSlip() { return startEncounterBeat(static_cast<int>(ZireduvAction::pounce)); }
    bool startOfudaInspectFromPaperSlip() { return startEncounterBeat(static_cast<int>(ZireduvAction::ofudaInspect)); }

    // GlimmetWorldObjectCapabilityResponding
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override {
        return {GlimmetWorldObjectCapability::inspectable};
    }
};

}  // namespace glimmets
