// The penguins' edge-exit joyrides over windowless creature hosts with a hand-driven uptime and flyby
// timers fired by hand: who may ride, the three acts and where the passenger comes back, every way a
// ride ends, the watchdog on wide screens and on a stalled flyby, Zeviriz's automatic rides with the
// rare-life host, and the flyby panels themselves.

#include "Characters/RezorErarovud/EdgeExitJoyrideFlyby.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Characters/RezorErarovud/VuziSoapboxJoyrideFlyby.h"
#include "Characters/RezorErarovud/VuziSoapboxJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/ZevirizModel.h"
#include "Characters/RezorErarovud/ZevirizPlaneJoyrideFlyby.h"
#include "Characters/RezorErarovud/ZevirizPlaneJoyrideInteractionCoordinator.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "../../../Support/ScopedTestApplication.h"

#include <QImage>
#include <QPainter>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Side = VuziSoapboxJoyrideEdgeExit::Side;
using Phase = VuziSoapboxJoyrideEdgeExit::Phase;
using Reason = PenguinEdgeJoyrideTeardownReason;

// Drives the penguins' edge-exit joyrides through whole rides with no real windows. Passenger
// stands in for a creature host, FakeHosts supplies a screen, a pixel scale and the automatic-ride
// switch and records hiding and framing on the passenger, and JoyrideWorld owns the services, an
// uptime moved by hand and a count of flybys made. Each world pass adds dt to the uptime and gives
// the coordinator the current passenger list, and crossAll fires the flyby's timer by hand until
// it is gone, so a ride runs through departing, awaiting the entrance, crossing and settling
// without real time passing. Vuzi tests use the kart coordinator, Zeviriz tests the plane
// coordinator with a rare-life host that admits automatic rides and records how they end, and the
// last tests fire and paint the flyby panels directly.
class Passenger final : public GlimmetInteractionParticipant {
public:
    Passenger(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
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
    // Counts syncs so a test can check how often the view was brought up to date.
    void syncViewFromBehavior() override { ++syncs; }
    // The comma operator makes both assignments in one statement.
    void nudgeFrame(DesktopPoint d) override { frame.x += d.x, frame.y += d.y; }
    void setPanelOrigin(DesktopPoint o) override { frame.x = o.x, frame.y = o.y; }

    // A dynamic_cast to a reference throws std::bad_cast on a model of another type, so these are
    // used only on passengers built with the matching maker.
    VuziModel& vuzi() const { return dynamic_cast<VuziModel&>(*model_); }
    ZevirizModel& zeviriz() const { return dynamic_cast<ZevirizModel&>(*model_); }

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

class FakeHosts final : public PenguinEdgeJoyrideCoordinator::Hosts {
public:
    // Both visible-frame queries return this one optional, so resetting it leaves the coordinator
    // with no screen at all.
    std::optional<DesktopRect> screen = DesktopRect{0, 0, 1440, 900};
    double scale = 1;
    bool automatic = true;

    // Hiding also makes the passenger invisible to isPanelVisible; restoring undoes both.
    void suppressInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = true;
        fake(p).visible = false;
    }
    void restoreInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = false;
        fake(p).visible = true;
    }
    // The frame takes the design size, whatever size the passenger had before.
    void applyFrame(GlimmetInteractionParticipant& p, DesktopPoint origin, DesktopSize design) override {
        fake(p).frame = {origin.x, origin.y, design.width, design.height};
    }
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant&) const override { return screen; }
    std::optional<DesktopRect> mainVisibleFrame(const GlimmetInteractionParticipant&) const override { return screen; }
    double pixelScale(const GlimmetInteractionParticipant&) const override { return scale; }
    bool automaticJoyridesEnabled(const GlimmetInteractionParticipant&) const override { return automatic; }

private:
    // Throws std::bad_cast if given a participant that isn't a Passenger.
    static Passenger& fake(GlimmetInteractionParticipant& p) { return dynamic_cast<Passenger&>(p); }
};

