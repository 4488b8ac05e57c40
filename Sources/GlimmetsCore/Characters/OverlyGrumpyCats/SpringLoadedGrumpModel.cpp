/*
 * Runs one grumpy cat or stone gargoyle: each step advances the click and poke timers, the blink,
 * the head spring rig, the timed behaviours and the carry or flight, and returns the body's
 * displacement for that frame. Timed behaviours are kept as absolute start times (now plus a
 * delay) in optional fields. Interactions such as poke, spring drag and grab clear them with
 * rescheduling, while pause, reduced motion and the feature switches clear them without. The
 * head's offset, angle and velocity are copied from the bobblehead rig after every change to it.
 * Poses for the multi-cat gags arrive from outside through the setters and are gated by the
 * canPerform checks.
 */
#include "SpringLoadedGrumpModel.h"

#include "Characters/Bobbleheads/BobbleheadSpring.h"
#include "SpringLoadedGargoyleStatueWatch.h"
#include "SpringLoadedGrumpAmbientAnimations.h"
#include "SpringLoadedGrumpPlacement.h"
#include "SpringLoadedGrumpSavedSeatCatalog.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Assumes lower <= upper; otherwise the result is always upper.
double clampedTo(double value, double lower, double upper) { return std::min(std::max(value, lower), upper); }

// Rejects NaN, infinities, zero and negatives, so an override can never schedule something now or
// in the past.
bool usable(double seconds) { return std::isfinite(seconds) && seconds > 0; }

// Poked-face seconds for a gargoyle that has no click row.
constexpr double gargoyleDefaultFace = 0.55;
constexpr double pokeImpulseX = 255;
constexpr double pokeImpulseY = 150;
constexpr double pokeSpin = 3.6;
constexpr double yawnSpringImpulse = 420;
constexpr double yawnSpringSpin = 2.2;
// Seconds one stone dust puff lasts; livingStoneDustMoment maps elapsed time onto progress 0 to 1
// over this span.
constexpr double dustDuration = 0.7;

}  // namespace

// One tuning shared by every instance, built once from the pull limits.
const BobbleheadTuning SpringLoadedGrumpModel::rigTuning = bobbleheadSpring({
    .maxOffsetX = SpringLoadedGrumpPull::sideways,
    .maxOffsetY = SpringLoadedGrumpPull::up,
    .maxOffsetDown = SpringLoadedGrumpPull::down,
    .maxAngle = SpringLoadedGrumpPull::angle,
});

SpringLoadedGrumpModel::SpringLoadedGrumpModel(SpringLoadedGrumpIdentity identity, Clock clock,
                                               SpringLoadedGrumpDelays delays, UnitRandom random)
    : identity_(identity),
      tuning_(glimmets::tuning(identity)),
      clock_(std::move(clock)),
      delays_(std::move(delays)),
      random_(std::move(random)),
      isSpringLoadedShimmyEnabled_(supportsSpringLoadedShimmy(identity)),
      rig_(rigTuning) {
    // The floor nod can drop no farther than the tuning's downward limit, whatever the saved or
    // built-in seat allows.
    const std::string_view id = speciesID(identity_);
    floorNodTravel_ = std::min(tuning_.maxOffsetDown, SpringLoadedGrumpPlacement::floorNodDrop(
                                                          id, SpringLoadedGrumpSavedSeatCatalog::seatOrBuiltIn(id)));
    // One clock reading is the base for every first schedule made below.
    const double t = now();
    // Each named cat schedules only the one solo gag it owns; grumbleton and booster start with
    // nothing timed. The scheduleAmbientIfNone calls filter by identity themselves, so every
    // gargoyle can call all three.
    switch (identity_) {
    case SpringLoadedGrumpIdentity::sirHissington:
        nextRoyalCatastropheAt_ = t + soloGagDelay(SoloGag::royalCatastrophe);
        break;
    case SpringLoadedGrumpIdentity::princessDispleasure:
        nextBeautyEmergencyAt_ = t + soloGagDelay(SoloGag::beautyEmergency);
        break;
    case SpringLoadedGrumpIdentity::crankles:
        nextTailBetrayalAt_ = t + soloGagDelay(SoloGag::tailBetrayal);
        break;
    case SpringLoadedGrumpIdentity::lordVoid:
        nextUnblinkingMenaceAt_ = t + soloGagDelay(SoloGag::unblinkingMenace);
        break;
    case SpringLoadedGrumpIdentity::tinyFury:
        nextMightyRoarAt_ = t + soloGagDelay(SoloGag::mightyRoar);
        break;
    case SpringLoadedGrumpIdentity::grumbleton:
    case SpringLoadedGrumpIdentity::booster:
        break;
    default:  // the six gargoyles
        // Needs isSpringLoadedShimmyEnabled_, which the initializer list has already set from the
        // identity.
        scheduleShimmyIfNone();
        scheduleLivingStoneMicroAct();
        scheduleAmbientIfNone(Ambient::grumble);
        scheduleAmbientIfNone(Ambient::scratch);
        scheduleAmbientIfNone(Ambient::munch);
        break;
    }
}

SpringLoadedGrumpModel::~SpringLoadedGrumpModel() {
    // Balances a hover that was still reported as on, so the shared hover count drops when this
    // model goes away.
    if (stoneEyesObservationHovering_) SpringLoadedGargoyleStatueWatch::noteHoverChanged(false);
}

// MARK: Time and delays

double SpringLoadedGrumpModel::now() const { return clock_ ? clock_() : 0; }

// A usable override wins. Otherwise the random unit, or the system's when none is injected, is
// treated as 0 when non-finite and clamped to [0, 1] before it is mapped into [lower, upper]. For
// example, a unit of 0.5 over 100 to 160 gives 130.
double SpringLoadedGrumpModel::delay(const std::function<double()>& override, double lower, double upper) const {
    if (override) {
        const double value = override();
        if (usable(value)) return value;
    }
    const double unit = random_ ? random_() : motion::systemUnitRandom();
    return lower + (upper - lower) * clampedTo(std::isfinite(unit) ? unit : 0, 0, 1);
}

// All five gags draw from the same 100 to 160 range; only the override differs.
double SpringLoadedGrumpModel::soloGagDelay(SoloGag gag) const {
    switch (gag) {
    case SoloGag::unblinkingMenace:
        return delay(delays_.unblinkingMenace, 100, 160);
    case SoloGag::mightyRoar:
        return delay(delays_.mightyRoar, 100, 160);
    case SoloGag::beautyEmergency:
        return delay(delays_.beautyEmergency, 100, 160);
    case SoloGag::royalCatastrophe:
        return delay(delays_.royalCatastrophe, 100, 160);
    case SoloGag::tailBetrayal:
        return delay(delays_.tailBetrayal, 100, 160);
    }
    // Reached only for a value outside the enum.
    return 100;
}

// MARK: Derived state

