#pragma once

#include "Characters/ZuzoroRozav/DizuAction.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPoseMemberModel.h"

namespace glimmets {

using DizuState = ZuzoroRozavState;

inline constexpr ZuzoroRozavLongPoseCatalogue dizuCatalogue{
    .values = {-1700, 28, 2.4, 8, 6, 14, 32, 0.16, 0.26, 0.02, 0.18}, .duration = 12, .maximumDuration = 40};

// Dizu's tuning: the template's fields plus the length of a nap, Dizu's catalogue values by default.
using DizuTuning = ZuzoroRozavSleepTuningOf<dizuCatalogue>;

// Dizu, the old wanderer with a staff, a beard and a bad back: the shared walker with single-pose
// beats, a nap of 12 to 40 s (an ambient beat or "Sleep Here"), and tea: at a bowl the world objects
// walked him to, a 3.2 s sip that ends idle.
class DizuModel : public ZuzoroRozavPoseMemberModel<DizuAction, DizuTuning> {
public:
    explicit DizuModel(const DizuTuning& tuning = DizuTuning(), std::optional<double> initialFacing = std::nullopt,
                       GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr);

    // The same as startAction and step, under their second names.
    bool perform(DizuAction action) { return startAction(action); }
    DesktopPoint tick(double deltaTime) { return step(deltaTime); }
    // At a bowl of tea: only while walking with stand-still off; a manual sip that ends idle and
    // touches neither the cooldown nor the no-repeat memory.
    bool beginTeaSipFromObject() {
        return startEncounterBeat(static_cast<int>(DizuAction::teaSip), ZuzoroRozavEncounterEnd::likeManual);
    }
};

}  // namespace glimmets
