// Dedaz's ride coordinator over windowless creature hosts: who boards which truck, what a ride does to
// both creatures, the order of the interruptions, every way a ride ends (where Viraze is put, whether
// he is landed, the claim, the session and the cooldown), the roster's release capture and Split, and
// claims of creatures that are gone.

#include "Characters/RezorErarovud/DedazJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/DedazJoyrideFlyby.h"
#include "Characters/RezorErarovud/DedazView.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "../../../Support/ScopedTestApplication.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "RideCoordinatorTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Coordinator = DedazJoyrideInteractionCoordinator;
using Reason = DedazJoyrideTeardownReason;

using ridetest::ControlledStub;

// Adds typed access to the truck's model for participants built around a `DedazModel`.
class RideParticipant final : public ridetest::RideParticipant {
public:
    using ridetest::RideParticipant::RideParticipant;
    DedazModel& truck() const { return modelAs<DedazModel>(); }
};

// One screen whose visible frame is set, or a screen of a creature's own.
class FakeRidePanels final : public ridetest::FakeRidePanelsBase<Coordinator::Panels> {
public:
    // The screen every creature is on unless `screens` gives it one of its own. Resetting it to
    // nullopt leaves creatures with no screen at all.
    std::optional<DesktopRect> screen = DesktopRect{0, 0, 1280, 800};

    // A creature's own entry wins over the shared screen, even when that entry is itself empty.
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& p) override {
        if (auto own = screens.find(&p); own != screens.end()) return own->second;
        return screen;
    }
    // Hides the creature and records the order of put-aways, so a test can check which creature
    // went and when.
    void putAway(GlimmetInteractionParticipant& p) override {
        fake(p).visible = false;
        putAway_.push_back(&p);
    }
    // A pixel scale of 1 keeps the sizes at the catalogue's 196 × 96 and 104 × 80.
    double pixelScale(const GlimmetInteractionParticipant&) override { return 1; }
    // The switch for rides that start by themselves. Forced exits ignore it.
    bool automaticJoyridesEnabled(const GlimmetInteractionParticipant&) override { return automaticJoyrides; }

    // Creatures on a screen of their own.
    std::map<const GlimmetInteractionParticipant*, std::optional<DesktopRect>> screens;
    bool automaticJoyrides = true;
    std::vector<GlimmetInteractionParticipant*> putAway_;
};

// The coordinator reads `now` and `roll` through lambdas, so a test moves time or changes the
// chance by assigning to them. The clock starts at 100, so "counted from the start" shows up as
// 100 rather than 0.
class DedazJoyrideTest : public ::testing::Test {
public:
    double now = 100;
    double roll = 0.5;
    std::shared_ptr<FakeRidePanels> panels = std::make_shared<FakeRidePanels>();
    Coordinator coordinator{panels, [this] { return now; }, [this] { return roll; }};
    std::vector<std::unique_ptr<RideParticipant>> hosts;

    // A parked 196 × 96 truck with its panel's lower left corner there, facing right or left.
    RideParticipant& addTruck(DesktopPoint origin, double facing = 1) {
        // `faceToward` sets which end is the cab. The bed is the other end: left of the cab when
        // facing right, right of it when facing left.
        auto model = std::make_unique<DedazModel>(DedazTuning::catalogue());
        model->faceToward(facing);
        hosts.push_back(std::make_unique<RideParticipant>(std::move(model), DesktopRect{origin.x, origin.y, 196, 96},
                                                          "dedaz"));
        return *hosts.back();
    }
    // A 104 × 80 passenger whose panel centre is there.
    RideParticipant& addPassenger(DesktopPoint centre, std::string storeId = "viraze",
                                  std::unique_ptr<GlimmetBehavior> model = nullptr) {
        // By default the passenger is a `ControlledStub`, which records control, landings and
        // exits.
        if (!model) model = std::make_unique<ControlledStub>();
        hosts.push_back(std::make_unique<RideParticipant>(
            std::move(model), DesktopRect{centre.x - 52, centre.y - 40, 104, 80}, std::move(storeId)));
        return *hosts.back();
    }

    std::vector<GlimmetInteractionParticipant*> participants() const {
        std::vector<GlimmetInteractionParticipant*> list;
        for (const auto& host : hosts) list.push_back(host.get());
        return list;
    }
    // Stands in for the roster offering the user's release of `passenger` over all current hosts.
    bool board(RideParticipant& passenger) { return coordinator.tryBoardOnUserRelease(passenger, participants()); }
    // One frame of the roster's pass: the pass begins, then every visible creature handled is ticked.
    void frame() {
        const auto list = participants();
        // The pass begins with the full list before any tick, so a ride whose partner is missing
        // from the list ends before anything is ticked.
        coordinator.beginWorldInteractionPass(list);
        for (auto* source : list) {
            if (source->isPanelVisible() && coordinator.handles(*source)) {
                coordinator.tick(GlimmetInteractionContext{*source, list}, 1.0 / 60);
            }
        }
    }
    bool riding() const { return coordinator.activeDedaz() != nullptr; }
    // Every ride field back at its start; the claim table empty.
    void expectNoRide() const {
        EXPECT_EQ(coordinator.activeDedaz(), nullptr);
        EXPECT_EQ(coordinator.activePassenger(), nullptr);
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        EXPECT_TRUE(coordinator.interaction().passengerToDedaz().empty());
        EXPECT_EQ(coordinator.session().phase, DedazJoyrideSessionPhase::idle);
        EXPECT_EQ(coordinator.session().dedazId, std::nullopt);
        EXPECT_EQ(coordinator.session().passengerId, std::nullopt);
        EXPECT_EQ(coordinator.parkedFloorY(), std::nullopt);
        EXPECT_EQ(coordinator.edgePhase(), DedazJoyrideEdgeExit::Phase::inactive);
        EXPECT_EQ(coordinator.edgeExitSide(), std::nullopt);
        EXPECT_FALSE(coordinator.isEdgeWanderRide());
        EXPECT_EQ(coordinator.ambientSeekPhase(), Coordinator::AmbientSeekPhase::inactive);
        EXPECT_EQ(coordinator.edgePlayfield(), std::nullopt);
        EXPECT_EQ(coordinator.edgeRideStartedUptime(), std::nullopt);
        EXPECT_EQ(coordinator.hiddenParkedDedaz(), nullptr);
    }
    // Viraze shown again, out of control and standing beside the truck, which carries no one.
    void expectLetOut(const RideParticipant& viraze, const RideParticipant& truck) const {
        expectNoRide();
        EXPECT_TRUE(viraze.visible);
        EXPECT_FALSE(viraze.suppressed);
        EXPECT_FALSE(viraze.stub().controlled);
        EXPECT_EQ(viraze.stub().exits.back(), (std::optional<DesktopPoint>{DesktopPoint{}}));
        EXPECT_FALSE(truck.truck().isCarryingPassenger());
        EXPECT_DOUBLE_EQ(viraze.frame.minY(), truck.frame.minY());
    }
};