bool SpringLoadedGrumpModel::isAsleep() const {
    // Landing still counts as asleep, so the short touchdown does not wake the cat by itself.
    return rig_.isAsleep() && !isSpringDragging_ && (hold_ == Hold::idle || hold_ == Hold::landing);
}

bool SpringLoadedGrumpModel::isIdleSurprisePlaying() const {
    // A surprise face only counts until its end time has passed.
    const bool surprisePending = idleSurpriseSurpriseUntil_ && now() < *idleSurpriseSurpriseUntil_;
    return idleSurprisePhase_ != IdleSurprisePhase::waiting || surprisePending ||
           fishTreatPhase_ != GrumbletonFishTreatPhase::waiting;
}

bool SpringLoadedGrumpModel::anySoloGagPlaying() const {
    return isUnblinkingMenacePlaying() || isMightyRoarPlaying() || isBeautyEmergencyPlaying() ||
           isRoyalCatastrophePlaying() || isTailBetrayalPlaying();
}

bool SpringLoadedGrumpModel::anyAmbientPlaying() const {
    return isGrumbleAmbientPlaying() || isMunchAmbientPlaying() || isScratchAmbientPlaying() ||
           isShimmyAmbientPlaying();
}

bool SpringLoadedGrumpModel::isWalkingToEdge() const {
    // Walking stops once the booster reaches its edge pose, and also while it stands still or
    // motion is paused.
    return isBooster() && chosenEdgeChill_ && !isBoosterEdgeChillPose_ && !isStandStillEnabled_ && !motionPaused_;
}

bool SpringLoadedGrumpModel::wantsGroundMotion() const { return isWalkingToEdge(); }

std::optional<BoredGargoyleStoneDustMoment> SpringLoadedGrumpModel::livingStoneDustMoment() const {
    // Dust needs a recorded start; it is never shown under reduced motion or pause.
    if (!isGargoyle() || reducedMotion_ || motionPaused_ || !livingStoneDustStartedAt_) return std::nullopt;
    // For example, a puff started 0.35 s ago has progress 0.5.
    const double progress = (now() - *livingStoneDustStartedAt_) / dustDuration;
    if (!(progress >= 0 && progress < 1)) return std::nullopt;
    // Dust from a micro act is hidden while stone eyes observation is active; dust from a click
    // still shows.
    if (!livingStoneDustIsInteractive_ && isStoneEyesObservationActive()) return std::nullopt;
    return BoredGargoyleStoneDustMoment{progress, livingStoneDustStrength_};
}

bool SpringLoadedGrumpModel::showsFishPlate() const {
    // The plate is visible from the surprise until it has fallen; it is hidden while waiting and
    // springing.
    switch (fishTreatPhase_) {
    case GrumbletonFishTreatPhase::surprised:
    case GrumbletonFishTreatPhase::curious:
    case GrumbletonFishTreatPhase::reaching:
    case GrumbletonFishTreatPhase::plateFalling:
        return true;
    default:
        return false;
    }
}

double SpringLoadedGrumpModel::fishPlateDrop() const {
    if (fishTreatPhase_ != GrumbletonFishTreatPhase::plateFalling) return 0;
    // The drop ramps from 0 to 1 over the half second starting 3.15 s into the treat. For example,
    // 3.4 s in gives 0.5, and from 3.65 s on it stays 1.
    return clampedTo((now() - fishTreatStartedAt_ - 3.15) * 2, 0, 1);
}

// The checks run in priority order and the first match wins: handling, observation, multi-cat
// poses, solo scripts, fish treat, idle surprise, poke, blink, micro act, and finally the resting
// face.
SpringLoadedGrumpExpression SpringLoadedGrumpModel::displayedExpression() const {
    using E = SpringLoadedGrumpExpression;
    if (isSpringDragging_) return E::angry;
    if (isAirborne_ || hold_ == Hold::landing) return E::surprised;
    if (isGargoyle() && isStoneEyesObservationActive()) return E::surprised;
    if (yawnPose_) return yawnPose_->expression;
    if (agreementPose_) return agreementPose_->expression;
    if (hissPose_) return hissPose_->expression;
    // The scripts' own faces while they play.
    if (unblinkingMenacePhase_ != UnblinkingMenacePhase::waiting) {
        return UnblinkingMenace::expression(unblinkingMenacePhase_);
    }
    if (mightyRoarPhase_ != MightyRoarPhase::waiting) return MightyRoar::expression(mightyRoarPhase_);
    if (beautyEmergencyPhase_ != BeautyEmergencyPhase::waiting) {
        return BeautyEmergency::expression(beautyEmergencyPhase_);
    }
    // A paused face keeps its moment.
    const double faceTime = motionPaused_ && soloPauseStartedAt_ ? *soloPauseStartedAt_ : now();
    if (isRoyalCatastrophePlaying()) {
        // The fraction is negative before the recover part begins and passes 1 after it ends;
        // RoyalCatastrophe::expression receives it unclamped.
        const double recover = (faceTime - royalCatastropheStartedAt_ - RoyalCatastrophe::recoverStart) /
                               RoyalCatastrophe::recover;
        return RoyalCatastrophe::expression(royalCatastrophePhase_, defaultExpression_, recover, reducedMotion_);
    }
    if (isTailBetrayalPlaying()) {
        const double bonk = (faceTime - tailBetrayalStartedAt_ - TailBetrayal::bonkStart) / TailBetrayal::bonk;
        return TailBetrayal::expression(tailBetrayalPhase_, defaultExpression_, bonk);
    }
    switch (fishTreatPhase_) {
    case GrumbletonFishTreatPhase::surprised:
    case GrumbletonFishTreatPhase::springing:
        return E::surprised;
    case GrumbletonFishTreatPhase::curious:
        return E::curious;
    case GrumbletonFishTreatPhase::reaching:
    case GrumbletonFishTreatPhase::plateFalling:
        return E::reaching;
    case GrumbletonFishTreatPhase::waiting:
        break;
    }
    if (idleSurprisePhase_ == IdleSurprisePhase::drooping || idleSurprisePhase_ == IdleSurprisePhase::holding) {
        return E::sleepy;
    }
    if (idleSurpriseSurpriseUntil_ && now() < *idleSurpriseSurpriseUntil_) return E::surprised;
    // A gargoyle shows the face from its click row; a cat, or a gargoyle with no row, shows
    // curious.
    if (isPoked_) return isGargoyle() ? pokedExpression_.value_or(E::curious) : E::curious;
    // A sleepy resting face hides the blink.
    if (eyesClosed_ && defaultExpression_ != E::sleepy) return E::blink;
    if (const auto micro = livingStoneMicroPose()) return micro->expression;
    return defaultExpression_;
}

GlimmetActivityClass SpringLoadedGrumpModel::simulationActivityClass() const {
    // A quiet model drops to idle simulation, and any activity listed in isQuiet keeps it in
    // realtime.
    return isQuiet() ? GlimmetActivityClass::idle : GlimmetActivityClass::realtime;
}

