// Rirarez's rocket rides over windowless creature hosts: who boards which ship and when, a whole flight
// off the screen and back onto its spot, every way a ride ends (where Rirarez is put, whether he is shown),
// the release capture and the menu's entry points, and claims of creatures that are gone.

#include "Characters/Booster/BoosterModel.h"
#include "Characters/Booster/BoosterRocketInteractionCoordinator.h"
#include "Characters/Booster/BoosterRocketModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Coordinator = BoosterRocketInteractionCoordinator;
using Reason = BoosterRocketTeardownReason;
using Phase = BoosterRocketFlightSequence::Phase;
using Pose = BoosterRocketFlightPose;
using ShipState = BoosterRocketState;

// The one screen the fake panels report; the flight exit and the descent gate below are computed
// from its 1440 × 900.
constexpr DesktopRect screen{0, 0, 1440, 900};
// Rirarez's panel size; expectBesideShip expects his left edge this width plus 28 points left of
// the ship's.
constexpr DesktopSize rirarezSize{80, 80};

// A creature host without a window: its flags are fields.
class Host final : public GlimmetInteractionParticipant {
public:
    // The frame is public so cases can move the host by hand; the model is owned here and reached
    // through behavior().
    Host(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
        : frame(frame), model_(std::move(model)), storeId_(std::move(storeId)) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    // Each flag below reads a public field, so a case changes visibility, dragging, a magnet's
    // hold or suppression by assigning it.
    bool isPanelVisible() const override { return visible; }
    std::uint64_t windowNumber() const override { return 0; }
    bool isUserDragging() const override { return dragging; }
    // The `magnet` field answers whether another creature holds this host.
    bool isHeldByAnotherCreature() const override { return magnet; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return suppressed; }
    bool isCarriedByAnotherCreature() const override { return false; }
    // Every host claims to have stepped this frame by 1/60 s with no velocity.
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override { ++syncs; }
    // Moves the origin and keeps the size; the pass uses this to walk a Rirarez by his model's
    // step.
    void nudgeFrame(DesktopPoint d) override { frame = {frame.x + d.x, frame.y + d.y, frame.width, frame.height}; }
    void setPanelOrigin(DesktopPoint o) override { frame = {o.x, o.y, frame.width, frame.height}; }

    // dynamic_cast to a reference throws std::bad_cast when the host holds the other model, so
    // ship() is only for rocket hosts and rirarez() only for Booster hosts.
    BoosterRocketModel& ship() const { return dynamic_cast<BoosterRocketModel&>(*model_); }
    BoosterModel& rirarez() const { return dynamic_cast<BoosterModel&>(*model_); }

    DesktopRect frame;
    bool visible = true;
    bool dragging = false;
    bool magnet = false;
    bool suppressed = false;
    int syncs = 0;

private:
    std::unique_ptr<GlimmetBehavior> model_;
    std::string storeId_;
};

// Every participant the coordinator hands back is one of the Hosts made here; any other type would
// throw std::bad_cast.
Host& fake(GlimmetInteractionParticipant& p) { return dynamic_cast<Host&>(p); }

// Hiding hides; framing takes the design size at scale 1; one screen.
class FakePanels final : public Coordinator::Panels {
public:
    // Counted so a case can check that a ride's end restored the passenger once, or not at all.
    int restores = 0;
    // Called from inside restoreInteractionPresentation, which lets a case call back into the
    // coordinator while it is ending a ride.
    std::function<void()> onRestore;
    std::optional<DesktopRect> screenFrame = screen;

    // Suppressing hides the host as well as flagging it, and restoring undoes both, so `visible`
    // and `suppressed` together show whether he is aboard.
    void suppressInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = true;
        fake(p).visible = false;
    }
    void restoreInteractionPresentation(GlimmetInteractionParticipant& p) override {
        ++restores;
        fake(p).suppressed = false;
        fake(p).visible = true;
        if (onRestore) onRestore();
    }
    // Places the frame at scale 1: the design size becomes the frame's size unchanged.
    void applyFrame(GlimmetInteractionParticipant& p, DesktopPoint origin, DesktopSize design) override {
        fake(p).frame = {origin.x, origin.y, design.width, design.height};
    }
    // Every participant gets the same frame; a case can set it to empty to model no screen.
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant&) const override { return screenFrame; }
};

