/*
 * Runs Rirarez's one rocket ride at a time: boarding by walking or being released into a ship, a
 * scripted flight, and the teardown. Each world pass first checks the active ride against the
 * participants present, then seats a walking Rirarez who overlaps a free ship. Each tick either
 * advances the flight, but only when the ticking source is the active ship, or asks endingOfPass
 * whether the ride should end. Every ending goes through finishRide. It drops the flight, lets the
 * passenger out, releases the claim by live handle or by stored id, and clears the ride state
 * last.
 */
#include "BoosterRocketInteractionCoordinator.h"

#include "BoosterRideSummons.h"
#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/Booster/BoosterModel.h"
#include "Characters/Booster/BoosterRocketModel.h"
#include "Runtime/Interaction/InteractionHosts.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"
#include "Runtime/World/GlimmetRoster.h"

#include <algorithm>
#include <array>
#include <vector>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Reason = BoosterRocketTeardownReason;
using Pose = BoosterRocketFlightPose;
using Phase = BoosterRocketFlightSequence::Phase;
namespace Path = BoosterRocketFlightPath;

// The application's creature hosts.
class ControllerPanels final : public GlimmetControllerRidePanels<BoosterRocketInteractionCoordinator::Panels> {
public:
    // Delegates to the application's window-controller host; nullopt means the panel has no
    // screen, and visibleFrame below then falls back to the ship's own frame.
    std::optional<DesktopRect> visibleFrame(const Participant& participant) const override {
        return InteractionHosts::windowControllers()->visibleFrame(participant);
    }
};

BoosterRocketModel* shipOf(const Participant& participant) { return exactModel<BoosterRocketModel>(participant); }
BoosterModel* rirarezOf(const Participant& participant) { return exactModel<BoosterModel>(participant); }

// Pointer identity: a partner counts as present only if that very object is in this pass's list.
bool takesPart(std::span<Participant* const> participants, const Participant* wanted) {
    return std::find(participants.begin(), participants.end(), wanted) != participants.end();
}

// Both tests are needed: the species id, and a behavior that seat and finishRide can cast to
// GlimmetInteractionControlled.
bool isRirarez(const Participant& participant) {
    return participant.positionStoreId() == BoosterIdentity::speciesID &&
           dynamic_cast<GlimmetInteractionControlled*>(&participant.behavior()) != nullptr;
}

// A seated passenger's panel is hidden, so he is never free; this alone stops him from boarding a
// second ship.
bool isFree(const Participant& participant) {
    return participant.isPanelVisible() && !participant.isUserDragging() && !participant.isHeldByAnotherCreature();
}

// Grabbed and flying ships are skipped by winningShip and refused by beginFlight.
bool isInAir(BoosterRocketState state) {
    return state == BoosterRocketState::grabbed || state == BoosterRocketState::flying;
}

// He turns toward the ship; level with it he keeps his facing.
void faceTowardShip(BoosterModel& rirarez, const Participant& passenger, const Participant& ship) {
    // A positive difference means the ship is to his right. For example, a ship midX of 300 and
    // his midX of 100 give 200.
    rirarez.faceToward(ship.panelFrame().midX() - passenger.panelFrame().midX());
}

// Null both for a caller that is not Rirarez and for a roster without a creature stage, so the
// menu entries return false without summoning anything.
std::shared_ptr<GlimmetCreatureStage> stageFor(const GlimmetRoster& roster, GlimmetWindowController& near) {
    if (!rirarezOf(near)) return nullptr;
    return roster.presentationHost<GlimmetCreatureStage>();
}

}  // namespace

// A null argument falls back to the application's hosts; tests can pass their own Panels.
BoosterRocketInteractionCoordinator::BoosterRocketInteractionCoordinator(std::shared_ptr<Panels> panels)
    : panels_(panels ? std::move(panels) : std::make_shared<ControllerPanels>()) {}

BoosterRocketInteractionCoordinator::~BoosterRocketInteractionCoordinator() = default;

