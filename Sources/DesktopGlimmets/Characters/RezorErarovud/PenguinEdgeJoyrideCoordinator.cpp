/*
 * Runs one edge-exit joyride at a time for a species subclass, moving it through the clock's
 * phases on each world pass. beginEdgeExit records the side, the playfield, a handle to the
 * passenger and its floor line, then starts the clock and the model's exit.
 * beginWorldInteractionPass first checks the passenger against the pass's participants, then
 * advances by phase. A departing passenger is handed over once it reaches the side, and after the
 * entrance pause a flyby is built and started. The flyby's own callback moves the ride to
 * settling, and the settle pause completes it. Every end runs through finishRide, which puts the
 * passenger back, tells rideDidEnd and clears all ride state.
 */
#include "PenguinEdgeJoyrideCoordinator.h"

#include "EdgeExitPassengerDeparture.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <algorithm>

namespace glimmets {

namespace {

namespace Exit = VuziSoapboxJoyrideEdgeExit;
using Reason = PenguinEdgeJoyrideTeardownReason;
using Participant = GlimmetInteractionParticipant;

// Null when the participant is not a window controller; each ControllerHosts query then falls back
// to its no-host answer.
GlimmetWindowController* controller(const Participant& participant) {
    return dynamic_cast<GlimmetWindowController*>(const_cast<Participant*>(&participant));
}

// The application's creature hosts and their screens.
class ControllerHosts final : public GlimmetControllerRidePanels<PenguinEdgeJoyrideCoordinator::Hosts> {
public:
    // The screen is found from the panel's current frame, so a panel off every screen gives none.
    std::optional<DesktopRect> visibleFrame(const Participant& participant) const override {
        const GlimmetWindowController* host = controller(participant);
        if (!host) return std::nullopt;
        const auto screen = host->environment().screens.screenOfFrame(host->panelFrame());
        return screen ? std::optional(screen->visibleFrame) : std::nullopt;
    }
    std::optional<DesktopRect> mainVisibleFrame(const Participant& participant) const override {
        const GlimmetWindowController* host = controller(participant);
        if (!host) return std::nullopt;
        const auto screen = host->environment().screens.mainScreen();
        return screen ? std::optional(screen->visibleFrame) : std::nullopt;
    }
    // Without a host the scale is 1.
    double pixelScale(const Participant& participant) const override {
        const GlimmetWindowController* host = controller(participant);
        return host ? host->environment().settings().pixelScale() : 1;
    }
    // Without a host, automatic joyrides count as enabled.
    bool automaticJoyridesEnabled(const Participant& participant) const override {
        const GlimmetWindowController* host = controller(participant);
        return !host || host->environment().settings().rezorErarovudAutomaticJoyridesEnabled();
    }
};

// Matches by pointer identity, not by equality of participants.
bool takesPart(std::span<Participant* const> participants, const Participant* wanted) {
    return std::find(participants.begin(), participants.end(), wanted) != participants.end();
}

}  // namespace

// Each empty service is replaced by its default: controller-backed hosts and the system uptime. An
// empty makeFlyby stays empty and is resolved at crossing time instead.
PenguinEdgeJoyrideCoordinator::PenguinEdgeJoyrideCoordinator(Services services, EdgeExitJoyrideTiming timing)
    : hosts_(services.hosts ? std::move(services.hosts) : std::make_shared<ControllerHosts>()),
      uptime_(services.uptime ? std::move(services.uptime) : std::function<double()>(&GlimmetPointerSource::systemUptime)),
      makeFlyby_(std::move(services.makeFlyby)),
      clock_(timing) {}

PenguinEdgeJoyrideCoordinator::~PenguinEdgeJoyrideCoordinator() = default;

double PenguinEdgeJoyrideCoordinator::now() const { return uptime_(); }

bool PenguinEdgeJoyrideCoordinator::isIdle() const { return !clock_.isRunning() && !activePassenger_.get(); }

bool PenguinEdgeJoyrideCoordinator::isFree(const Participant& participant) {
    return participant.isPanelVisible() && !participant.isHeldByAnotherCreature() && !participant.isUserDragging();
}

// Falls back to the main screen when the panel is off every screen, so a passenger that already
// left still has a frame.
std::optional<DesktopRect> PenguinEdgeJoyrideCoordinator::visibleFrame(const Participant& participant) const {
    if (auto frame = hosts_->visibleFrame(participant)) return frame;
    return hosts_->mainVisibleFrame(participant);
}

// The frame captured when the ride began wins, so the ride keeps its screen even after the
// passenger has walked off it.
std::optional<DesktopRect> PenguinEdgeJoyrideCoordinator::playfield(const Participant* passenger) const {
    if (edgePlayfield_) return edgePlayfield_;
    return passenger ? visibleFrame(*passenger) : std::nullopt;
}

// parkedFloorY_ is the panel's bottom edge at the start; the flyby later crosses on that line and
// the passenger returns to it. The clock starts before the model is told to leave.
bool PenguinEdgeJoyrideCoordinator::beginEdgeExit(Participant& passenger, Side side) {
    clock_.begin(now());
    edgeExitSide_ = side;
    edgePlayfield_ = visibleFrame(passenger);
    activePassenger_ = passenger.handle();
    parkedFloorY_ = passenger.panelFrame().minY();
    beginModelEdgeExit(passenger.behavior(), side);
    passenger.syncViewFromBehavior();
    return true;
}

// MARK: Contract

bool PenguinEdgeJoyrideCoordinator::handles(const Participant& source) {
    // Only the live active passenger is claimed, and only while the clock runs.
    return clock_.isRunning() && activePassenger_.get() == &source;
}

// The flyby parked by flybyDidFinish is destroyed here, outside its own timer callback. The
// reconcile step runs before any timing, so a vanished passenger ends the ride before a phase can
// advance.
void PenguinEdgeJoyrideCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    finishedFlyby_.reset();
    lastParticipants_.assign(participants.begin(), participants.end());
    reconcileActiveRide(lastParticipants_);
    const double time = now();
    // When the clock gives no delta for this time, the pass does nothing further.
    const std::optional<double> dt = clock_.passDelta(time);
    if (!dt) return;
    // An overdue ride ends as putAwayOrGone in every phase.
    if (clock_.isOverdue(time)) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    switch (clock_.phase()) {
    case Phase::passengerDeparting:
        // Departure time only accrues while the passenger takes part in this pass.
        if (Participant* passenger = activePassenger_.get(); passenger && takesPart(lastParticipants_, passenger)) {
            clock_.advanceDeparture(*dt);
            advancePassengerDeparting(*passenger);
        }
        break;
    case Phase::awaitingEntrance: advanceAwaitingEntrance(*dt); break;
    case Phase::crossing: break;  // the flyby's own timer drives it
    case Phase::settling:
        if (clock_.advanceSettling(*dt)) finishRide(Reason::completed);
        break;
    case Phase::inactive: break;
    }
}