TEST_F(DedazJoyrideTest, VirazeLetGoOverTheBedBoardsAndDisappears) {
    RideParticipant& truck = addTruck({400, 0});
    RideParticipant& viraze = addPassenger({480, 50});
    EXPECT_TRUE(coordinator.handles(truck));
    EXPECT_FALSE(coordinator.handles(viraze));
    // The cooldown stamp starts at the coordinator's creation (now = 100), not at zero.
    EXPECT_DOUBLE_EQ(coordinator.lastJoyrideCompletedUptime(), 100) << "counted from the coordinator's start";

    ASSERT_TRUE(board(viraze));
    EXPECT_EQ(coordinator.activeDedaz(), &truck);
    EXPECT_EQ(coordinator.activePassenger(), &viraze);
    // The claim table maps the truck's interaction id to Viraze's.
    EXPECT_EQ(coordinator.interaction().ownsPassenger(Coordinator::interactionId(truck)),
              Coordinator::interactionId(viraze));
    // An interaction id is the participant id written as a decimal string.
    EXPECT_EQ(Coordinator::interactionId(viraze), std::to_string(viraze.participantId()));
    EXPECT_TRUE(coordinator.session().isLive());
    EXPECT_EQ(coordinator.session().path, DedazJoyridePath::dropIn);
    // Each boarding raises the session generation by one, so the first ride is 1.
    EXPECT_EQ(coordinator.session().generation, 1u);
    // The floor line of a truck at y 0.
    EXPECT_EQ(coordinator.parkedFloorY(), 0);
    EXPECT_TRUE(viraze.stub().controlled);
    EXPECT_TRUE(viraze.suppressed);
    EXPECT_TRUE(truck.truck().isCarryingPassenger());
    EXPECT_TRUE(truck.truck().showsRideComposite());
    EXPECT_GE(viraze.syncs, 1);
    EXPECT_GE(truck.syncs, 1);

    // Quiet frames keep the ride; a ride has no time limit.
    for (int i = 0; i < 30; ++i) {
        now += 10;
        frame();
    }
    EXPECT_TRUE(riding());
    EXPECT_EQ(coordinator.lastTeardownReason(), std::nullopt);
}

// He is grabbed first, as when the user holds him. Boarding turns that into `controlled`, and
// Split leaves him idle rather than grabbed.
TEST_F(DedazJoyrideTest, TheRealVirazeIsHeldStillWhileHeRidesAndStandsIdleAfterSplit) {
    RideParticipant& truck = addTruck({400, 0});
    auto model = std::make_unique<VirazeModel>(VirazeTuning::catalogue(), 1.0, [] { return 0.5; });
    VirazeModel* viraze = model.get();
    RideParticipant& host = addPassenger({480, 50}, "viraze", std::move(model));
    viraze->grab();
    ASSERT_TRUE(board(host));
    EXPECT_EQ(viraze->state(), VirazeState::controlled);
    ASSERT_TRUE(coordinator.trySplitCarrying(truck));
    EXPECT_EQ(viraze->state(), VirazeState::idle);
    EXPECT_FALSE(viraze->isInteractionControlled());
}

// The cases share one coordinator, so each one records the generation before trying to board. A
// refused boarding must leave the generation unchanged and hide no one.
TEST_F(DedazJoyrideTest, OnlyAFreeControllableVirazeBoardsAParkedFreeEmptyTruckFromItsBed) {
    struct Case {
        const char* what;
        std::function<void(RideParticipant& truck, RideParticipant& passenger)> arrange;
        std::string storeId = "viraze";
        bool controllable = true;
    };
    const std::vector<Case> cases{
        {"another species", [](auto&, auto&) {}, "vuzi"},
        {"a model without interaction control", [](auto&, auto&) {}, "viraze", false},
        {"a hidden passenger", [](auto&, auto& p) { p.visible = false; }},
        {"a passenger the magnet holds", [](auto&, auto& p) { p.heldByMagnet = true; }},
        {"a flying truck", [](auto& t, auto&) { t.truck().release({10, 10}); }},
        {"a grabbed truck", [](auto& t, auto&) { t.truck().grab(); }},
        {"a carrying truck", [](auto& t, auto&) { t.truck().beginCarrying(); }},
        {"a joyriding truck", [](auto& t, auto&) { t.truck().beginJoyride(); }},
        {"a dragged truck", [](auto& t, auto&) { t.dragging = true; }},
        {"a truck the magnet holds", [](auto& t, auto&) { t.heldByMagnet = true; }},
        {"a hidden truck", [](auto& t, auto&) { t.visible = false; }},
        {"a drop over the cab", [](auto&, auto& p) { p.frame.x = 400 + 150 - 52; }},
        {"a drop 10 points above the floor", [](auto&, auto& p) { p.frame.y = 10 - 40; }},
        {"a drop beside the truck", [](auto&, auto& p) { p.frame.x = 400 - 52; }},
    };
    for (const Case& c : cases) {
        // Each case rebuilds both hosts, so no case's arrangement carries into the next.
        hosts.clear();
        RideParticipant& truck = addTruck({400, 0});
        std::unique_ptr<GlimmetBehavior> model;
        // `StubGlimmetBehavior` offers no interaction control, so this passenger cannot be taken
        // over.
        if (!c.controllable) model = std::make_unique<testsupport::StubGlimmetBehavior>();
        RideParticipant& passenger = addPassenger({480, 50}, c.storeId, std::move(model));
        c.arrange(truck, passenger);
        const std::uint64_t generation = coordinator.session().generation;
        EXPECT_FALSE(board(passenger)) << c.what;
        EXPECT_FALSE(riding()) << c.what;
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership()) << c.what;
        EXPECT_EQ(coordinator.session().generation, generation) << c.what;
        EXPECT_FALSE(coordinator.session().isLive()) << c.what;
        EXPECT_FALSE(passenger.suppressed) << c.what;
    }
}