// The coordinator with its fake panels and the hosts a case adds.
struct Ride {
    std::shared_ptr<FakePanels> panels = std::make_shared<FakePanels>();
    // Members are built in declaration order, so `panels` already exists when the coordinator is
    // given it.
    Coordinator coordinator{panels};
    // Hosts live on the heap, so the references that addShip and addRirarez return stay valid as
    // the vector grows, until `hosts` is cleared.
    std::vector<std::unique_ptr<Host>> hosts;

    Host& addShip(double x, double y = 0) {
        // Every ship is 148 × 240 under the store id "booster-rocket".
        hosts.push_back(std::make_unique<Host>(std::make_unique<BoosterRocketModel>(), DesktopRect{x, y, 148, 240},
                                               "booster-rocket"));
        return *hosts.back();
    }
    // Rirarez standing with his panel's lower left corner there, facing right.
    Host& addRirarez(double x, double y = 0, std::string storeId = "booster") {
        // The model's second argument is a callable that always returns 0.9.
        hosts.push_back(std::make_unique<Host>(std::make_unique<BoosterModel>(BoosterTuning{}, [] { return 0.9; }),
                                               DesktopRect{x, y, rirarezSize.width, rirarezSize.height},
                                               std::move(storeId)));
        return *hosts.back();
    }
    // The list keeps the order in which the hosts were added, and that order settles a tie between
    // ships.
    std::vector<GlimmetInteractionParticipant*> participants() const {
        std::vector<GlimmetInteractionParticipant*> list;
        for (const auto& h : hosts) list.push_back(h.get());
        return list;
    }
    // The roster's pass: it begins with everyone, then every handled creature is ticked. Walkers walk.
    void pass(double dt = 1.0 / 60) {
        for (const auto& h : hosts) {
            // Only a visible Rirarez is stepped, so one hidden aboard a ship stays where he
            // boarded while the coordinator moves things.
            if (auto* r = dynamic_cast<BoosterModel*>(&h->behavior()); r && h->visible) h->nudgeFrame(r->step(dt));
        }
        const auto list = participants();
        // The coordinator first sees the whole list, then ticks only the participants it says it
        // handles, each with the full list as context.
        coordinator.beginWorldInteractionPass(list);
        for (GlimmetInteractionParticipant* p : list) {
            if (coordinator.handles(*p)) coordinator.tick(GlimmetInteractionContext{*p, list}, dt);
        }
    }
    template <class Done>
    bool passUntil(Done&& done, double seconds, double dt = 1.0 / 60) {
        // Runs at most seconds / dt passes and stops as soon as `done` holds; `done` is read again
        // at the end so a condition met on the last pass counts.
        for (int i = 0; i < int(seconds / dt) && !done(); ++i) pass(dt);
        return done();
    }
    bool drop(Host& rirarez) {
        // Short-circuits, so board is tried only once canBoard allows it.
        return coordinator.canBoard(rirarez) && coordinator.board(rirarez, participants());
    }
    void expectAboard(const Host& rirarez, const Host& ship) {
        EXPECT_TRUE(rirarez.suppressed);
        EXPECT_TRUE(rirarez.rirarez().isInteractionControlled());
        EXPECT_TRUE(ship.ship().isOccupied());
        // The coordinator's record keyed by the ship's id must name him as its passenger.
        EXPECT_EQ(coordinator.interaction().ownsPassenger(Coordinator::interactionId(ship)),
                  Coordinator::interactionId(rirarez));
    }
    // Back out 28 points left of the ship on its bottom line, shown and standing.
    void expectBesideShip(const Host& rirarez, const Host& ship) {
        // Reads the ship's frame as it is now, so after a drag or a throw he must be beside the
        // ship's new spot.
        EXPECT_EQ(rirarez.frame.x, ship.frame.x - rirarezSize.width - 28);
        EXPECT_EQ(rirarez.frame.y, ship.frame.y);
        EXPECT_TRUE(rirarez.visible);
        EXPECT_FALSE(rirarez.suppressed);
        EXPECT_EQ(rirarez.rirarez().state(), BoosterState::idle);
        EXPECT_FALSE(ship.ship().isOccupied());
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        EXPECT_EQ(coordinator.activeShip(), nullptr);
    }
};

