// The Raridoz Ova ride coordinator over windowless creature hosts: who boards which kart, what a ride
// does to both creatures, every way a ride ends (with where Vuzi is put and whether he is landed), the
// roster's release capture and Split, and claims of creatures that are gone.

#include "Characters/RezorErarovud/RaridozOvaInteractionCoordinator.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "RideCoordinatorTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Coordinator = RaridozOvaInteractionCoordinator;
using Reason = RaridozOvaTeardownReason;
using KartState = RaridozOvaState;

using ridetest::ControlledStub;

// Adds kart(), which reads the participant's model as a RaridozOvaModel; call it only on
// participants built by addKart.
class RideParticipant final : public ridetest::RideParticipant {
public:
    using ridetest::RideParticipant::RideParticipant;
    RaridozOvaModel& kart() const { return modelAs<RaridozOvaModel>(); }
};

using FakeRidePanels = ridetest::FakeRidePanelsBase<Coordinator::Panels>;

// Each test owns its karts and passengers in hosts, and the one coordinator sees them through
// participants(). Clearing or erasing hosts destroys participants, which is how tests make
// creatures vanish.
class RaridozOvaRideTest : public ::testing::Test {
public:
    std::shared_ptr<FakeRidePanels> panels = std::make_shared<FakeRidePanels>();
    // Built from panels, which is declared just above and so is constructed first. If the two
    // members were swapped, the coordinator would receive an empty pointer.
    Coordinator coordinator{panels};
    std::vector<std::unique_ptr<RideParticipant>> hosts;

    // A parked kart with its panel's lower left corner there, facing right or left.
    RideParticipant& addKart(DesktopPoint origin, double facing = 1) {
        auto model = std::make_unique<RaridozOvaModel>();
        model->faceToward(facing);
        // The panel is always 156 × 96 at the given origin; for example, origin {400, 0} spans x
        // 400 to 556.
        hosts.push_back(std::make_unique<RideParticipant>(std::move(model), DesktopRect{origin.x, origin.y, 156, 96},
                                                          "raridoz-ova"));
        return *hosts.back();
    }
    // A 104 × 80 passenger whose panel centre is there.
    RideParticipant& addPassenger(DesktopPoint centre, std::string storeId = "vuzi",
                                  std::unique_ptr<GlimmetBehavior> model = nullptr) {
        // With no model given, the passenger is a ControlledStub, and the tests read its
        // controlled flag, lands count and exits through stub().
        if (!model) model = std::make_unique<ControlledStub>();
        hosts.push_back(std::make_unique<RideParticipant>(
            std::move(model), DesktopRect{centre.x - 52, centre.y - 40, 104, 80}, std::move(storeId)));
        return *hosts.back();
    }

    // Holds raw pointers in insertion order; they stay valid only while hosts keeps the
    // participants.
    std::vector<GlimmetInteractionParticipant*> participants() const {
        std::vector<GlimmetInteractionParticipant*> list;
        for (const auto& host : hosts) list.push_back(host.get());
        return list;
    }
    // Every participant is offered as a candidate, including the passenger itself and any other
    // passengers.
    bool board(RideParticipant& passenger) { return coordinator.tryBoardOnUserRelease(passenger, participants()); }
    // One frame of the roster's pass: the pass begins, then every visible creature handled is ticked.
    void frame() {
        const auto list = participants();
        // The pass comes before the ticks, so a participant missing from the list is dealt with
        // before any tick runs.
        coordinator.beginWorldInteractionPass(list);
        for (auto* source : list) {
            if (source->isPanelVisible() && coordinator.handles(*source)) {
                // Each tick advances 1/60 s, with the whole list as its context.
                coordinator.tick(GlimmetInteractionContext{*source, list}, 1.0 / 60);
            }
        }
    }
    // A ride counts as running exactly when the coordinator reports an active car.
    bool riding() const { return coordinator.activeCar() != nullptr; }
    void expectNoRide() const {
        EXPECT_EQ(coordinator.activeCar(), nullptr);
        EXPECT_EQ(coordinator.activePassenger(), nullptr);
        // Both the ownership claim and the passenger-to-car map must be empty, not just the active
        // pointers.
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        EXPECT_TRUE(coordinator.interaction().passengerToCar().empty());
    }
    // Vuzi shown again, out of control and standing beside the kart, which carries no one.
    void expectLetOut(const RideParticipant& vuzi, const RideParticipant& kart) const {
        expectNoRide();
        EXPECT_TRUE(vuzi.visible);
        EXPECT_FALSE(vuzi.suppressed);
        EXPECT_FALSE(vuzi.stub().controlled);
        // The last exit the stub recorded carried a default DesktopPoint.
        EXPECT_EQ(vuzi.stub().exits.back(), (std::optional<DesktopPoint>{DesktopPoint{}}));
        EXPECT_FALSE(kart.kart().isCarryingPassenger());
        // Vuzi stands on the kart's bottom line.
        EXPECT_DOUBLE_EQ(vuzi.frame.minY(), kart.frame.minY());
    }
};