// True when the rocket is out afterwards, whether it was newly brought out or already standing.
bool BoosterRocketInteractionCoordinator::spawnBoosterRocket(const GlimmetRoster& roster,
                                                             GlimmetWindowController& near) {
    const auto stage = stageFor(roster, near);
    return stage && BoosterRideSummons::ensureRocketVisible(*stage, near) != nullptr;
}

// The ship is summoned before the installed coordinator is looked up, so it may appear even when
// this returns false.
bool BoosterRocketInteractionCoordinator::beginBoosterRocketFlight(const GlimmetRoster& roster,
                                                                   GlimmetWindowController& near) {
    const auto stage = stageFor(roster, near);
    if (!stage) return false;
    const auto ship = BoosterRideSummons::ensureRocketVisible(*stage, near);
    BoosterRocketInteractionCoordinator* rides = installed(roster);
    return ship && rides && rides->beginFlight(near, *ship);
}

bool BoosterRocketInteractionCoordinator::tryExitBoosterRocket(const GlimmetRoster& roster, Participant& ship) {
    BoosterRocketInteractionCoordinator* rides = installed(roster);
    return rides && rides->tryExit(ship);
}

// Claim keys are decimal participant ids, so finishRide can rebuild them from the stored ids after
// both handles are gone.
std::string BoosterRocketInteractionCoordinator::interactionId(const Participant& participant) {
    return std::to_string(participant.participantId());
}

// MARK: Boarding

bool BoosterRocketInteractionCoordinator::canBoard(const Participant& passenger) const {
    // While any passenger is held, even during a flight, no one else boards; his own id must also
    // own no claim yet.
    return isRirarez(passenger) && isFree(passenger) && !activePassenger_.get() &&
           !interaction_.owner(interactionId(passenger));
}

BoosterRocketInteractionCoordinator::Winner BoosterRocketInteractionCoordinator::winningShip(
    const DesktopRect& passengerFrame, std::span<Participant* const> among) const {
    Winner winner;
    // best is only read after the first candidate is taken through the !winner.ship test, so its
    // starting value never matters.
    double best = 0;
    for (Participant* p : among) {
        BoosterRocketModel* model = p ? shipOf(*p) : nullptr;
        if (!model || !p->isPanelVisible() || p->isHeldByAnotherCreature() || isInAir(model->state())) continue;
        // A ship already occupied, or one the interaction already records a passenger for, is not
        // offered again.
        if (model->isOccupied() || interaction_.ownsPassenger(interactionId(*p))) continue;
        const DesktopRect frame = p->panelFrame();
        if (!BoosterRocketBoarding::containsPassenger(passengerFrame, frame)) continue;
        const double dx = frame.midX() - passengerFrame.midX();
        const double dy = frame.midY() - passengerFrame.midY();
        // Squared distance is enough because it is only compared. For example, centers 3 and 4
        // apart give 25.
        const double d = dx * dx + dy * dy;
        // Strict comparison: on a tie the ship listed first wins.
        if (!winner.ship || d < best) {
            winner = {p, model};
            best = d;
        }
    }
    return winner;
}

bool BoosterRocketInteractionCoordinator::board(Participant& passenger, std::span<Participant* const> among) {
    const Winner winner = winningShip(passenger.panelFrame(), among);
    // The claim must succeed before any state changes; on failure nothing is touched.
    if (!winner.ship || !interaction_.tryClaim(interactionId(*winner.ship), interactionId(passenger))) return false;
    seat(passenger, *winner.ship, *winner.model);
    return true;
}

// Handles and ids are set first so that any teardown reached from here finds the ride. He is put
// under control and his panel hidden before the ship draws him as occupied.
void BoosterRocketInteractionCoordinator::seat(Participant& passenger, Participant& ship, BoosterRocketModel& model) {
    activeShip_ = ship.handle();
    activePassenger_ = passenger.handle();
    activeShipId_ = ship.participantId();
    activePassengerId_ = passenger.participantId();
    if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&passenger.behavior())) {
        controlled->enterInteractionControlled();
    }
    passenger.syncViewFromBehavior();
    panels_->suppressInteractionPresentation(passenger);
    model.beginOccupied();
    ship.syncViewFromBehavior();
}

