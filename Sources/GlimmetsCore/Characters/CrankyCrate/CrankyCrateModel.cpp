/*
 * Runs the raccoon in the crate as a timed script. pressSwitch, accepted only while idle, raises
 * irritationLevel_ and recentInteractionCount_, lets responseSequence queue a list of beats, and
 * starts the first one. step advances phaseElapsed_ through each beat's duration and pops the next
 * beat until the crate is idle again. While idle, step lowers both counters once per
 * cooldownInterval. grab, release and a strong contact impulse abandon an answer and skip the
 * weary reset; the sprite-sheet functions map a state and mood to one of eleven picture stems.
 */
#include "Characters/CrankyCrate/CrankyCrateModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

using S = CrankyCrateState;

std::optional<CrankyCrateMood> CrankyCrateMoods::fromRawValue(int raw) {
    if (raw < 0 || raw > 4) return std::nullopt;
    return static_cast<CrankyCrateMood>(raw);
}

CrankyCrateModel::CrankyCrateModel(CrankyCrateTuning tuning) : tuning_(tuning) {
    tuning_.exhaustedResponsesBeforeReset = std::max(tuning_.exhaustedResponsesBeforeReset, 1);
}

CrankyCrateMood CrankyCrateModel::mood() const {
    // Irritation 0 and 1 both read as happy, so the mood lags the level by one: level 3 is annoyed
    // (raw 2).
    if (irritationLevel_ <= 1) return CrankyCrateMood::happy;
    if (irritationLevel_ == 2) return CrankyCrateMood::suspicious;
    if (irritationLevel_ == 3) return CrankyCrateMood::annoyed;
    if (irritationLevel_ == 4) return CrankyCrateMood::angry;
    return CrankyCrateMood::furious;
}

int CrankyCrateModel::exhaustedRound() const {
    // With the default of 6, five recent presses give 0, the sixth gives round 1 and the eighth
    // gives round 3.
    if (recentInteractionCount_ < tuning_.exhaustedAfterPresses) return 0;
    return recentInteractionCount_ - tuning_.exhaustedAfterPresses + 1;
}

// A suspicious raccoon comes out slowly, an angry one fast.
double CrankyCrateModel::irritationScale() const {
    // This scales the emerging, peeking, bursting and ordinary retreating beats. A 0.45 s
    // emergence lasts 0.6975 s at level 2 and 0.189 s at level 5.
    if (irritationLevel_ <= 1) return 1.15;
    if (irritationLevel_ == 2) return 1.55;
    if (irritationLevel_ == 3) return 0.72;
    if (irritationLevel_ == 4) return 0.58;
    return 0.42;
}

std::optional<double> CrankyCrateModel::duration(CrankyCrateState state) const {
    const CrankyCrateTuning& t = tuning_;
    switch (state) {
    case S::idle:
    case S::grabbed: return std::nullopt;
    case S::emerging:
    case S::peeking:
    case S::bursting: return t.emergeDuration * irritationScale();
    case S::waving:
    case S::blinking:
    case S::lookingSwitch:
    case S::lookingUser:
    case S::shakingFist:
    case S::doubleChecking:
    case S::growling: return t.beatDuration;
    case S::poking:
    case S::pushing: return t.beatDuration * 0.85;
    case S::slapping:
    case S::punching:
    // These beats appear only in answers at level 3 or higher, where they last 0.45 of a beat.
    // Irritation cannot change during an answer.
    case S::wrestling: return t.beatDuration * (irritationLevel_ < 3 ? 0.85 : 0.45);
    case S::slamming: return slamDuration;
    case S::pinning: return t.pinDuration;
    case S::wearyEmerging: return t.emergeDuration * 1.55;
    case S::headPushing: return t.beatDuration * 1.85;
    case S::collapsing: return t.collapseDuration * 1.2;
    // A weary round always retreats at 1.35 times the length, 0.54 s by default.
    case S::retreating: return exhaustedRound() > 0 ? t.retreatDuration * 1.35 : t.retreatDuration * irritationScale();
    }
    return std::nullopt;
}

