/*
 * Rareduzude is a desk-prop player over the personality walker: its tuning is cleaned before the
 * scoot duration and personality tuning go to the personality model. The model also keeps a
 * sedentary clock that leads to sleep. The clock advances in the idle hook before Stand Still is
 * checked, and while a personality pose plays. A grab, a release, or starting any action other
 * than sleep or a pose resets it.
 */
#include "RareduzudeModel.h"

#include "World/GlimmetLocalLife.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <cmath>

namespace glimmets {

using namespace TinyKaijuTuningRules;

RareduzudeTuning RareduzudeTuning::cleaned() const {
    // A default-built tuning supplies the catalogue values that replace non-finite durations.
    const RareduzudeTuning catalogue;
    RareduzudeTuning clean = *this;
    clean.scootFrameDuration = atLeast(scootFrameDuration, minimumFrameDuration);
    clean.scootDuration = finiteAtLeastOr(scootDuration, minimumSpellDuration, catalogue.scootDuration);
    clean.sleepAfterIdle = finiteAtLeastOr(sleepAfterIdle, minimumSpellDuration, catalogue.sleepAfterIdle);
    clean.personality = personality.cleaned();
    return clean;
}

// No walk duration is mapped here. The scoot duration goes to the personality, whose stepWalking
// ends the walks.
TinyKaijuWalkerTuning RareduzudeTuning::walkerTuning() const {
    return {.gravity = gravity, .walkSpeed = scootSpeed, .idleDuration = idleDuration,
            .walkFrameDuration = scootFrameDuration, .landingDuration = landingDuration,
            .airDragPerSecond = airDragPerSecond};
}

// The facing coin is drawn once here, from the system generator when none is given. The cleaned
// tuning is built twice: once for the personality tuning, once for the scoot duration.
RareduzudeModel::RareduzudeModel(const RareduzudeTuning& tuning, UnitRandom randomUnit, const UnitRandom& facingCoin)
    : TinyKaijuDeskPropPlayer(tuning, RareduzudeActions::clickAction, true,
                     facingFromUnit(facingCoin ? facingCoin() : motion::systemUnitRandom()),
                     TinyKaijuPersonality::of(tuning.cleaned().personality, RareduzudeActions::ambientRoster,
                                              RareduzudeActions::fallbackPose, tuning.cleaned().scootDuration,
                                              std::move(randomUnit))) {}

std::optional<RareduzudeAction> RareduzudeModel::lastAmbientAction() const {
    // The personality stores case indices, so the index converts straight back to the enum.
    if (const auto index = lastAmbientActionIndex()) return static_cast<RareduzudeAction>(*index);
    return std::nullopt;
}

bool RareduzudeModel::beginMouseCaptureFromObject() { return startActionFromObject(RareduzudeAction::mouseCapture); }

void RareduzudeModel::grab() {
    sedentaryElapsed_ = 0;
    TinyKaijuModel::grab();
}

void RareduzudeModel::release(DesktopPoint velocity) {
    sedentaryElapsed_ = 0;
    TinyKaijuModel::release(velocity);
}

// Returning true ends the idle step, so once sleep starts, neither Stand Still nor the idle roll
// runs this step.
bool RareduzudeModel::stepIdleFirst(double dt) {
    // Checked before Stand Still: it falls asleep standing still too.
    sedentaryElapsed_ = GlimmetLocalLife::advancedElapsed(sedentaryElapsed_, dt);
    if (!GlimmetLocalLife::offerIsDue(sedentaryElapsed_, tuning().sleepAfterIdle)) return false;
    // The clock is cleared before sleep starts, so waking starts a fresh count.
    sedentaryElapsed_ = 0;
    startAction(RareduzudeAction::sleep);
    return true;
}

void RareduzudeModel::stepAction(double dt) {
    // Only personality poses add sedentary time here; sleep and the other actions do not. The
    // personality's own step then runs the frames.
    if (isPersonalityPose(activeActionIndex())) {
        sedentaryElapsed_ = GlimmetLocalLife::advancedElapsed(sedentaryElapsed_, dt);
    }
    TinyKaijuModel::stepAction(dt);
}

void RareduzudeModel::didStartAction(int action) {
    // Sleep and poses keep the clock, so time spent posing counts toward sleep. The reach, the
    // wrap and the capture clear it.
    if (action != static_cast<int>(RareduzudeAction::sleep) && !isPersonalityPose(action)) sedentaryElapsed_ = 0;
}

}  // namespace glimmets