TEST_F(DedazJoyrideTest, ATruckFacingLeftHasItsBedOnTheRight) {
    // Facing left, the truck has its cab on its left. Centre 440 is over the cab and is refused,
    // and centre 550 is over the bed.
    RideParticipant& truck = addTruck({400, 0}, -1);
    RideParticipant& early = addPassenger({440, 40});
    EXPECT_FALSE(board(early)) << "over the cab";
    // Removes the refused passenger so that only one Viraze stands near the truck.
    hosts.pop_back();
    RideParticipant& viraze = addPassenger({550, 40});
    ASSERT_TRUE(board(viraze));
    EXPECT_EQ(coordinator.activeDedaz(), &truck);
}

// Both trucks face right. Viraze at x 500 is nearer the near truck's bed (spanning 420 to 616)
// than the far truck's (380 to 576).
TEST_F(DedazJoyrideTest, TheNearerBedWinsAndAtEqualDistanceTheSmallerId) {
    RideParticipant& far = addTruck({380, 0});
    RideParticipant& near = addTruck({420, 0});
    RideParticipant& viraze = addPassenger({500, 50});
    ASSERT_TRUE(board(viraze));
    EXPECT_EQ(coordinator.activeDedaz(), &near);
    EXPECT_FALSE(far.truck().isCarryingPassenger());
    // A second Viraze over the free truck: one ride at a time.
    RideParticipant& other = addPassenger({470, 50});
    EXPECT_FALSE(board(other));
    EXPECT_FALSE(far.truck().isCarryingPassenger());
    ASSERT_TRUE(coordinator.trySplitCarrying(near));

    hosts.clear();
    // Two trucks in the same place are at equal distance. The tie goes to the interaction id that
    // compares smaller as a string.
    RideParticipant& a = addTruck({400, 0});
    RideParticipant& b = addTruck({400, 0});
    RideParticipant& rider = addPassenger({480, 50});
    const std::string keyA = Coordinator::interactionId(a), keyB = Coordinator::interactionId(b);
    ASSERT_TRUE(board(rider));
    EXPECT_EQ(coordinator.activeDedaz(), keyA < keyB ? &a : &b);
}

// Each case sets two end conditions at once, so the reason shows which check comes first. Taking
// the truck beats taking Viraze and a truck that stops carrying. Taking Viraze beats the magnet on
// the truck. The magnet on Viraze beats his loss of control.
TEST_F(DedazJoyrideTest, InterruptionsComeInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(RideParticipant& truck, RideParticipant& viraze)> arrange;
        Reason reason;
    };
    const std::vector<Case> cases{
        {"the empty truck dragged, Viraze dragged too",
         [](auto& t, auto& v) {
             t.truck().endCarrying();
             t.dragging = true;
             v.dragging = true;
         },
         Reason::userTookDedaz},
        {"Viraze dragged while the magnet holds the truck",
         [](auto& t, auto& v) {
             v.dragging = true;
             t.heldByMagnet = true;
         },
         Reason::userTookPassenger},
        {"the magnet holds Viraze, who left control",
         [](auto&, auto& v) {
             v.heldByMagnet = true;
             v.stub().controlled = false;
         },
         Reason::magnetPreempt},
        {"Viraze no longer controlled", [](auto&, auto& v) { v.stub().controlled = false; }, Reason::userTookPassenger},
        {"the truck stopped carrying", [](auto& t, auto&) { t.truck().endCarrying(); }, Reason::putAwayOrGone},
    };
    for (const Case& c : cases) {
        hosts.clear();
        RideParticipant& truck = addTruck({400, 0});
        RideParticipant& viraze = addPassenger({480, 50});
        ASSERT_TRUE(board(viraze)) << c.what;
        c.arrange(truck, viraze);
        frame();
        EXPECT_EQ(coordinator.lastTeardownReason(), c.reason) << c.what;
        EXPECT_FALSE(riding()) << c.what;
        expectNoRide();
    }
}

// Each way of ending a ride stamps the cooldown at the end time and lets Viraze out beside the
// truck. Only split, a taken truck, the magnet, the truck's put-away and dismiss land him once.
// Taking him or putting him away does not land him.
TEST_F(DedazJoyrideTest, EveryEndOfARideLetsVirazeOutStampsTheCooldownAndOnlySomeLandHim) {
    struct Case {
        Reason reason;
        std::function<void(DedazJoyrideTest&, RideParticipant& truck, RideParticipant& viraze)> end;
        int lands;
    };
    const std::vector<Case> cases{
        {Reason::split, [](auto& t, auto& k, auto&) { EXPECT_TRUE(t.coordinator.trySplitCarrying(k)); }, 1},
        {Reason::userTookPassenger,
         [](auto& t, auto&, auto& v) { t.coordinator.participantBeganDirectManipulation(v); }, 0},
        {Reason::userTookDedaz,
         [](auto& t, auto& k, auto&) {
             k.truck().endCarrying();
             t.coordinator.participantBeganDirectManipulation(k);
         },
         1},
        {Reason::magnetPreempt,
         [](auto& t, auto& k, auto&) {
             k.heldByMagnet = true;
             t.frame();
         },
         1},
        {Reason::dedazPutAway, [](auto& t, auto& k, auto&) { t.coordinator.participantRemoved(k); }, 1},
        {Reason::passengerPutAway, [](auto& t, auto&, auto& v) { t.coordinator.participantRemoved(v); }, 0},
        {Reason::putAwayOrGone, [](auto& t, auto&, auto&) { t.coordinator.dismiss(); }, 1},
    };
    // The coordinator outlives the cases, so the generation climbs by one per boarding and must
    // survive each teardown.
    std::uint64_t generation = 0;
    for (const Case& c : cases) {
        hosts.clear();
        RideParticipant& truck = addTruck({400, 0});
        RideParticipant& viraze = addPassenger({480, 50});
        ASSERT_TRUE(board(viraze));
        EXPECT_EQ(coordinator.session().generation, ++generation);
        // Moving the clock 7 s after boarding shows the cooldown is stamped when the ride ends,
        // not when it began.
        now += 7;
        c.end(*this, truck, viraze);
        EXPECT_EQ(coordinator.lastTeardownReason(), c.reason) << static_cast<int>(c.reason);
        EXPECT_EQ(viraze.stub().lands, c.lands) << static_cast<int>(c.reason);
        EXPECT_DOUBLE_EQ(coordinator.lastJoyrideCompletedUptime(), now) << static_cast<int>(c.reason);
        EXPECT_EQ(coordinator.session().generation, generation) << "kept";
        expectLetOut(viraze, truck);
        // A right-facing truck ending at 596 lets him out at x 608, 12 points past its right edge.
        EXPECT_DOUBLE_EQ(viraze.frame.minX(), truck.frame.maxX() + 12) << static_cast<int>(c.reason);
        EXPECT_EQ(coordinator.lastParticipants().empty(), c.reason != Reason::magnetPreempt)
            << "the latest pass's participants stay";
        coordinator.beginWorldInteractionPass({});
    }
}

