/*
 * Runs one kart ride at a time. When the user lets go of an eligible creature whose centre lies
 * over a parked kart's cockpit, the creature is claimed in the interaction table, put under
 * interaction control and has its panel presentation suppressed while the kart carries it. Each
 * world pass first copies the participants and reconciles the ride with them; tick then asks the
 * shared ending logic whether the ride must end. Removal, the user taking a partner, Split and
 * dismiss end it too. Every ending goes through finishRide, which stops carrying, places the
 * passenger beside the kart, releases the claim and clears the handles and ids.
 */
#include "RaridozOvaInteractionCoordinator.h"

#include "Characters/RezorErarovud/RaridozOvaCatch.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Characters/RezorErarovud/VehicleRideBoarding.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <algorithm>
#include <vector>

namespace glimmets {

namespace {

using Reason = RaridozOvaTeardownReason;
using Participant = GlimmetInteractionParticipant;

// Null when the participant's behaviour is not a RaridozOvaModel; handles and every car lookup
// depend on this.
RaridozOvaModel* kartOf(const Participant& participant) {
    return dynamic_cast<RaridozOvaModel*>(&participant.behavior());
}

// Null when the behaviour cannot be put under interaction control, which rules the creature out as
// a passenger.
GlimmetInteractionControlled* controlledOf(const Participant& participant) {
    return dynamic_cast<GlimmetInteractionControlled*>(&participant.behavior());
}

// Matches by pointer identity, so a participant counts only if this exact object is in the pass.
bool takesPart(std::span<Participant* const> participants, const Participant* wanted) {
    return std::find(participants.begin(), participants.end(), wanted) != participants.end();
}

}  // namespace

// A null panels pointer is replaced by controller-backed panels, so panels_ is never null
// afterwards.
RaridozOvaInteractionCoordinator::RaridozOvaInteractionCoordinator(std::shared_ptr<Panels> panels)
    : panels_(panels ? std::move(panels) : std::make_shared<GlimmetControllerRidePanels<Panels>>()) {}

RaridozOvaInteractionCoordinator::~RaridozOvaInteractionCoordinator() = default;

// Only species and controllability are checked here; visibility, holding and free cars are checked
// when boarding is tried.
bool RaridozOvaInteractionCoordinator::acceptsReleased(const Participant& released) const {
    return RaridozOvaCatch::isEligiblePassengerSpecies(released.positionStoreId()) && controlledOf(released);
}

bool RaridozOvaInteractionCoordinator::boardReleased(Participant& released,
                                                     std::span<Participant* const> participants) {
    return tryBoardOnUserRelease(released, participants);
}

bool RaridozOvaInteractionCoordinator::trySplitCarrying(const GlimmetRoster& roster, Participant& car) {
    // False when no coordinator is installed in the roster.
    RaridozOvaInteractionCoordinator* rides = installed(roster);
    return rides && rides->trySplitCarrying(car);
}

// MARK: Boarding and Split

bool RaridozOvaInteractionCoordinator::tryBoardOnUserRelease(Participant& passenger,
                                                             std::span<Participant* const> participants) {
    // Cheap visibility and holding checks come first, before the species and the dynamic_cast.
    if (!passenger.isPanelVisible() || passenger.isHeldByAnotherCreature()) return false;
    if (!RaridozOvaCatch::isEligiblePassengerSpecies(passenger.positionStoreId())) return false;
    GlimmetInteractionControlled* controlled = controlledOf(passenger);
    if (!controlled) return false;
    const std::string passengerId = interactionId(passenger);
    // Refuses a passenger the claim table already ties to a ride, and refuses any boarding while
    // another ride's passenger is alive.
    if (interaction_.owner(passengerId) || activePassenger_.get()) return false;
    const DesktopRect frame = passenger.panelFrame();
    // The passenger's panel centre is the point tested against each candidate cockpit.
    const std::optional<Winner> winner = winningCar({frame.midX(), frame.midY()}, participants);
    // Nothing has changed yet if no car wins or the claim fails, so returning false leaves no
    // partial ride.
    if (!winner || !interaction_.tryClaim(interactionId(*winner->participant), passengerId)) return false;

    // Handles and ids are recorded before any state change, so finishRide can undo the ride even
    // if a later step leads back into it.
    activeCar_ = winner->participant->handle();
    activePassenger_ = passenger.handle();
    activeCarId_ = winner->participant->participantId();
    activePassengerId_ = passenger.participantId();
    // The passenger is put under control and its view synced before its presentation is
    // suppressed; the kart begins carrying last.
    controlled->enterInteractionControlled();
    passenger.syncViewFromBehavior();
    panels_->suppressInteractionPresentation(passenger);
    winner->model->beginCarrying();
    winner->participant->syncViewFromBehavior();
    return true;
}

bool RaridozOvaInteractionCoordinator::trySplitCarrying(Participant& car) {
    // Only the car of the running ride can be split; any other kart returns false untouched.
    if (activeCar_.get() != &car) return false;
    const RaridozOvaModel* model = kartOf(car);
    if (!model || !model->isCarryingPassenger()) return false;
    finishRide(Reason::split);
    return true;
}

std::optional<RaridozOvaInteractionCoordinator::Winner> RaridozOvaInteractionCoordinator::winningCar(
    DesktopPoint point, std::span<Participant* const> participants) {
    // A kart counts as parked when it is neither flying nor grabbed, carries nobody and is not
    // already tied to a passenger in the claim table.
    const auto parked = [this](const RaridozOvaModel& kart, const std::string& key) {
        return kart.state() != RaridozOvaState::flying && kart.state() != RaridozOvaState::grabbed &&
               !kart.isCarryingPassenger() && !interaction_.ownsPassenger(key);
    };
    return winningRideVehicle<RaridozOvaModel>(point, participants, parked, RaridozOvaCatch::containsPassengerCenter);
}

// MARK: Contract

bool RaridozOvaInteractionCoordinator::handles(const Participant& source) { return kartOf(source) != nullptr; }

void RaridozOvaInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // The pass's participants are kept, and the vector's storage is reused, before reconciling
    // against them.
    lastParticipants_.assign(participants.begin(), participants.end());
    reconcileActiveRide(lastParticipants_);
}

