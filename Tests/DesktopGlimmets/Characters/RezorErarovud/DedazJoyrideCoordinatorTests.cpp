// Dedaz's ride coordinator over windowless creature hosts: who boards which truck, what a ride does to
// both creatures, the order of the interruptions, every way a ride ends (where Viraze is put, whether
// he is landed, the claim, the session and the cooldown), the roster's release capture and Split, and
// claims of creatures that are gone.

#include "Characters/RezorErarovud/DedazJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "../../../Support/StubGlimmetBehavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Coordinator = DedazJoyrideInteractionCoordinator;
using Reason = DedazJoyrideTeardownReason;

// A passenger model that counts what the ride does to it.
class ControlledStub final : public testsupport::StubGlimmetBehavior, public GlimmetInteractionControlled {
public:
    bool controlled = false;
    int lands = 0;
    std::vector<std::optional<DesktopPoint>> exits;

    bool isInteractionControlled() const override { return controlled; }
    void enterInteractionControlled() override { controlled = true; }
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override {
        controlled = false;
        exits.push_back(resuming);
    }
    void land() override {
        StubGlimmetBehavior::land();
        ++lands;
    }
};

// A creature host without a window: its flags are fields.
class RideParticipant final : public GlimmetInteractionParticipant {
public:
    RideParticipant(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
        : frame(frame), model_(std::move(model)), storeId_(std::move(storeId)) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    std::uint64_t windowNumber() const override { return 0; }
    bool isUserDragging() const override { return dragging; }
    bool isHeldByAnotherCreature() const override { return heldByMagnet; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return suppressed; }
    bool isCarriedByAnotherCreature() const override { return false; }
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override { ++syncs; }
    void nudgeFrame(DesktopPoint delta) override {
        frame.x += delta.x;
        frame.y += delta.y;
    }
    void setPanelOrigin(DesktopPoint origin) override {
        frame.x = origin.x;
        frame.y = origin.y;
    }

    DedazModel& truck() const { return dynamic_cast<DedazModel&>(*model_); }
    ControlledStub& stub() const { return dynamic_cast<ControlledStub&>(*model_); }

    DesktopRect frame;
    bool visible = true;
    bool dragging = false;
    bool heldByMagnet = false;
    bool suppressed = false;
    int syncs = 0;

private:
    std::unique_ptr<GlimmetBehavior> model_;
    std::string storeId_;
};

// Hiding hides; framing uses the design size at scale 1; one screen whose visible frame is set.
class FakeRidePanels final : public Coordinator::Panels {
public:
    std::optional<DesktopRect> screen = DesktopRect{0, 0, 1280, 800};
    std::vector<DesktopSize> framedSizes;

    void suppressInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = true;
        fake(p).visible = false;
    }
    void restoreInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = false;
        fake(p).visible = true;
    }
    void applyFrame(GlimmetInteractionParticipant& p, DesktopPoint origin, DesktopSize design) override {
        fake(p).frame = {origin.x, origin.y, design.width, design.height};
        framedSizes.push_back(design);
    }
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant&) override { return screen; }

private:
    static RideParticipant& fake(GlimmetInteractionParticipant& p) { return dynamic_cast<RideParticipant&>(p); }
};

class DedazJoyrideTest : public ::testing::Test {
public:
    double now = 100;
    std::shared_ptr<FakeRidePanels> panels = std::make_shared<FakeRidePanels>();
    Coordinator coordinator{panels, [this] { return now; }};
    std::vector<std::unique_ptr<RideParticipant>> hosts;