// Each TEST_F gets a fresh coordinator, panels and host list.
class BoosterRocketRideTest : public ::testing::Test, public Ride {};

TEST_F(BoosterRocketRideTest, AWalkingRirarezBoardsAnEmptyStandingShipOnePerPass) {
    Host& ship = addShip(400);
    Host& other = addShip(800);
    Host& first = addRirarez(330);   // 2 points short of the inset frame
    Host& second = addRirarez(730);
    Host& standing = addRirarez(450);
    // A first pass with everyone standing.
    pass();
    EXPECT_FALSE(ship.ship().isOccupied()) << "standing and not yet touching: nobody boards";
    first.rirarez().beginDirectedWalk();
    second.rirarez().beginDirectedWalk();
    // Up to 2 s of passes while both walkers head right into their ships.
    passUntil([&] { return ship.ship().isOccupied() || other.ship().isOccupied(); }, 2);
    // Exactly one ship is occupied: at most one boarding per pass, and no second one after it.
    EXPECT_TRUE(ship.ship().isOccupied() != other.ship().isOccupied()) << "at most one per pass";
    // Whichever ship took a passenger, the walker that started next to it is the one aboard.
    Host& boarded = ship.ship().isOccupied() ? first : second;
    expectAboard(boarded, ship.ship().isOccupied() ? ship : other);
    EXPECT_FALSE(standing.suppressed) << "a standing Rirarez never boards by himself";
    // While a passenger is active nobody else boards.
    pass();
    // Two more passes with the passenger active must not fill the second ship.
    pass();
    EXPECT_FALSE(ship.ship().isOccupied() && other.ship().isOccupied());
}

TEST_F(BoosterRocketRideTest, ADropBoardsTheNearerShipAndNeverAnUnavailableOne) {
    // Two empty ships overlap his panel; the nearer centre wins, the earlier on a tie.
    Host& left = addShip(300);
    Host& right = addShip(420);
    Host& rirarez = addRirarez(390, 100);  // centre 430: 56 from the left ship's centre, 64 from the right's
    ASSERT_TRUE(drop(rirarez));
    expectAboard(rirarez, left);
    EXPECT_FALSE(right.ship().isOccupied());
    EXPECT_FALSE(drop(rirarez)) << "already aboard";

    struct Case {
        const char* name;
        std::function<void(Host&)> spoil;
    };
    // Each entry makes the nearer ship unavailable in one way; the drop must then go to the
    // farther ship.
    const Case unavailable[] = {
        {"occupied", [](Host& s) { s.ship().beginOccupied(); }},
        {"flying", [](Host& s) { s.ship().release({0, 10}); }},
        {"grabbed", [](Host& s) { s.ship().grab(); }},
        {"magnet", [](Host& s) { s.magnet = true; }},
        {"hidden", [](Host& s) { s.visible = false; }},
    };
    for (const Case& c : unavailable) {
        // A fresh Ride for each case, so no state carries over.
        Ride t;
        Host& near = t.addShip(300);
        Host& far = t.addShip(420);
        Host& him = t.addRirarez(390, 100);
        c.spoil(near);
        ASSERT_TRUE(t.drop(him)) << c.name;
        EXPECT_TRUE(far.ship().isOccupied()) << c.name << ": the other ship takes him";
        // In the "occupied" case the spoil itself filled the near ship, so only the other cases
        // require it to stay empty.
        EXPECT_FALSE(near.ship().isOccupied() && c.name != std::string("occupied")) << c.name;
    }
    {
        Ride t;
        Host& a = t.addShip(300);
        Host& b = t.addShip(400);
        // The ship centres are at 374 and 474.
        Host& him = t.addRirarez(384, 100);  // centre 424: 50 from both
        ASSERT_TRUE(t.drop(him));
        EXPECT_TRUE(a.ship().isOccupied()) << "the earlier ship wins a tie";
        EXPECT_FALSE(b.ship().isOccupied());
    }
}