// Reports whether a ride runs with a live passenger; the context and delta are unused.
bool PenguinEdgeJoyrideCoordinator::tick(const GlimmetInteractionContext&, double) {
    return clock_.isRunning() && activePassenger_.get();
}

void PenguinEdgeJoyrideCoordinator::participantRemoved(const Participant& participant) {
    if (activePassenger_.get() == &participant) finishRide(Reason::passengerPutAway);
}

void PenguinEdgeJoyrideCoordinator::participantBeganDirectManipulation(Participant& participant) {
    if (activePassenger_.get() == &participant) finishRide(Reason::userTookPassenger);
}

void PenguinEdgeJoyrideCoordinator::dismiss() { finishRide(Reason::putAwayOrGone); }

// MARK: Acts

void PenguinEdgeJoyrideCoordinator::reconcileActiveRide(std::span<Participant* const> participants) {
    // A dead handle means the passenger is gone; a live one missing from the pass means it was put
    // away.
    if (!clock_.isRunning()) return;
    Participant* passenger = activePassenger_.get();
    if (!passenger) {
        finishRide(Reason::putAwayOrGone);
    } else if (!takesPart(participants, passenger)) {
        finishRide(Reason::passengerPutAway);
    }
}

// While reachedSide is false the ride stays departing; once it is true the passenger is handed
// over.
void PenguinEdgeJoyrideCoordinator::advancePassengerDeparting(Participant& passenger) {
    GlimmetEdgeExitJoyriding* rider = riderOf(passenger);
    if (!rider || !edgeExitSide_) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    if (!EdgeExitPassengerDeparture::reachedSide(passenger, *edgeExitSide_, playfield(&passenger), clock_,
                                                 offscreenMargin, parkedFloorY_, passengerDesignSize, *hosts_)) {
        return;
    }
    // Hand over: hidden and held until the vehicle has gone.
    EdgeExitPassengerDeparture::handOver(passenger, *rider, *hosts_, clock_);
}

