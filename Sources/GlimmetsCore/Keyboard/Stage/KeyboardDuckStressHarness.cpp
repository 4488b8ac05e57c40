/*
 * Runs the keyboard stage one presentation frame at a time on the synthetic harness clock, and
 * plays stalls, quiet periods, interrupts and generation changes against the same state. publish
 * feeds the coalescer's intent to the choreography machine, then takes the plan, pending slot,
 * acrobatics, gag and contact effects in that order, all at one frame time. The performance
 * transient holds the stores that persist between frames. Time-moving calls check their argument
 * and the resulting clock before changing anything.
 */
#include "KeyboardDuckStressHarness.h"

#include "KeyboardDuckActionSequences.h"

#include "Keyboard/KeyboardPhysicalKeyNormalization.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

namespace glimmets {

namespace {

using Family = KeyboardDuckMotionFamily;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using ErrorKind = KeyboardSyntheticHarnessError::Kind;

// A flooded key is held for 1 ms, and the next one follows 2 ms after it.
constexpr double floodHoldSeconds = 0.001;
// Every code in a flood uses up one spacing, mapped or not, so three codes add 6 ms to the clock
// after the stall.
constexpr double floodSpacingSeconds = 0.002;
// How long the stage takes to settle after a quiet period: every contact effect has run out by then.
constexpr double settleSeconds = 0.33;

KeyboardSyntheticHarness freshInput(KeyboardSemanticInputGeneration generation) {
    KeyboardSemanticInputState state;
    state.generation = generation;
    return KeyboardSyntheticHarness(0, KeyboardInputCoalescer(std::move(state)), KeyboardLightStateEngine(),
                                    Mode::synthetic);
}

bool isRacing(Tier tier) { return tier == Tier::fast || tier == Tier::frenzy; }

// Families that carry the duck from key to key; a frame planning one promotes a resting phase to
// hopping.
bool isTravel(Family family) {
    return family == Family::hop || family == Family::compactHop || family == Family::roll || family == Family::flip;
}

bool isAcrobatic(Family family) { return family == Family::roll || family == Family::flip; }

std::string describe(const char* what, double value, const char* rule) {
    std::ostringstream text;
    // Seventeen significant digits show the refused value exactly, e.g. a stall of -0.1 prints as
    // -0.10000000000000001.
    text.precision(17);
    text << "keyboard duck stress harness: " << what << ' ' << value << ' ' << rule;
    return text.str();
}

}  // namespace

KeyboardDuckStressHarness::KeyboardDuckStressHarness(KeyboardLayout layout,
                                                     KeyboardSemanticInputGeneration generation,
                                                     std::optional<KeyboardKeyID> currentKeyID,
                                                     std::uint64_t acrobaticsSeed)
    : layout_(std::move(layout)),
      input_(freshInput(generation)),
      performance_(KeyboardDuckPerformanceTransient::fresh(generation)),
      currentKeyID_(std::move(currentKeyID)),
      acrobaticsSeed_(acrobaticsSeed) {}

void KeyboardDuckStressHarness::requireDuration(double seconds, const char* what) {
    // Written as !(seconds >= 0) so NaN, which fails every comparison, is refused along with
    // negatives; isfinite then refuses positive infinity.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw KeyboardSyntheticHarnessError(
            ErrorKind::invalidStep, describe(what, seconds, "is not a finite, non-negative number of seconds"));
    }
}