void BoosterRocketInteractionCoordinator::tryBoardWalkers(std::span<Participant* const> participants) {
    // One ride at a time: no walker boards during a flight or while someone is seated.
    if (flight_ || activePassenger_.get()) return;
    for (Participant* p : participants) {
        const BoosterModel* rirarez = p ? rirarezOf(*p) : nullptr;
        // Only a Rirarez who is walking on his own boards by overlap; he also must hold no claim
        // of his own.
        if (!rirarez || rirarez->state() != BoosterState::walking || !isRirarez(*p) || !isFree(*p)) continue;
        const std::string id = interactionId(*p);
        if (interaction_.owner(id)) continue;
        const Winner winner = winningShip(p->panelFrame(), participants);
        if (!winner.ship || !interaction_.tryClaim(interactionId(*winner.ship), id)) continue;
        seat(*p, *winner.ship, *winner.model);
        // At most one boarding per pass, since the first success fills the single ride slot.
        return;
    }
}

// MARK: Starting a ride

bool BoosterRocketInteractionCoordinator::beginFlight(Participant& passenger, Participant& ship) {
    // A second flight is refused while one runs.
    if (flight_) return false;
    BoosterModel* rirarez = rirarezOf(passenger);
    BoosterRocketModel* model = shipOf(ship);
    if (!rirarez || !model) return false;
    if (rirarez->state() == BoosterState::grabbed || rirarez->state() == BoosterState::flying) return false;
    // An occupied ship lifts off only with its own passenger.
    if (model->isOccupied() && activePassenger_.get() != &passenger) return false;
    if (isInAir(model->state())) return false;
    if (ship.isHeldByAnotherCreature() || passenger.isHeldByAnotherCreature()) return false;

    activeShip_ = ship.handle();
    activePassenger_ = passenger.handle();
    activeShipId_ = ship.participantId();
    activePassengerId_ = passenger.participantId();
    // Home is the ship's origin at the start; the descending phase brings it back there. The exit
    // point is computed later, in fly.
    flightHome_ = ship.panelFrame().origin();
    flightExit_.reset();
    flight_.emplace(flightTiming);
    // Already aboard, the sequence skips its approach. Otherwise he turns and walks, and approach
    // boards him once he overlaps the ship.
    if (model->isOccupied()) {
        flight_->reachedShip();
        model->setFlightPose(Pose::boarded);
        ship.syncViewFromBehavior();
    } else {
        faceTowardShip(*rirarez, passenger, ship);
        rirarez->beginDirectedWalk();
        passenger.syncViewFromBehavior();
    }
    return true;
}

bool BoosterRocketInteractionCoordinator::tryExit(const Participant& ship) {
    // Only the active ship, and only while occupied, ends a ride through "Exit ship".
    if (activeShip_.get() != &ship) return false;
    const BoosterRocketModel* model = shipOf(ship);
    if (!model || !model->isOccupied()) return false;
    finishRide(Reason::exitShip);
    return true;
}

// MARK: Contract

bool BoosterRocketInteractionCoordinator::handles(const Participant& source) {
    // Claiming both kinds lets ticks and removals of either partner reach this coordinator.
    return shipOf(source) != nullptr || rirarezOf(source) != nullptr;
}

void BoosterRocketInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // Reconciling first frees the slot of a ride whose partner left, so a walker can board in the
    // same pass.
    reconcileActiveRide(participants);
    tryBoardWalkers(participants);
}

void BoosterRocketInteractionCoordinator::reconcileActiveRide(std::span<Participant* const> participants) {
    Participant* ship = activeShip_.get();
    Participant* passenger = activePassenger_.get();
    if (ship) {
        // The ship's absence is checked before the passenger's, so it decides the reason when both
        // are gone.
        if (!takesPart(participants, ship)) {
            finishRide(Reason::shipPutAway);
        } else if (!passenger || !takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        }
    } else if (passenger || activeShipId_ || interaction_.hasActiveOwnership()) {
        finishRide(Reason::putAwayOrGone);
    }
}