// He is let out 12 points beyond the truck: past its right edge when it faces right, and his own
// width left of it when it faces left. The result is then clamped to the screen.
TEST_F(DedazJoyrideTest, SplitPutsViraze12PointsBesideTheTruckOnItsFloorLineInsideTheScreen) {
    struct Case {
        double truckX, facing, expectedX;
    };
    const Case cases[] = {
        {400, 1, 400 + 196 + 12},
        {400, -1, 400 - 140 - 12},
        {1280 - 196 - 20, 1, 1280 - 140},  // clamped to the right edge
        {30, -1, 0},                       // clamped to the left edge
    };
    for (const Case& c : cases) {
        hosts.clear();
        RideParticipant& truck = addTruck({c.truckX, 30}, c.facing);
        const DesktopRect bed = truck.frame;
        RideParticipant& viraze = addPassenger({bed.midX(), 90});
        viraze.frame.width = 140;  // a larger pixel scale: his own width counts
        ASSERT_TRUE(board(viraze)) << c.truckX;
        frame();
        // A world pass during the ride stamps the time of the latest pass.
        EXPECT_EQ(coordinator.lastEdgeWorldPassUptime(), now);
        EXPECT_FALSE(coordinator.trySplitCarrying(viraze)) << "only the truck splits";
        ASSERT_TRUE(coordinator.trySplitCarrying(truck));
        EXPECT_EQ(coordinator.lastEdgeWorldPassUptime(), std::nullopt) << "absent again after the ride";
        EXPECT_DOUBLE_EQ(viraze.frame.x, c.expectedX) << c.truckX << " facing " << c.facing;
        EXPECT_DOUBLE_EQ(viraze.frame.y, 30);
        // The size given to his panel is the catalogue's 104 × 80, even though his frame was 140
        // wide.
        EXPECT_EQ(panels->framedSizes.back(), (DesktopSize{104, 80}));
        EXPECT_FALSE(coordinator.trySplitCarrying(truck)) << "nothing left to split";
    }
    // A screen narrower than Viraze: the right bound wins.
    hosts.clear();
    // On a 100-wide screen the two bounds cross (0 and 100 − 104 = −4), and the right bound
    // decides.
    panels->screen = DesktopRect{0, 0, 100, 800};
    RideParticipant& truck = addTruck({0, 0});
    ASSERT_TRUE(board(addPassenger({80, 50})));
    ASSERT_TRUE(coordinator.trySplitCarrying(truck));
    EXPECT_DOUBLE_EQ(hosts.back()->frame.x, 100 - 104);
    // No screen at all: no clamp.
    hosts.clear();
    panels->screen.reset();
    // With no screen the arithmetic stands: −50 + 196 + 12 = 158.
    RideParticipant& alone = addTruck({-50, 0});
    ASSERT_TRUE(board(addPassenger({30, 50})));
    ASSERT_TRUE(coordinator.trySplitCarrying(alone));
    EXPECT_DOUBLE_EQ(hosts.back()->frame.x, -50 + 196 + 12);
}

// Taking a truck that carries Viraze does not end the ride. The interruption cases end it only
// after carrying stops. Throwing and landing keep him aboard as well.
TEST_F(DedazJoyrideTest, DraggingAndThrowingTheOccupiedTruckKeepsVirazeAboard) {
    RideParticipant& truck = addTruck({400, 0});
    RideParticipant& viraze = addPassenger({480, 50});
    ASSERT_TRUE(board(viraze));
    truck.dragging = true;
    truck.truck().grab();
    coordinator.participantBeganDirectManipulation(truck);
    frame();
    EXPECT_TRUE(riding());
    truck.dragging = false;
    truck.truck().release({300, 200});
    for (int i = 0; i < 20; ++i) {
        truck.truck().step(1.0 / 60);
        frame();
    }
    truck.truck().land();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(riding());
    EXPECT_TRUE(truck.truck().isCarryingPassenger());
    EXPECT_TRUE(viraze.suppressed);
    EXPECT_TRUE(coordinator.trySplitCarrying(truck)) << "Split stays available";
}

// The truck at x 100 is a bystander. Removing the riding, left-facing truck from the pass puts
// Viraze 12 points left of its last frame: 400 − 104 − 12 = 284.
TEST_F(DedazJoyrideTest, ATruckLeavingThePassPutsVirazeBesideItsLastFrame) {
    addTruck({100, 0});
    RideParticipant& truck = addTruck({400, 0}, -1);
    RideParticipant& viraze = addPassenger({520, 50});
    ASSERT_TRUE(board(viraze));
    std::vector<GlimmetInteractionParticipant*> without;
    for (auto* p : participants()) {
        if (p != &truck) without.push_back(p);
    }
    coordinator.beginWorldInteractionPass(without);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::dedazPutAway);
    expectLetOut(viraze, truck);
    EXPECT_DOUBLE_EQ(viraze.frame.x, 400 - 104 - 12);
    EXPECT_EQ(viraze.stub().lands, 1);

    // Viraze leaving the pass ends a ride as passengerPutAway, without landing him.
    viraze.frame = {468, 10, 104, 80};
    ASSERT_TRUE(board(viraze));
    std::vector<GlimmetInteractionParticipant*> trucks{&truck};
    // A pass with only the truck in it ends the ride as passengerPutAway. His landing count stays
    // at 1.
    coordinator.beginWorldInteractionPass(trucks);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(truck.truck().isCarryingPassenger());
    EXPECT_EQ(viraze.stub().lands, 1);
    expectNoRide();
}

// Both hosts are destroyed while the claim still stands. The pass over an empty list then ends the
// ride and drops the claim without any participant to read.
TEST_F(DedazJoyrideTest, ARideWhosePartnersAreGoneReleasesItsClaimByTheSessionsIds) {
    addTruck({400, 0});
    addPassenger({480, 50});
    ASSERT_TRUE(board(*hosts[1]));
    hosts.clear();
    EXPECT_TRUE(coordinator.interaction().hasActiveOwnership());
    frame();
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::putAwayOrGone);
    expectNoRide();

    // Viraze gone alone: the truck stops carrying and the claim goes by Viraze's id in the session.
    RideParticipant& truck = addTruck({400, 0});
    addPassenger({480, 50});
    ASSERT_TRUE(board(*hosts[1]));
    // Removes only Viraze. The truck is still there and stops carrying.
    hosts.pop_back();
    frame();
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(truck.truck().isCarryingPassenger());
    expectNoRide();

    // The truck gone alone: Viraze comes back where he was and his claim goes with him.
    addTruck({400, 0});
    RideParticipant& viraze = addPassenger({480, 50});
    ASSERT_TRUE(board(viraze));
    const DesktopRect hidden = viraze.frame;
    // Removes both trucks, whichever of them boarded him. He is shown at the frame he had while
    // hidden and landed once.
    hosts.erase(hosts.begin(), hosts.begin() + 2);
    frame();
    expectNoRide();
    EXPECT_TRUE(viraze.visible);
    EXPECT_EQ(viraze.frame, hidden);
    EXPECT_EQ(viraze.stub().lands, 1);
}