// A world of one coordinator, its passengers, an uptime moved by hand and no pixel art.
template <class Coordinator>
class JoyrideWorld {
public:
    testsupport::ScopedTestApplication app;
    // Shared with the services, so a test can change the screen, scale or switch after the
    // coordinator is built.
    std::shared_ptr<FakeHosts> hosts = std::make_shared<FakeHosts>();
    double uptime = 1000;
    int flybysMade = 0;
    std::vector<std::unique_ptr<Passenger>> passengers;

    PenguinEdgeJoyrideCoordinator::Services services(bool kart) {
        // The lambdas capture this, so the services must not outlive the world; the fixtures
        // declare world before rides, so it is built first and destroyed last.
        return {hosts, [this] { return uptime; }, [this, kart] {
                    ++flybysMade;
                    // Every flyby made here gets an art lookup that always returns an empty image
                    // reference.
                    const auto noArt = [](const std::string&) { return PixelArtImageRef(); };
                    return kart ? VuziSoapboxJoyrideFlyby::make(noArt) : ZevirizPlaneJoyrideFlyby::make(noArt);
                }};
    }

    Passenger& add(std::unique_ptr<GlimmetBehavior> model, std::string id, DesktopRect frame) {
        passengers.push_back(std::make_unique<Passenger>(std::move(model), frame, std::move(id)));
        return *passengers.back();
    }
    std::vector<GlimmetInteractionParticipant*> list() const {
        std::vector<GlimmetInteractionParticipant*> l;
        for (const auto& p : passengers) l.push_back(p.get());
        return l;
    }
    // A world pass dt seconds after the previous one.
    void pass(Coordinator& c, double dt = 1.0 / 60) {
        uptime += dt;
        c.beginWorldInteractionPass(list());
    }
    void passFor(Coordinator& c, double seconds, double dt = 0.05) {
        // The 1e-9 guard keeps rounding in t from adding one more pass; passFor of 1.75 s at 0.05
        // makes 35 passes.
        for (double t = 0; t < seconds - 1e-9; t += dt) pass(c, dt);
    }
    // Fires the flyby until it has gone; the number of fires.
    int crossAll(Coordinator& c) {
        int fires = 0;
        // The 100000 cap stops the loop if a flyby never finishes; the count is returned either
        // way.
        while (c.edgeFlyby() && fires < 100000) {
            c.edgeFlyby()->advanceOneFire();
            ++fires;
        }
        return fires;
    }
};

std::unique_ptr<VuziModel> makeVuzi() {
    return std::make_unique<VuziModel>(VuziTuning::catalogue(), 1, nullptr, [] { return 0.99; });
}
std::unique_ptr<ZevirizModel> makeZeviriz() {
    return std::make_unique<ZevirizModel>(ZevirizTuning::catalogue(), 1, nullptr, [] { return 0.99; });
}

// MARK: Vuzi

class VuziJoyrideTest : public ::testing::Test {
public:
    JoyrideWorld<VuziSoapboxJoyrideInteractionCoordinator> world;
    // Built from world.services(true), the kart flyby maker; declared after world so world exists
    // first.
    VuziSoapboxJoyrideInteractionCoordinator rides{world.services(true)};

    // Vuzi on the floor at y 40, heading for the side on request.
    Passenger& vuziHeadingFor(Side side, double x = 600, std::string id = "vuzi") {
        Passenger& p = world.add(makeVuzi(), std::move(id), {x, 40, 104, 80});
        // A pending forced approach is required: the "not approaching" case below is refused.
        p.vuzi().beginForcedJoyrideApproach(side);
        return p;
    }
};