TEST_F(BoosterRocketRideTest, OnlyAFreeVisibleRirarezMayBoard) {
    addShip(300);
    // The same model under another store id is refused, so here the store id alone decides.
    Host& notHim = addRirarez(320, 0, "balloon");
    EXPECT_FALSE(coordinator.canBoard(notHim));
    Host& him = addRirarez(320);
    him.dragging = true;
    EXPECT_FALSE(coordinator.canBoard(him));
    him.dragging = false;
    him.magnet = true;
    EXPECT_FALSE(coordinator.canBoard(him));
    him.magnet = false;
    EXPECT_TRUE(coordinator.canBoard(him));
    Host& far = addRirarez(1000);
    // His panel, from 1000 to 1080, overlaps no ship; the only ship spans 300 to 448.
    EXPECT_FALSE(coordinator.board(far, participants())) << "no ship under him";
}

TEST_F(BoosterRocketRideTest, AWholeFlightLeavesRightComesDownOnItsSpotAndLetsHimOut) {
    Host& ship = addShip(200, 0);
    Host& rirarez = addRirarez(40);
    // He starts 160 points left of the ship and walks right toward it before anything flies.
    ASSERT_TRUE(coordinator.beginFlight(rirarez, ship));
    EXPECT_EQ(coordinator.flight()->phase(), Phase::approaching);
    EXPECT_EQ(rirarez.rirarez().state(), BoosterState::walking);
    EXPECT_EQ(rirarez.rirarez().facing(), 1);
    EXPECT_FALSE(coordinator.beginFlight(rirarez, ship)) << "one flight at a time";

    ASSERT_TRUE(passUntil([&] { return ship.ship().isOccupied(); }, 10)) << "he walks into his ship";
    expectAboard(rirarez, ship);
    EXPECT_EQ(ship.ship().flightPose(), Pose::boarded);
    double boarded = 0;
    // Counts passes while the boarded pose lasts, which should be about 0.85 s, within a frame and
    // a half.
    while (ship.ship().flightPose() == Pose::boarded) {
        pass();
        boarded += 1.0 / 60;
    }
    EXPECT_NEAR(boarded, 0.85, 1.5 / 60);
    double liftoff = 0;
    while (ship.ship().flightPose() == Pose::liftoff) {
        pass();
        liftoff += 1.0 / 60;
        ASSERT_EQ(ship.frame.origin(), (DesktopPoint{200, 0})) << "the ship stands through liftoff";
    }
    EXPECT_NEAR(liftoff, 1.0, 1.5 / 60);

    // Out beyond the right edge and above the top, at 560 points a second.
    const DesktopPoint exit{1440 + 0.2 * 148, 900 + 0.45 * 240};
    DesktopPoint last = ship.frame.origin();
    while (coordinator.flight()->phase() == Phase::departing) {
        pass();
        const double moved = std::hypot(ship.frame.x - last.x, ship.frame.y - last.y);
        // The ship never moves more than 560 / 60 ≈ 9.33 points in one pass, and off-screen
        // placement stays allowed throughout.
        EXPECT_LE(moved, 560.0 / 60 + 1e-9);
        EXPECT_TRUE(ship.ship().allowsOffscreenHorizontal());
        last = ship.frame.origin();
    }
    // 1469.6 across (the right edge plus a fifth of the ship's width) and 1008 up (the top plus
    // 0.45 of the ship's height).
    EXPECT_EQ(coordinator.flightExit(), exit);
    EXPECT_EQ(ship.ship().facing(), 1);

    // Back to the gate above home at mid-screen, then straight down at 156.8 points a second.
    ASSERT_TRUE(passUntil([&] { return coordinator.flight()->phase() == Phase::descending; }, 10));
    // 450 is half the screen's height and 120 half the ship's, so the ship's centre is at
    // mid-screen, above its home x of 200.
    EXPECT_EQ(ship.frame.origin(), (DesktopPoint{200, 450 - 120}));
    EXPECT_EQ(ship.ship().facing(), 1);
    EXPECT_EQ(ship.ship().flightPose(), Pose::liftoff);
    pass();
    // One pass of descent moves the ship down by 156.8 / 60 ≈ 2.61 points, with x held at 200.
    EXPECT_NEAR(ship.frame.y, 330 - 156.8 / 60, 1e-9);
    EXPECT_EQ(ship.frame.x, 200);
    ASSERT_TRUE(passUntil([&] { return coordinator.flight()->phase() != Phase::descending; }, 5));
    // It lands on its starting frame to the point, with the landing pose shown and him still
    // hidden.
    EXPECT_EQ(ship.frame, (DesktopRect{200, 0, 148, 240})) << "exactly on its spot";
    EXPECT_FALSE(ship.ship().allowsOffscreenHorizontal());
    EXPECT_EQ(ship.ship().flightPose(), Pose::landing);
    EXPECT_TRUE(rirarez.suppressed);

    double shown = 0;
    // Counts passes until the flight is gone, which should be about 2.95 s after touching down.
    while (coordinator.flight()) {
        pass();
        shown += 1.0 / 60;
    }
    EXPECT_NEAR(shown, 1.15 + 1.8, 2.5 / 60);
    // A completed flight ends the same way as an exit from the ship.
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::exitShip);
    EXPECT_EQ(ship.ship().flightPose(), std::nullopt);
    expectBesideShip(rirarez, ship);
}