// With no ride, dismiss sets no reason and leaves the cooldown stamp at 100, although the clock
// now reads 500. A later pass then leaves the truck untouched.
TEST_F(DedazJoyrideTest, DismissWithoutARideOnlyEmptiesTheClaims) {
    RideParticipant& truck = addTruck({400, 0});
    now = 500;
    coordinator.dismiss();
    expectNoRide();
    EXPECT_EQ(coordinator.lastTeardownReason(), std::nullopt);
    EXPECT_DOUBLE_EQ(coordinator.lastJoyrideCompletedUptime(), 100) << "no ride ended";
    EXPECT_FALSE(coordinator.trySplitCarrying(truck));
    frame();
    EXPECT_EQ(truck.syncs, 0);
}

// Boarding and Split run through the roster here: the coordinator is installed once, releases are
// offered to it, and removing a participant ends the ride.
TEST_F(DedazJoyrideTest, TheRostersReleaseCaptureBoardsVirazeAndItsSplitEndsTheRide) {
    GlimmetWorldObservationHub hub;
    double clock = 0;
    GlimmetRoster roster({{[] { return DesktopPoint{}; }, [&] { return clock; }, [] { return std::uint64_t{1}; }},
                          [&] { return clock; }},
                         hub);
    auto truck = std::make_shared<RideParticipant>(std::make_unique<DedazModel>(DedazTuning::catalogue()),
                                                   DesktopRect{400, 0, 196, 96}, "dedaz");
    auto viraze = std::make_shared<RideParticipant>(std::make_unique<ControlledStub>(), DesktopRect{428, 10, 104, 80},
                                                    "viraze");
    auto other = std::make_shared<RideParticipant>(std::make_unique<ControlledStub>(), DesktopRect{428, 10, 104, 80},
                                                   "vuzi");
    for (const auto& p : {truck, viraze, other}) roster.registerParticipant(p);
    // The roster has no ride coordinator yet, so Split has nothing to reach and the release is
    // declined.
    EXPECT_FALSE(Coordinator::trySplitCarrying(roster, *truck)) << "no coordinator yet";
    EXPECT_EQ(roster.offerUserRelease(*viraze, {480, 50}, {}), GlimmetReleaseCaptureOutcome::declined);

    Coordinator::installIn(roster);
    Coordinator* rides = Coordinator::installed(roster);
    ASSERT_NE(rides, nullptr);
    // A second `installIn` keeps the coordinator that is already installed.
    Coordinator::installIn(roster);
    EXPECT_EQ(Coordinator::installed(roster), rides) << "installed once";

    // A passenger of another species is declined at the same release point.
    EXPECT_EQ(roster.offerUserRelease(*other, {480, 50}, {}), GlimmetReleaseCaptureOutcome::declined);
    EXPECT_EQ(roster.offerUserRelease(*viraze, {480, 50}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(truck->truck().isCarryingPassenger());
    EXPECT_EQ(rides->activePassenger(), viraze.get());
    roster.unregisterParticipant(*viraze);
    EXPECT_EQ(rides->lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(Coordinator::trySplitCarrying(roster, *truck));

    roster.registerParticipant(viraze);
    // Puts him back over the bed, because the teardown moved him beside the truck.
    viraze->frame = {428, 10, 104, 80};
    ASSERT_EQ(roster.offerUserRelease(*viraze, {480, 50}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(Coordinator::trySplitCarrying(roster, *truck));
    EXPECT_EQ(rides->lastTeardownReason(), Reason::split);
    // Empties the slot before the roster and participants go out of scope.
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::dedazJoyride, nullptr);
}


// MARK: Rides that start without a drop

using Seek = Coordinator::AmbientSeekPhase;
using Side = DedazJoyrideEdgeExit::Side;
using EdgePhase = DedazJoyrideEdgeExit::Phase;

// The real Viraze and trucks on one 1280 × 800 screen, with flybys whose timer the test fires.
class DedazSoloRideTest : public DedazJoyrideTest {
public:
    // Provides the Qt application that the flyby panels made by the factory need.
    testsupport::ScopedTestApplication app;
    int flybysMade = 0;
    // A second coordinator on the same panels, clock and roll, whose flyby factory counts the
    // flybys it makes. These tests drive `rides`, not the base `coordinator`.
    Coordinator rides{panels, [this] { return now; }, [this] { return roll; }, [this] {
                          ++flybysMade;
                          return DedazJoyrideFlyby::make(std::make_shared<PlaceholderDedazRenderer>());
                      }};

    RideParticipant& addViraze(DesktopPoint centre) {
        return addPassenger(centre, "viraze", std::make_unique<VirazeModel>(VirazeTuning::catalogue(), 1.0, [] { return 0.5; }));
    }
    static VirazeModel& virazeOf(RideParticipant& host) { return dynamic_cast<VirazeModel&>(host.behavior()); }
    // A walking Viraze whose panel's lower left corner is there.
    RideParticipant& walkingViraze(DesktopPoint origin) {
        RideParticipant& host = addViraze({origin.x + 52, origin.y + 40});
        virazeOf(host).beginForcedJoyrideApproach(Side::left);
        virazeOf(host).cancelForcedJoyrideApproach();
        return host;
    }
    // World passes (and ticks) of the ride coordinator for that long, 1/20 s apart.
    void passes(double seconds) {
        // The 1e-9 margin keeps rounding from adding an extra step. For example, passes(0.05) runs
        // once and passes(1.75) runs 35 times.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            now += 0.05;
            const auto list = participants();
            rides.beginWorldInteractionPass(list);
            for (auto* source : list) {
                if (source->isPanelVisible() && rides.handles(*source)) {
                    rides.tick(GlimmetInteractionContext{*source, list}, 0.05);
                }
            }
        }
    }
};

// The cooldown counts from the start at 100. At 29.9 s, or with the switch off, there is no seek.
// Only the first idle truck in order is tried, and a truck on another screen is skipped. A grabbed
// truck is passed over. When the first idle truck shares Viraze's screen, the seek starts with a
// roll of 0.5, because seeking does not roll.
TEST_F(DedazSoloRideTest, TheAmbientSeekWaitsForTheSwitchAndTheCooldownAndPairsOnlyOnOneScreen) {
    RideParticipant& far = addTruck({900, 0}, -1);
    RideParticipant& near = addTruck({300, 0}, -1);
    RideParticipant& viraze = addViraze({200, 40});
    passes(29.9);
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::inactive) << "within 30 s of the coordinator's start";
    panels->automaticJoyrides = false;
    passes(1);
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::inactive) << "automatic joyrides are off";
    panels->automaticJoyrides = true;
    panels->screens[&far] = DesktopRect{1280, 0, 1280, 800};
    passes(0.05);
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::inactive) << "the first idle truck is on another screen";
    panels->screens.clear();
    near.truck().grab();
    passes(0.05);
    EXPECT_EQ(rides.activeDedaz(), &far) << "a grabbed truck is passed over";
    rides.participantBeganDirectManipulation(viraze);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::userTookPassenger);
    // Taking a seeking Viraze ends the seek, but since he was walking and not yet hidden, nothing
    // is moved or shown.
    EXPECT_TRUE(viraze.visible) << "a walking Viraze is left as he is";
    near.truck().release({});
    near.truck().land();
    panels->screens[&far] = DesktopRect{1280, 0, 1280, 800};
    panels->screens[&viraze] = DesktopRect{1280, 0, 1280, 800};
    // Another 30 s clears the cooldown that the previous teardown stamped.
    now += 30;
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::seeking) << "no chance roll";
    EXPECT_EQ(rides.activeDedaz(), &far) << "the first truck, on Viraze's screen";
    EXPECT_EQ(rides.activePassenger(), &viraze);
    EXPECT_TRUE(virazeOf(viraze).isSeekingDedaz());
    EXPECT_EQ(virazeOf(viraze).state(), VirazeState::walking);
    EXPECT_FALSE(rides.interaction().hasActiveOwnership()) << "no claim while he walks";
    EXPECT_FALSE(rides.session().isLive());

    // Turned toward the truck on every pass.
    EXPECT_EQ(virazeOf(viraze).facing(), 1);
    viraze.frame.x = 1200;
    passes(0.05);
    EXPECT_EQ(virazeOf(viraze).facing(), -1);
    rides.participantBeganDirectManipulation(far);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::userTookDedaz);
    // Ending a seek also stamps the cooldown, so the next seek waits 30 s again.
    EXPECT_DOUBLE_EQ(rides.lastJoyrideCompletedUptime(), now);
}