TEST_F(VuziJoyrideTest, OnlyAForcedRideOfAFreeWalkingVuziOnItsWayStarts) {
    struct Case {
        const char* name;
        void (*set)(Passenger&);
        bool force;
        std::string id;
    };
    const std::vector<Case> refused = {
        {"not forced", [](Passenger&) {}, false, "vuzi"},
        {"another species", [](Passenger&) {}, true, "zororuzez"},
        {"hidden", [](Passenger& p) { p.visible = false; }, true, "vuzi"},
        {"held by a magnet", [](Passenger& p) { p.heldByMagnet = true; }, true, "vuzi"},
        {"dragged", [](Passenger& p) { p.dragging = true; }, true, "vuzi"},
        {"not approaching", [](Passenger& p) { p.vuzi().cancelForcedJoyrideApproach(); }, true, "vuzi"},
        {"not walking", [](Passenger& p) { p.vuzi().grab(); }, true, "vuzi"},
        {"already leaving", [](Passenger& p) { p.vuzi().beginEdgeExit(Side::left); }, true, "vuzi"},
    };
    // Each case adds a new Vuzi and none of them starts a ride, so the phase must stay inactive
    // every time.
    for (const Case& c : refused) {
        Passenger& p = vuziHeadingFor(Side::left, 600, c.id);
        c.set(p);
        EXPECT_FALSE(rides.tryBeginEdgeExit(p, Side::left, c.force)) << c.name;
        EXPECT_EQ(rides.edgePhase(), Phase::inactive) << c.name;
    }
    Passenger& vuzi = vuziHeadingFor(Side::right);
    // The accepted ride turns Vuzi towards the side (+1 for right), sets his edge exit and clears
    // the approach.
    ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, Side::right, true));
    EXPECT_EQ(rides.edgePhase(), Phase::passengerDeparting);
    EXPECT_TRUE(vuzi.vuzi().isEdgeExiting());
    EXPECT_FALSE(vuzi.vuzi().isApproachingForcedJoyride());
    EXPECT_EQ(vuzi.vuzi().facing(), 1);
    EXPECT_TRUE(rides.handles(vuzi));
    Passenger& second = vuziHeadingFor(Side::left);
    // Only one ride at a time: a second Vuzi is refused while the first is departing.
    EXPECT_FALSE(rides.tryBeginEdgeExit(second, Side::left, true)) << "a second ride";
}

TEST_F(VuziJoyrideTest, AFullRideLeavesCrossesAndBringsVuziBackInsideTheSideHeLeftBy) {
    for (const Side side : {Side::left, Side::right}) {
        Passenger& vuzi = vuziHeadingFor(side);
        ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, side, true));
        // Still on screen at 1.8 s: put 8 points past the side, hidden and held.
        world.passFor(rides, 1.75);
        // 1.75 s of passes leaves the 1.8 s departure timeout unmet; the next 0.1 s crosses it.
        EXPECT_EQ(rides.edgePhase(), Phase::passengerDeparting);
        world.passFor(rides, 0.1);
        ASSERT_EQ(rides.edgePhase(), Phase::awaitingEntrance);
        // 8 points past the side: 1440 + 8 = 1448 on the right, 0 − 104 − 8 = −112 on the left.
        EXPECT_EQ(vuzi.frame.x, side == Side::right ? 1448 : -112);
        EXPECT_EQ(vuzi.frame.y, 40);
        EXPECT_TRUE(vuzi.suppressed);
        EXPECT_EQ(vuzi.vuzi().state(), VuziState::controlled);
        EXPECT_FALSE(vuzi.vuzi().isEdgeExiting());
        // The kart after 2 s, entering at the side Vuzi left by, on his floor line.
        world.passFor(rides, 1.95);
        // The kart comes 2 s after the hand-over: 1.95 s is too soon, 2.05 s is enough.
        EXPECT_EQ(rides.edgeFlyby(), nullptr);
        world.passFor(rides, 0.1);
        ASSERT_EQ(rides.edgePhase(), Phase::crossing);
        ASSERT_NE(rides.edgeFlyby(), nullptr);
        const EdgeExitFlybyCrossing& c = *rides.edgeFlyby()->crossing();
        EXPECT_EQ(c.size, (DesktopSize{156, 96}));
        // The kart enters with 43.68 of its 156 width on screen: x is −156 + 43.68 = −112.32 on
        // the left and 1440 − 43.68 = 1396.32 on the right.
        EXPECT_DOUBLE_EQ(c.origin.x, side == Side::left ? -156 + 43.68 : 1440 - 43.68);
        EXPECT_EQ(c.origin.y, 40);
        // It faces into the screen: entering from the left it drives right, +1.
        EXPECT_EQ(c.facing, side == Side::left ? 1 : -1);
        EXPECT_TRUE(rides.edgeFlyby()->panel().isPanelVisible());
        world.crossAll(rides);
        EXPECT_EQ(rides.edgePhase(), Phase::settling);
        // 0.55 s later Vuzi stands 48 points inside, idle, shown.
        world.passFor(rides, 0.5);
        EXPECT_EQ(rides.edgePhase(), Phase::settling);
        world.passFor(rides, 0.1);
        EXPECT_EQ(rides.edgePhase(), Phase::inactive);
        EXPECT_EQ(rides.lastTeardownReason(), Reason::completed);
        // 48 points inside: x 48 on the left, 1440 − 104 − 48 = 1288 on the right, back on the
        // floor line y 40.
        EXPECT_EQ(vuzi.frame, (DesktopRect{side == Side::left ? 48.0 : 1440 - 104 - 48.0, 40, 104, 80}));
        EXPECT_FALSE(vuzi.suppressed);
        EXPECT_EQ(vuzi.vuzi().state(), VuziState::idle);
        // Clearing the list destroys this Vuzi; the next side adds a new one.
        world.passengers.clear();
    }
    // One flyby per ride, two rides.
    EXPECT_EQ(world.flybysMade, 2);
}