TEST_F(BoosterRocketRideTest, AShipInTheRightHalfLeavesLeftAndAnOccupiedOneStartsAboard) {
    // The ship's centre is at 1074, right of the screen's middle at 720.
    Host& ship = addShip(1000);
    Host& rirarez = addRirarez(1050, 50);
    // Dropping him first means he is already aboard, so the flight starts in the boarded phase
    // with no walk.
    ASSERT_TRUE(drop(rirarez));
    ASSERT_TRUE(coordinator.beginFlight(rirarez, ship));
    EXPECT_EQ(coordinator.flight()->phase(), Phase::boarded);
    EXPECT_EQ(ship.ship().flightPose(), Pose::boarded);
    ASSERT_TRUE(passUntil([&] { return coordinator.flight()->phase() == Phase::returning; }, 10));
    // −177.6 across puts the ship's whole width plus a fifth of it beyond the left edge, at the
    // same height as the right-hand exit.
    EXPECT_EQ(coordinator.flightExit(), (DesktopPoint{-1.2 * 148, 900 + 0.45 * 240}));
    // The ship is exactly at the exit when the return phase begins.
    EXPECT_EQ(ship.frame.origin(), *coordinator.flightExit());
    EXPECT_EQ(ship.ship().facing(), -1) << "it faced the way it flew";
    ASSERT_TRUE(passUntil([&] { return !coordinator.flight(); }, 20));
    // The ship is back on its starting spot, and he is let out beside it.
    EXPECT_EQ(ship.frame.origin(), (DesktopPoint{1000, 0}));
    expectBesideShip(rirarez, ship);
}

TEST_F(BoosterRocketRideTest, AFlightIsRefusedForAnUnavailablePair) {
    struct Case {
        const char* name;
        std::function<void(Host& rirarez, Host& ship)> spoil;
    };
    const Case cases[] = {
        {"he is held", [](Host& r, Host&) { r.rirarez().grab(); }},
        {"he flies", [](Host& r, Host&) { r.rirarez().release({0, 100}); }},
        {"the ship is held", [](Host&, Host& s) { s.ship().grab(); }},
        {"the ship flies", [](Host&, Host& s) { s.ship().release({0, 100}); }},
        {"a magnet holds him", [](Host& r, Host&) { r.magnet = true; }},
        {"a magnet holds the ship", [](Host&, Host& s) { s.magnet = true; }},
        {"another rides the ship", [](Host&, Host& s) { s.ship().beginOccupied(); }},
    };
    // A fresh Ride per case; each spoil must leave beginFlight refused and no flight started.
    for (const Case& c : cases) {
        Ride t;
        Host& ship = t.addShip(400);
        Host& rirarez = t.addRirarez(100);
        c.spoil(rirarez, ship);
        EXPECT_FALSE(t.coordinator.beginFlight(rirarez, ship)) << c.name;
        EXPECT_FALSE(t.coordinator.flight()) << c.name;
    }
    Host& ship = addShip(400);
    Host& rirarez = addRirarez(100);
    // The arguments are passenger, then ship; swapped, or with the same host twice, nothing
    // begins.
    EXPECT_FALSE(coordinator.beginFlight(ship, rirarez)) << "the wrong way round";
    EXPECT_FALSE(coordinator.beginFlight(rirarez, rirarez));
}