// Nothing happens until the entrance pause has elapsed. Without a captured playfield the main
// screen's frame is used, and a missing side or frame ends the ride.
void PenguinEdgeJoyrideCoordinator::advanceAwaitingEntrance(double dt) {
    if (!clock_.advanceEntrancePause(dt)) return;
    Participant* passenger = activePassenger_.get();
    std::optional<DesktopRect> field = edgePlayfield_;
    if (!field && passenger) field = hosts_->mainVisibleFrame(*passenger);
    if (!edgeExitSide_ || !field) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // The makeFlyby service, when given, replaces the species' own vehicle.
    edgeFlyby_ = makeFlyby_ ? makeFlyby_() : makeSpeciesFlyby();
    if (!edgeFlyby_) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // The scale is 1 without a passenger. The flyby runs on the parked floor line, or on the
    // field's bottom edge when none was recorded.
    const double scale = passenger ? hosts_->pixelScale(*passenger) : 1;
    // The vehicle comes in at the side the passenger left by.
    edgeFlyby_->start(*edgeExitSide_ == Side::left, *field, parkedFloorY_.value_or(field->minY()), scale,
                      [this] { flybyDidFinish(); });
    const auto& crossing = edgeFlyby_->crossing();
    // A flyby without a crossing enters the crossing phase with a duration of 0.
    clock_.enterCrossing(crossing ? crossing->duration() : 0);
}

void PenguinEdgeJoyrideCoordinator::flybyDidFinish() {
    // Late callbacks are ignored, for example after finishRide has already reset the clock.
    if (clock_.phase() != Phase::crossing) return;
    // Called from the flyby's own timer: it is let go on the next pass, not under its feet.
    finishedFlyby_ = std::move(edgeFlyby_);
    clock_.enterSettling();
}

// MARK: Teardown

void PenguinEdgeJoyrideCoordinator::placePassengerAfterEdgeExit(Participant& passenger, Side side) {
    // Without a playfield the passenger is left where it is.
    const std::optional<DesktopRect> field = playfield(&passenger);
    if (!field) return;
    // The origin is computed returnInset (48 points) inside the side the passenger left by.
    const double x = Exit::passengerReturnOriginX(side, *field, passenger.panelFrame().width, returnInset);
    hosts_->applyFrame(passenger, {x, parkedFloorY_.value_or(field->minY())}, passengerDesignSize);
}

// The isFinishing_ flag makes any nested call during teardown return at once. The rider's exit is
// ended before the flyby is dismissed, and the passenger is then placed, restored and landed.
void PenguinEdgeJoyrideCoordinator::finishRide(TeardownReason reason) {
    if (isFinishing_) return;
    isFinishing_ = true;
    Participant* passenger = activePassenger_.get();
    // lastTeardownReason_ only changes when a ride or passenger existed, so dismissing an idle
    // coordinator keeps the earlier reason.
    const bool wasRiding = clock_.isRunning() || passenger;
    if (passenger) {
        if (GlimmetEdgeExitJoyriding* rider = riderOf(*passenger)) {
            rider->endEdgeExit();
            rider->cancelForcedJoyrideApproach();
        }
    }
    if (edgeFlyby_) {
        edgeFlyby_->dismissWithoutFinishing();
        edgeFlyby_.reset();
    }
    if (passenger) {
        // With no recorded side, the passenger returns at the left.
        placePassengerAfterEdgeExit(*passenger, edgeExitSide_.value_or(Side::left));
        hosts_->restoreInteractionPresentation(*passenger);
        // The passenger leaves interaction control with a zero velocity, so it stays where it was
        // placed.
        if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&passenger->behavior())) {
            // It stands still where it was put.
            controlled->exitInteractionControlled(DesktopPoint{});
            passenger->syncViewFromBehavior();
        }
        passenger->behavior().land();
        passenger->syncViewFromBehavior();
    }
    if (wasRiding) lastTeardownReason_ = reason;
    rideDidEnd(reason, now());
    // State is cleared only after rideDidEnd, so the hook can still read the ride's side and
    // passenger through the accessors.
    activePassenger_ = {};
    parkedFloorY_.reset();
    edgeExitSide_.reset();
    edgePlayfield_.reset();
    clock_.reset();
    isFinishing_ = false;
}

void PenguinEdgeJoyrideCoordinator::install(GlimmetRoster& roster, GlimmetInteractionCoordinatorSlot slot,
                                            std::shared_ptr<PenguinEdgeJoyrideCoordinator> coordinator) {
    roster.setCoordinator(slot, std::move(coordinator));
}

GlimmetInteractionCoordinator* PenguinEdgeJoyrideCoordinator::coordinatorIn(const GlimmetRoster& roster,
                                                                            GlimmetInteractionCoordinatorSlot slot) {
    return roster.coordinator(slot);
}

}  // namespace glimmets