KeyboardDuckStressPublishResult KeyboardDuckStressHarness::publish() {
    // One clock read: every stage of this frame works at the same time t.
    const double t = input_.clock();
    auto& machine = performance_.stateMachine;
    auto& slot = performance_.pendingDestination;

    KeyboardInputPresentationIntent intent = input_.presentationIntent();
    KeyboardPresentationSnapshot lights = input_.publishSnapshot();
    machine.apply(intent, t);
    const KeyboardDuckChoreographySnapshot snapshot = machine.snapshot();

    // The slot's waiting key goes into the plan, so a destination held back in an earlier burst is
    // still seen.
    const KeyboardDuckMovementPlan plan =
        KeyboardDuckMovementPlanner::plan({layout_, currentKeyID_, std::nullopt, snapshot, slot.pendingKeyID});
    lastPlan_ = plan;
    bool skippedStale = plan.skippedStaleTarget;

    const bool racing = isRacing(snapshot.adaptedIntensity);
    // A burst is either a racing tier or a snapshot that both allows skipping stale targets and
    // compresses motion.
    const bool burst = racing || (snapshot.allowSkipStaleTarget() && snapshot.compressMotion());
    if (plan.destinationKeyID) {
        // Skipping is allowed at a racing tier even if the snapshot alone would not allow it; each
        // skip is counted.
        if (slot.offer(plan.destinationKeyID, racing || snapshot.allowSkipStaleTarget()).skippedStale) {
            ++staleSkipsObserved_;
            skippedStale = true;
        }
    } else if (burst || snapshot.sourceMode == Mode::activity) {
        // With no destination, a burst or activity mode drops whatever waits, since activity input
        // carries no key to go to.
        slot.clear();
    }

    std::optional<KeyboardDuckAcrobaticsSelection> acrobatics;
    if (isAcrobatic(plan.motionFamily)) {
        acrobatics = KeyboardDuckAcrobaticsGraph::selectTravel(plan.motionFamily,
                                                               KeyboardDuckAcrobaticsGraph::travelDirection(plan),
                                                               acrobaticsSeed_, performance_.acrobaticsMemory, t);
        performance_.acrobaticsMemory = acrobatics->memory;
        // The seed moves on after each selection, so consecutive rolls draw with seeds s, s+1, and
        // so on; the acrobatics memory carries over between frames.
        ++acrobaticsSeed_;
    }
    lastAcrobatics_ = acrobatics;

    // The gag's seed takes no part in its choice.
    KeyboardDuckSpecialKeyGagDecision gag =
        KeyboardDuckSpecialKeyGagCatalog::select(snapshot, layout_, performance_.gagMemory, t, 0);
    // Storing the returned memory is what lets the cooldown span frames.
    performance_.gagMemory = gag.memory;
    lastGag_ = gag;

    auto& fx = performance_.contactFX;
    // Ticking first retires expired effects before this frame's contact can spawn new ones.
    fx.tick(t);
    // A gag's action wins over an acrobatic travel action, which wins over the family's primary
    // action.
    const KeyboardDuckActionID action = gag.actionID       ? *gag.actionID
                                        : acrobatics ? acrobatics->travelAction
                                                     : KeyboardDuckActionLibrary::primaryAction(plan.motionFamily);
    fx.onLanding(action, t);
    // Both hooks see the same action; which of them spawns an effect is decided by the contact
    // effects.
    fx.onHardContact(action, t);

    if (performance_.rearView.isActive) performance_.rearView.apply(snapshot, layout_, 0);

    KeyboardDuckChoreographySnapshot choreography = snapshot;
    // Only idle, targeting and autoplay are promoted; the copy is changed too so the result shows
    // hopping.
    if (isTravel(plan.motionFamily) &&
        (snapshot.phase == Phase::idle || snapshot.phase == Phase::targeting || snapshot.phase == Phase::autoplay)) {
        machine.setPhase(Phase::hopping);
        choreography.phase = Phase::hopping;
    }

    std::int64_t pendingOccupancy = 0;
    // A destination is committed, and the slot emptied, only outside a burst; otherwise the slot's
    // occupancy is reported.
    if (plan.destinationKeyID && !burst) {
        currentKeyID_ = plan.destinationKeyID;
        slot.clear();
    } else {
        pendingOccupancy = slot.occupancy();
    }

    const auto fxOccupancy = static_cast<std::int64_t>(fx.occupancy());
    pendingHighWater_ = std::max(pendingHighWater_, pendingOccupancy);
    fxHighWater_ = std::max(fxHighWater_, fxOccupancy);
    ++framesPublished_;

    lastPublish_ = KeyboardDuckStressPublishResult{std::move(intent), std::move(lights), choreography,     plan,
                                                   std::move(gag),    std::move(acrobatics), pendingOccupancy,
                                                   fxOccupancy,       skippedStale};
    // The result is kept in lastPublish_ and a copy is returned.
    return *lastPublish_;
}