TEST_F(BoosterRocketRideTest, DraggingTheShipInFlightPutsHimBesideItStandingIdle) {
    Host& ship = addShip(200);
    Host& rirarez = addRirarez(250, 20);
    ASSERT_TRUE(drop(rirarez));
    ASSERT_TRUE(coordinator.beginFlight(rirarez, ship));
    // Up to 5 s for the ship to begin leaving, then two passes of departure.
    ASSERT_TRUE(passUntil([&] { return coordinator.flight()->phase() == Phase::departing; }, 5));
    pass();
    pass();
    // A direct-manipulation notice for the ship alone does not end the flight; the drag flag and
    // the grabbed model, seen on the next pass, do end it.
    coordinator.participantBeganDirectManipulation(ship);
    EXPECT_TRUE(coordinator.flight()) << "grabbing the ship itself does nothing here";
    ship.dragging = true;
    ship.ship().grab();
    pass();
    EXPECT_FALSE(coordinator.flight());
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::exitShip);
    // He is let out beside wherever the dragged ship now is, and off-screen placement is
    // withdrawn.
    expectBesideShip(rirarez, ship);
    EXPECT_FALSE(ship.ship().allowsOffscreenHorizontal());
}

TEST_F(BoosterRocketRideTest, GrabbingHimOnHisWayEndsTheRideWithoutMovingOrHidingHim) {
    Host& ship = addShip(600);
    Host& rirarez = addRirarez(100);
    ASSERT_TRUE(coordinator.beginFlight(rirarez, ship));
    pass();
    // Where he stands after one pass of walking, to check that ending the ride does not move him.
    const DesktopRect where = rirarez.frame;
    rirarez.dragging = true;
    rirarez.rirarez().grab();
    coordinator.participantBeganDirectManipulation(rirarez);
    EXPECT_FALSE(coordinator.flight());
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::userTookPassenger);
    EXPECT_EQ(rirarez.frame, where);
    EXPECT_TRUE(rirarez.visible);
    // He was never hidden on his way, so no restore is made.
    EXPECT_EQ(panels->restores, 0);
    EXPECT_EQ(rirarez.rirarez().state(), BoosterState::grabbed);
    EXPECT_EQ(coordinator.activePassenger(), nullptr);
}

TEST_F(BoosterRocketRideTest, DraggingTheEmptyShipWhileHeWalksToItLetsHimWalkOn) {
    Host& ship = addShip(600);
    Host& rirarez = addRirarez(100);
    ASSERT_TRUE(coordinator.beginFlight(rirarez, ship));
    ship.dragging = true;
    // One pass sees the ship being dragged and drops the pending flight.
    pass();
    EXPECT_FALSE(coordinator.flight());
    EXPECT_EQ(coordinator.activeShip(), nullptr);
    EXPECT_EQ(rirarez.rirarez().state(), BoosterState::walking);
    // Nobody had boarded, so no teardown reason is recorded, and he keeps walking.
    EXPECT_EQ(coordinator.lastTeardownReason(), std::nullopt) << "no ride had begun";
}

TEST_F(BoosterRocketRideTest, ExitShipOnlyWhileOccupiedAndAParkedShipThrownKeepsHim) {
    Host& ship = addShip(500);
    Host& rirarez = addRirarez(520, 30);
    // With the ship empty there is nothing to exit.
    EXPECT_FALSE(coordinator.tryExit(ship));
    ASSERT_TRUE(drop(rirarez));
    EXPECT_FALSE(coordinator.tryExit(rirarez)) << "only the ship";

    // Dragged and thrown with him inside: he stays aboard.
    ship.dragging = true;
    ship.ship().grab();
    pass();
    ship.dragging = false;
    ship.ship().release({300, 400});
    // The frame is moved by hand to where the throw put the ship, 700, 120.
    ship.frame = {700, 120, 148, 240};
    pass();
    ship.ship().land();
    pass();
    expectAboard(rirarez, ship);

    // The exit puts him beside the ship's new spot, 592 across and 120 up.
    EXPECT_TRUE(coordinator.tryExit(ship));
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::exitShip);
    expectBesideShip(rirarez, ship);
    // A second exit finds the ship empty.
    EXPECT_FALSE(coordinator.tryExit(ship));
}