TEST_F(DedazSoloRideTest, AnAmbientRideDrivesOffTheNearerSideAndVirazeStandsMidScreenTwoSecondsLater) {
    RideParticipant& truck = addTruck({300, 20}, -1);
    RideParticipant& viraze = addViraze({800, 60});
    now += 30;
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::seeking);
    EXPECT_EQ(virazeOf(viraze).facing(), -1);
    // He walks into the bed (the back half of a left-facing truck is on its right).
    viraze.frame.x = truck.frame.x + 0.6 * truck.frame.width - 52;
    viraze.frame.y = 30;
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::riding);
    EXPECT_TRUE(viraze.suppressed);
    EXPECT_EQ(virazeOf(viraze).state(), VirazeState::controlled);
    EXPECT_FALSE(virazeOf(viraze).isSeekingDedaz());
    EXPECT_EQ(rides.session().path, DedazJoyridePath::ambientSeek);
    EXPECT_EQ(rides.interaction().ownsPassenger(Coordinator::interactionId(truck)), Coordinator::interactionId(viraze));
    EXPECT_EQ(truck.truck().joyridePhase(), DedazJoyridePhase::departing);
    // The truck's centre at 398 is left of the screen's middle at 640, so the left side is nearer.
    EXPECT_EQ(truck.truck().facing(), -1) << "left of the centre: off the left side";

    // Not yet past the side: it drives on; fully past: put away.
    truck.frame.x = -190;
    passes(0.05);
    EXPECT_TRUE(panels->putAway_.empty());
    truck.frame.x = -197;
    passes(0.05);
    ASSERT_EQ(panels->putAway_, std::vector<GlimmetInteractionParticipant*>{&truck});
    EXPECT_FALSE(truck.truck().isJoyriding());
    // The roster tells the coordinator the truck has gone.
    rides.participantRemoved(truck);
    hosts.erase(hosts.begin());
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::settling);
    // 1.9 s into the settle he is still hidden. A further 0.15 s passes the 2 s mark.
    passes(1.9);
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::settling);
    const double settled = now;
    passes(0.15);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::ambientDespawn);
    // 640 − 52 = 588 centres him, standing on the truck's floor line at 20.
    EXPECT_EQ(viraze.frame, (DesktopRect{640 - 52, 20, 104, 80})) << "mid-screen on the truck's floor line";
    EXPECT_TRUE(viraze.visible);
    EXPECT_EQ(virazeOf(viraze).state(), VirazeState::idle);
    EXPECT_GT(rides.lastJoyrideCompletedUptime(), settled) << "the cooldown starts again";
    EXPECT_FALSE(rides.interaction().hasActiveOwnership());
}

TEST_F(DedazSoloRideTest, AMenuJoyrideDropsTheSeekQuietlyAndAGrabbedRidingTruckPutsVirazeMidScreen) {
    RideParticipant& truck = addTruck({300, 0}, -1);
    RideParticipant& viraze = addViraze({800, 40});
    now += 30;
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::seeking);
    // A forced approach from the menu ends the seek silently: no teardown reason, and the truck is
    // released.
    virazeOf(viraze).beginForcedJoyrideApproach(Side::right);
    passes(0.05);
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::inactive);
    EXPECT_EQ(rides.activeDedaz(), nullptr);
    EXPECT_EQ(rides.lastTeardownReason(), std::nullopt) << "no teardown";
    EXPECT_FALSE(virazeOf(viraze).isSeekingDedaz());
    EXPECT_TRUE(virazeOf(viraze).isApproachingForcedJoyride());

    // Aboard on an ambient ride, the truck taken by the user ends it with Viraze in the middle.
    virazeOf(viraze).cancelForcedJoyrideApproach();
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::seeking);
    viraze.frame.x = truck.frame.x + 0.6 * truck.frame.width - 52;
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::riding);
    // The truck is moved before it is taken, and he still ends up mid-screen rather than beside
    // it, because this ride is ambient.
    truck.frame.x = 200;
    rides.participantBeganDirectManipulation(truck);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::userTookDedaz);
    EXPECT_EQ(viraze.frame.x, 640 - 52);
    EXPECT_TRUE(viraze.visible);
    EXPECT_FALSE(truck.truck().isJoyriding());
    expectNoRide();
}