bool BoosterRocketInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    if (flight_) {
        Participant* ship = activeShip_.get();
        // During a flight only the active ship's tick drives it, so the flight steps once per
        // frame; other sources report false.
        if (!ship || &context.source != ship) return false;
        advanceFlight(deltaTime);
        return true;
    }
    Participant* ship = activeShip_.get();
    Participant* passenger = activePassenger_.get();
    const BoosterRocketModel* model = ship ? shipOf(*ship) : nullptr;
    // The lambda dereferences ship, passenger and model unchecked, so it relies on being called
    // only when all three are present.
    const std::optional<Reason> reason =
        endingOfPass(context, ship, model != nullptr, passenger, interaction_.hasActiveOwnership(),
                     Reason::putAwayOrGone, [&] { return interruptionReason(*ship, *passenger, *model); });
    if (reason) finishRide(*reason);
    return reason.has_value();
}

std::optional<BoosterRocketTeardownReason> BoosterRocketInteractionCoordinator::interruptionReason(
    const Participant& ship, const Participant& passenger, const BoosterRocketModel& model) const {
    // The partner check comes first; after it, a ship that no longer holds him ends the ride as
    // putAwayOrGone.
    if (const std::optional<Reason> reason = partnerInterruption<Reason>(ship, passenger, true)) return reason;
    if (!model.isOccupied()) return Reason::putAwayOrGone;
    return std::nullopt;
}

void BoosterRocketInteractionCoordinator::participantRemoved(const Participant& participant) {
    // Matching by stored id works even after the handles have expired.
    const std::uint64_t id = participant.participantId();
    if (id == activeShipId_) {
        finishRide(Reason::shipPutAway);
    } else if (id == activePassengerId_) {
        finishRide(Reason::passengerPutAway);
    }
}

void BoosterRocketInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    // Only the passenger triggers this; a user grabbing the ship is not handled here.
    if (participant.participantId() == activePassengerId_) finishRide(Reason::userTookPassenger);
}

void BoosterRocketInteractionCoordinator::dismiss() {
    // Resetting the interaction afterwards drops any claim that finishRide could not name.
    finishRide(Reason::putAwayOrGone);
    interaction_.reset();
}

// MARK: Flight

void BoosterRocketInteractionCoordinator::advanceFlight(double deltaTime) {
    Participant* ship = activeShip_.get();
    Participant* passenger = activePassenger_.get();
    BoosterRocketModel* model = ship ? shipOf(*ship) : nullptr;
    BoosterModel* rirarez = passenger ? rirarezOf(*passenger) : nullptr;
    // A missing partner or model, or a user drag on either, cancels instead of advancing.
    if (!flight_ || !model || !rirarez || ship->isUserDragging() || passenger->isUserDragging()) {
        cancelFlight();
        return;
    }
    switch (flight_->phase()) {
    case Phase::approaching: approach(*ship, *model, *passenger, *rirarez); return;
    case Phase::boarded:
    case Phase::liftoff:
    case Phase::landing:
    case Phase::flowers:
        // The pose is set before and after the step, so a phase change inside step shows on the
        // same frame; finished completes at once.
        model->setFlightPose(flight_->pose());
        flight_->step(deltaTime);
        if (flight_->phase() == Phase::finished) {
            completeFlight();
            return;
        }
        model->setFlightPose(flight_->pose());
        break;
    case Phase::departing:
    case Phase::returning:
    // The moving phases reposition the panel through fly.
    case Phase::descending: fly(*ship, *model, deltaTime); break;
    case Phase::finished: completeFlight(); return;
    }
    // Reached by every branch that does not return, so the ship's view is synced once per advance.
    ship->syncViewFromBehavior();
}

void BoosterRocketInteractionCoordinator::approach(Participant& ship, BoosterRocketModel& model, Participant& passenger,
                                                   BoosterModel& rirarez) {
    faceTowardShip(rirarez, passenger, ship);
    rirarez.beginDirectedWalk();
    passenger.syncViewFromBehavior();
    // Boarding is offered only this pair, so no other ship can win; if the claim fails he keeps
    // walking next tick.
    if (BoosterRocketBoarding::containsPassenger(passenger.panelFrame(), ship.panelFrame())) {
        const std::array<Participant*, 2> pair{&ship, &passenger};
        if (!board(passenger, pair)) return;
        flight_->reachedShip();
        model.setFlightPose(Pose::boarded);
    }
    ship.syncViewFromBehavior();
}