double CrankyCrateModel::stateProgress() const {
    const std::optional<double> length = duration(state_);
    // A missing, zero, negative or NaN length gives 0 instead of a division.
    if (!length || !(*length > 0)) return 0;
    return std::clamp(phaseElapsed_ / *length, 0.0, 1.0);
}

GlimmetPresentation CrankyCrateModel::presentation() const {
    const bool resting = state_ == S::idle;
    return {.isParachuteVisible = false, .landing = resting, .landingProgress = resting ? 1.0 : 0.0};
}

GlimmetActivityClass CrankyCrateModel::simulationActivityClass() const {
    if (state_ == S::idle) return GlimmetActivityClass::idle;
    if (state_ == S::grabbed) return GlimmetActivityClass::realtime;
    return GlimmetActivityClass::active;
}

bool CrankyCrateModel::pressSwitch() {
    // A refused press leaves every counter untouched.
    if (state_ != S::idle) return false;
    ++interactionCount_;
    ++recentInteractionCount_;
    irritationLevel_ = std::min(irritationLevel_ + 1, maximumIrritation);
    phaseElapsed_ = 0;
    idleElapsed_ = 0;
    isSwitchOn_ = true;
    // The first beat starts at once. If it switches the crate off, as slapping does at level 3,
    // isSwitchOn_ is already false again on return.
    remainingBeats_ = responseSequence();
    beginNextBeat();
    return true;
}

std::vector<CrankyCrateState> CrankyCrateModel::responseSequence() {
    if (exhaustedRound() > 0) {
        // With the default of 3, the sixth and seventh recent presses end with a retreat. The
        // eighth leaves it out, and once its collapse ends, beginNextBeat zeroes irritation and
        // recent presses.
        resetsWhenFinished_ = exhaustedRound() >= tuning_.exhaustedResponsesBeforeReset;
        std::vector<S> beats{S::wearyEmerging, S::headPushing, S::collapsing};
        if (!resetsWhenFinished_) beats.push_back(S::retreating);
        return beats;
    }
    resetsWhenFinished_ = false;
    // Level 1 here can only be the first press from calm, because the level was already raised.
    if (irritationLevel_ <= 1) return {S::emerging, S::waving, S::blinking, S::poking, S::retreating};
    if (irritationLevel_ == 2) {
        return {S::peeking, S::lookingSwitch, S::lookingUser, S::blinking, S::pushing, S::retreating};
    }
    if (irritationLevel_ == 3) return {S::slapping, S::slamming, S::retreating};
    if (irritationLevel_ == 4) return {S::punching, S::shakingFist, S::doubleChecking, S::retreating};
    return {S::bursting, S::wrestling, S::pinning, S::growling, S::retreating};
}

void CrankyCrateModel::beginNextBeat() {
    if (!remainingBeats_.empty()) {
        state_ = remainingBeats_.front();
        remainingBeats_.erase(remainingBeats_.begin());
        switch (state_) {
        case S::poking:
        case S::pushing:
        case S::slapping:
        case S::punching:
        case S::wrestling:
        case S::headPushing: isSwitchOn_ = false; break;  // the raccoon switches the crate off
        default: break;
        }
        return;
    }
    state_ = S::idle;
    idleElapsed_ = 0;
    isSwitchOn_ = false;
    // Only a completed final weary round resets, and interactionCount_ is never lowered.
    if (resetsWhenFinished_) {
        irritationLevel_ = 0;
        recentInteractionCount_ = 0;
        resetsWhenFinished_ = false;
    }
}

void CrankyCrateModel::dropResponse(CrankyCrateState to) {
    state_ = to;
    remainingBeats_.clear();
    // An abandoned answer never earns the weary reset.
    resetsWhenFinished_ = false;
    phaseElapsed_ = 0;
    idleElapsed_ = 0;
    isSwitchOn_ = false;
}

void CrankyCrateModel::grab() { dropResponse(S::grabbed); }

void CrankyCrateModel::release(DesktopPoint) { dropResponse(S::idle); }

void CrankyCrateModel::applyContactImpulse(DesktopPoint impulse) {
    const double length = std::hypot(impulse.x, impulse.y);
    // Only impulses of length 16 or more count. (10, 12), at about 15.6, is ignored; (12, 12), at
    // about 17.0, drops any answer to idle. An infinite or NaN length is ignored.
    if (std::isfinite(length) && length >= throwImpulse) release(impulse);
}