bool SpringLoadedGrumpModel::isQuiet() const {
    // Quiet means none of these holds; every new timed activity needs a term here, or the model
    // may idle while it plays.
    return !(isHeld_ || isAirborne_ || isSpringDragging_ || !isAsleep() || pendingClickRemaining_ || isPoked_ ||
             isWalkingToEdge() || isStoneEyesObservationActive() || anyAmbientPlaying() ||
             isLivingStoneMicroActPlaying() || isLivingStoneDustActive() || isIdleSurprisePlaying() || yawnPose_ ||
             agreementPose_ || hissPose_ || anySoloGagPlaying());
}

// MARK: Solo gags

bool SpringLoadedGrumpModel::ownsSoloGag(SoloGag gag) const {
    // Each gag belongs to exactly one identity.
    switch (gag) {
    case SoloGag::unblinkingMenace:
        return identity_ == SpringLoadedGrumpIdentity::lordVoid;
    case SoloGag::mightyRoar:
        return identity_ == SpringLoadedGrumpIdentity::tinyFury;
    case SoloGag::beautyEmergency:
        return identity_ == SpringLoadedGrumpIdentity::princessDispleasure;
    case SoloGag::royalCatastrophe:
        return identity_ == SpringLoadedGrumpIdentity::sirHissington;
    case SoloGag::tailBetrayal:
        return identity_ == SpringLoadedGrumpIdentity::crankles;
    }
    return false;
}

// Returns a reference so callers can write the flag; tailBetrayal, and any value outside the enum,
// falls through to the tail betrayal flag.
bool& SpringLoadedGrumpModel::soloGagEnabled(SoloGag gag) {
    switch (gag) {
    case SoloGag::unblinkingMenace:
        return isUnblinkingMenaceEnabled_;
    case SoloGag::mightyRoar:
        return isMightyRoarEnabled_;
    case SoloGag::beautyEmergency:
        return isBeautyEmergencyEnabled_;
    case SoloGag::royalCatastrophe:
        return isRoyalCatastropheEnabled_;
    case SoloGag::tailBetrayal:
        break;
    }
    return isTailBetrayalEnabled_;
}

// Same pattern as soloGagEnabled: tailBetrayal and any unknown value reach the last field.
std::optional<double>& SpringLoadedGrumpModel::soloGagNextAt(SoloGag gag) {
    switch (gag) {
    case SoloGag::unblinkingMenace:
        return nextUnblinkingMenaceAt_;
    case SoloGag::mightyRoar:
        return nextMightyRoarAt_;
    case SoloGag::beautyEmergency:
        return nextBeautyEmergencyAt_;
    case SoloGag::royalCatastrophe:
        return nextRoyalCatastropheAt_;
    case SoloGag::tailBetrayal:
        break;
    }
    return nextTailBetrayalAt_;
}

// Drops the phase and its prop only; the next start time is left to the caller.
void SpringLoadedGrumpModel::resetSoloGagPhase(SoloGag gag) {
    switch (gag) {
    case SoloGag::unblinkingMenace:
        unblinkingMenacePhase_ = UnblinkingMenacePhase::waiting;
        unblinkingMoth_.reset();
        break;
    case SoloGag::mightyRoar:
        mightyRoarPhase_ = MightyRoarPhase::waiting;
        mightyRoarFeather_.reset();
        break;
    case SoloGag::beautyEmergency:
        beautyEmergencyPhase_ = BeautyEmergencyPhase::waiting;
        beautyEmergencyProps_.reset();
        break;
    case SoloGag::royalCatastrophe:
        royalCatastrophePhase_ = RoyalCatastrophePhase::waiting;
        royalCrown_.reset();
        break;
    case SoloGag::tailBetrayal:
        tailBetrayalPhase_ = TailBetrayalPhase::waiting;
        betrayalTail_.reset();
        break;
    }
}

void SpringLoadedGrumpModel::clearSoloGag(SoloGag gag, bool reschedule) {
    resetSoloGagPhase(gag);
    std::optional<double>& next = soloGagNextAt(gag);
    // For an enabled owner, rescheduling picks a fresh time from now and clearing leaves none. For
    // other gags a pending time survives a reschedule and is dropped by a plain clear.
    if (ownsSoloGag(gag) && soloGagEnabled(gag)) {
        next = reschedule ? std::optional<double>(now() + soloGagDelay(gag)) : std::nullopt;
    } else if (!reschedule) {
        next.reset();
    }
}

void SpringLoadedGrumpModel::clearSoloGags(bool reschedule) {
    // Runs over all five; for gags this identity does not own, this only resets phase and prop.
    for (SoloGag gag : {SoloGag::unblinkingMenace, SoloGag::mightyRoar, SoloGag::beautyEmergency,
                        SoloGag::royalCatastrophe, SoloGag::tailBetrayal}) {
        clearSoloGag(gag, reschedule);
    }
}

void SpringLoadedGrumpModel::setSoloGagEnabled(SoloGag gag, bool enabled) {
    const bool owner = ownsSoloGag(gag);
    // A non-owner can never end up enabled.
    soloGagEnabled(gag) = enabled && owner;
    if (enabled && owner) {
        // A start that is already pending is kept rather than pushed later.
        if (!soloGagNextAt(gag)) soloGagNextAt(gag) = now() + soloGagDelay(gag);
        return;
    }
    resetSoloGagPhase(gag);
    soloGagNextAt(gag).reset();
}

// MARK: Ambient animations, living stone and shimmy

bool SpringLoadedGrumpModel::ambientEligible(Ambient ambient) const {
    // The shimmy has no entry here; it is gated by its own flag in scheduleShimmyIfNone.
    if (!ambientEnabled_ || reducedMotion_) return false;
    switch (ambient) {
    case Ambient::grumble:
        return identity_ == SpringLoadedGrumpIdentity::grumble;
    case Ambient::munch:
        return identity_ == SpringLoadedGrumpIdentity::munch && isMunchBugDevotionEnabled_;
    case Ambient::scratch:
        return identity_ == SpringLoadedGrumpIdentity::scratch;
    }
    return false;
}