TEST_F(RaridozOvaRideTest, VuziLetGoOverTheCockpitBoardsAndDisappears) {
    RideParticipant& kart = addKart({400, 0});
    RideParticipant& vuzi = addPassenger({450, 60});
    // The coordinator handles karts, not passengers, so frame() ticks only the kart.
    EXPECT_TRUE(coordinator.handles(kart));
    EXPECT_FALSE(coordinator.handles(vuzi));

    // A drop centred at {450, 60} lies over this kart's cockpit.
    ASSERT_TRUE(board(vuzi));
    EXPECT_EQ(coordinator.activeCar(), &kart);
    EXPECT_EQ(coordinator.activePassenger(), &vuzi);
    EXPECT_EQ(coordinator.interaction().ownsPassenger(Coordinator::interactionId(kart)),
              Coordinator::interactionId(vuzi));
    // A participant's interaction id is its participantId written as a decimal string.
    EXPECT_EQ(Coordinator::interactionId(vuzi), std::to_string(vuzi.participantId()));
    EXPECT_TRUE(vuzi.stub().controlled);
    EXPECT_TRUE(vuzi.suppressed);
    EXPECT_FALSE(vuzi.visible);
    EXPECT_TRUE(kart.kart().isCarryingPassenger());
    // Both views are synced at least once when the ride begins.
    EXPECT_GE(vuzi.syncs, 1);
    EXPECT_GE(kart.syncs, 1);

    // Quiet frames keep the ride.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(riding());
    EXPECT_EQ(coordinator.lastTeardownReason(), std::nullopt);
}

TEST_F(RaridozOvaRideTest, TheRealVuziIsHeldStillWhileHeRides) {
    RideParticipant& kart = addKart({400, 0});
    // A real VuziModel, with its random source fixed at 0.5, so the test can watch the model's own
    // state change rather than a stub's flag.
    auto model = std::make_unique<VuziModel>(VuziTuning::catalogue(), 1.0, nullptr, [] { return 0.5; });
    VuziModel* vuzi = model.get();
    RideParticipant& host = addPassenger({450, 60}, "vuzi", std::move(model));
    // He is grabbed first, as a user release would find him.
    vuzi->grab();
    ASSERT_TRUE(board(host));
    EXPECT_EQ(vuzi->state(), VuziState::controlled);
    ASSERT_TRUE(coordinator.trySplitCarrying(kart));
    // Split returns him to idle and takes him out of interaction control.
    EXPECT_EQ(vuzi->state(), VuziState::idle);
    EXPECT_FALSE(vuzi->isInteractionControlled());
}

