#pragma once

#include "Characters/ZuzoroRozav/AmeAction.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

namespace glimmets {

using AmeState = ZuzoroRozavState;

inline constexpr ZuzoroRozavLongPoseCatalogue ameCatalogue{
    .values = {-1700, 34, 2, 6, 7, 20, 18, 0.28, 0.22, 0.02, 0.16}, .duration = 30, .maximumDuration = 180};

// Vav's tuning: the template's fields plus the length of her rest, Vav's catalogue values by default.
using AmeTuning = ZuzoroRozavRestTuningOf<ameCatalogue>;

// Vav: the shared walker with timed frame beats, a rest in three phases (settling in, a drawn 30 to
// 180 s hold, getting up), reactions to her puddles and leaves, and a report for every extended-sword
// beat that runs to its end.
class AmeModel : public ZuzoroRozavPropModel {
public:
    using OccurrenceIDSource = ZuzoroRozavBeatReport::OccurrenceIDSource;
    using SwordCompletion = ZuzoroRozavBeatReport::Completion;

    // Without an occurrence-id source each finished sword beat gets a new UUID string.
    explicit AmeModel(const AmeTuning& tuning = AmeTuning(), std::optional<double> initialFacing = std::nullopt,
                      GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr,
                      OccurrenceIDSource swordOccurrenceID = nullptr, SwordCompletion onExtendedSwordCompleted = nullptr);

    const AmeTuning& tuning() const { return tuning_; }
    // `rest` during the rest phases.
    AmeAction action() const { return static_cast<AmeAction>(beat()); }
    int actionFrame() const { return beatFrame(); }
    // A manual beat; `rest` starts a manual rest, `puddleStep` is never accepted.
    bool startAction(AmeAction action) { return startBeat(static_cast<int>(action)); }

    bool canBeginPuddleInteraction() const { return canBeginWorldObjectInteraction(); }
    bool canBeginLeafInteraction() const { return canBeginWorldObjectInteraction(); }
    // Started by the world objects, only while walking with stand-still off.
    bool startPuddleStep() { return startEncounterBeat(static_cast<int>(AmeAction::puddleStep)); }
    bool observePuddle() { return startEncounterBeat(static_cast<int>(AmeAction::awareness)); }
    bool startLeafAwareness() { return startEncounterBeat(static_cast<int>(AmeAction::awareness)); }
    bool startLeafExtendedSword() { return startEncounterBeat(static_cast<int>(AmeAction::extendedSword)); }

    const SwordCompletion& onExtendedSwordCompleted() const { return beatReportCompletion(); }
    void setOnExtendedSwordCompleted(SwordCompletion completion) { setBeatReportCompletion(std::move(completion)); }

private:
    AmeTuning tuning_;
};

}  // namespace glimmets