void SpringLoadedGrumpModel::clearAmbient(Ambient ambient, bool reschedule) {
    const bool eligible = ambientEligible(ambient);
    const auto next = [&](std::optional<double>& at, double lower, double upper,
                          const std::function<double()>& override) {
        // An eligible ambient gets a fresh time when rescheduling, or none when clearing. An
        // ineligible one keeps a pending time only if rescheduling while ambients are on and
        // motion is not reduced; otherwise the time is dropped.
        if (eligible) {
            at = reschedule ? std::optional<double>(now() + delay(override, lower, upper)) : std::nullopt;
        } else if (!(reschedule && ambientEnabled_ && !reducedMotion_)) {
            at.reset();
        }
    };
    switch (ambient) {
    case Ambient::grumble:
        // Only an interrupted scene that was playing moves the sequence on to the next scene; a
        // plain clear keeps the current choice.
        if (reschedule && grumbleAmbientAnimation_) {
            nextGrumbleAmbient_ = GrumbleAmbient::nextScene(*grumbleAmbientAnimation_);
        }
        grumbleAmbientAnimation_.reset();
        // Grumble waits 70 to 120, munch 85 to 140 and scratch 75 to 125, the same ranges
        // scheduleAmbientIfNone uses.
        next(nextGrumbleAmbientAt_, 70, 120, delays_.grumbleAmbient);
        break;
    case Ambient::munch:
        munchAmbientAnimation_.reset();
        next(nextMunchAmbientAt_, 85, 140, delays_.munchAmbient);
        break;
    case Ambient::scratch:
        if (reschedule && scratchAmbientAnimation_) {
            nextScratchAmbient_ = ScratchAmbient::nextScene(*scratchAmbientAnimation_);
        }
        scratchAmbientAnimation_.reset();
        next(nextScratchAmbientAt_, 75, 125, delays_.scratchAmbient);
        break;
    }
}

void SpringLoadedGrumpModel::clearAmbients(bool reschedule) {
    clearAmbient(Ambient::grumble, reschedule);
    clearAmbient(Ambient::munch, reschedule);
    clearAmbient(Ambient::scratch, reschedule);
}

void SpringLoadedGrumpModel::scheduleAmbientIfNone(Ambient ambient) {
    // Never replaces a pending time, so repeated calls cannot keep pushing an ambient later.
    if (!ambientEligible(ambient)) return;
    switch (ambient) {
    case Ambient::grumble:
        if (!nextGrumbleAmbientAt_) nextGrumbleAmbientAt_ = now() + delay(delays_.grumbleAmbient, 70, 120);
        break;
    case Ambient::munch:
        if (!nextMunchAmbientAt_) nextMunchAmbientAt_ = now() + delay(delays_.munchAmbient, 85, 140);
        break;
    case Ambient::scratch:
        if (!nextScratchAmbientAt_) nextScratchAmbientAt_ = now() + delay(delays_.scratchAmbient, 75, 125);
        break;
    }
}

// Unlike the IfNone schedulers, this always replaces the pending time.
void SpringLoadedGrumpModel::scheduleLivingStoneMicroAct() {
    if (!isGargoyle() || !ambientEnabled_ || reducedMotion_ || motionPaused_) {
        nextLivingStoneMicroAt_.reset();
        return;
    }
    double seconds = 0;
    if (delays_.livingStoneMicro) {
        seconds = delays_.livingStoneMicro();
        // An unusable override falls back to a fixed 12 rather than a random pick; without an
        // override the pick is 9 to 20.
        if (!usable(seconds)) seconds = 12;
    } else {
        seconds = delay({}, 9, 20);
    }
    nextLivingStoneMicroAt_ = now() + seconds;
}

void SpringLoadedGrumpModel::stopLivingStoneMicroAct(bool reschedule) {
    livingStoneMicroStartedAt_.reset();
    if (reschedule) {
        scheduleLivingStoneMicroAct();
    } else {
        nextLivingStoneMicroAt_.reset();
    }
}

void SpringLoadedGrumpModel::clearShimmy(bool reschedule) {
    // The rig and head are reset only if a shimmy was really playing, so clearing an idle shimmy
    // leaves the head alone.
    if (isSpringLoadedShimmyPlaying_) {
        rig_.reset();
        zeroHead();
    }
    isSpringLoadedShimmyPlaying_ = false;
    shimmyAmbientAnimation_.reset();
    if (reschedule) {
        // A start already pending stays where it is.
        scheduleShimmyIfNone();
    } else {
        nextSpringLoadedShimmyAt_.reset();
    }
}

void SpringLoadedGrumpModel::scheduleShimmyIfNone() {
    // Does nothing while a start is already pending, so it can be called freely after each
    // interruption.
    if (!isGargoyle() || !isSpringLoadedShimmyEnabled_ || motionPaused_ || reducedMotion_ || nextSpringLoadedShimmyAt_) {
        return;
    }
    double seconds = 0;
    if (identity_ == SpringLoadedGrumpIdentity::shimmy) {
        // The shimmy gargoyle first starts 3 to 6 after scheduling and, once its ambient has
        // played, 35 to 55; the others wait 75 to 120.
        seconds = hasPlayedShimmyAmbient_ ? delay(delays_.springLoadedShimmy, 35, 55)
                                          : delay(delays_.springLoadedShimmy, 3, 6);
    } else {
        seconds = delay(delays_.springLoadedShimmy, 75, 120);
    }
    nextSpringLoadedShimmyAt_ = now() + seconds;
}

void SpringLoadedGrumpModel::restartIdleSurpriseTimer() {
    // Also ends any running fish treat and releases its held clock; the next idle surprise is
    // armed only while the feature is on.
    idleSurprisePhase_ = IdleSurprisePhase::waiting;
    idleSurpriseSurpriseUntil_.reset();
    fishTreatPhase_ = GrumbletonFishTreatPhase::waiting;
    fishDidSpring_ = false;
    fishTreatClockHeld_ = false;
    nextIdleSurpriseAt_ = isIdleSurpriseEnabled_
                              ? std::optional<double>(now() + delay(delays_.idleSurprise, 90, 150))
                              : std::nullopt;
}

// MARK: Per-frame step

void SpringLoadedGrumpModel::zeroHead() {
    offset_ = {};
    velocity_ = {};
    angle_ = 0;
}

void SpringLoadedGrumpModel::followRig(double dt) {
    const DesktopPoint next{rig_.offsetX(), rig_.offsetY()};
    // The divisor is floored at 1/120, so a tiny dt cannot inflate the velocity. For example, a
    // move of 2 in 0.001 s gives 240 rather than 2000.
    velocity_ = (next - offset_) * (1.0 / std::max(dt, 1.0 / 120));
    offset_ = next;
    angle_ = rig_.angle();
}

void SpringLoadedGrumpModel::followRigSinceLastFrame(double factor) {
    const DesktopPoint next{rig_.offsetX(), rig_.offsetY()};
    // The factor stands in for 1/dt: updateSpringDrag passes 1, and release and land pass 60 for
    // one 60 Hz frame.
    velocity_ = (next - offset_) * factor;
    offset_ = next;
    angle_ = rig_.angle();
}

bool SpringLoadedGrumpModel::headIsFree() const {
    return !isSpringDragging_ && !motionPaused_ && !reducedMotion_ && hold_ == Hold::idle;
}

bool SpringLoadedGrumpModel::blinkMayRun() const {
    // Blinking waits while the head still springs, while the cat is held or in flight, and during
    // poke faces and any multi-cat or solo gag.
    return rig_.isAsleep() && !isSpringDragging_ && hold_ != Hold::grabbed && hold_ != Hold::flying && !isPoked_ &&
           pokedRemaining_ == 0 && !yawnPose_ && !agreementPose_ && !hissPose_ && !anySoloGagPlaying();
}