TEST_F(RaridozOvaRideTest, OnlyAFreeControllableVuziBoardsAParkedFreeEmptyKart) {
    // Each case changes one thing from a setup that would otherwise board: a parked kart at {400,
    // 0} and a controllable Vuzi released at {450, 60}.
    struct Case {
        const char* what;
        std::function<void(RideParticipant& kart, RideParticipant& passenger)> arrange;
        std::string storeId = "vuzi";
        bool controllable = true;
    };
    // The last three cases move only the passenger's frame. x 458 puts his centre at x 510, x 371
    // puts it at 423, and y −21 puts it at y 19; each lies outside the area where a drop at {450,
    // 60} boards.
    const std::vector<Case> cases{
        {"another species", [](auto&, auto&) {}, "zeviriz"},
        {"a model without interaction control", [](auto&, auto&) {}, "vuzi", false},
        {"a hidden passenger", [](auto&, auto& p) { p.visible = false; }},
        {"a passenger the magnet holds", [](auto&, auto& p) { p.heldByMagnet = true; }},
        {"a flying kart", [](auto& k, auto&) { k.kart().release({10, 10}); }},
        {"a grabbed kart", [](auto& k, auto&) { k.kart().grab(); }},
        {"a carrying kart", [](auto& k, auto&) { k.kart().beginCarrying(); }},
        {"a dragged kart", [](auto& k, auto&) { k.dragging = true; }},
        {"a kart the magnet holds", [](auto& k, auto&) { k.heldByMagnet = true; }},
        {"a hidden kart", [](auto& k, auto&) { k.visible = false; }},
        {"a drop over the nose", [](auto&, auto& p) { p.frame.x = 400 + 110 - 52; }},
        {"a drop over the tail", [](auto&, auto& p) { p.frame.x = 400 + 23 - 52; }},
        {"a drop down by the wheels", [](auto&, auto& p) { p.frame.y = 19 - 40; }},
    };
    // hosts is cleared for each case. Every case expects boarding to fail, so the shared
    // coordinator never carries a ride into the next one.
    for (const Case& c : cases) {
        hosts.clear();
        RideParticipant& kart = addKart({400, 0});
        std::unique_ptr<GlimmetBehavior> model;
        // StubGlimmetBehavior serves as the model without interaction control.
        if (!c.controllable) model = std::make_unique<testsupport::StubGlimmetBehavior>();
        RideParticipant& passenger = addPassenger({450, 60}, c.storeId, std::move(model));
        c.arrange(kart, passenger);
        EXPECT_FALSE(board(passenger)) << c.what;
        EXPECT_FALSE(riding()) << c.what;
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership()) << c.what;
        // A refused drop leaves the passenger unsuppressed.
        EXPECT_FALSE(passenger.suppressed) << c.what;
    }
}

TEST_F(RaridozOvaRideTest, AKartClaimedByAnotherRideOrASecondVuziNeverBoards) {
    RideParticipant& first = addKart({400, 0});
    RideParticipant& second = addKart({800, 0});
    RideParticipant& vuzi = addPassenger({450, 60});
    ASSERT_TRUE(board(vuzi));
    // Another Vuzi over the free kart: one ride at a time.
    RideParticipant& other = addPassenger({850, 60});
    // The second kart is free and lies under the other Vuzi's drop, yet the coordinator runs only
    // one ride at a time.
    EXPECT_FALSE(board(other));
    EXPECT_FALSE(second.kart().isCarryingPassenger());
    EXPECT_EQ(coordinator.activeCar(), &first);
    // The riding Vuzi cannot board again either.
    vuzi.visible = true;
    EXPECT_FALSE(board(vuzi));
}

TEST_F(RaridozOvaRideTest, TheNearerCockpitWinsAndAtEqualDistanceTheSmallerKey) {
    RideParticipant& far = addKart({380, 0});
    RideParticipant& near = addKart({410, 0});
    RideParticipant& vuzi = addPassenger({480, 60});
    // For a drop centred at x 480, the kart at x 410 wins over the one at 380.
    ASSERT_TRUE(board(vuzi));
    EXPECT_EQ(coordinator.activeCar(), &near);
    EXPECT_FALSE(far.kart().isCarryingPassenger());
    // The ride is split before hosts.clear(), so the coordinator holds no ride whose participants
    // are about to be destroyed.
    ASSERT_TRUE(coordinator.trySplitCarrying(near));

    // Two karts on one spot: the smaller key in plain string order.
    hosts.clear();
    RideParticipant& a = addKart({400, 0});
    RideParticipant& b = addKart({400, 0});
    RideParticipant& rider = addPassenger({450, 60});
    // Keys are compared as strings, so, for example, "10" sorts before "9".
    const std::string keyA = Coordinator::interactionId(a), keyB = Coordinator::interactionId(b);
    ASSERT_TRUE(board(rider));
    // The smaller key decides, whatever the insertion order.
    EXPECT_EQ(coordinator.activeCar(), keyA < keyB ? &a : &b);
}