DesktopPoint CrankyCrateModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    if (state_ == S::grabbed) return {};
    if (state_ != S::idle) {
        phaseElapsed_ += dt;
        const std::optional<double> length = duration(state_);
        if (length && phaseElapsed_ >= *length) {
            // Time past the beat's end is not carried into the next.
            phaseElapsed_ = 0;
            beginNextBeat();
        }
        return {};
    }
    if (irritationLevel_ <= 0 && recentInteractionCount_ <= 0) return {};
    idleElapsed_ += dt;
    // Each whole interval lowers irritation by one and recent presses by two. With 8 s, level 3
    // with 4 recent presses after 17 s idle passes through level 2 to level 1 with none recent and
    // 1 s left. Seven seconds later the next pass reaches level 0 and stops.
    while (idleElapsed_ >= tuning_.cooldownInterval) {
        const int recent = std::max(recentInteractionCount_ - 2, 0);
        const int irritation = irritationLevel_ - 1;
        recentInteractionCount_ = recent;
        if (recent <= 0 && irritation <= 0) {
            irritationLevel_ = 0;
            idleElapsed_ = 0;
            break;
        }
        idleElapsed_ -= tuning_.cooldownInterval;
        irritationLevel_ = std::max(irritation, 0);
    }
    return {};
}

// MARK: - Pictures

namespace {

// rawValue indexes this array by the enum's value, so the two must stay in the same order.
constexpr std::string_view sheetStems[] = {
    "crankybox-raccoon-idle",    "crankybox-raccoon-peek",     "crankybox-raccoon-peek-blink",
    "crankybox-raccoon-wave",    "crankybox-raccoon-poke",     "crankybox-raccoon-slap",
    "crankybox-raccoon-punch",   "crankybox-raccoon-pin",      "crankybox-raccoon-exhausted",
    "crankybox-raccoon-exhausted-push", "crankybox-raccoon-exhausted-collapse"};

}  // namespace

std::string_view CrankyCrateSpriteSheets::rawValue(CrankyCrateSpriteSheet sheet) {
    return sheetStems[static_cast<std::size_t>(sheet)];
}

const std::vector<std::string>& CrankyCrateSpriteSheets::allStems() {
    static const std::vector<std::string> stems(std::begin(sheetStems), std::end(sheetStems));
    return stems;
}

std::optional<CrankyCrateSpriteSheet> CrankyCrateSpriteSheets::fromRawValue(std::string_view stem) {
    for (const CrankyCrateSpriteSheet sheet : all) {
        if (rawValue(sheet) == stem) return sheet;
    }
    return std::nullopt;
}

CrankyCrateSpriteSheet CrankyCrateSpriteSheets::sheet(CrankyCrateState state, CrankyCrateMood mood) {
    using Sheet = CrankyCrateSpriteSheet;
    switch (state) {
    case S::idle:
    case S::grabbed:
    case S::retreating: return Sheet::idle;
    case S::emerging:
    case S::waving: return Sheet::wave;
    // Mood matters only for blinking: a suspicious (level 2) blink uses peekBlink, and a happy one
    // uses the wave picture.
    case S::blinking: return mood == CrankyCrateMood::suspicious ? Sheet::peekBlink : Sheet::wave;
    case S::poking:
    case S::pushing: return Sheet::poke;
    case S::peeking:
    case S::lookingSwitch:
    case S::lookingUser: return Sheet::peek;
    case S::slapping:
    case S::slamming: return Sheet::slap;
    case S::punching:
    case S::shakingFist:
    case S::doubleChecking: return Sheet::punch;
    case S::bursting:
    case S::wrestling:
    case S::pinning:
    case S::growling: return Sheet::pin;
    case S::wearyEmerging: return Sheet::exhausted;
    case S::headPushing: return Sheet::exhaustedPush;
    case S::collapsing: return Sheet::exhaustedCollapse;
    }
    return Sheet::idle;
}

}  // namespace glimmets