void SpringLoadedGrumpModel::stepBlink(double dt) {
    // Turning ambient off also restarts the blink cycle; a merely blocked blink keeps its elapsed
    // time and resumes later.
    if (!ambientEnabled_) {
        eyesClosed_ = false;
        blinkElapsed_ = 0;
        return;
    }
    if (!blinkMayRun()) {
        eyesClosed_ = false;
        return;
    }
    blinkElapsed_ += dt;
    // With an interval of 3 and a duration of 0.15, the eyes close from 3 to 3.15 and the cycle
    // then starts again from 0.
    if (blinkElapsed_ < tuning_.blinkInterval) {
        eyesClosed_ = false;
    } else if (blinkElapsed_ < tuning_.blinkInterval + tuning_.blinkDuration) {
        eyesClosed_ = true;
    } else {
        eyesClosed_ = false;
        blinkElapsed_ = 0;
    }
}

void SpringLoadedGrumpModel::stepHeadDrive(double dt) {
    // Under reduced motion the head is pinned at rest every frame.
    if (reducedMotion_) {
        rig_.reset();
        zeroHead();
        return;
    }
    std::optional<std::pair<DesktopPoint, double>> pose;
    // Outside poses are only followed while the head is free, with rivalry first, then yawn, then
    // agreement, then hiss. Each one is seeded into the rig rather than simulated.
    if (headIsFree()) {
        if (rivalryPose_) {
            pose.emplace(rivalryPose_->offset, rivalryPose_->angle);
        } else if (yawnPose_) {
            pose.emplace(yawnPose_->offset, yawnPose_->angle);
        } else if (agreementPose_) {
            pose.emplace(agreementPose_->offset, agreementPose_->angle);
        } else if (hissPose_) {
            pose.emplace(hissPose_->offset, hissPose_->angle);
        }
    }
    if (pose) {
        rig_.seedPose(pose->first, pose->second);
        followRig(dt);
        return;
    }
    const bool scripted = idleSurprisePhase_ == IdleSurprisePhase::drooping ||
                          idleSurprisePhase_ == IdleSurprisePhase::holding ||
                          fishTreatPhase_ == GrumbletonFishTreatPhase::reaching ||
                          fishTreatPhase_ == GrumbletonFishTreatPhase::plateFalling;
    // During a drag, a pause or a scripted droop or reach, the rig is not stepped, so the head
    // stays where the drag or the script left it.
    if (isSpringDragging_ || motionPaused_ || scripted) return;
    rig_.step(dt);
    followRig(dt);
}

DesktopPoint SpringLoadedGrumpModel::stepHold(double dt) {
    switch (hold_) {
    case Hold::flying: {
        const DesktopPoint old = flight_;
        // Gravity lowers y, and x decays by a factor of 0.98 per second, independent of frame
        // size.
        flight_.y -= flightGravity * dt;
        flight_.x *= std::pow(0.98, dt);
        // The change in flight velocity is fed to the rig as body acceleration, so the head swings
        // through the throw.
        if (!reducedMotion_) rig_.applyBodyAcceleration((flight_ - old) * (1.0 / dt), dt);
        // The displacement for this frame is the velocity times dt; the caller moves the window by
        // it.
        return flight_ * dt;
    }
    case Hold::landing:
        landingElapsed_ += dt;
        // Only the end of the landing clears the airborne flag and returns the hold to idle.
        if (landingElapsed_ >= landingDuration) {
            hold_ = Hold::idle;
            landingElapsed_ = 0;
            isAirborne_ = false;
        }
        return {};
    case Hold::idle:
        if (isWalkingToEdge()) {
            // Left walks with -1 and right with +1, at boosterEdgeWalkSpeed units per second.
            const double direction = *chosenEdgeChill_ == GlimmetEdgeSide::left ? -1 : 1;
            return {dt * direction * boosterEdgeWalkSpeed, 0};
        }
        return {};
    case Hold::grabbed:
        return {};
    }
    return {};
}

DesktopPoint SpringLoadedGrumpModel::step(double deltaTime) {
    // dt is clamped to [0, maxDeltaTime]; zero, negative or NaN input returns no displacement and
    // changes nothing.
    const double dt = std::min(tuning_.maxDeltaTime, deltaTime > 0 ? deltaTime : 0.0);
    if (!(dt > 0)) return {};

    if (pendingClickRemaining_) {
        *pendingClickRemaining_ -= dt;
        // A lone click becomes a poke only once the double-click window runs out without a second
        // click.
        if (!(*pendingClickRemaining_ > 0)) {
            pendingClickRemaining_.reset();
            poke();
        }
    }
    if (pokedRemaining_ > 0) {
        pokedRemaining_ = std::max(0.0, pokedRemaining_ - dt);
        if (pokedRemaining_ == 0) {
            isPoked_ = false;
            pokedExpression_.reset();
        }
    }
    // The head is stepped before the timed behaviours and the hold is stepped last, since its
    // displacement is the return value.
    stepBlink(dt);
    stepHeadDrive(dt);
    stepTimedBehaviours();
    return stepHold(dt);
}

void SpringLoadedGrumpModel::stepTimedBehaviours() {
    if (motionPaused_) {
        // While paused, only running ambients are stopped, with rescheduling; nothing else
        // advances.
        if (isGrumbleAmbientPlaying() || isMunchAmbientPlaying() || isScratchAmbientPlaying()) clearAmbients(true);
        return;
    }
    // In this order; the spring-loaded shimmy goes between the solo gags and the idle surprise.
    stepUnblinkingMenace();
    stepMightyRoar();
    stepBeautyEmergency();
    stepRoyalCatastrophe();
    stepTailBetrayal();
    if (identity_ == SpringLoadedGrumpIdentity::shimmy) {
        stepSecretDance();
    } else {
        stepSpringLoadedShimmy();
    }
    stepIdleSurpriseGate();
    stepAmbient(Ambient::grumble);
    stepAmbient(Ambient::munch);
    // Grumble and munch are stepped for every identity, while scratch is stepped only for the
    // scratch gargoyle.
    if (identity_ == SpringLoadedGrumpIdentity::scratch) stepAmbient(Ambient::scratch);
    stepLivingStoneMicroAct();
}

// MARK: Clicks, pulls, carry and throw

void SpringLoadedGrumpModel::poke() {
    // A poke interrupts every timed behaviour, rescheduling each, and restarts the idle surprise
    // countdown before showing the poke face.
    clearSoloGags(true);
    clearShimmy(true);
    clearAmbients(true);
    restartIdleSurpriseTimer();
    isPoked_ = true;
    pokedRemaining_ = tuning_.pokeFaceDuration;
    // Under pause or reduced motion the poke face still shows, but the head gets no kick.
    if (!motionPaused_ && !reducedMotion_) rig_.tap({pokeImpulseX, pokeImpulseY}, pokeSpin);
}