TEST_F(BoosterRocketRideTest, PutAwayMagnetAndLostControlEndTheParkedRide) {
    struct Case {
        const char* name;
        std::function<void(Ride&, Host& rirarez, Host& ship)> act;
        Reason reason;
        bool besideShip;
    };
    // Each case ends the parked ride in its own way and gives the teardown reason expected and
    // whether he reappears beside the ship; when his own model leaves interaction control, the
    // next pass reads that as the user taking him.
    const Case cases[] = {
        {"the ship is put away", [](auto& t, Host&, Host& s) { t.coordinator.participantRemoved(s); },
         Reason::shipPutAway, true},
        {"he is put away", [](auto& t, Host& r, Host&) { t.coordinator.participantRemoved(r); },
         Reason::passengerPutAway, false},
        {"a magnet takes the ship", [](auto& t, Host&, Host& s) { s.magnet = true; t.pass(); },
         Reason::magnetPreempt, true},
        {"the ship leaves the pass", [](auto& t, Host&, Host& s) {
             const auto list = t.participants();
             std::vector<GlimmetInteractionParticipant*> without;
             for (auto* p : list) if (p != &s) without.push_back(p);
             // A pass begun without the ship is read as the ship put away.
             t.coordinator.beginWorldInteractionPass(without);
         }, Reason::shipPutAway, true},
        {"something else takes him over", [](auto& t, Host& r, Host&) { r.rirarez().exitInteractionControlled({}); t.pass(); },
         Reason::userTookPassenger, false},
        {"dismissed", [](auto& t, Host&, Host&) { t.coordinator.dismiss(); }, Reason::putAwayOrGone, true},
    };
    for (const Case& c : cases) {
        Ride t;
        Host& ship = t.addShip(500);
        Host& rirarez = t.addRirarez(520, 30);
        ASSERT_TRUE(t.drop(rirarez)) << c.name;
        c.act(t, rirarez, ship);
        EXPECT_EQ(t.coordinator.lastTeardownReason(), c.reason) << c.name;
        EXPECT_FALSE(ship.ship().isOccupied()) << c.name;
        EXPECT_FALSE(t.coordinator.interaction().hasActiveOwnership()) << c.name;
        EXPECT_FALSE(rirarez.rirarez().isInteractionControlled()) << c.name;
        if (c.besideShip) {
            // 500 − 80 − 28 = 392, the spot beside the ship.
            EXPECT_EQ(rirarez.frame.x, 500 - 80 - 28) << c.name;
            EXPECT_TRUE(rirarez.visible) << c.name;
        } else {
            // He is not put beside the ship, so he keeps his own frame's x.
            EXPECT_EQ(rirarez.frame.x, 520) << c.name;
        }
        // Never left hidden unless he was put away himself.
        EXPECT_EQ(rirarez.suppressed, c.reason == Reason::passengerPutAway) << c.name;
    }
}

TEST_F(BoosterRocketRideTest, EndingARideIsGuardedAgainstReentry) {
    Host& ship = addShip(500);
    Host& rirarez = addRirarez(520, 30);
    ASSERT_TRUE(drop(rirarez));
    // While the first ending restores him, the hook tries to end the ride again and to remove the
    // ship; neither may restore a second time or change the recorded reason.
    panels->onRestore = [&] {
        coordinator.finishRide(Reason::putAwayOrGone);
        coordinator.participantRemoved(ship);
    };
    coordinator.finishRide(Reason::exitShip);
    EXPECT_EQ(panels->restores, 1);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::exitShip);
    expectBesideShip(rirarez, ship);
}