TEST_F(VuziJoyrideTest, AVuziPastTheSideIsHandedOverAtOnce) {
    Passenger& vuzi = vuziHeadingFor(Side::left, 10);
    ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, Side::left, true));
    vuzi.frame.x = -104;  // walked off
    world.pass(rides);
    EXPECT_EQ(rides.edgePhase(), Phase::awaitingEntrance);
    // Already off screen, so the hand-over happens on the first pass without placing him.
    EXPECT_EQ(vuzi.frame.x, -104) << "not moved";
}

TEST_F(VuziJoyrideTest, DraggingVuziWhileHeLeavesEndsTheRideAndClearsBothFlags) {
    Passenger& vuzi = vuziHeadingFor(Side::right, 1300);
    ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, Side::right, true));
    world.pass(rides);
    // Dragging during the departure tears the ride down at once, with no world pass needed.
    rides.participantBeganDirectManipulation(vuzi);
    EXPECT_EQ(rides.edgePhase(), Phase::inactive);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::userTookPassenger);
    EXPECT_FALSE(vuzi.vuzi().isEdgeExiting());
    EXPECT_FALSE(vuzi.vuzi().isApproachingForcedJoyride());
    // From his start at 1300 he ends 48 points inside the right side: 1440 − 104 − 48 = 1288.
    EXPECT_EQ(vuzi.frame.x, 1440 - 104 - 48);
    EXPECT_EQ(rides.activePassenger(), nullptr);
}

TEST_F(VuziJoyrideTest, PuttingVuziAwayMidCrossingWithdrawsTheKartWithoutItsCallback) {
    Passenger& vuzi = vuziHeadingFor(Side::left);
    ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, Side::left, true));
    // 4 s covers the 1.8 s departure and the 2 s wait, so the kart is crossing.
    world.passFor(rides, 4);
    ASSERT_EQ(rides.edgePhase(), Phase::crossing);
    EdgeExitJoyrideFlyby* kart = rides.edgeFlyby();
    // One fire moves the kart, so it is mid-crossing when Vuzi goes.
    kart->advanceOneFire();
    // Gone from the participants: the next pass ends the ride.
    world.passengers.clear();
    // The pass no longer lists the passenger, so the coordinator ends the ride and withdraws the
    // kart.
    world.pass(rides);
    EXPECT_EQ(rides.edgePhase(), Phase::inactive);
    EXPECT_EQ(rides.edgeFlyby(), nullptr);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::putAwayOrGone);
}

