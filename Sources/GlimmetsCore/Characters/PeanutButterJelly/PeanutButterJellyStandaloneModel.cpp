/*
 * Wraps the click-blink walker for a lone Peanut Butter or Jelly so that the pair's reunion can
 * take it over through a pair pose. Any pose other than none makes isPairChoreographyControlled
 * true. While posed, step yields no motion, boundary hits, click blinks and ground motion are
 * refused, and the activity class is realtime. Stand Still set while posed is parked in
 * standStillWhilePosed_, and leavePose hands it back to the walker. Grab, release, a fresh spawn
 * and the none pose all call leavePose first.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyStandaloneModel.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"

#include <cmath>

namespace glimmets {

// Jelly maps to the jelly species id; the only other kind, peanutButter, maps to the peanut butter
// id.
std::string_view speciesID(PeanutButterJellyStandaloneKind kind) {
    return kind == PeanutButterJellyStandaloneKind::jelly ? PeanutButterJellyIdentity::jellySpeciesID
                                                          : PeanutButterJellyIdentity::peanutButterSpeciesID;
}

// Only the four timing fields depend on the kind; gravity, drag and the ambient blink keep the
// struct's own defaults. Jelly walks at 52 against 34 and idles 1.7 s against 2.4 s.
PeanutButterJellyStandaloneTuning PeanutButterJellyStandaloneTuning::defaults(PeanutButterJellyStandaloneKind kind) {
    PeanutButterJellyStandaloneTuning tuning;
    if (kind == PeanutButterJellyStandaloneKind::jelly) {
        tuning.walkSpeed = 52;
        tuning.idleDuration = 1.7;
        tuning.walkDuration = 3.0;
        tuning.landingDuration = 0.3;
    } else {
        tuning.walkSpeed = 34;
        tuning.idleDuration = 2.4;
        tuning.walkDuration = 3.6;
        tuning.landingDuration = 0.42;
    }
    return tuning;
}

namespace {

// The argument to value_or is always evaluated, so the kind's defaults are built even when a
// tuning is given.
PeanutButterJellyStandaloneTuning tuningOf(PeanutButterJellyStandaloneKind kind,
                                           const std::optional<PeanutButterJellyStandaloneTuning>& tuning) {
    return tuning.value_or(PeanutButterJellyStandaloneTuning::defaults(kind));
}

}  // namespace

// tuningOf is called once for each use, so walker(), rules() and the stored tuning_ all come from
// the same resolved tuning. A null chooseFacing is replaced by randomFacing.
PeanutButterJellyStandaloneModel::PeanutButterJellyStandaloneModel(
    PeanutButterJellyStandaloneKind kind, std::optional<PeanutButterJellyStandaloneTuning> tuning,
    std::function<double()> chooseFacing, std::function<double()> randomBlinkInterval)
    : ClickBlinkWalkerModel(tuningOf(kind, tuning).walker(), tuningOf(kind, tuning).rules(), 1,
                            {chooseFacing ? std::move(chooseFacing) : randomFacing, std::move(randomBlinkInterval)}),
      kind_(kind),
      tuning_(tuningOf(kind, tuning)) {}

// Refused once already posed, and in every state but idle or walking.
bool PeanutButterJellyStandaloneModel::canBeginPairChoreography() const {
    return !isPairChoreographyControlled() && (state() == WalkerState::idle || state() == WalkerState::walking);
}

bool PeanutButterJellyStandaloneModel::beginClickBlink() {
    if (isPairChoreographyControlled()) return false;
    return ClickBlinkWalkerModel::beginClickBlink();
}

// Returns false only when an unposed model cannot begin a pose; every other call, including none
// when unposed, succeeds.
bool PeanutButterJellyStandaloneModel::setPairPose(PeanutButterJellyPairPose pose, double facingToward) {
    // Ending a held pose leaves it and restarts a fresh idle spell. When nothing is posed, none
    // changes nothing and still reports true.
    if (pose == PeanutButterJellyPairPose::none) {
        if (isPairChoreographyControlled()) {
            leavePose();
            restInFreshIdle();
        }
        return true;
    }
    // An already posed model may switch poses, for example from approach to reach, without the
    // state check.
    if (!isPairChoreographyControlled() && !canBeginPairChoreography()) return false;
    // Both the parked flag and the walker's Stand Still are cleared, so Stand Still turned on
    // before or during an earlier pose is not restored when this pose ends.
    standStillWhilePosed_ = false;
    // The walker's setter is called directly because, once posed, this class's override would only
    // park the flag.
    WalkerModel::setStandStillEnabled(false);
    // Goes through this class's faceToward, so a direction within 0.001 of zero keeps the current
    // facing.
    faceToward(facingToward);
    pairPose_ = pose;
    return true;
}

// The pose is cleared before the walker's Stand Still is touched. Stand Still parked as on is
// applied here; parked as off leaves the walker's flag off, as setPairPose left it.
void PeanutButterJellyStandaloneModel::leavePose() {
    pairPose_ = PeanutButterJellyPairPose::none;
    if (standStillWhilePosed_) {
        standStillWhilePosed_ = false;
        WalkerModel::setStandStillEnabled(true);
    }
}

// Does the same as setPairPose(none), but runs even when not posed.
void PeanutButterJellyStandaloneModel::prepareForFreshSpawn() {
    leavePose();
    restInFreshIdle();
}

bool PeanutButterJellyStandaloneModel::wantsGroundMotion() const {
    return !isPairChoreographyControlled() && WalkerModel::wantsGroundMotion();
}

GlimmetActivityClass PeanutButterJellyStandaloneModel::simulationActivityClass() const {
    // The reunion moves the panel every frame.
    if (isPairChoreographyControlled()) return GlimmetActivityClass::realtime;
    return WalkerModel::simulationActivityClass();
}

// The pose ends first, so the walker grabs an unposed model; a pose never refuses a grab or a
// throw.
void PeanutButterJellyStandaloneModel::grab() {
    leavePose();
    WalkerModel::grab();
}

void PeanutButterJellyStandaloneModel::release(DesktopPoint velocity) {
    leavePose();
    WalkerModel::release(velocity);
}

// While posed the walker is not stepped at all, so its walk, idle and blink timers stay frozen
// until the pose ends.
DesktopPoint PeanutButterJellyStandaloneModel::step(double deltaTime) {
    if (isPairChoreographyControlled()) return {};
    return WalkerModel::step(deltaTime);
}

void PeanutButterJellyStandaloneModel::hitHorizontalBoundary() {
    if (isPairChoreographyControlled()) return;
    WalkerModel::hitHorizontalBoundary();
}

// While posed this reports the parked flag, so a toggle reads back what it just set.
bool PeanutButterJellyStandaloneModel::isStandStillEnabled() const {
    return isPairChoreographyControlled() ? standStillWhilePosed_ : WalkerModel::isStandStillEnabled();
}

void PeanutButterJellyStandaloneModel::setStandStillEnabled(bool enabled) {
    if (isPairChoreographyControlled()) {
        standStillWhilePosed_ = enabled;
        return;
    }
    WalkerModel::setStandStillEnabled(enabled);
}

void PeanutButterJellyStandaloneModel::faceToward(double horizontalDirection) {
    // For example, 0.0005 keeps the facing and -1 turns left.
    if (std::fabs(horizontalDirection) > 0.001) WalkerModel::faceToward(horizontalDirection);
}

}  // namespace glimmets