KeyboardDuckStressBounds KeyboardDuckStressHarness::bounds() const {
    KeyboardDuckStressBounds made;
    made.pendingOccupancy = performance_.pendingDestination.occupancy();
    made.pendingHighWater = pendingHighWater_;
    made.fxOccupancy = static_cast<std::int64_t>(performance_.contactFX.occupancy());
    made.fxHighWater = fxHighWater_;
    made.coalescerMailboxHighWater = input_.coalescer().mailboxHighWater();
    made.staleSkipsObserved = staleSkipsObserved_;
    made.framesPublished = framesPublished_;
    return made;
}

// All five conditions must hold; the tier is asked of the cadence at the harness clock.
bool KeyboardDuckStressHarness::isIdleCheap() const {
    // The tier the input harness would present now, read without building the intent.
    return performance_.stateMachine.phase() == Phase::idle && performance_.pendingDestination.isEmpty() &&
           performance_.contactFX.isEmpty() && !performance_.rearView.isActive &&
           input_.coalescer().cadence().intensity(input_.clock()) == Tier::idle;
}

void KeyboardDuckStressHarness::simulateDelayedFrame(double stall, std::span<const std::uint16_t> floodPhysicalCodes) {
    requireDuration(stall, "stall");
    // The end time is worked out before anything moves, so a refusal leaves the clock and input as
    // they were. Example: clock 1.0, stall 0.5 and three codes give 1.506.
    double end = input_.clock() + stall;
    for (std::size_t index = 0; index < floodPhysicalCodes.size(); ++index) end += floodSpacingSeconds;
    if (!std::isfinite(end)) {
        throw KeyboardSyntheticHarnessError(ErrorKind::nonFiniteClock,
                                            describe("stall", stall, "would take the clock past any finite time"));
    }

    input_.advance(stall);
    const auto& table = KeyboardPhysicalKeyNormalization::ansiUSCompactTable();
    // Generation and source mode are read once, after the stall, and stamped on every flooded
    // event.
    const KeyboardSemanticInputGeneration generation = input_.coalescer().state().generation;
    const Mode mode = input_.exactSourceMode();
    double u = input_.clock();
    for (const std::uint16_t code : floodPhysicalCodes) {
        const auto entry = table.find(code);
        if (entry != table.end()) {
            if (const auto* mapped = entry->second.mappedKey()) {
                using InputPhase = KeyboardSemanticInputPhase;
                // Example: clock 1.0, stall 0.5 and two mapped codes give down at 1.5 and up at
                // 1.501, then down at 1.502 and up at 1.503.
                input_.ingestExactEvent({u, mapped->keyID, InputPhase::down, mapped->role, std::nullopt, mode,
                                         generation});
                input_.ingestExactEvent({u + floodHoldSeconds, mapped->keyID, InputPhase::up, mapped->role,
                                         std::nullopt, mode, generation});
            }
        }
        u += floodSpacingSeconds;
    }
    // The clock lands one spacing past the last code, 1.504 in that example.
    input_.setClock(u);
}

void KeyboardDuckStressHarness::quiesce(double duration) {
    requireDuration(duration, "quiet period");
    // The check counts the settle time as well, since the clock advances by both.
    if (!std::isfinite(input_.clock() + duration + settleSeconds)) {
        throw KeyboardSyntheticHarnessError(
            ErrorKind::nonFiniteClock, describe("quiet period", duration, "would take the clock past any finite time"));
    }

    input_.advance(duration);
    input_.tickCadence();
    input_.reset();
    input_.publishSnapshot();  // the lights go out; the snapshot itself is not wanted

    auto& machine = performance_.stateMachine;
    const KeyboardInputPresentationIntent intent = input_.presentationIntent();
    machine.apply(intent, input_.clock());
    // A machine left moving, or parked, comes to rest when typing has stopped.
    if (machine.phase() != Phase::idle && intent.intensityTier == Tier::idle) machine.reset();

    performance_.contactFX.tick(input_.clock());
    // Effects are ticked at the quiet period's end and again 0.33 s later.
    input_.advance(settleSeconds);
    performance_.contactFX.tick(input_.clock());

    // Whatever waited is dropped and any active rear view's transient cleared, so the next frame
    // starts with an empty slot.
    performance_.pendingDestination.clear();
    if (performance_.rearView.isActive) performance_.rearView.clearTransient();
}