// These cases use one coordinator, and the first three must not start, so only the last opens a
// ride. The cooldown counts from 100. A roll of 0.29 starts and 0.3 does not.
TEST_F(DedazSoloRideTest, AnAutomaticEdgeExitNeedsTheSwitchTheCooldownAndALowRollAForcedOneNone) {
    RideParticipant& viraze = walkingViraze({1170, 0});
    struct Case {
        const char* what;
        bool automatic;
        double sinceStart;
        double roll;
        bool starts;
    };
    const Case cases[] = {
        {"within the cooldown", true, 29, 0.1, false},
        {"switch off", false, 31, 0.1, false},
        {"roll at the chance", true, 31, 0.3, false},
        {"roll below the chance", true, 31, 0.29, true},
    };
    for (const Case& c : cases) {
        now = 100 + c.sinceStart;
        panels->automaticJoyrides = c.automatic;
        roll = c.roll;
        EXPECT_EQ(rides.tryBeginEdgeExit(viraze, Side::right, false), c.starts) << c.what;
    }
    EXPECT_TRUE(rides.isEdgeWanderRide());
    EXPECT_EQ(rides.session().path, DedazJoyridePath::edgeWander);
    // An edge ride has no real truck. Its session names the truck "edge:" followed by Viraze's id.
    EXPECT_EQ(rides.session().dedazId, "edge:" + Coordinator::interactionId(viraze));
    EXPECT_FALSE(rides.interaction().hasActiveOwnership()) << "an edge exit takes no claim";
    EXPECT_TRUE(virazeOf(viraze).isEdgeExiting());
    // Even a forced exit is refused while an edge ride runs.
    EXPECT_FALSE(rides.tryBeginEdgeExit(viraze, Side::right, true)) << "one ride at a time";

    // Forced: no switch, cooldown or roll; a Viraze not walking, or dragged, never leaves.
    rides.dismiss();
    panels->automaticJoyrides = false;
    roll = 0.99;
    viraze.dragging = true;
    EXPECT_FALSE(rides.tryBeginEdgeExit(viraze, Side::right, true));
    viraze.dragging = false;
    virazeOf(viraze).grab();
    EXPECT_FALSE(rides.tryBeginEdgeExit(viraze, Side::right, true));
    // A fresh walking Viraze at the left edge shows that the forced path itself still works.
    RideParticipant& walker = walkingViraze({0, 0});
    EXPECT_TRUE(rides.tryBeginEdgeExit(walker, Side::left, true));
}

// An unforced exit is refused while this Viraze seeks. A forced one drops the seek and starts his
// departure.
TEST_F(DedazSoloRideTest, AForcedEdgeExitFirstDropsThisVirazesSeek) {
    addTruck({300, 0}, -1);
    RideParticipant& viraze = addViraze({800, 40});
    now += 30;
    passes(0.05);
    ASSERT_EQ(rides.ambientSeekPhase(), Seek::seeking);
    EXPECT_FALSE(rides.tryBeginEdgeExit(viraze, Side::right, false)) << "not while he seeks";
    ASSERT_TRUE(rides.tryBeginEdgeExit(viraze, Side::right, true));
    EXPECT_EQ(rides.ambientSeekPhase(), Seek::inactive);
    EXPECT_EQ(rides.activeDedaz(), nullptr);
    EXPECT_FALSE(virazeOf(viraze).isSeekingDedaz());
    EXPECT_EQ(rides.edgePhase(), EdgePhase::passengerDeparting);
}

// He walks for 1.8 s and is then put 8 points past the side (1280 + 8 = 1288) and hidden. 2 s
// later the flyby enters from his side and the one parked truck is hidden. After the crossing and
// a settle of just over 0.5 s, he stands 48 points inside the side.
TEST_F(DedazSoloRideTest, AFullEdgeExitLeavesHidesAParkedTruckCrossesAndBringsVirazeBackInside) {
    // A grabbed truck, which must not be the one hidden.
    RideParticipant& grabbed = addTruck({100, 0}, -1);
    grabbed.truck().grab();
    RideParticipant& parked = addTruck({500, 0}, -1);
    RideParticipant& viraze = walkingViraze({1170, 10});
    ASSERT_TRUE(rides.tryBeginEdgeExit(viraze, Side::right, true));
    EXPECT_EQ(rides.edgePlayfield(), (DesktopRect{0, 0, 1280, 800}));
    // He stops short: after 1.8 s he is put 8 points past the side and handed over.
    passes(1.75);
    EXPECT_EQ(rides.edgePhase(), EdgePhase::passengerDeparting);
    passes(0.1);
    ASSERT_EQ(rides.edgePhase(), EdgePhase::awaitingEntrance);
    EXPECT_EQ(viraze.frame, (DesktopRect{1288, 10, 104, 80}));
    EXPECT_TRUE(viraze.suppressed);
    EXPECT_FALSE(virazeOf(viraze).isEdgeExiting());
    EXPECT_EQ(virazeOf(viraze).state(), VirazeState::controlled);
    // 2 s later the truck enters from his side, driving left on his floor line; one parked truck hides.
    passes(1.95);
    EXPECT_EQ(flybysMade, 0);
    passes(0.1);
    ASSERT_EQ(rides.edgePhase(), EdgePhase::crossing);
    ASSERT_NE(rides.edgeFlyby(), nullptr);
    const EdgeExitFlybyCrossing crossing = *rides.edgeFlyby()->crossing();
    EXPECT_EQ(crossing.facing, -1);
    // Entering from the right while facing left, the nose shows 54.88 points: its origin is 1280 −
    // 54.88 = 1225.12.
    EXPECT_NEAR(crossing.origin.x, 1280 - 54.88, 1e-9);
    EXPECT_EQ(crossing.origin.y, 10);
    EXPECT_EQ(rides.hiddenParkedDedaz(), &parked);
    EXPECT_TRUE(parked.suppressed);
    EXPECT_FALSE(grabbed.suppressed) << "a grabbed truck is never hidden";
    // The watchdog grows by the crossing's duration on top of its plain 12 s.
    EXPECT_NEAR(rides.edgeClock().watchdog(), 12 + crossing.duration(), 1e-9);

    // The test fires the flyby's timer itself and runs a world pass on every third fire. The 1000
    // cap keeps a stalled crossing from looping for ever.
    int fires = 0;
    while (rides.edgePhase() == EdgePhase::crossing && fires < 1000) {
        rides.edgeFlyby()->advanceOneFire();
        if (++fires % 3 == 0) passes(0.05);
    }
    ASSERT_EQ(rides.edgePhase(), EdgePhase::settling);
    passes(0.5);
    EXPECT_EQ(rides.edgePhase(), EdgePhase::settling);
    passes(0.1);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::completed);
    // 1280 − 48 − 104 = 1128, on his own floor line at 10.
    EXPECT_EQ(viraze.frame, (DesktopRect{1280 - 48 - 104, 10, 104, 80})) << "48 points inside the side";
    EXPECT_TRUE(viraze.visible);
    EXPECT_EQ(virazeOf(viraze).state(), VirazeState::idle);
    EXPECT_FALSE(parked.suppressed) << "shown again";
    EXPECT_EQ(rides.edgeFlyby(), nullptr);
    expectNoRide();
}