TEST_F(RaridozOvaRideTest, EveryEndOfARideLetsVuziOutAndOnlySomeLandHim) {
    // Each case gives the expected teardown reason, how the ride is ended, and how many times the
    // stub is landed: 0 when the user took Vuzi or Vuzi was put away, 1 otherwise.
    struct Case {
        Reason reason;
        std::function<void(RaridozOvaRideTest&, RideParticipant& kart, RideParticipant& vuzi)> end;
        int lands;
    };
    const std::vector<Case> cases{
        {Reason::split, [](auto& t, auto& k, auto&) { EXPECT_TRUE(t.coordinator.trySplitCarrying(k)); }, 1},
        {Reason::userTookPassenger,
         [](auto& t, auto&, auto& v) { t.coordinator.participantBeganDirectManipulation(v); }, 0},
        {Reason::userTookCar,
         [](auto& t, auto& k, auto&) {
             // Unlike the drag test below, the kart stops carrying before it is taken, and this
             // case expects userTookCar.
             k.kart().endCarrying();
             t.coordinator.participantBeganDirectManipulation(k);
         },
         1},
        {Reason::magnetPreempt,
         [](auto& t, auto& k, auto&) {
             k.heldByMagnet = true;
             // The frame that follows the magnet taking hold is where the ride is expected to end.
             t.frame();
         },
         1},
        {Reason::magnetPreempt,
         [](auto& t, auto&, auto& v) {
             v.heldByMagnet = true;
             // Holding the passenger instead of the kart gives the same reason.
             t.frame();
         },
         1},
        {Reason::carPutAway, [](auto& t, auto& k, auto&) { t.coordinator.participantRemoved(k); }, 1},
        {Reason::passengerPutAway, [](auto& t, auto&, auto& v) { t.coordinator.participantRemoved(v); }, 0},
        {Reason::putAwayOrGone, [](auto& t, auto&, auto&) { t.coordinator.dismiss(); }, 1},
        {Reason::putAwayOrGone,
         [](auto& t, auto& k, auto&) {
             k.kart().endCarrying();
             // A kart that stops carrying on its own ends the ride at the next frame, as
             // putAwayOrGone.
             t.frame();
         },
         1},
    };
    for (const Case& c : cases) {
        hosts.clear();
        RideParticipant& kart = addKart({400, 0});
        RideParticipant& vuzi = addPassenger({450, 60});
        ASSERT_TRUE(board(vuzi));
        c.end(*this, kart, vuzi);
        EXPECT_EQ(coordinator.lastTeardownReason(), c.reason) << static_cast<int>(c.reason);
        EXPECT_EQ(vuzi.stub().lands, c.lands) << static_cast<int>(c.reason);
        expectLetOut(vuzi, kart);
        // Every case leaves Vuzi 12 points right of the kart, at 400 + 156 + 12 = 568, because
        // addKart faces the kart right by default.
        EXPECT_DOUBLE_EQ(vuzi.frame.minX(), kart.frame.maxX() + 12) << static_cast<int>(c.reason);
    }
}

TEST_F(RaridozOvaRideTest, SplitPutsVuzi12PointsBesideTheKartOnItsBottomLine) {
    for (double facing : {1.0, -1.0}) {
        hosts.clear();
        RideParticipant& kart = addKart({400, 30}, facing);
        RideParticipant& vuzi = addPassenger({480, 90});
        // Set before boarding, so the split places him by this width, not by the 104 of
        // addPassenger.
        vuzi.frame.width = 140;  // a larger pixel scale: his own width counts
        ASSERT_TRUE(board(vuzi));
        // Split is refused when asked of the passenger.
        EXPECT_FALSE(coordinator.trySplitCarrying(vuzi)) << "only the kart splits";
        ASSERT_TRUE(coordinator.trySplitCarrying(kart));
        // Facing right gives 400 + 156 + 12 = 568. Facing left gives 400 − 140 − 12 = 248, which
        // keeps his right edge 12 points left of the kart.
        const double x = facing > 0 ? 400 + 156 + 12 : 400 - 140 - 12;
        EXPECT_DOUBLE_EQ(vuzi.frame.x, x) << facing;
        EXPECT_DOUBLE_EQ(vuzi.frame.y, 30);
        // The fake panels record 104 × 80 as the last framed size.
        EXPECT_EQ(panels->framedSizes.back(), (DesktopSize{104, 80}));
        EXPECT_FALSE(coordinator.trySplitCarrying(kart)) << "nothing left to split";
    }
}