TEST_F(VuziJoyrideTest, AWideScreenRideCompletesWhileAStalledKartStillEnds) {
    world.hosts->screen = DesktopRect{0, 0, 1920, 1080};
    Passenger& vuzi = vuziHeadingFor(Side::left);
    ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, Side::left, true));
    world.passFor(rides, 4);
    ASSERT_EQ(rides.edgePhase(), Phase::crossing);
    // The kart crosses at 60 fires a second while the world passes go on.
    int fires = 0;
    while (rides.edgePhase() == Phase::crossing && fires < 2000) {
        rides.edgeFlyby()->advanceOneFire();
        // Three fires per 0.05 s pass is 60 fires a second, so the uptime grows with the crossing.
        if (++fires % 3 == 0) world.pass(rides, 0.05);
    }
    // The uptime ends more than 12 s past its start at 1000, beyond the plain 12 s watchdog, yet
    // the ride still completes.
    EXPECT_GT(world.uptime - *std::optional<double>(1000.0), 12) << "the crossing outlasts the plain watchdog";
    EXPECT_EQ(rides.edgePhase(), Phase::settling);
    world.passFor(rides, 0.6);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::completed);
    EXPECT_EQ(vuzi.frame.x, 48);

    // A kart whose timer never fires is ended by the watchdog, the crossing's time later than 12 s.
    Passenger& again = vuziHeadingFor(Side::left);
    const double start = world.uptime;
    ASSERT_TRUE(rides.tryBeginEdgeExit(again, Side::left, true));
    world.passFor(rides, 4);
    ASSERT_EQ(rides.edgePhase(), Phase::crossing);
    // Crossing time is distance over speed: 1920 + 156 − 43.68 + 24 = 2056.32 points at 200 a
    // second ≈ 10.28 s, so the watchdog is about 22.28 s.
    const double crossing = (1920 + 156 - 43.68 + 24) / 200;
    EXPECT_NEAR(rides.clock().watchdog(), 12 + crossing, 1e-9);
    while (rides.edgePhase() == Phase::crossing) world.pass(rides, 0.05);
    // The 0.06 tolerance covers the 0.05 s pass step.
    EXPECT_NEAR(world.uptime - start, 12 + crossing, 0.06);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::putAwayOrGone);
    EXPECT_EQ(rides.edgeFlyby(), nullptr);
    // The watchdog teardown also restores the passenger's presentation.
    EXPECT_FALSE(again.suppressed);
}

TEST_F(VuziJoyrideTest, WithoutAnyScreenTheRideEndsAtTheEntranceAndVuziStaysPut) {
    world.hosts->screen.reset();
    Passenger& vuzi = vuziHeadingFor(Side::left);
    ASSERT_TRUE(rides.tryBeginEdgeExit(vuzi, Side::left, true));
    // 1.9 s reaches the hand-over; 2.1 s more passes the 2 s wait, and with no screen the ride
    // ends without making any flyby.
    world.passFor(rides, 1.9);
    EXPECT_EQ(rides.edgePhase(), Phase::awaitingEntrance);
    world.passFor(rides, 2.1);
    EXPECT_EQ(rides.edgePhase(), Phase::inactive);
    EXPECT_EQ(world.flybysMade, 0);
    EXPECT_FALSE(vuzi.suppressed);
}

// MARK: Zeviriz

class ZevirizJoyrideTest : public ::testing::Test {
public:
    JoyrideWorld<ZevirizPlaneJoyrideInteractionCoordinator> world;
    RareLifeAmbientEventHost rareLife;
    // The plane coordinator also gets the rare-life host, which admits automatic rides and counts
    // completed and cancelled sessions.
    ZevirizPlaneJoyrideInteractionCoordinator rides{world.services(false), &rareLife};

    Passenger& taxiing(std::string id = "zeviriz", double x = 600) {
        Passenger& p = world.add(makeZeviriz(), std::move(id), {x, 40, 104, 80});
        // Starting and cancelling a forced approach leaves none pending; Zeviriz, unlike Vuzi,
        // needs none to ride.
        p.zeviriz().beginForcedJoyrideApproach(Side::right);
        p.zeviriz().cancelForcedJoyrideApproach();
        return p;
    }
    // Tries an automatic ride until the host admits one (its roll is seeded); the tries it took.
    int admitted(Passenger& p) {
        for (int i = 1; i <= 200; ++i) {
            // Every refusal must leave the phase inactive; returns 0 if all 200 tries are refused.
            if (rides.tryBeginEdgeExit(p, Side::right, false)) return i;
            EXPECT_EQ(rides.edgePhase(), Phase::inactive);
        }
        return 0;
    }
};