TEST_F(DedazSoloRideTest, AWideScreenCrossingOutlastsThePlainWatchdogWhileAStalledOneStillEnds) {
    panels->screen = DesktopRect{0, 0, 1920, 1080};
    // At x −120 he is already past the left side, so the first pass hands him over.
    RideParticipant& viraze = walkingViraze({-120, 0});
    const double start = now;
    ASSERT_TRUE(rides.tryBeginEdgeExit(viraze, Side::left, true));
    passes(0.05);
    ASSERT_EQ(rides.edgePhase(), EdgePhase::awaitingEntrance) << "already past the side";
    passes(2.05);
    ASSERT_EQ(rides.edgePhase(), EdgePhase::crossing);
    // From origin −196 + 54.88 = −141.12 to 1920 + 24 = 1944 is 2085.12 points. At 220 a second
    // that takes about 9.48 s, so the watchdog is about 21.48 s.
    const double crossing = (1920 + 24 - (-196 + 54.88)) / 220;
    EXPECT_NEAR(rides.edgeClock().watchdog(), 12 + crossing, 1e-9);
    // Nobody fires the flyby's timer: the ride ends at the grown watchdog, not at 12 s.
    while (rides.edgePhase() == EdgePhase::crossing && now - start < 30) passes(0.05);
    EXPECT_GT(now - start, 12.5);
    // The watchdog counts from the ride's start, including the pass and the 2 s before the
    // crossing.
    EXPECT_NEAR(now - start, 12 + crossing, 0.06);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::putAwayOrGone);
    // A timed-out left exit still leaves him 48 points inside the left side.
    EXPECT_EQ(viraze.frame.x, 48);
}

// Dragging him mid-exit puts him 48 points inside the side and leaves him grabbed. Without any
// screen he is still handed over after 1.8 s, and the ride ends when the truck would enter,
// without a flyby and without moving him.
TEST_F(DedazSoloRideTest, DraggingVirazeOffHisExitPutsHimInsideUnlandedAndNoScreenEndsAtTheEntrance) {
    RideParticipant& viraze = walkingViraze({1100, 0});
    ASSERT_TRUE(rides.tryBeginEdgeExit(viraze, Side::right, true));
    passes(0.5);
    viraze.dragging = true;
    virazeOf(viraze).grab();
    passes(0.05);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::userTookPassenger);
    // 1280 − 48 − 104 = 1128.
    EXPECT_EQ(viraze.frame.x, 1280 - 48 - 104);
    EXPECT_FALSE(virazeOf(viraze).isEdgeExiting());
    EXPECT_EQ(virazeOf(viraze).state(), VirazeState::grabbed) << "not landed";

    // Without any screen he is handed over after 1.8 s and the ride ends when the truck would enter.
    viraze.dragging = false;
    // Releasing and landing him frees the first Viraze before he is removed from the hosts.
    virazeOf(viraze).release({});
    virazeOf(viraze).land();
    hosts.pop_back();
    panels->screen.reset();
    // Moves the clock on so that the earlier teardown is well in the past before the next exit.
    now += 30;
    RideParticipant& lost = walkingViraze({500, 0});
    ASSERT_TRUE(rides.tryBeginEdgeExit(lost, Side::left, true));
    passes(1.75);
    EXPECT_EQ(rides.edgePhase(), EdgePhase::passengerDeparting);
    passes(0.1);
    EXPECT_EQ(rides.edgePhase(), EdgePhase::awaitingEntrance);
    passes(2.05);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::putAwayOrGone);
    EXPECT_EQ(flybysMade, 0);
    EXPECT_EQ(lost.frame.x, 500) << "not moved";
}

// Entering from the left, the nose shows at −141.12 = −196 + 54.88. The 1605.12 points to 1440 +
// 24 take 438 fires, about 3.67 points each, which matches 220 / 60. The callback runs once, at
// the end.
TEST_F(DedazSoloRideTest, TheTrucksFlybyStartsWithItsNoseInAndFinishesAfter438Fires) {
    auto flyby = DedazJoyrideFlyby::make(std::make_shared<PlaceholderDedazRenderer>());
    int calls = 0;
    flyby->start(true, {0, 0, 1440, 900}, 30, 1, [&] { ++calls; });
    ASSERT_TRUE(flyby->isCrossing());
    EXPECT_NEAR(flyby->crossing()->origin.x, -141.12, 1e-9);
    EXPECT_EQ(flyby->panel().frame(), (DesktopRect{-141.12, 30, 196, 96}));
    int fires = 0;
    while (flyby->isCrossing() && fires < 1000) {
        flyby->advanceOneFire();
        ++fires;
    }
    EXPECT_EQ(fires, 438);
    EXPECT_EQ(calls, 1);
    // At the large pixel scale: 35/26 of the size and speed.
    flyby->start(false, {0, 0, 1440, 900}, 0, 2, [&] { ++calls; });
    EXPECT_NEAR(flyby->crossing()->size.width, 263.84615384615387, 1e-9);
    EXPECT_NEAR(flyby->crossing()->size.height, 129.23076923076923, 1e-9);
    EXPECT_NEAR(flyby->crossing()->speed, 296.1538461538462, 1e-9);
    EXPECT_EQ(flyby->facing(), -1);
    // After `dismissWithoutFinishing`, further fires never reach the callback.
    flyby->dismissWithoutFinishing();
    for (int i = 0; i < 1000; ++i) flyby->advanceOneFire();
    EXPECT_EQ(calls, 1) << "a dismissed flyby never calls back";
}

}  // namespace
}  // namespace glimmets