void KeyboardDuckStressHarness::interruptGrab() {
    KeyboardDuckInterruptPolicy::apply(KeyboardDuckInterruptReason::directManipulation, performance_);
}

void KeyboardDuckStressHarness::resumeAfterGrab(bool applyLatest) {
    std::optional<KeyboardInputPresentationIntent> latest;
    // With applyLatest the current intent is handed to resume; without it, none is.
    if (applyLatest) latest = input_.presentationIntent();
    KeyboardDuckInterruptPolicy::resume(performance_, latest, input_.clock());
}

void KeyboardDuckStressHarness::interruptPutAway() {
    KeyboardDuckInterruptPolicy::apply(KeyboardDuckInterruptReason::putAway, performance_);
    input_.reset();
}

void KeyboardDuckStressHarness::interruptTeardown() {
    KeyboardDuckInterruptPolicy::apply(KeyboardDuckInterruptReason::stageTeardown, performance_);
    const auto& state = input_.coalescer().state();
    // The new generation keeps the capability and source mode; the machine is rebuilt after it,
    // since it takes the generation from the state.
    input_.beginNewGeneration(state.capability, state.sourceMode);
    rebuildStateMachine();
}

void KeyboardDuckStressHarness::reset() {
    // The current key, the acrobatics seed and the counters are left alone; only the last results
    // are cleared.
    KeyboardDuckInterruptPolicy::apply(KeyboardDuckInterruptReason::reset, performance_);
    input_.reset();
    lastPlan_ = KeyboardDuckMovementPlan::idle;
    lastGag_ = KeyboardDuckSpecialKeyGagDecision{};
    lastAcrobatics_.reset();
    lastPublish_.reset();
}

void KeyboardDuckStressHarness::realignGenerationAfterActivityMode() {
    // Same capability, activity source mode, and a machine rebuilt on the new generation.
    input_.beginNewGeneration(input_.coalescer().state().capability, Mode::activity);
    rebuildStateMachine();
}

void KeyboardDuckStressHarness::rebuildStateMachine() {
    performance_.stateMachine = KeyboardDuckChoreographyStateMachine(
        input_.coalescer().state().generation, KeyboardDuckPerformanceTransient::intensityHysteresis);
}

bool KeyboardDuckStressHarness::enterRearTyping() {
    return performance_.rearView.enterRearMode(performance_.stateMachine);
}

void KeyboardDuckStressHarness::exitRearTyping() { performance_.rearView.exitRearMode(performance_.stateMachine); }

void KeyboardDuckStressHarness::seedGagMemoryForTests(KeyboardKeyRole role, KeyboardDuckActionID action) {
    // Stamped at the harness clock, so the cooldown holds for the next 1.05 s.
    performance_.gagMemory = {role, action, input_.clock()};
}

std::optional<KeyboardDuckContactFXIntent> KeyboardDuckStressHarness::seedContactFXForTests(
    KeyboardDuckContactFXKind kind) {
    return performance_.contactFX.spawn(kind, input_.clock());
}

KeyboardDuckPendingDestinationSlot::OfferResult KeyboardDuckStressHarness::offerPendingDestination(
    const std::optional<KeyboardKeyID>& keyID, bool allowSkipStale) {
    // Goes straight to the slot; a skip here is not added to staleSkipsObserved.
    return performance_.pendingDestination.offer(keyID, allowSkipStale);
}

void KeyboardDuckStressHarness::beginHoppingForTests() { performance_.stateMachine.beginHopping(); }

void KeyboardDuckStressHarness::applyExactIntentForTests(
    const std::optional<KeyboardKeyID>& target, KeyboardSemanticActivityIntensityTier intensity,
    const std::optional<std::unordered_set<KeyboardKeyID>>& pressed) {
    KeyboardInputPresentationIntent intent;
    if (pressed) intent.pressedKeyIDs = *pressed;
    // The target joins the pressed set: pressed {A} with target B applies {A, B}.
    if (target) intent.pressedKeyIDs.insert(*target);
    intent.latestExactTargetKeyID = target;
    intent.intensityTier = intensity;
    intent.generation = input_.coalescer().state().generation;
    intent.sourceMode = Mode::exact;
    performance_.stateMachine.apply(intent, input_.clock());
}

}  // namespace glimmets
