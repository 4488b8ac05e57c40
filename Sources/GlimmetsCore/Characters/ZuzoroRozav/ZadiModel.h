#pragma once

#include "Characters/ZuzoroRozav/ZadiAction.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPoseMemberModel.h"

namespace glimmets {

using ZadiState = ZuzoroRozavState;

inline constexpr ZuzoroRozavLongPoseCatalogue zadiCatalogue{
    .values = {-1700, 40, 2, 5, 6, 14, 22, 0.22, 0.22, 0.02, 0.15}, .duration = 12, .maximumDuration = 40};

// Zadi's tuning: the template's fields plus the length of a nap, Zadi's catalogue values by default.
using ZadiTuning = ZuzoroRozavSleepTuningOf<zadiCatalogue>;

// Zadi: the shared walker with single-pose beats, a nap of 12 to 40 s (an ambient beat or "Sleep
// Here"), and gyoza: at one the world objects walked it to, a hungry look and then a slurp, chained.
class ZadiModel : public ZuzoroRozavPoseMemberModel<ZadiAction, ZadiTuning> {
public:
    // Without an initial facing Zadi faces a fair coin of the system generator, never a draw of
    // `randomUnit` (so tests that script the draws pass a facing).
    explicit ZadiModel(const ZadiTuning& tuning = ZadiTuning(), std::optional<double> initialFacing = std::nullopt,
                       GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr);

    // At a gyoza: only while walking with stand-still off; a manual hungry look with the slurp waiting
    // behind it, ending idle. Touches neither the cooldown nor the no-repeat memory.
    bool beginGyozaEncounter() {
        return startEncounterBeat(static_cast<int>(ZadiAction::hungryLook), ZuzoroRozavEncounterEnd::likeManual,
                                  static_cast<int>(ZadiAction::slurp));
    }
    // The beat that plays when the current one ends.
    std::optional<ZadiAction> pendingFollowUp() const {
        const auto next = ZuzoroRozavModel::pendingFollowUp();
        return next ? std::optional(static_cast<ZadiAction>(*next)) : std::nullopt;
    }
};

}  // namespace glimmets