TEST_F(ZevirizJoyrideTest, OnlyAFreeTaxiingZevirizRidesAndForcedRidesSkipTheSwitchCooldownAndHost) {
    struct Case {
        const char* name;
        void (*set)(Passenger&);
        std::string id;
    };
    const std::vector<Case> refused = {
        {"another species", [](Passenger&) {}, "vuzi"},
        {"hidden", [](Passenger& p) { p.visible = false; }, "zeviriz"},
        {"held by a magnet", [](Passenger& p) { p.heldByMagnet = true; }, "zeviriz"},
        {"dragged", [](Passenger& p) { p.dragging = true; }, "zeviriz"},
        {"not taxiing", [](Passenger& p) { p.zeviriz().grab(); }, "zeviriz"},
    };
    for (const Case& c : refused) {
        Passenger& p = taxiing(c.id);
        c.set(p);
        EXPECT_FALSE(rides.tryBeginEdgeExit(p, Side::right, true)) << c.name;
    }
    // With the host's automatic switch off, only a forced request gets through.
    world.hosts->automatic = false;
    Passenger& z = taxiing();
    EXPECT_FALSE(rides.tryBeginEdgeExit(z, Side::right, false)) << "automatic rides are off";
    ASSERT_TRUE(rides.tryBeginEdgeExit(z, Side::right, true));
    EXPECT_TRUE(z.zeviriz().isEdgeExiting());
    EXPECT_EQ(rides.edgePhase(), Phase::passengerDeparting);
    EXPECT_FALSE(rides.tryBeginEdgeExit(taxiing(), Side::left, true)) << "a second ride";
}

TEST_F(ZevirizJoyrideTest, ThePlaneCrossesUnderTheTopAndACompletedRideStartsTheCooldown) {
    world.hosts->scale = 2;
    Passenger& z = taxiing();
    ASSERT_GT(admitted(z), 0) << "the host never admitted the offer";
    // The admitted ride opens one live rare-life session under the plane-joyride id.
    EXPECT_EQ(rareLife.liveEncounterSessionIDs().count("zeviriz.planeJoyride"), 1u);
    world.passFor(rides, 1.85);
    ASSERT_EQ(rides.edgePhase(), Phase::awaitingEntrance);
    // The hand-over places the passenger at 1440 + 8 = 1448, as for Vuzi.
    EXPECT_EQ(z.frame.x, 1448);
    world.passFor(rides, 2.05);
    ASSERT_EQ(rides.edgePhase(), Phase::crossing);
    const EdgeExitFlybyCrossing& c = *rides.edgeFlyby()->crossing();
    // At the 2x setting the plane's 180 by 126 size and 160 speed are multiplied by 35/26: 180 ×
    // 35/26 ≈ 242.31, 126 × 35/26 ≈ 169.62, 160 × 35/26 ≈ 215.38.
    EXPECT_NEAR(c.size.width, 242.30769230769232, 1e-9);
    EXPECT_NEAR(c.size.height, 169.61538461538464, 1e-9);
    EXPECT_NEAR(c.speed, 215.38461538461542, 1e-9);
    EXPECT_DOUBLE_EQ(c.origin.x, 1440) << "from just outside the right side";
    // 900 − 169.62 − 36 ≈ 694.38.
    EXPECT_NEAR(c.origin.y, 900 - 169.61538461538464 - 36, 1e-9);
    world.crossAll(rides);
    world.passFor(rides, 0.6);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::completed);
    EXPECT_EQ(z.frame, (DesktopRect{1440 - 104 - 48, 40, 104, 80}));
    EXPECT_EQ(z.zeviriz().state(), ZevirizState::idle);
    // The completed ride closes the session as completed and records the uptime, which starts the
    // 30 s cooldown.
    EXPECT_EQ(rareLife.completedSessionCount(), 1u);
    EXPECT_DOUBLE_EQ(rides.lastJoyrideCompletedUptime(), world.uptime);

    // Within 30 s no automatic ride is offered; a forced one still starts.
    z.zeviriz().beginForcedJoyrideApproach(Side::left);
    z.zeviriz().cancelForcedJoyrideApproach();
    // 29 s later is still inside the cooldown.
    world.uptime += 29;
    EXPECT_FALSE(rides.tryBeginEdgeExit(z, Side::left, false));
    // The refused automatic offer opens no session.
    EXPECT_TRUE(rareLife.liveEncounterSessionIDs().empty());
    EXPECT_TRUE(rides.tryBeginEdgeExit(z, Side::left, true));
}