TEST_F(BoosterRocketRideTest, ClaimsAreKeyedByNeverReusedIdsAndGoneRidesAreReleased) {
    Host& ship = addShip(500);
    Host& rirarez = addRirarez(520, 30);
    ASSERT_TRUE(drop(rirarez));
    const std::string shipKey = Coordinator::interactionId(ship);
    // The key is the participant id written as a decimal string.
    EXPECT_EQ(shipKey, std::to_string(ship.participantId()));
    // Both go without a word; the next pass finds the ride gone and drops its claim.
    hosts.clear();
    // Clearing the hosts destroyed both without telling the coordinator, so the ride's claim still
    // names their ids; the new ship's different id means the stale claim cannot be mistaken for
    // it.
    Host& newShip = addShip(500);
    Host& newRirarez = addRirarez(520, 30);
    EXPECT_NE(Coordinator::interactionId(newShip), shipKey);
    // The pass finds neither claimed participant in the list and releases the ride.
    pass();
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::putAwayOrGone);
    EXPECT_TRUE(drop(newRirarez));
    expectAboard(newRirarez, newShip);
}

TEST(BoosterRocketRoster, TheDropCaptureBoardsRirarezAndExitShipEndsTheRide) {
    GlimmetWorldObservationHub hub;
    double now = 0;
    // The roster's callbacks that read `now` see 0 throughout, since this test never advances it.
    GlimmetRoster roster({{[] { return DesktopPoint{}; }, [&] { return now; }, [] { return std::uint64_t{1}; }},
                          [&] { return now; }},
                         hub);
    // Shared pointers, because registerParticipant takes them.
    auto ship = std::make_shared<Host>(std::make_unique<BoosterRocketModel>(), DesktopRect{500, 0, 148, 240},
                                       "booster-rocket");
    auto rirarez = std::make_shared<Host>(std::make_unique<BoosterModel>(), DesktopRect{520, 30, 80, 80}, "booster");
    auto other = std::make_shared<Host>(std::make_unique<BoosterModel>(), DesktopRect{520, 30, 80, 80}, "balloon");
    for (const auto& p : {ship, rirarez, other}) roster.registerParticipant(p);
    // Before installIn the roster has no rides coordinator, so an exit fails and a release over
    // the ship is declined.
    EXPECT_FALSE(Coordinator::tryExitBoosterRocket(roster, *ship)) << "no coordinator yet";
    EXPECT_EQ(roster.offerUserRelease(*rirarez, {560, 70}, {}), GlimmetReleaseCaptureOutcome::declined);

    Coordinator::installIn(roster);
    Coordinator* rides = Coordinator::installed(roster);
    ASSERT_NE(rides, nullptr);
    // A second installIn keeps the first coordinator.
    Coordinator::installIn(roster);
    EXPECT_EQ(Coordinator::installed(roster), rides) << "installed once";

    // The "balloon" host, released at the same point over the ship, is declined, while Rirarez is
    // taken and boards.
    EXPECT_EQ(roster.offerUserRelease(*other, {560, 70}, {}), GlimmetReleaseCaptureOutcome::declined);
    EXPECT_EQ(roster.offerUserRelease(*rirarez, {560, 70}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_TRUE(ship->ship().isOccupied());
    EXPECT_EQ(rides->activePassenger(), rirarez.get());
    EXPECT_FALSE(Coordinator::tryExitBoosterRocket(roster, *rirarez));
    EXPECT_TRUE(Coordinator::tryExitBoosterRocket(roster, *ship));
    EXPECT_EQ(rides->lastTeardownReason(), Reason::exitShip);
    EXPECT_FALSE(ship->ship().isOccupied());
    // Putting the ship away through the roster while he is aboard ends the ride.
    ASSERT_EQ(roster.offerUserRelease(*rirarez, {560, 70}, {}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    // He has just boarded again, so unregistering the ship from the roster ends a ride with him
    // aboard.
    roster.unregisterParticipant(*ship);
    EXPECT_EQ(rides->lastTeardownReason(), Reason::shipPutAway);
    EXPECT_FALSE(rirarez->rirarez().isInteractionControlled());
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::boosterRocket, nullptr);
}

}  // namespace
}  // namespace glimmets