TEST_F(RaridozOvaRideTest, DraggingAndThrowingTheOccupiedKartKeepsVuziInside) {
    RideParticipant& kart = addKart({400, 0});
    RideParticipant& vuzi = addPassenger({450, 60});
    ASSERT_TRUE(board(vuzi));
    kart.dragging = true;
    // The kart is grabbed and dragged while still carrying, and the coordinator is told it was
    // taken.
    kart.kart().grab();
    coordinator.participantBeganDirectManipulation(kart);
    frame();
    EXPECT_TRUE(riding());
    kart.dragging = false;
    // The kart is thrown with a positive x velocity, which the end of the test expects to leave it
    // facing right.
    kart.kart().release({300, 200});
    for (int i = 0; i < 20; ++i) {
        // The kart's model is stepped directly each frame, alongside the coordinator's tick.
        kart.kart().step(1.0 / 60);
        frame();
    }
    // land() parks it again before 30 quiet frames.
    kart.kart().land();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(riding());
    EXPECT_TRUE(kart.kart().isCarryingPassenger());
    EXPECT_TRUE(vuzi.suppressed);
    EXPECT_EQ(kart.kart().facing(), 1) << "thrown to the right";
}

TEST_F(RaridozOvaRideTest, VuziLeavingControlByOtherMeansEndsTheRideAtTheNextTickWithoutLanding) {
    RideParticipant& kart = addKart({400, 0});
    RideParticipant& vuzi = addPassenger({450, 60});
    ASSERT_TRUE(board(vuzi));
    // Clearing the stub's flag has the effect of something other than the coordinator taking
    // control away from Vuzi.
    vuzi.stub().controlled = false;
    frame();
    // This is counted as the user taking the passenger, yet he is not landed.
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::userTookPassenger);
    EXPECT_EQ(vuzi.stub().lands, 0);
    EXPECT_FALSE(kart.kart().isCarryingPassenger());
    expectNoRide();
}

TEST_F(RaridozOvaRideTest, AKartLeavingThePassPutsVuziBesideItsLastFrame) {
    // A second kart at {100, 0} stays in the pass; the ride still ends, because it belonged to the
    // other kart.
    addKart({100, 0});
    // This kart faces left, so Vuzi is let out on its left, at 400 − 104 − 12 = 284.
    RideParticipant& kart = addKart({400, 0}, -1);
    RideParticipant& vuzi = addPassenger({480, 60});
    ASSERT_TRUE(board(vuzi));
    // The kart no longer takes part (put away): the next pass ends the ride.
    const auto list = participants();
    std::vector<GlimmetInteractionParticipant*> without;
    for (auto* p : list) {
        if (p != &kart) without.push_back(p);
    }
    // Only the pass is begun; the teardown needs no tick.
    coordinator.beginWorldInteractionPass(without);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::carPutAway);
    expectLetOut(vuzi, kart);
    EXPECT_DOUBLE_EQ(vuzi.frame.x, 400 - 104 - 12);
    EXPECT_EQ(vuzi.stub().lands, 1);

    // Vuzi leaving the pass ends a ride as passengerPutAway.
    vuzi.frame = {428, 20, 104, 80};
    ASSERT_TRUE(board(vuzi));
    std::vector<GlimmetInteractionParticipant*> karts{&kart};
    // The pass now lists only the kart.
    coordinator.beginWorldInteractionPass(karts);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(kart.kart().isCarryingPassenger());
}

TEST_F(RaridozOvaRideTest, ARideWhosePartnersAreBothGoneReleasesItsClaim) {
    addKart({400, 0});
    addPassenger({450, 60});
    // hosts[1] is the passenger, the second host added.
    ASSERT_TRUE(board(*hosts[1]));
    // Both participants are destroyed while the coordinator still holds their claim.
    hosts.clear();
    EXPECT_TRUE(coordinator.interaction().hasActiveOwnership());
    // frame() runs a pass over an empty list, which tears the ride down as putAwayOrGone.
    frame();
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::putAwayOrGone);
    expectNoRide();

    // A kart gone alone: Vuzi comes back where he was and his claim goes with him.
    addKart({400, 0});
    RideParticipant& vuzi = addPassenger({450, 60});
    ASSERT_TRUE(board(vuzi));
    // This is his frame while hidden on board. After the kart goes, he is expected back at exactly
    // this frame, not beside the kart.
    const DesktopRect hidden = vuzi.frame;
    // Erases the kart, which is the first host.
    hosts.erase(hosts.begin());
    frame();
    expectNoRide();
    EXPECT_TRUE(vuzi.visible);
    EXPECT_EQ(vuzi.frame, hidden);
    // This teardown still lands him once.
    EXPECT_EQ(vuzi.stub().lands, 1);
}