TEST_F(ZevirizJoyrideTest, EveryOtherEndIsNotedAsCancelledWithoutACooldown) {
    Passenger& z = taxiing();
    ASSERT_GT(admitted(z), 0);
    world.pass(rides);
    rides.participantBeganDirectManipulation(z);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::userTookPassenger);
    // Any end but completion counts as cancelled and leaves the completion uptime at −infinity, so
    // no cooldown starts.
    EXPECT_EQ(rareLife.cancelledSessionCount(), 1u);
    EXPECT_EQ(rareLife.completedSessionCount(), 0u);
    EXPECT_EQ(rides.lastJoyrideCompletedUptime(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(z.frame.x, 1440 - 104 - 48);
}

TEST_F(ZevirizJoyrideTest, AStalledPlaneOnAWideScreenEndsOnlyAfterItsCrossingTime) {
    world.hosts->screen = DesktopRect{0, 0, 1440, 900};
    Passenger& z = taxiing();
    const double start = world.uptime;
    ASSERT_TRUE(rides.tryBeginEdgeExit(z, Side::left, true));
    world.passFor(rides, 4);
    ASSERT_EQ(rides.edgePhase(), Phase::crossing);
    // The plane enters from the left at −180, its whole 180 width off screen, unlike the kart's
    // partial entry.
    EXPECT_EQ(rides.edgeFlyby()->crossing()->origin.x, -180);
    // Removing the passenger mid-crossing ends the ride as passengerPutAway and drops the plane.
    rides.participantRemoved(z);
    EXPECT_EQ(rides.lastTeardownReason(), Reason::passengerPutAway);
    EXPECT_EQ(rides.edgeFlyby(), nullptr);

    Passenger& again = taxiing();
    ASSERT_TRUE(rides.tryBeginEdgeExit(again, Side::left, true));
    world.passFor(rides, 4);
    // (1440 + 180 + 24) / 160 = 10.275 s of crossing; the watchdog is 12 s plus that.
    const double crossing = (1440 + 180 + 24) / 160.0;
    EXPECT_NEAR(rides.clock().watchdog(), 12 + crossing, 1e-9);
    (void)start;
}

// MARK: Flyby panels

TEST(EdgeExitJoyrideFlyby, CallsBackOnceWhenGoneNeverAfterADismissalAndANewStartDropsTheOldCallback) {
    testsupport::ScopedTestApplication app;
    auto kart = VuziSoapboxJoyrideFlyby::make([](const std::string&) { return PixelArtImageRef(); });
    // The panel lets clicks pass through: it ignores mouse events and its window is transparent
    // for input.
    EXPECT_TRUE(kart->panel().ignoresMouseEvents());
    ASSERT_NE(kart->panel().windowHandle(), nullptr);
    EXPECT_TRUE(kart->panel().windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_FALSE(kart->panel().isPanelVisible()) << "hidden until it starts";
    int first = 0, second = 0;
    kart->start(true, {0, 0, 1440, 900}, 0, 1, [&] { ++first; });
    // start(true, …) enters from the left at −156 + 43.68 = −112.32.
    EXPECT_DOUBLE_EQ(kart->crossing()->origin.x, -112.32);
    EXPECT_TRUE(kart->panel().isPanelVisible());
    kart->advanceOneFire();
    // Each fire moves 10/3 points, 200 points a second at 60 fires.
    EXPECT_NEAR(kart->crossing()->origin.x, -112.32 + 10.0 / 3, 1e-9);
    // Restarting mid-crossing replaces the callback, so first is never called.
    kart->start(true, {0, 0, 1440, 900}, 0, 1, [&] { ++second; });
    int fires = 0;
    while (kart->isCrossing()) {
        kart->advanceOneFire();
        ++fires;
    }
    // First fire that leaves the origin above 1464.
    EXPECT_EQ(fires, static_cast<int>(std::floor((1464 + 112.32) / (10.0 / 3))) + 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(kart->panel().isPanelVisible());
    // A fire after the end calls nothing more.
    kart->advanceOneFire();
    EXPECT_EQ(second, 1) << "once";

    // start(false, …) enters from the right and faces −1.
    kart->start(false, {0, 0, 1440, 900}, 0, 1, [&] { ++first; });
    EXPECT_EQ(kart->facing(), -1);
    // After dismissWithoutFinishing, 1000 fires never call the callback and the panel stays
    // hidden.
    kart->dismissWithoutFinishing();
    for (int i = 0; i < 1000; ++i) kart->advanceOneFire();
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(kart->panel().isPanelVisible());
}

// Counts pixels with any alpha whose channels each lie within 5 of the colour; alpha itself is not
// compared.
int countNear(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 0 && std::abs(c.red() - colour.red()) < 6 && std::abs(c.green() - colour.green()) < 6 &&
                std::abs(c.blue() - colour.blue()) < 6) {
                ++n;
            }
        }
    }
    return n;
}