// A car missing from the pass ends the ride as put away; a live car without its passenger ends it
// as passenger put away; with no car, a leftover passenger or claim is cleared.
void RaridozOvaInteractionCoordinator::reconcileActiveRide(std::span<Participant* const> participants) {
    Participant* car = activeCar_.get();
    Participant* passenger = activePassenger_.get();
    if (car) {
        if (!takesPart(participants, car)) {
            finishRide(Reason::carPutAway);
        } else if (!passenger || !takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        }
    } else if (passenger || interaction_.hasActiveOwnership()) {
        finishRide(Reason::putAwayOrGone);
    }
}

bool RaridozOvaInteractionCoordinator::tick(const GlimmetInteractionContext& context, double) {
    Participant* car = activeCar_.get();
    Participant* passenger = activePassenger_.get();
    // model is null when there is no car or it is not a kart; a reason ends the ride, and true is
    // returned only then.
    const RaridozOvaModel* model = car ? kartOf(*car) : nullptr;
    const std::optional<Reason> reason =
        endingOfPass(context, car, model != nullptr, passenger, interaction_.hasActiveOwnership(), Reason::putAwayOrGone,
                     [&] { return interruptionReason(*car, *model, *passenger); });
    if (reason) finishRide(*reason);
    return reason.has_value();
}

std::optional<RaridozOvaTeardownReason> RaridozOvaInteractionCoordinator::interruptionReason(
    const Participant& car, const RaridozOvaModel& model, const Participant& passenger) const {
    // Dragging an empty kart takes it from the ride; dragging a carrying kart moves the pair
    // together.
    if (car.isUserDragging() && !model.isCarryingPassenger()) return Reason::userTookCar;
    if (const std::optional<Reason> reason = partnerInterruption<Reason>(car, passenger, false)) return reason;
    // With no partner interruption, a carrying kart keeps the ride and a kart that has stopped
    // carrying ends it.
    if (model.isCarryingPassenger()) return std::nullopt;
    return Reason::putAwayOrGone;
}