void SpringLoadedGrumpModel::receiveClick() {
    // Gargoyles react at once, with no double-click wait.
    if (isGargoyle()) {
        clearAmbients(true);
        stopLivingStoneMicroAct(true);
        clearShimmy(true);
        // Uses the same parity rule as the micro pose, so the kick goes to the side the last act
        // leaned toward.
        const double direction = livingStoneMicroVariation_ % 2 != 0 ? -1 : 1;
        const auto response = BoredGargoyleMicroAct::clickResponse(identity_, direction);
        isPoked_ = true;
        // The face time comes from the click row, or 0.55 when this identity has none.
        pokedRemaining_ = response ? response->faceDuration : gargoyleDefaultFace;
        if (const auto rightward = BoredGargoyleMicroAct::clickResponse(identity_, 1)) {
            pokedExpression_ = rightward->expression;
        }
        // Dust is only recorded together with a real kick, and is marked interactive so
        // observation does not hide it.
        if (response && !reducedMotion_ && !motionPaused_) {
            rig_.tap(response->impulse, response->angularImpulse);
            livingStoneDustStartedAt_ = now();
            livingStoneDustStrength_ = response->dustStrength;
            livingStoneDustIsInteractive_ = true;
        }
        return;
    }
    // The first click only arms the window; step turns it into a poke if no second click arrives.
    if (!pendingClickRemaining_) {
        pendingClickRemaining_ = tuning_.doubleClickWindow;
        return;
    }
    pendingClickRemaining_.reset();
    const auto& cycle = SpringLoadedGrumpExpressions::restingCycle;
    const auto found = std::find(cycle.begin(), cycle.end(), defaultExpression_);
    // A second click within the window moves the resting face to the next one in restingCycle,
    // wrapping to the front after the last entry or when the current face is not in the cycle.
    defaultExpression_ = found == cycle.end() || std::next(found) == cycle.end() ? cycle.front() : *std::next(found);
    pokedRemaining_ = 0;
    isPoked_ = false;
    pokedExpression_.reset();
    // Pins the rig at the current pose so the head does not snap after the face change.
    rig_.seedPose(offset_, angle_);
    velocity_ = {};
}

void SpringLoadedGrumpModel::beginSpringDrag() {
    clearAmbients(true);
    stopLivingStoneMicroAct(true);
    pendingClickRemaining_.reset();
    clearSoloGags(true);
    clearShimmy(true);
    restartIdleSurpriseTimer();
    isSpringDragging_ = true;
    // Later drag deltas are measured from this offset.
    dragOrigin_ = offset_;
    rig_.seedPose(offset_, angle_);
    rig_.beginHeadDrag(offset_);
    velocity_ = {};
}

void SpringLoadedGrumpModel::updateSpringDrag(DesktopPoint delta) {
    if (!isSpringDragging_ || motionPaused_ || reducedMotion_) return;
    // The position is clamped to the tuning limits, and the tilt leans against x in proportion.
    // For example, with a limit of 40 and a maximum angle of 0.3, x = 20 gives a tilt of -0.15;
    // the max with 1 avoids dividing by zero.
    const double x = clampedTo(dragOrigin_.x + delta.x, -tuning_.maxOffset, tuning_.maxOffset);
    const double y = clampedTo(dragOrigin_.y + delta.y, -tuning_.maxOffsetDown, tuning_.maxOffsetUp);
    const double tilt =
        clampedTo(tuning_.maxAngle * (-x / std::max(tuning_.maxOffset, 1.0)), -tuning_.maxAngle, tuning_.maxAngle);
    rig_.seedPose({x, y}, tilt);
    rig_.updateHeadDrag({x, y});
    followRigSinceLastFrame(1);
}

void SpringLoadedGrumpModel::endSpringDrag(DesktopPoint velocity) {
    if (!isSpringDragging_) return;
    isSpringDragging_ = false;
    if (!motionPaused_ && !reducedMotion_) {
        // The release velocity carries into the rig, plus a spin of 1% of its x part.
        rig_.endHeadDrag(velocity);
        rig_.tap({}, velocity.x * 0.01);
    } else {
        // A drag that ends under pause or reduced motion puts the head straight back to rest.
        rig_.reset();
        zeroHead();
    }
}

// Grabbing interrupts every behaviour and forgets earlier panel samples, so velocity tracking
// starts fresh.
void SpringLoadedGrumpModel::grab() {
    stopLivingStoneMicroAct(true);
    clearAmbients(true);
    clearSoloGags(true);
    clearShimmy(true);
    restartIdleSurpriseTimer();
    hold_ = Hold::grabbed;
    isHeld_ = true;
    isAirborne_ = false;
    flight_ = {};
    landingElapsed_ = 0;
    lastPanelPoint_.reset();
    lastPanelTime_.reset();
    lastPanelVelocity_ = {};
    hasPanelVelocity_ = false;
}

void SpringLoadedGrumpModel::notePanelDrag(DesktopPoint point, double time) {
    if (hold_ != Hold::grabbed || isSpringDragging_) return;
    if (lastPanelPoint_ && lastPanelTime_) {
        const double dt = time - *lastPanelTime_;
        // Only gaps between 0.0001 and 0.12 give a velocity; any other gap restarts tracking. For
        // example, a move of 10 in 0.016 s gives 625.
        if (dt > 0.0001 && dt < 0.12) {
            const DesktopPoint v = (point - *lastPanelPoint_) * (1.0 / dt);
            // Acceleration needs two velocity samples in a row, so the first good sample only
            // primes tracking.
            if (hasPanelVelocity_) {
                rig_.applyBodyAcceleration((v - lastPanelVelocity_) * (1.0 / dt), dt);
                followRig(dt);
            }
            lastPanelVelocity_ = v;
            hasPanelVelocity_ = true;
        } else {
            hasPanelVelocity_ = false;
        }
    }
    lastPanelPoint_ = point;
    lastPanelTime_ = time;
}

void SpringLoadedGrumpModel::release(DesktopPoint velocity) {
    restartIdleSurpriseTimer();
    if (hasPanelVelocity_ && !motionPaused_ && !reducedMotion_) {
        // Kicks the head opposite the last panel velocity, scaled by -6 over one 60 Hz frame, so
        // it lags as the throw begins.
        rig_.applyBodyAcceleration(lastPanelVelocity_ * -6.0, 1.0 / 60);
        followRigSinceLastFrame(60);
    }
    // Under reduced motion the cat drops straight down with no throw speed.
    flight_ = reducedMotion_ ? DesktopPoint{} : velocity;
    hold_ = Hold::flying;
    isHeld_ = false;
    isAirborne_ = true;
    landingElapsed_ = 0;
    hasPanelVelocity_ = false;
    lastPanelVelocity_ = {};
}

