// The grumpy-cat model's timed solo life: the five solo gags, the idle surprise and Grumbleton's fish
// treat. Everything here is evaluated in closed form from the clock; a step allocates nothing.

#include "SpringLoadedGrumpModel.h"

#include <algorithm>

namespace glimmets {

namespace {

// The sleepy nod of the idle surprise and the snap that ends it.
constexpr double droopDuration = 6;
// Drives the grumpy cat's timed solo life from the clock: five solo gags, the idle surprise
// nod-and-snap, and Grumbleton's fish treat. Each gag step asks soloGagElapsed for its running
// time, which starts the gag when it is due and the rig is asleep, and ends it when anything
// disturbs it. A gag's phase function returning waiting means it is over; otherwise the step
// stores the phase and props and writes a scripted head pose. stepIdleSurpriseGate sends
// Grumbleton to the fish treat and every other identity to the idle surprise. It freezes the fish
// treat's clock while another pose, gag or shimmy plays.
constexpr double snapDelay = 6.45;
constexpr double surprisedFaceDuration = 0.6;
constexpr double reducedSleepyDuration = 0.35;
constexpr double nodAngle = 0.3141592653589793;  // 18 degrees forward
// Upward impulse given to the rig at the snap, and reused for the fish treat's spring.
constexpr double snapImpulse = 420;
constexpr double snapSpin = 2.2;

}  // namespace

// MARK: Solo gags

bool SpringLoadedGrumpModel::isSoloGagPlaying(SoloGag gag) const {
    // Maps each gag to its own playing query; a value outside the enum falls through to false.
    switch (gag) {
    case SoloGag::unblinkingMenace:
        return isUnblinkingMenacePlaying();
    case SoloGag::mightyRoar:
        return isMightyRoarPlaying();
    case SoloGag::beautyEmergency:
        return isBeautyEmergencyPlaying();
    case SoloGag::royalCatastrophe:
        return isRoyalCatastrophePlaying();
    case SoloGag::tailBetrayal:
        return isTailBetrayalPlaying();
    }
    return false;
}

bool SpringLoadedGrumpModel::isUndisturbedForSoloGags() const {
    // Any other pose, any interaction, or an idle surprise or fish treat in progress counts as a
    // disturbance for every gag.
    return !yawnPose_ && !agreementPose_ && !hissPose_ && !rivalryPose_ && hold_ == Hold::idle && !isSpringDragging_ &&
           !isHeld_ && !isAirborne_ && !isPoked_ && idleSurprisePhase_ == IdleSurprisePhase::waiting &&
           !isFishTreatRunning();
}

// The seconds since the gag began when it plays this frame (starting it if it is due), else none. A gag
// that is disturbed ends here and is scheduled again.
std::optional<double> SpringLoadedGrumpModel::soloGagElapsed(SoloGag gag, double& startedAt) {
    // A gag that is not owned or is switched off gets no time and is not cleared here.
    if (!ownsSoloGag(gag) || !soloGagEnabled(gag)) return std::nullopt;
    if (!isUndisturbedForSoloGags()) {
        if (isSoloGagPlaying(gag)) clearSoloGag(gag, true);
        return std::nullopt;
    }
    const double t = now();
    if (!isSoloGagPlaying(gag)) {
        const std::optional<double> next = soloGagNextAt(gag);
        // A gag only starts while the rig is asleep and its next time is due; the start is written
        // through startedAt into the caller's field.
        if (!rig_.isAsleep() || !next || t < *next) return std::nullopt;
        startedAt = t;
    }
    // For example, a gag started at t=100.2 returns 1.5 at t=101.7, and 0 on the step that starts
    // it.
    return t - startedAt;
}

// Does nothing under reduced motion. Otherwise it seeds the rig, copies the rig's offset and angle
// back into the model, and zeroes velocity_, so the model holds a still pose.
void SpringLoadedGrumpModel::writeScriptedPose(const std::optional<SoloGagHeadPose>& pose) {
    if (!pose || reducedMotion_) return;
    rig_.seedPose(pose->offset, pose->angle);
    offset_ = {rig_.offsetX(), rig_.offsetY()};
    angle_ = rig_.angle();
    velocity_ = {};
}

void SpringLoadedGrumpModel::stepUnblinkingMenace() {
    // Read before soloGagElapsed, so it reflects whether the stare was already playing before this
    // step.
    const bool starting = !isUnblinkingMenacePlaying();
    const auto elapsed = soloGagElapsed(SoloGag::unblinkingMenace, unblinkingMenaceStartedAt_);
    if (!elapsed) return;
    // At a start the sign is forced to +1 or -1, with 0 becoming +1.
    if (starting) unblinkingSwaySign_ = unblinkingSwaySign_ >= 0 ? 1 : -1;
    const UnblinkingMenacePhase phase = UnblinkingMenace::phase(*elapsed, reducedMotion_);
    if (phase == UnblinkingMenacePhase::waiting) {
        // The next stare sways the other way.
        unblinkingSwaySign_ = -unblinkingSwaySign_;
        clearSoloGag(SoloGag::unblinkingMenace, true);
        return;
    }
    unblinkingMenacePhase_ = phase;
    unblinkingMoth_ = UnblinkingMenace::moth(*elapsed, reducedMotion_);
    writeScriptedPose(UnblinkingMenace::scriptedPose(*elapsed, reducedMotion_, unblinkingSwaySign_));
}

void SpringLoadedGrumpModel::stepMightyRoar() {
    const auto elapsed = soloGagElapsed(SoloGag::mightyRoar, mightyRoarStartedAt_);
    if (!elapsed) return;
    const MightyRoarPhase phase = MightyRoar::phase(*elapsed, reducedMotion_);
    if (phase == MightyRoarPhase::waiting) {
        clearSoloGag(SoloGag::mightyRoar, true);
        return;
    }
    mightyRoarPhase_ = phase;
    mightyRoarFeather_ = MightyRoar::feather(*elapsed, reducedMotion_);
    writeScriptedPose(MightyRoar::scriptedPose(*elapsed, reducedMotion_));
}

void SpringLoadedGrumpModel::stepBeautyEmergency() {
    const auto elapsed = soloGagElapsed(SoloGag::beautyEmergency, beautyEmergencyStartedAt_);
    if (!elapsed) return;
    const BeautyEmergencyPhase phase = BeautyEmergency::phase(*elapsed, reducedMotion_);
    if (phase == BeautyEmergencyPhase::waiting) {
        clearSoloGag(SoloGag::beautyEmergency, true);
        return;
    }
    beautyEmergencyPhase_ = phase;
    beautyEmergencyProps_ = BeautyEmergency::props(*elapsed, reducedMotion_);
    writeScriptedPose(BeautyEmergency::scriptedPose(*elapsed, reducedMotion_));
}

void SpringLoadedGrumpModel::stepRoyalCatastrophe() {
    const auto elapsed = soloGagElapsed(SoloGag::royalCatastrophe, royalCatastropheStartedAt_);
    if (!elapsed) return;
    const RoyalCatastrophePhase phase = RoyalCatastrophe::phase(*elapsed, reducedMotion_);
    if (phase == RoyalCatastrophePhase::waiting) {
        clearSoloGag(SoloGag::royalCatastrophe, true);
        return;
    }
    royalCatastrophePhase_ = phase;
    royalCrown_ = RoyalCatastrophe::crown(*elapsed, reducedMotion_);
    writeScriptedPose(RoyalCatastrophe::scriptedPose(*elapsed, reducedMotion_));
}

void SpringLoadedGrumpModel::stepTailBetrayal() {
    const auto elapsed = soloGagElapsed(SoloGag::tailBetrayal, tailBetrayalStartedAt_);
    if (!elapsed) return;
    const TailBetrayalPhase phase = TailBetrayal::phase(*elapsed, reducedMotion_);
    if (phase == TailBetrayalPhase::waiting) {
        clearSoloGag(SoloGag::tailBetrayal, true);
        return;
    }
    // The default expression decides whether the tail and head pose use the playful variant.
    const bool playful = TailBetrayal::isPlayful(defaultExpression_);
    tailBetrayalPhase_ = phase;
    betrayalTail_ = TailBetrayal::tail(*elapsed, reducedMotion_, playful);
    writeScriptedPose(TailBetrayal::scriptedPose(*elapsed, reducedMotion_, playful));
}

// MARK: Idle surprise and fish treat

void SpringLoadedGrumpModel::stepIdleSurpriseGate() {
    // Switching it off already restarted the timer, which ended any run.
    if (!isIdleSurpriseEnabled_) return;
    const bool isGrumbleton = identity_ == SpringLoadedGrumpIdentity::grumbleton;
    // While another pose, gag or shimmy plays, the surprise waits; Grumbleton's running fish treat
    // keeps its elapsed time frozen so it resumes where it stopped.
    if (yawnPose_ || agreementPose_ || hissPose_ || anySoloGagPlaying() || isSpringLoadedShimmyPlaying_) {
        if (isGrumbleton && isFishTreatRunning()) holdFishTreatClock();
        return;
    }
    if (rivalryPose_) {
        // A rivalry pose cancels a surprise or fish treat in progress by restarting the timer; an
        // idle waiting state is left alone.
        if (idleSurprisePhase_ != IdleSurprisePhase::waiting || isFishTreatRunning()) restartIdleSurpriseTimer();
        return;
    }
    if (isGrumbleton) {
        stepFishTreat();
    } else {
        stepIdleSurprise();
    }
}

bool SpringLoadedGrumpModel::mayStartIdleSurprise(double t) const {
    return hold_ == Hold::idle && !isSpringDragging_ && !isHeld_ && rig_.isAsleep() && !isPoked_ &&
           nextIdleSurpriseAt_ && t >= *nextIdleSurpriseAt_;
}

void SpringLoadedGrumpModel::stepIdleSurprise() {
    const double t = now();
    // The surprised face lasts until its end time, then the marker is dropped.
    if (idleSurpriseSurpriseUntil_ && t >= *idleSurpriseSurpriseUntil_) idleSurpriseSurpriseUntil_.reset();
    // Any hold, drag or flight during a running surprise aborts it and restarts the timer.
    if (idleSurprisePhase_ != IdleSurprisePhase::waiting &&
        (hold_ != Hold::idle || isSpringDragging_ || isHeld_ || isAirborne_)) {
        restartIdleSurpriseTimer();
        return;
    }
    if (idleSurprisePhase_ == IdleSurprisePhase::waiting) {
        if (!mayStartIdleSurprise(t)) return;
        // For example, a start at t=100 ends the droop at 106 and snaps at 106.45; under reduced
        // motion it goes straight to holding and ends at 100.35.
        idleSurpriseSequenceStartedAt_ = t;
        idleSurpriseDroopEndsAt_ = t + droopDuration;
        idleSurpriseSnapAt_ = t + (reducedMotion_ ? reducedSleepyDuration : snapDelay);
        idleSurprisePhase_ = reducedMotion_ ? IdleSurprisePhase::holding : IdleSurprisePhase::drooping;
    }
    if (idleSurprisePhase_ == IdleSurprisePhase::settling) {
        // After the snap the sequence counts as running until the rig settles to sleep.
        if (rig_.isAsleep()) idleSurprisePhase_ = IdleSurprisePhase::waiting;
        return;
    }
    const auto scheduleNext = [&] { nextIdleSurpriseAt_ = t + delay(delays_.idleSurprise, 90, 150); };
    if (reducedMotion_) {
        // Only a short sleepy face: no nod, no snap.
        if (t >= idleSurpriseSnapAt_) {
            idleSurprisePhase_ = IdleSurprisePhase::waiting;
            scheduleNext();
        }
        return;
    }
    // The snap taps the rig upward with spin, shows the surprised face for 0.6 s and schedules the
    // next surprise.
    if (t >= idleSurpriseSnapAt_) {
        idleSurprisePhase_ = IdleSurprisePhase::settling;
        idleSurpriseSurpriseUntil_ = t + surprisedFaceDuration;
        rig_.tap({0, snapImpulse}, snapSpin);
        scheduleNext();
        return;
    }
    const bool drooping = t < idleSurpriseDroopEndsAt_;
    idleSurprisePhase_ = drooping ? IdleSurprisePhase::drooping : IdleSurprisePhase::holding;
    // For example, started at t=100 and now t=103: p=0.5, so the head drops by half of
    // floorNodTravel_ and tilts by -0.157 rad; from 106 on p=1 and the pose holds until the snap.
    const double p = drooping ? SoloGagEasing::clamp01((t - idleSurpriseSequenceStartedAt_) / droopDuration) : 1;
    writeScriptedPose(SoloGagHeadPose{{0, -floorNodTravel_ * p}, -nodAngle * p});
}

void SpringLoadedGrumpModel::stepFishTreat() {
    namespace Fish = GrumbletonFishTreat;
    using Phase = GrumbletonFishTreatPhase;
    // Cleared on every run; holdFishTreatClock sets it again only while the gate blocks, so the
    // next run here releases the hold.
    fishTreatClockHeld_ = false;
    if (reducedMotion_) {
        // Reduced motion has no fish treat: a running one is cancelled through the timer restart.
        if (isFishTreatRunning()) restartIdleSurpriseTimer();
        return;
    }
    const double t = now();
    if (!isFishTreatRunning()) {
        if (!mayStartIdleSurprise(t)) return;
        fishTreatStartedAt_ = t;
        fishDidSpring_ = false;
        fishTreatPhase_ = Phase::surprised;
    }
    // Checked after a possible start, so a disturbance, including a poke, cancels the treat on its
    // first step too.
    if (hold_ != Hold::idle || isSpringDragging_ || isHeld_ || isAirborne_ || isPoked_) {
        restartIdleSurpriseTimer();
        return;
    }
    const double e = t - fishTreatStartedAt_;
    const auto reach = [&](double progress) {
        const double p = SoloGagEasing::clamp01(progress);
        writeScriptedPose(SoloGagHeadPose{{Fish::reachSide * p, -Fish::reachDrop * p}, Fish::reachAngle * p});
    };
    // Phases follow the elapsed time against the GrumbletonFishTreat thresholds.
    if (e < Fish::surprised) {
        fishTreatPhase_ = Phase::surprised;
    } else if (e < Fish::bendStart) {
        fishTreatPhase_ = Phase::curious;
    } else if (e < Fish::fallStart) {
        fishTreatPhase_ = Phase::reaching;
        // Reach progress runs from 0 at bendStart to 1 after Fish::reach seconds, clamped, and
        // then holds at 1 while the plate falls.
        reach((e - Fish::bendStart) / Fish::reach);
    } else if (e < Fish::springStart) {
        fishTreatPhase_ = Phase::plateFalling;
        reach(1);
    } else {
        fishTreatPhase_ = Phase::springing;
        // The spring tap fires once per treat; fishDidSpring_ guards the repeat steps.
        if (!fishDidSpring_) {
            rig_.tap({0, snapImpulse}, snapSpin);
            fishDidSpring_ = true;
        }
        // The treat ends when the spring window runs out or the rig has settled, and the next one
        // is scheduled.
        if (e >= Fish::springStart + Fish::springWindow || rig_.isAsleep()) {
            fishTreatPhase_ = Phase::waiting;
            fishDidSpring_ = false;
            nextIdleSurpriseAt_ = t + delay(delays_.idleSurprise, 90, 150);
        }
    }
}

// The first held call records the elapsed time, and every call moves the start so that t minus
// start stays fixed. For example, started at 10 and held at 14 gives 4; at t=20 the start becomes
// 16, still 4.
void SpringLoadedGrumpModel::holdFishTreatClock() {
    const double t = now();
    if (!fishTreatClockHeld_) {
        // The max keeps a start time later than now from freezing at a negative elapsed time.
        fishTreatHeldElapsed_ = std::max(0.0, t - fishTreatStartedAt_);
        fishTreatClockHeld_ = true;
    }
    fishTreatStartedAt_ = t - fishTreatHeldElapsed_;
}

}  // namespace glimmets