void BoosterRocketInteractionCoordinator::fly(Participant& ship, BoosterRocketModel& model, double deltaTime) {
    const DesktopRect frame = ship.panelFrame();
    const DesktopPoint origin = frame.origin();
    // Negative deltas clamp to zero. For example, 0.05 s × 560 gives 28 points this tick.
    const double reach = std::max(0.0, deltaTime) * flightSpeed;
    // The sides companion reads this flag to let the panel leave the screen sideways.
    model.setAllowsOffscreenHorizontal(true);
    switch (flight_->phase()) {
    case Phase::departing: {
        model.setFlightPose(Pose::flying);
        // The exit is computed once per flight, from home or the current origin, and kept until
        // dropFlight or a new flight.
        if (!flightExit_) flightExit_ = Path::exitPoint(flightHome_.value_or(origin), frame.size(), visibleFrame(ship));
        const Path::Advance step = Path::advance(origin, *flightExit_, reach);
        model.faceToward(flightExit_->x - origin.x);
        placeShip(ship, step.point);
        if (step.arrived) flight_->reachedOffscreen();
        return;
    }
    case Phase::returning: {
        model.setFlightPose(Pose::flying);
        // Without a home there is nowhere to return to, so the sequence goes straight to the
        // descent.
        if (!flightHome_) {
            flight_->beganVerticalDescent();
            return;
        }
        const DesktopPoint gate = Path::descentGate(*flightHome_, frame.height, visibleFrame(ship));
        // While beyond the gate on y the ship flies toward it. A step that arrives, or would pass
        // the gate's y, snaps to the gate instead.
        if (origin.y > gate.y) {
            const Path::Advance step = Path::advance(origin, gate, reach);
            model.faceToward(gate.x - origin.x);
            if (!step.arrived && step.point.y > gate.y) {
                placeShip(ship, step.point);
                return;
            }
        }
        placeShip(ship, gate);
        // The vertical descent always faces the positive direction.
        model.faceToward(1);
        flight_->beganVerticalDescent();
        model.setFlightPose(Pose::liftoff);
        return;
    }
    case Phase::descending: {
        model.setFlightPose(Pose::liftoff);
        model.faceToward(1);
        if (!flightHome_) {
            flight_->reachedHome();
            return;
        }
        const Path::Advance step =
            Path::advance({flightHome_->x, origin.y}, *flightHome_, reach * Path::verticalDescentSpeedScale);
        placeShip(ship, step.point);
        if (step.arrived) {
            // The screen's sides hold the ship again only once it is home.
            model.setAllowsOffscreenHorizontal(false);
            flight_->reachedHome();
            model.setFlightPose(Pose::landing);
        }
        return;
    }
    default: return;
    }
}

// Clears the pose and the offscreen flag so the ship rests normally; the flight and both points
// are forgotten together.
void BoosterRocketInteractionCoordinator::dropFlight(BoosterRocketModel* model) {
    if (model) {
        model->setFlightPose(std::nullopt);
        model->setAllowsOffscreenHorizontal(false);
    }
    flight_.reset();
    flightHome_.reset();
    flightExit_.reset();
}

void BoosterRocketInteractionCoordinator::completeFlight() {
    Participant* ship = activeShip_.get();
    BoosterRocketModel* model = ship ? shipOf(*ship) : nullptr;
    dropFlight(model);
    // Still occupied at the end, he steps out through the exitShip teardown.
    if (model && model->isOccupied()) finishRide(Reason::exitShip);
    if (ship) ship->syncViewFromBehavior();
}

void BoosterRocketInteractionCoordinator::cancelFlight() {
    Participant* ship = activeShip_.get();
    BoosterRocketModel* model = ship ? shipOf(*ship) : nullptr;
    dropFlight(model);
    // Without its ship a claim still tells that he was aboard (and hidden).
    const bool aboard = model ? model->isOccupied() : interaction_.hasActiveOwnership();
    if (aboard) {
        finishRide(Reason::exitShip);
    } else {
        // He was still on his way: he walks on by himself.
        forget();
    }
    if (ship) ship->syncViewFromBehavior();
}