void SpringLoadedGrumpModel::land() {
    // Ignored unless the cat is in flight.
    if (hold_ != Hold::flying) return;
    if (!motionPaused_ && !reducedMotion_) {
        // The x impulse is 15% of the flight speed. When falling, y is a quarter of the fall speed
        // minus 280, otherwise -280; for example, y = -400 gives -380.
        const DesktopPoint impulse{flight_.x * 0.15, flight_.y <= 0 ? flight_.y * 0.25 - 280 : -280};
        rig_.applyImpact(impulse, flight_.x * 0.004);
        followRigSinceLastFrame(60);
    }
    flight_ = {};
    hold_ = Hold::landing;
    isAirborne_ = false;
    isHeld_ = false;
    landingElapsed_ = 0;
}

void SpringLoadedGrumpModel::hitHorizontalBoundary() {
    // Only a booster heading for an edge reacts. The edge pose ends isWalkingToEdge, so the
    // walking stops at the boundary.
    if (!isBooster() || !chosenEdgeChill_) return;
    isBoosterEdgeChillPose_ = true;
    rig_.reset();
    zeroHead();
}

// MARK: Rirarez's spring

void SpringLoadedGrumpModel::setStandStillEnabled(bool enabled) {
    // Standing still and an edge side exclude each other; turning stand-still on drops the side.
    if (!isBooster() || enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    if (enabled) {
        chosenEdgeChill_.reset();
        isBoosterEdgeChillPose_ = false;
    }
}

void SpringLoadedGrumpModel::setEdgeChill(std::optional<GlimmetEdgeSide> side) {
    if (!isBooster()) return;
    chosenEdgeChill_ = side;
    isBoosterEdgeChillPose_ = false;
    // Choosing a side clears stand-still; passing none keeps it as it was.
    if (side) isStandStillEnabled_ = false;
}

// MARK: View operations

void SpringLoadedGrumpModel::setMotionPaused(bool paused) {
    if (paused == motionPaused_) return;
    const double t = now();
    if (paused) {
        // The pause's start is kept so that faces freeze at it and the scripts can be shifted on
        // resume.
        soloPauseStartedAt_ = t;
        velocity_ = {};
        stopLivingStoneMicroAct(false);
        livingStoneDustStartedAt_.reset();
        clearShimmy(false);
        motionPaused_ = true;
        return;
    }
    if (soloPauseStartedAt_) {
        // Only royal catastrophe and tail betrayal, pending and playing, are shifted by the paused
        // span; the other gags keep their times.
        const double pausedFor = std::max(0.0, t - *soloPauseStartedAt_);
        if (nextRoyalCatastropheAt_) *nextRoyalCatastropheAt_ += pausedFor;
        if (nextTailBetrayalAt_) *nextTailBetrayalAt_ += pausedFor;
        if (isRoyalCatastrophePlaying()) royalCatastropheStartedAt_ += pausedFor;
        if (isTailBetrayalPlaying()) tailBetrayalStartedAt_ += pausedFor;
        soloPauseStartedAt_.reset();
    }
    motionPaused_ = false;
    if (isGargoyle()) {
        // Pausing dropped the gargoyle's shimmy and micro act, so both are scheduled again here.
        scheduleShimmyIfNone();
        scheduleLivingStoneMicroAct();
    }
}

void SpringLoadedGrumpModel::setDefaultExpression(SpringLoadedGrumpExpression expression) {
    defaultExpression_ = expression;
    // A new resting face cancels the poke face and restarts the idle surprise countdown.
    pokedRemaining_ = 0;
    isPoked_ = false;
    pokedExpression_.reset();
    restartIdleSurpriseTimer();
}

void SpringLoadedGrumpModel::resetOrientation() {
    rig_.reset();
    zeroHead();
    pokedRemaining_ = 0;
    isPoked_ = false;
    pokedExpression_.reset();
    pendingClickRemaining_.reset();
    // Ends any micro act and shimmy, with both scheduled again.
    stopLivingStoneMicroAct(true);
    clearShimmy(true);
}

void SpringLoadedGrumpModel::setStoneEyesObservationHovering(bool hovering) {
    if (!isGargoyle()) return;
    const bool was = stoneEyesObservationHovering_;
    stoneEyesObservationHovering_ = hovering;
    // Hover stops ambients and the micro act without rescheduling; leaving hover schedules the
    // micro act again.
    if (hovering) {
        clearAmbients(true);
        stopLivingStoneMicroAct(false);
    } else {
        scheduleLivingStoneMicroAct();
    }
    // A repeated report changes nothing, so the shared count cannot drift.
    if (hovering != was) SpringLoadedGargoyleStatueWatch::noteHoverChanged(hovering);
    if (!hovering) {
        scheduleShimmyIfNone();
    } else if (identity_ != SpringLoadedGrumpIdentity::shimmy) {
        clearShimmy(false);
    }
}

// MARK: Switches

void SpringLoadedGrumpModel::setReducedMotionEnabled(bool enabled) {
    if (enabled == reducedMotion_) return;
    reducedMotion_ = enabled;
    // Turning it on stills everything and pins the head; only a running idle surprise is
    // restarted.
    if (enabled) {
        clearAmbients(true);
        stopLivingStoneMicroAct(false);
        livingStoneDustStartedAt_.reset();
        rig_.reset();
        zeroHead();
        clearShimmy(false);
        if (isIdleSurprisePlaying()) restartIdleSurpriseTimer();
        return;
    }
    if (isGargoyle()) {
        scheduleShimmyIfNone();
        scheduleLivingStoneMicroAct();
    }
    // The IfNone schedulers check eligibility themselves, so these calls are safe for every
    // identity.
    scheduleAmbientIfNone(Ambient::grumble);
    scheduleAmbientIfNone(Ambient::munch);
    scheduleAmbientIfNone(Ambient::scratch);
}

void SpringLoadedGrumpModel::setAmbientEnabled(bool enabled) {
    if (enabled == ambientEnabled_) return;
    ambientEnabled_ = enabled;
    if (enabled) {
        scheduleAmbientIfNone(Ambient::grumble);
        scheduleAmbientIfNone(Ambient::munch);
        scheduleAmbientIfNone(Ambient::scratch);
        // A micro act time that is already pending is kept.
        if (isGargoyle() && !nextLivingStoneMicroAt_) scheduleLivingStoneMicroAct();
        return;
    }
    clearAmbients(false);
    stopLivingStoneMicroAct(false);
    // Turning ambient off also opens the eyes and restarts the blink cycle.
    eyesClosed_ = false;
    blinkElapsed_ = 0;
}

void SpringLoadedGrumpModel::setMunchBugDevotionEnabled(bool enabled) {
    // Only munch reacts to this switch, and only when the value changes.
    if (identity_ != SpringLoadedGrumpIdentity::munch || enabled == isMunchBugDevotionEnabled_) return;
    isMunchBugDevotionEnabled_ = enabled;
    if (enabled) {
        scheduleAmbientIfNone(Ambient::munch);
    } else {
        clearAmbient(Ambient::munch, false);
    }
}

void SpringLoadedGrumpModel::setIdleSurpriseEnabled(bool enabled) {
    if (enabled == isIdleSurpriseEnabled_) return;
    isIdleSurpriseEnabled_ = enabled;
    // The timer is re-armed, or dropped, to match the new setting.
    restartIdleSurpriseTimer();
}

void SpringLoadedGrumpModel::setRoyalRivalryEnabled(bool enabled) {
    // The flag can only be set for identities that join the gag; turning it off also drops any
    // current pose.
    isRoyalRivalryEnabled_ = enabled && joinsRoyalRivalry(identity_);
    if (!enabled) rivalryPose_.reset();
}

void SpringLoadedGrumpModel::setGreatYawnEnabled(bool enabled) {
    isGreatYawnEnabled_ = enabled && joinsGreatYawn(identity_);
    if (!enabled) yawnPose_.reset();
}

void SpringLoadedGrumpModel::setSilentAgreementEnabled(bool enabled) {
    isSilentAgreementEnabled_ = enabled && joinsSilentAgreement(identity_);
    if (!enabled) agreementPose_.reset();
}

void SpringLoadedGrumpModel::setHissBattleEnabled(bool enabled) {
    isHissBattleEnabled_ = enabled && joinsHissBattle(identity_);
    if (!enabled) hissPose_.reset();
}

void SpringLoadedGrumpModel::setUnblinkingMenaceEnabled(bool enabled) {
    setSoloGagEnabled(SoloGag::unblinkingMenace, enabled);
}

void SpringLoadedGrumpModel::setMightyRoarEnabled(bool enabled) { setSoloGagEnabled(SoloGag::mightyRoar, enabled); }

void SpringLoadedGrumpModel::setBeautyEmergencyEnabled(bool enabled) {
    setSoloGagEnabled(SoloGag::beautyEmergency, enabled);
}

void SpringLoadedGrumpModel::setRoyalCatastropheEnabled(bool enabled) {
    setSoloGagEnabled(SoloGag::royalCatastrophe, enabled);
}

void SpringLoadedGrumpModel::setTailBetrayalEnabled(bool enabled) { setSoloGagEnabled(SoloGag::tailBetrayal, enabled); }

void SpringLoadedGrumpModel::setSpringLoadedShimmyEnabled(bool enabled) {
    if (enabled) {
        const bool was = isSpringLoadedShimmyEnabled_;
        // Enabling leaves the flag false on non-gargoyles, and schedules only when the flag
        // actually turns on.
        isSpringLoadedShimmyEnabled_ = isGargoyle();
        if (!was && isSpringLoadedShimmyEnabled_) scheduleShimmyIfNone();
        return;
    }
    // Turning off an already disabled shimmy changes nothing.
    if (!isSpringLoadedShimmyEnabled_) return;
    isSpringLoadedShimmyEnabled_ = false;
    clearShimmy(false);
}

// MARK: Multi-cat gags

bool SpringLoadedGrumpModel::isEligibleBase() const {
    // The shared rule for every multi-cat gag: idle, untouched, unpaused and not in a solo gag.
    return hold_ == Hold::idle && !isSpringDragging_ && !isHeld_ && !isAirborne_ && !isPoked_ &&
           !pendingClickRemaining_ && !motionPaused_ && !anySoloGagPlaying();
}

bool SpringLoadedGrumpModel::joinsGag(bool joins, bool enabled) const { return joins && enabled && isEligibleBase(); }

bool SpringLoadedGrumpModel::canPerformRoyalRivalry() const {
    // Rivalry does not wait for a calm fish treat or idle surprise; the other gags do.
    return joinsGag(joinsRoyalRivalry(identity_), isRoyalRivalryEnabled_) && !yawnPose_ && !agreementPose_ &&
           !hissPose_;
}

bool SpringLoadedGrumpModel::canPerformGreatYawn() const {
    const bool calm =
        fishTreatPhase_ == GrumbletonFishTreatPhase::waiting && idleSurprisePhase_ == IdleSurprisePhase::waiting;
    return joinsGag(joinsGreatYawn(identity_), isGreatYawnEnabled_) && calm && !rivalryPose_ && !agreementPose_ &&
           !hissPose_;
}

bool SpringLoadedGrumpModel::canPerformSilentAgreement() const {
    const bool calm =
        fishTreatPhase_ == GrumbletonFishTreatPhase::waiting && idleSurprisePhase_ == IdleSurprisePhase::waiting;
    return joinsGag(joinsSilentAgreement(identity_), isSilentAgreementEnabled_) && calm && !rivalryPose_ &&
           !yawnPose_ && !hissPose_;
}

bool SpringLoadedGrumpModel::canPerformHissBattle() const {
    const bool calm =
        fishTreatPhase_ == GrumbletonFishTreatPhase::waiting && idleSurprisePhase_ == IdleSurprisePhase::waiting;
    return joinsGag(joinsHissBattle(identity_), isHissBattleEnabled_) && calm && !rivalryPose_ && !yawnPose_ &&
           !agreementPose_;
}

void SpringLoadedGrumpModel::setRivalryPose(std::optional<RoyalRivalryPose> pose) {
    // Only a new arrival restarts the idle surprise countdown, not an update to a pose already
    // shown.
    const bool arrives = pose && !rivalryPose_;
    rivalryPose_ = pose;
    if (arrives) restartIdleSurpriseTimer();
}

void SpringLoadedGrumpModel::setYawnPose(std::optional<GreatYawnPose> pose) {
    const bool arrives = pose && !yawnPose_;
    yawnPose_ = pose;
    // A yawn arriving during a fish treat holds the treat's clock.
    if (arrives && isFishTreatRunning()) holdFishTreatClock();
    // Clearing the yawn clears the held flag.
    if (!pose) fishTreatClockHeld_ = false;
}

void SpringLoadedGrumpModel::setAgreementPose(std::optional<SilentAgreementPose> pose) {
    const bool arrives = pose && !agreementPose_;
    agreementPose_ = pose;
    // Same rule as setYawnPose: an arrival during a treat holds its clock, and a clear releases
    // the flag.
    if (arrives && isFishTreatRunning()) holdFishTreatClock();
    if (!pose) fishTreatClockHeld_ = false;
}

void SpringLoadedGrumpModel::setHissPose(std::optional<SilentAgreementPose> pose) {
    const bool arrives = pose && !hissPose_;
    hissPose_ = pose;
    // Same rule as setYawnPose.
    if (arrives && isFishTreatRunning()) holdFishTreatClock();
    if (!pose) fishTreatClockHeld_ = false;
}

void SpringLoadedGrumpModel::springFromGreatYawn() {
    yawnPose_.reset();
    // Drops the yawn pose first, then kicks the head straight upward with a spin.
    rig_.tap({0, yawnSpringImpulse}, yawnSpringSpin);
}

}  // namespace glimmets