void RaridozOvaInteractionCoordinator::participantRemoved(const Participant& participant) {
    const std::uint64_t id = participant.participantId();
    // The ids are optionals, so with no ride running neither comparison matches and nothing
    // happens.
    if (id == activeCarId_) {
        finishRide(Reason::carPutAway);
    } else if (id == activePassengerId_) {
        finishRide(Reason::passengerPutAway);
    }
}

void RaridozOvaInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    const std::uint64_t id = participant.participantId();
    if (id == activePassengerId_) {
        finishRide(Reason::userTookPassenger);
    } else if (id == activeCarId_) {
        const RaridozOvaModel* model = kartOf(participant);
        // Grabbing the carrying kart keeps the ride, because the pair is dragged as one.
        if (!model || !model->isCarryingPassenger()) finishRide(Reason::userTookCar);
    }
}

void RaridozOvaInteractionCoordinator::dismiss() {
    // After the ride ends, the whole claim table is reset as well.
    finishRide(Reason::putAwayOrGone);
    interaction_.reset();
}

// MARK: Teardown

void RaridozOvaInteractionCoordinator::placePassengerBesideCar(Participant& passenger, const Participant* car) {
    if (!car) return;
    const DesktopRect kart = car->panelFrame();
    const double width = passenger.panelFrame().width;
    const RaridozOvaModel* model = kartOf(*car);
    // Facing right or straight (>= 0) puts the passenger past the right edge; otherwise left of
    // it. With a kart at minX 100, width 156, that is x 268 facing right, or 100 − 104 − 12 = −16
    // facing left.
    const double x = model && model->facing() >= 0 ? kart.maxX() + besideGap : kart.minX() - width - besideGap;
    panels_->applyFrame(passenger, {x, kart.minY()}, passengerDesignSize);
}

void RaridozOvaInteractionCoordinator::finishRide(RaridozOvaTeardownReason reason) {
    // Re-entry during teardown returns at once, so one ending cannot start a second one.
    if (isFinishing_) return;
    isFinishing_ = true;
    Participant* car = activeCar_.get();
    Participant* passenger = activePassenger_.get();
    // The reason is recorded only when some trace of a ride exists, so a call with nothing running
    // keeps the earlier ride's reason.
    if (car || passenger || activeCarId_ || activePassengerId_) lastTeardownReason_ = reason;
    if (car) {
        if (RaridozOvaModel* model = kartOf(*car)) model->endCarrying();
        car->syncViewFromBehavior();
    }
    if (passenger) {
        // The passenger is put beside the car before its presentation is restored, so it reappears
        // in its new place.
        placePassengerBesideCar(*passenger, car);
        panels_->restoreInteractionPresentation(*passenger);
        if (GlimmetInteractionControlled* controlled = controlledOf(*passenger)) {
            // He stands still where he was put.
            controlled->exitInteractionControlled(DesktopPoint{});
            passenger->syncViewFromBehavior();
        }
        // Only some reasons land the passenger, which then gets its view synced again.
        if (RaridozOvaTeardownPlan::landsPassenger(reason)) {
            passenger->behavior().land();
            passenger->syncViewFromBehavior();
        }
    }
    // The claim is released by the car's key while the car is alive, otherwise by the passenger's.
    if (car) {
        interaction_.release(interactionId(*car), std::nullopt);
    } else if (passenger) {
        interaction_.release(std::nullopt, interactionId(*passenger));
    } else {
        // Both went: the claim goes by the keys the ride was made with.
        interaction_.release(activeCarId_ ? std::optional(std::to_string(*activeCarId_)) : std::nullopt,
                             activePassengerId_ ? std::optional(std::to_string(*activePassengerId_)) : std::nullopt);
    }
    // Clearing both handles and ids marks that no ride runs, so later passes and removals find
    // nothing to end.
    activeCar_ = {};
    activePassenger_ = {};
    activeCarId_.reset();
    activePassengerId_.reset();
    isFinishing_ = false;
}

}  // namespace glimmets