void BoosterRocketInteractionCoordinator::placeShip(Participant& ship, DesktopPoint origin) {
    // Always framed at the ship's design size, whatever its current frame.
    panels_->applyFrame(ship, origin, shipDesignSize);
}

DesktopRect BoosterRocketInteractionCoordinator::visibleFrame(const Participant& ship) const {
    return panels_->visibleFrame(ship).value_or(ship.panelFrame());
}

// MARK: Teardown

void BoosterRocketInteractionCoordinator::placePassengerBesideShip(Participant& passenger, const Participant& ship) {
    const DesktopRect frame = ship.panelFrame();
    const DesktopRect own = passenger.panelFrame();
    const GlimmetContentView* view = passenger.glimmetContentView();
    const DesktopSize design = view ? view->preferredSize() : own.size();
    // Placed left of the ship with tops or origins level. For example, ship minX 500, his width 80
    // and gap 28 give x 392.
    panels_->applyFrame(passenger, {frame.minX() - own.width - besideGap, frame.minY()}, design);
    // Framed at his design size he may have grown or shrunk: his right edge keeps the gap.
    const double width = passenger.panelFrame().width;
    if (width != own.width) panels_->applyFrame(passenger, {frame.minX() - width - besideGap, frame.minY()}, design);
}

void BoosterRocketInteractionCoordinator::finishRide(BoosterRocketTeardownReason reason) {
    // Calls made during teardown that reach finishRide again return at once.
    if (isFinishing_) return;
    isFinishing_ = true;
    Participant* ship = activeShip_.get();
    Participant* passenger = activePassenger_.get();
    // The reason is recorded only when a ride existed, so a finishRide with nothing active keeps
    // the previous one.
    if (ship || passenger || activeShipId_ || activePassengerId_) lastTeardownReason_ = reason;
    BoosterRocketModel* model = ship ? shipOf(*ship) : nullptr;
    dropFlight(model);
    if (model) model->endOccupied();
    if (ship) ship->syncViewFromBehavior();
    if (passenger) {
        // The plan decides whether he reappears beside the ship or stays where the user took him.
        const BoosterRocketTeardownPlan plan = BoosterRocketTeardownPlan::plan(reason);
        if (plan.shouldRestorePassengerPresentation) {
            if (ship) placePassengerBesideShip(*passenger, *ship);
            panels_->restoreInteractionPresentation(*passenger);
        } else if (reason == Reason::userTookPassenger && passenger->isInteractionPresentationSuppressed()) {
            // Taken from inside the ship by something other than a drag: shown where he is, never lost.
            panels_->restoreInteractionPresentation(*passenger);
        }
        // Control is lifted before land, so landing runs under his own behavior.
        if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&passenger->behavior())) {
            controlled->exitInteractionControlled(std::nullopt);
            passenger->syncViewFromBehavior();
        }
        passenger->behavior().land();
        passenger->syncViewFromBehavior();
    }
    // Releases by the ship's id when it lives, else by his, else by the stored ids, so a vanished
    // pair still frees its claim.
    if (ship) {
        interaction_.release(interactionId(*ship), std::nullopt);
    } else if (passenger) {
        interaction_.release(std::nullopt, interactionId(*passenger));
    } else {
        interaction_.release(activeShipId_ ? std::optional(std::to_string(*activeShipId_)) : std::nullopt,
                             activePassengerId_ ? std::optional(std::to_string(*activePassengerId_)) : std::nullopt);
    }
    // Cleared last, because the release above still used the stored ids.
    forget();
    isFinishing_ = false;
}

void BoosterRocketInteractionCoordinator::forget() {
    // Only handles and ids are cleared; the flight and lastTeardownReason are left as they are.
    activeShip_ = {};
    activePassenger_ = {};
    activeShipId_.reset();
    activePassengerId_.reset();
}

}  // namespace glimmets