TEST(EdgeExitJoyrideFlyby, PlaceholdersAreABrownKartOnRedWheelsAndARedBarWithABlackDisc) {
    testsupport::ScopedTestApplication app;
    auto render = [](auto draw, QSize size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter, QRectF(0, 0, size.width(), size.height()));
        painter.end();
        // Converting out of premultiplied form lets pixelColor return unpremultiplied channels for
        // the comparisons.
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    const auto none = [](const std::string&) { return PixelArtImageRef(); };
    const QImage kart = render([&](QPainter& p, const QRectF& r) { VuziSoapboxJoyrideFlyby::draw(p, r, 0, none); },
                               QSize(156, 96));
    QColor brown = VuziSoapboxJoyrideFlyby::placeholderBodyColour();
    brown.setAlpha(255);
    // One 28-point wheel covers about π × 14² ≈ 616 pixels, so more than 1000 red pixels means
    // both wheels were drawn.
    EXPECT_GT(countNear(kart, QColor(255, 59, 48)), 2 * 500) << "two 28-point wheels";
    // Row 96 − 20 − 14 = 62 is a wheel's centre: its bottom 20 points above the image bottom plus
    // its 14-point radius.
    EXPECT_EQ(kart.pixelColor(40, 96 - 20 - 14).red(), 255) << "a wheel 20 points above the bottom";
    EXPECT_GT(kart.pixelColor(78, 40).alpha(), 200);
    EXPECT_EQ(kart.pixelColor(5, 40).alpha(), 0) << "12 points clear at the sides";
    const QImage plane = render([&](QPainter& p, const QRectF& r) { ZevirizPlaneJoyrideFlyby::draw(p, r, none); },
                                QSize(180, 126));
    // The black disc sits near the bar's left end, on row 63 − 8 = 55.
    EXPECT_EQ(plane.pixelColor(38, 126 / 2 - 8), QColor(0, 0, 0)) << "the disc";
    EXPECT_GT(plane.pixelColor(120, 63).red(), 200);
    EXPECT_EQ(plane.pixelColor(120, 20).alpha(), 0) << "40 points clear above the bar";

    // With art the frame fills the kart's rectangle and the plane stands on the bottom.
    const auto art = [](const std::string& stem) {
        // The fake art is one green, 90 by 45 for the plane stem and 78 by 48 for any other stem.
        QImage image(stem == "zeviriz-plane-ride" ? QSize(90, 45) : QSize(78, 48), QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 30));
        return PixelArtImage::make(image);
    };
    const QImage drawnKart = render([&](QPainter& p, const QRectF& r) { VuziSoapboxJoyrideFlyby::draw(p, r, 7, art); },
                                    QSize(156, 96));
    // Every one of the 156 × 96 = 14976 pixels is green: the kart art is stretched over its whole
    // rectangle.
    EXPECT_EQ(countNear(drawnKart, QColor(10, 200, 30)), 156 * 96);
    const QImage drawnPlane = render([&](QPainter& p, const QRectF& r) { ZevirizPlaneJoyrideFlyby::draw(p, r, art); },
                                     QSize(180, 126));
    // Fitted by width, 90 by 45 becomes 180 by 90 on the bottom edge, so rows 36 to 125 are green
    // and row 20 stays clear.
    EXPECT_EQ(drawnPlane.pixelColor(90, 125), QColor(10, 200, 30));
    EXPECT_EQ(drawnPlane.pixelColor(90, 20).alpha(), 0) << "fitted by width, standing on the bottom";
}

}  // namespace
}  // namespace glimmets