TEST_F(RaridozOvaRideTest, DismissWithoutARideLeavesEverythingEmpty) {
    RideParticipant& kart = addKart({400, 0});
    // With no ride running, dismiss records no reason.
    coordinator.dismiss();
    expectNoRide();
    EXPECT_EQ(coordinator.lastTeardownReason(), std::nullopt);
    EXPECT_FALSE(coordinator.trySplitCarrying(kart));
    frame();
    // A frame over the lone kart leaves its sync count at 0.
    EXPECT_EQ(kart.syncs, 0);
}

TEST_F(RaridozOvaRideTest, TheRostersReleaseCaptureBoardsVuziAndItsSplitEndsTheRide) {
    GlimmetWorldObservationHub hub;
    double now = 0;
    // Both of the roster's time callbacks read now, which stays 0; the other callbacks return
    // fixed values.
    GlimmetRoster roster({{[] { return DesktopPoint{}; }, [&] { return now; }, [] { return std::uint64_t{1}; }},
                          [&] { return now; }},
                         hub);
    auto kart = std::make_shared<RideParticipant>(std::make_unique<RaridozOvaModel>(), DesktopRect{400, 0, 156, 96},
                                                  "raridoz-ova");
    // Vuzi and the other species share the frame {398, 20, 104, 80}, centred at {450, 60} over the
    // kart's cockpit.
    auto vuzi = std::make_shared<RideParticipant>(std::make_unique<ControlledStub>(), DesktopRect{398, 20, 104, 80},
                                                  "vuzi");
    auto other = std::make_shared<RideParticipant>(std::make_unique<ControlledStub>(), DesktopRect{398, 20, 104, 80},
                                                   "zororuzez");
    for (const auto& p : {kart, vuzi, other}) roster.registerParticipant(p);
    // Before installIn the roster has no ride coordinator, so Split fails and Vuzi's release is
    // declined.
    EXPECT_FALSE(Coordinator::trySplitCarrying(roster, *kart)) << "no coordinator yet";
    EXPECT_EQ(roster.offerUserRelease(*vuzi, {450, 60}, {}), GlimmetReleaseCaptureOutcome::declined);

    Coordinator::installIn(roster);
    Coordinator* rides = Coordinator::installed(roster);
    ASSERT_NE(rides, nullptr);
    // A second installIn keeps the first coordinator.
    Coordinator::installIn(roster);
    EXPECT_EQ(Coordinator::installed(roster), rides) << "installed once";

    EXPECT_EQ(roster.offerUserRelease(*other, {450, 60}, {}), GlimmetReleaseCaptureOutcome::declined);
    // Only Vuzi is taken, and the outcome asks for his view to be synced.
    EXPECT_EQ(roster.offerUserRelease(*vuzi, {450, 60}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(kart->kart().isCarryingPassenger());
    EXPECT_EQ(rides->activePassenger(), vuzi.get());
    // Putting Vuzi away through the roster ends the ride.
    roster.unregisterParticipant(*vuzi);
    EXPECT_EQ(rides->lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(Coordinator::trySplitCarrying(roster, *kart));

    roster.registerParticipant(vuzi);
    // His frame is reset to the drop spot before the second release.
    vuzi->frame = {398, 20, 104, 80};
    ASSERT_EQ(roster.offerUserRelease(*vuzi, {450, 60}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(Coordinator::trySplitCarrying(roster, *kart));
    EXPECT_EQ(rides->lastTeardownReason(), Reason::split);
    // Empties the roster's raridozOva coordinator slot before the test ends.
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::raridozOva, nullptr);
}

}  // namespace
}  // namespace glimmets
