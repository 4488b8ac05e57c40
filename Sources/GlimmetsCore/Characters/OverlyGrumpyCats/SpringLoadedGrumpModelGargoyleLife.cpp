// The stone gargoyles' own life inside the grumpy-cat model: the ambient animations of Grumble, Munch and
// Scratch, the living-stone micro acts, the spring-loaded shimmy and Shimmy's secret dance, and the shared
// stare while the pointer is over any statue. Evaluated in closed form from the clock; a step allocates
// nothing.

#include "SpringLoadedGargoyleStatueWatch.h"
#include "SpringLoadedGrumpAmbientAnimations.h"
#include "SpringLoadedGrumpModel.h"

namespace glimmets {

namespace {

// Runs the stone gargoyles' ambient life inside the grumpy-cat model: the grumble, munch and
// scratch ambients, the living-stone micro acts, the spring-loaded shimmy and the secret dance.
// Each step method starts a piece by stamping a start time from now() and clearing its pending
// schedule, then ends it once its length has passed or its gate fails. The read methods that
// return frame stems, presentations and poses recompute them from now() minus the stored start
// time, so they can be called at any rate. A shared stare, true while
// SpringLoadedGargoyleStatueWatch reports any hover, blocks the ambients, the micro acts and the
// shimmy, but not the secret dance.
bool stoneWatched() { return SpringLoadedGargoyleStatueWatch::hoverCount() > 0; }

}  // namespace

// MARK: What the view reads

bool SpringLoadedGrumpModel::isStoneEyesObservationActive() const { return isGargoyle() && stoneWatched(); }

// Empty when no grumble ambient is set; otherwise the frame comes from the seconds since
// grumbleAmbientStartedAt_.
std::optional<std::string_view> SpringLoadedGrumpModel::grumbleAmbientStem() const {
    if (!grumbleAmbientAnimation_) return std::nullopt;
    return GrumbleAmbient::frameStem(*grumbleAmbientAnimation_, now() - grumbleAmbientStartedAt_);
}

std::optional<std::string_view> SpringLoadedGrumpModel::munchAmbientStem() const {
    if (!munchAmbientAnimation_) return std::nullopt;
    // Takes the stem from the same MunchAmbient::moment evaluation that
    // munchBugDevotionPresentation reads, with the same elapsed time, so both stay on one
    // timeline.
    return MunchAmbient::moment(*munchAmbientAnimation_, now() - munchAmbientStartedAt_).frame.stem;
}

std::optional<std::string_view> SpringLoadedGrumpModel::scratchAmbientStem() const {
    if (!scratchAmbientAnimation_) return std::nullopt;
    return ScratchAmbient::frameStem(*scratchAmbientAnimation_, now() - scratchAmbientStartedAt_);
}

std::optional<std::string_view> SpringLoadedGrumpModel::shimmyAmbientStem() const {
    if (!shimmyAmbientAnimation_) return std::nullopt;
    // Counts from springLoadedShimmyStartedAt_, which stepSecretDance stamps when it sets the
    // secret-dance animation, so the dance frames start at zero.
    return ShimmyAmbient::frameStem(*shimmyAmbientAnimation_, now() - springLoadedShimmyStartedAt_);
}

// Priority order is grumble, munch, scratch, then shimmy: the first one set wins, and any later
// one is hidden while it plays.
std::optional<std::string_view> SpringLoadedGrumpModel::springLoadedAmbientStem() const {
    if (auto stem = grumbleAmbientStem()) return stem;
    if (auto stem = munchAmbientStem()) return stem;
    if (auto stem = scratchAmbientStem()) return stem;
    return shimmyAmbientStem();
}

std::optional<MunchBugDevotionPresentation> SpringLoadedGrumpModel::munchBugDevotionPresentation() const {
    if (!munchAmbientAnimation_) return std::nullopt;
    return MunchAmbient::presentation(*munchAmbientAnimation_, now() - munchAmbientStartedAt_);
}

std::optional<BoredGargoyleMicroPose> SpringLoadedGrumpModel::livingStoneMicroPose() const {
    // These flags are checked again at read time, so the pose vanishes the moment any of them
    // turns on, even before the next stepLivingStoneMicroAct clears the start time.
    if (!livingStoneMicroStartedAt_ || !ambientEnabled_ || reducedMotion_ || motionPaused_ || stoneWatched() ||
        isSpringDragging_ || isPoked_) {
        return std::nullopt;
    }
    // livingStoneMicroVariation_ goes up by one at each start, so successive acts of the same
    // identity can get different poses.
    return BoredGargoyleMicroAct::pose(identity_, now() - *livingStoneMicroStartedAt_, livingStoneMicroVariation_);
}

// MARK: Gates

bool SpringLoadedGrumpModel::idleSurpriseAndFishWaiting() const {
    // Solo gags, ambients and the shimmy all wait while an idle surprise or fish treat is under
    // way.
    return idleSurprisePhase_ == IdleSurprisePhase::waiting && !isFishTreatRunning();
}

// Gate for the grumble, munch and scratch ambients: the rig has come to rest and nothing is
// dragging, holding, poking, posing or running a gag.
bool SpringLoadedGrumpModel::isFreeForAmbient() const {
    return rig_.isAsleep() && !isSpringDragging_ && hold_ == Hold::idle && !stoneWatched() && !isHeld_ &&
           !isAirborne_ && !isPoked_ && !pendingClickRemaining_ && !hasCoordinatorPose() && !anySoloGagPlaying() &&
           idleSurpriseAndFishWaiting();
}

bool SpringLoadedGrumpModel::mayRunLivingStoneMicroAct() const {
    // Stricter than isFreeForAmbient: it also needs ambients on, full motion and no shimmy or
    // ambient playing, so a micro act never overlaps either.
    return ambientEnabled_ && !reducedMotion_ && motionRuns() && !stoneWatched() && rig_.isAsleep() &&
           !isSpringDragging_ && hold_ == Hold::idle && !isHeld_ && !isAirborne_ && !isPoked_ &&
           !pendingClickRemaining_ && !isSpringLoadedShimmyPlaying_ && !anyAmbientPlaying() && !hasCoordinatorPose();
}

// MARK: Ambient animations

void SpringLoadedGrumpModel::stepAmbient(Ambient ambient) {
    // The pointers pick the chosen ambient's schedule and start fields, so one body serves all
    // three ambients.
    std::optional<double>* next = nullptr;
    double* startedAt = nullptr;
    bool playing = false;
    double length = 0;
    switch (ambient) {
    case Ambient::grumble:
        next = &nextGrumbleAmbientAt_;
        startedAt = &grumbleAmbientStartedAt_;
        playing = grumbleAmbientAnimation_.has_value();
        if (playing) length = GrumbleAmbient::duration(*grumbleAmbientAnimation_);
        break;
    case Ambient::munch:
        next = &nextMunchAmbientAt_;
        startedAt = &munchAmbientStartedAt_;
        playing = munchAmbientAnimation_.has_value();
        if (playing) length = MunchAmbient::duration(*munchAmbientAnimation_);
        break;
    case Ambient::scratch:
        next = &nextScratchAmbientAt_;
        startedAt = &scratchAmbientStartedAt_;
        playing = scratchAmbientAnimation_.has_value();
        if (playing) length = ScratchAmbient::duration(*scratchAmbientAnimation_);
        break;
    }
    if (!ambientEligible(ambient)) {
        // When not eligible, the ambient is cleared, passing false, whenever it plays or has a
        // pending start.
        if (playing || next->has_value()) clearAmbient(ambient, false);
        return;
    }
    if (!isFreeForAmbient()) {
        // When busy, only a playing ambient is stopped, passing true, and the pending start is
        // kept, so a due start simply waits for a free step.
        if (playing) clearAmbient(ambient, true);
        return;
    }
    const double t = now();
    if (playing) {
        // Ends once elapsed reaches the length; for example, a 3 s animation started at t=10 is
        // cleared on the first step with t>=13.
        if (t - *startedAt >= length) clearAmbient(ambient, true);
        return;
    }
    // With no schedule, or a schedule not yet due, nothing starts; a start drops the schedule so
    // it cannot fire twice.
    if (!*next || t < **next) return;
    *startedAt = t;
    next->reset();
    switch (ambient) {
    case Ambient::grumble:
        grumbleAmbientAnimation_ = nextGrumbleAmbient_;
        break;
    case Ambient::munch:
        // Munch has one animation, while grumble and scratch play whichever next... value was
        // picked beforehand.
        munchAmbientAnimation_ = MunchAmbientAnimation::bugDevotion;
        break;
    case Ambient::scratch:
        scratchAmbientAnimation_ = nextScratchAmbient_;
        break;
    }
}

// MARK: Living-stone micro acts

void SpringLoadedGrumpModel::stepLivingStoneMicroAct() {
    // Only gargoyles have micro acts.
    if (!isGargoyle()) return;
    if (!mayRunLivingStoneMicroAct()) {
        // Under the stare the pending schedule is also cleared, passing false; any other blocker
        // stops only a running act, passing true, and keeps the schedule.
        if (stoneWatched()) {
            if (livingStoneMicroStartedAt_ || nextLivingStoneMicroAt_) stopLivingStoneMicroAct(false);
        } else if (livingStoneMicroStartedAt_) {
            stopLivingStoneMicroAct(true);
        }
        return;
    }
    const double t = now();
    if (livingStoneMicroStartedAt_) {
        // A running act ends once the identity's duration has passed.
        if (t - *livingStoneMicroStartedAt_ >= BoredGargoyleMicroAct::duration(identity_)) {
            stopLivingStoneMicroAct(true);
        }
        return;
    }
    if (!nextLivingStoneMicroAt_) {
        // With no schedule yet, this step only schedules, so the earliest start is on a later
        // step.
        scheduleLivingStoneMicroAct();
        return;
    }
    if (t < *nextLivingStoneMicroAt_) return;
    livingStoneMicroStartedAt_ = t;
    ++livingStoneMicroVariation_;
    nextLivingStoneMicroAt_.reset();
    // Stretch and scratch identities also start a non-interactive dust puff at the act's start
    // time.
    if (identity_ == SpringLoadedGrumpIdentity::stretch || identity_ == SpringLoadedGrumpIdentity::scratch) {
        // Stretching and scratching stone sheds a little dust.
        livingStoneDustStartedAt_ = t;
        livingStoneDustStrength_ = livingStoneMicroDustStrength;
        livingStoneDustIsInteractive_ = false;
    }
}

// MARK: Spring-loaded shimmy and the secret dance

void SpringLoadedGrumpModel::stepSpringLoadedShimmy() {
    if (!isGargoyle()) return;
    // The shimmy needs shimmy enabled, full motion, no stare, no coordinator pose, no interaction,
    // and the idle surprise or fish treat to be waiting.
    const bool mayRun = isSpringLoadedShimmyEnabled_ && !reducedMotion_ && motionRuns() && !stoneWatched() &&
                        !hasCoordinatorPose() && hold_ == Hold::idle && !isSpringDragging_ && !isHeld_ &&
                        !isAirborne_ && !isPoked_ && idleSurpriseAndFishWaiting();
    if (!mayRun) {
        if (isSpringLoadedShimmyPlaying_) clearShimmy(true);
        return;
    }
    const double t = now();
    if (!isSpringLoadedShimmyPlaying_) {
        // Not playing: start only once the scheduled time is reached, then drop the schedule.
        if (!nextSpringLoadedShimmyAt_ || t < *nextSpringLoadedShimmyAt_) return;
        springLoadedShimmyStartedAt_ = t;
        isSpringLoadedShimmyPlaying_ = true;
        nextSpringLoadedShimmyAt_.reset();
    }
    const auto pose = SpringLoadedShimmy::pose(t - springLoadedShimmyStartedAt_);
    // An empty pose from SpringLoadedShimmy::pose marks the shimmy's end, so its length lives
    // there rather than in a duration check.
    if (!pose) {
        clearShimmy(true);
        return;
    }
    writeScriptedPose(pose);
}

// Shares the shimmy's playing flag, schedule and start time with stepSpringLoadedShimmy. Unlike
// it, this skips the gargoyle, stare and shimmy-enabled checks but also requires no pending click.
void SpringLoadedGrumpModel::stepSecretDance() {
    // The stare does not stop the dance.
    const bool mayRun = !reducedMotion_ && motionRuns() && !hasCoordinatorPose() && hold_ == Hold::idle &&
                        !isSpringDragging_ && !isHeld_ && !isAirborne_ && !isPoked_ && !pendingClickRemaining_ &&
                        idleSurpriseAndFishWaiting();
    if (!mayRun) {
        if (isSpringLoadedShimmyPlaying_) clearShimmy(true);
        return;
    }
    const double t = now();
    if (!isSpringLoadedShimmyPlaying_) {
        if (!nextSpringLoadedShimmyAt_ || t < *nextSpringLoadedShimmyAt_) return;
        springLoadedShimmyStartedAt_ = t;
        // The start step only sets state and returns; the view draws the dance through
        // shimmyAmbientStem, and no scripted pose is written here.
        shimmyAmbientAnimation_ = ShimmyAmbientAnimation::secretDance;
        hasPlayedShimmyAmbient_ = true;
        isSpringLoadedShimmyPlaying_ = true;
        nextSpringLoadedShimmyAt_.reset();
        return;
    }
    // Ends once the secret dance's full duration has passed.
    if (t - springLoadedShimmyStartedAt_ >= ShimmyAmbient::duration(ShimmyAmbientAnimation::secretDance)) {
        clearShimmy(true);
    }
}

}  // namespace glimmets