    // A parked 196 × 96 truck with its panel's lower left corner there, facing right or left.
    RideParticipant& addTruck(DesktopPoint origin, double facing = 1) {
        auto model = std::make_unique<DedazModel>(DedazTuning::catalogue());
        model->faceToward(facing);
        hosts.push_back(std::make_unique<RideParticipant>(std::move(model), DesktopRect{origin.x, origin.y, 196, 96},
                                                          "dedaz"));
        return *hosts.back();
    }
    // A 104 × 80 passenger whose panel centre is there.
    RideParticipant& addPassenger(DesktopPoint centre, std::string storeId = "viraze",
                                  std::unique_ptr<GlimmetBehavior> model = nullptr) {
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
    bool board(RideParticipant& passenger) { return coordinator.tryBoardOnUserRelease(passenger, participants()); }
    // One frame of the roster's pass: the pass begins, then every visible creature handled is ticked.
    void frame() {
        const auto list = participants();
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
    EXPECT_DOUBLE_EQ(coordinator.lastJoyrideCompletedUptime(), 100) << "counted from the coordinator's start";

    ASSERT_TRUE(board(viraze));
    EXPECT_EQ(coordinator.activeDedaz(), &truck);
    EXPECT_EQ(coordinator.activePassenger(), &viraze);
    EXPECT_EQ(coordinator.interaction().ownsPassenger(Coordinator::interactionId(truck)),
              Coordinator::interactionId(viraze));
    EXPECT_EQ(Coordinator::interactionId(viraze), std::to_string(viraze.participantId()));
    EXPECT_TRUE(coordinator.session().isLive());
    EXPECT_EQ(coordinator.session().path, DedazJoyridePath::dropIn);
    EXPECT_EQ(coordinator.session().generation, 1u);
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
        hosts.clear();
        RideParticipant& truck = addTruck({400, 0});
        std::unique_ptr<GlimmetBehavior> model;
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
    RideParticipant& truck = addTruck({400, 0}, -1);
    RideParticipant& early = addPassenger({440, 40});
    EXPECT_FALSE(board(early)) << "over the cab";
    hosts.pop_back();
    RideParticipant& viraze = addPassenger({550, 40});
    ASSERT_TRUE(board(viraze));
    EXPECT_EQ(coordinator.activeDedaz(), &truck);
}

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
    RideParticipant& a = addTruck({400, 0});
    RideParticipant& b = addTruck({400, 0});
    RideParticipant& rider = addPassenger({480, 50});
    const std::string keyA = Coordinator::interactionId(a), keyB = Coordinator::interactionId(b);
    ASSERT_TRUE(board(rider));
    EXPECT_EQ(coordinator.activeDedaz(), keyA < keyB ? &a : &b);
}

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
    std::uint64_t generation = 0;
    for (const Case& c : cases) {
        hosts.clear();
        RideParticipant& truck = addTruck({400, 0});
        RideParticipant& viraze = addPassenger({480, 50});
        ASSERT_TRUE(board(viraze));
        EXPECT_EQ(coordinator.session().generation, ++generation);
        now += 7;
        c.end(*this, truck, viraze);
        EXPECT_EQ(coordinator.lastTeardownReason(), c.reason) << static_cast<int>(c.reason);
        EXPECT_EQ(viraze.stub().lands, c.lands) << static_cast<int>(c.reason);
        EXPECT_DOUBLE_EQ(coordinator.lastJoyrideCompletedUptime(), now) << static_cast<int>(c.reason);
        EXPECT_EQ(coordinator.session().generation, generation) << "kept";
        expectLetOut(viraze, truck);
        EXPECT_DOUBLE_EQ(viraze.frame.minX(), truck.frame.maxX() + 12) << static_cast<int>(c.reason);
        EXPECT_EQ(coordinator.lastParticipants().empty(), c.reason != Reason::magnetPreempt)
            << "the latest pass's participants stay";
        coordinator.beginWorldInteractionPass({});
    }
}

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
        EXPECT_EQ(coordinator.lastEdgeWorldPassUptime(), now);
        EXPECT_FALSE(coordinator.trySplitCarrying(viraze)) << "only the truck splits";
        ASSERT_TRUE(coordinator.trySplitCarrying(truck));
        EXPECT_EQ(coordinator.lastEdgeWorldPassUptime(), std::nullopt) << "absent again after the ride";
        EXPECT_DOUBLE_EQ(viraze.frame.x, c.expectedX) << c.truckX << " facing " << c.facing;
        EXPECT_DOUBLE_EQ(viraze.frame.y, 30);
        EXPECT_EQ(panels->framedSizes.back(), (DesktopSize{104, 80}));
        EXPECT_FALSE(coordinator.trySplitCarrying(truck)) << "nothing left to split";
    }
    // A screen narrower than Viraze: the right bound wins.
    hosts.clear();
    panels->screen = DesktopRect{0, 0, 100, 800};
    RideParticipant& truck = addTruck({0, 0});
    ASSERT_TRUE(board(addPassenger({80, 50})));
    ASSERT_TRUE(coordinator.trySplitCarrying(truck));
    EXPECT_DOUBLE_EQ(hosts.back()->frame.x, 100 - 104);
    // No screen at all: no clamp.
    hosts.clear();
    panels->screen.reset();
    RideParticipant& alone = addTruck({-50, 0});
    ASSERT_TRUE(board(addPassenger({30, 50})));
    ASSERT_TRUE(coordinator.trySplitCarrying(alone));
    EXPECT_DOUBLE_EQ(hosts.back()->frame.x, -50 + 196 + 12);
}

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
    coordinator.beginWorldInteractionPass(trucks);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(truck.truck().isCarryingPassenger());
    EXPECT_EQ(viraze.stub().lands, 1);
    expectNoRide();
}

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
    hosts.erase(hosts.begin(), hosts.begin() + 2);
    frame();
    expectNoRide();
    EXPECT_TRUE(viraze.visible);
    EXPECT_EQ(viraze.frame, hidden);
    EXPECT_EQ(viraze.stub().lands, 1);
}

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
    EXPECT_FALSE(Coordinator::trySplitCarrying(roster, *truck)) << "no coordinator yet";
    EXPECT_EQ(roster.offerUserRelease(*viraze, {480, 50}, {}), GlimmetReleaseCaptureOutcome::declined);

    Coordinator::installIn(roster);
    Coordinator* rides = Coordinator::installed(roster);
    ASSERT_NE(rides, nullptr);
    Coordinator::installIn(roster);
    EXPECT_EQ(Coordinator::installed(roster), rides) << "installed once";

    EXPECT_EQ(roster.offerUserRelease(*other, {480, 50}, {}), GlimmetReleaseCaptureOutcome::declined);
    EXPECT_EQ(roster.offerUserRelease(*viraze, {480, 50}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(truck->truck().isCarryingPassenger());
    EXPECT_EQ(rides->activePassenger(), viraze.get());
    roster.unregisterParticipant(*viraze);
    EXPECT_EQ(rides->lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_FALSE(Coordinator::trySplitCarrying(roster, *truck));

    roster.registerParticipant(viraze);
    viraze->frame = {428, 10, 104, 80};
    ASSERT_EQ(roster.offerUserRelease(*viraze, {480, 50}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(Coordinator::trySplitCarrying(roster, *truck));
    EXPECT_EQ(rides->lastTeardownReason(), Reason::split);
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::dedazJoyride, nullptr);
}

}  // namespace
}  // namespace glimmets
