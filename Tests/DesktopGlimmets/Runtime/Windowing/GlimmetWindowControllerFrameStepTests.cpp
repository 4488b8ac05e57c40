/*
 * Steps a creature's window controller frame by frame through displayClockTick with a test model
 * and checks what each step does. It covers falls and landings on the visible bottom, throttled
 * steps that gather time, edge and ceiling contacts, and sub-pixel carrying. It also covers ground
 * gravity with free place, floor-pinned saving, the Dock island, bottom-edge puppets and the
 * lookup of the content view and model. The fixture builds one host, shows it and turns on runtime
 * metrics, so panelWrites can read the frame writes since the previous read. The expected numbers
 * use the fixture's 1280-wide screen, whose visible area runs from y 40 to 776.
 */
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "Hosting/GlimmetHostCapabilities.h"
#include "Characters/Puppets/BottomEdgePuppetHostCompanion.h"
#include "Motion/GlimmetBottomEdgePuppet.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Elapsed seconds passed on each tick, one 60 Hz frame.
constexpr double frame = 1.0 / 60;
constexpr double floorY = 40;  // the visible bottom of the fixture's screen

struct FrameStepTest : ::testing::Test, HostFixture {
    HostFixture::Made made = make();
    GlimmetWindowController& host() { return *made.controller; }
    FallingModel& model() { return *made.model; }
    DesktopRect panelFrame() { return host().panel().frame(); }

    // Metrics are reset and enabled after show, so the writes made by showing are not counted.
    void SetUp() override {
        host().show();
        GlimmetRuntimeMetrics::reset();
        GlimmetRuntimeMetrics::setEnabled(true);
    }
    // Reset again so metric state does not reach the next test.
    void TearDown() override { GlimmetRuntimeMetrics::reset(); }

    // Puts the panel at an origin without the frame rules.
    void placeAt(DesktopPoint origin) { host().applyFrame(origin, host().preferredSize()); }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) host().displayClockTick(frame);
    }
    // The snapshot is consumed, so a call whose result is ignored marks a starting point and the
    // next call returns only the writes since.
    std::int64_t panelWrites() { return GlimmetRuntimeMetrics::consumeSnapshot(now).panelFrameWrites; }
};

}  // namespace

TEST_F(FrameStepTest, AFallEndsWithOneLandingOnTheVisibleBottomAndThenWritesNoFrames) {
    placeAt({300, 600});
    // A release with zero velocity drops the creature from y 600; 120 frames, two seconds, let it
    // reach the floor.
    model().release({0, 0});
    ticks(120);
    EXPECT_EQ(model().lands, 1);
    EXPECT_FALSE(model().isAirborne());
    // Landed on the visible bottom at y 40 with x unchanged, since there was no sideways motion.
    EXPECT_EQ(panelFrame(), (DesktopRect{300, floorY, 104, 80}));
    panelWrites();
    ticks(60);
    EXPECT_EQ(panelWrites(), 0);
    EXPECT_EQ(model().lands, 1);
}

TEST_F(FrameStepTest, AHiddenPanelIsNotSteppedAndGathersNoTime) {
    model().airborne = true;
    host().panel().orderOut();
    ticks(10);
    EXPECT_EQ(model().steps, 0);
    // The accumulator stays at 0, so the hidden ticks add no time to a later step.
    EXPECT_EQ(host().simulationElapsedAccumulator(), 0);
    EXPECT_FALSE(host().didSimulateThisFrame());
}

TEST_F(FrameStepTest, ThrottledModelsStepWithTheWholeGatheredTime) {
    model().useDefaultActivity = false;
    // An idle model is throttled: it steps only once enough time has gathered, here on the seventh
    // tick.
    model().activity = GlimmetActivityClass::idle;
    ticks(6);
    EXPECT_EQ(model().steps, 0);
    ticks(1);
    EXPECT_EQ(model().steps, 1);
    // The step receives all gathered time, 7 × 1/60 s, not one frame.
    EXPECT_NEAR(host().lastSimulationStepDelta(), 7 * frame, 1e-12);
    host().setUserDragging(true);  // a dragged creature steps every frame
    ticks(2);
    // While dragged it steps on each of the next two ticks, taking steps from 1 to 3.
    EXPECT_EQ(model().steps, 3);
}

TEST_F(FrameStepTest, SideBoundariesAreReportedOnlyWhileMovingOutward) {
    struct Case {
        const char* name;
        double startX;
        double dx;
        int expectedHits;
        double expectedX;
    };
    // The right limit 1176 is the 1280-wide screen less the 104-wide panel. A hit is reported only
    // when the step itself moves outward. A panel already outside is clamped back without a hit.
    const Case cases[] = {
        {"moving left past the left edge", 2, -5, 1, 0},
        {"pushed past the left edge while moving right", -20, 5, 0, 0},
        {"moving right past the right edge", 1174, 5, 1, 1176},
        {"pushed past the right edge while moving left", 1200, -5, 0, 1176},
    };
    for (const auto& c : cases) {
        placeAt({c.startX, 300});
        model().airborne = true;
        model().sideHits = 0;
        model().fixedStep = DesktopPoint{c.dx, 0};
        ticks(1);
        EXPECT_EQ(model().sideHits, c.expectedHits) << c.name;
        EXPECT_EQ(panelFrame().x, c.expectedX) << c.name;
    }
}

TEST_F(FrameStepTest, CeilingAndFloorContacts) {
    placeAt({300, 690});
    model().airborne = true;
    model().fixedStep = DesktopPoint{0, 20};
    ticks(1);
    EXPECT_EQ(model().ceilingHits, 1);
    // From y 690 with height 80, a 20-point rise passes the visible top 776, so the panel is
    // clamped to 776 - 80 = 696 with one ceiling hit.
    EXPECT_EQ(panelFrame().y, 776 - 80);

    // A walker on the floor is placed on it without landing unless it moves down onto it.
    model().airborne = false;
    model().walking = true;
    model().useDefaultActivity = false;
    placeAt({300, floorY});
    model().fixedStep = DesktopPoint{1, 0};
    ticks(2);
    EXPECT_EQ(model().lands, 0);
    // A step with 3 points of downward motion onto the floor counts as a landing, and the panel
    // stays at the floor.
    model().fixedStep = DesktopPoint{1, -3};
    ticks(1);
    EXPECT_EQ(model().lands, 1);
    EXPECT_EQ(panelFrame().y, floorY);
}

TEST_F(FrameStepTest, MovementOfARestingCreatureIsNotApplied) {
    // A model neither airborne nor walking is at rest, so its half-point steps are neither applied
    // nor kept as a remainder.
    placeAt({300, 200});
    model().useDefaultActivity = false;  // realtime, so it steps every frame
    model().fixedStep = DesktopPoint{0.5, 0};
    ticks(3);
    EXPECT_EQ(panelFrame().x, 300);
    EXPECT_EQ(host().subpixelMovementRemainder(), (DesktopPoint{0, 0}));
}

TEST_F(FrameStepTest, SubPixelMotionIsCarriedSoSlowWalkersAdvance) {
    placeAt({300, floorY});
    model().walking = true;
    model().useDefaultActivity = false;
    // 0.6 per frame: after 5 frames 3.0 points have built up and x reaches 303, after 10 it
    // reaches 306, so fractions are carried rather than dropped.
    model().fixedStep = DesktopPoint{0.6, 0};
    ticks(5);
    EXPECT_EQ(panelFrame().x, 303);
    ticks(5);
    EXPECT_EQ(panelFrame().x, 306);
}

TEST_F(FrameStepTest, GroundGravityPinsRestingWalkersUnlessFreePlaceIsOn) {
    placeAt({300, 300});
    model().walking = true;
    model().fixedStep = DesktopPoint{0, 0};
    // With both settings on, the walker resting at 300 stays put; turning free place off lets
    // ground gravity pull it to the floor at 40.
    defaults.set("desktopglimmets.settings.groundGravityEnabled", true);
    defaults.set("desktopglimmets.settings.freePlaceEnabled", true);
    ticks(3);
    EXPECT_EQ(panelFrame().y, 300);
    defaults.set("desktopglimmets.settings.freePlaceEnabled", false);
    ticks(3);
    EXPECT_EQ(panelFrame().y, floorY);
}

namespace {
// A falling test model that also carries the GlimmetFloorPinned marker.
struct PinnedModel : FallingModel, GlimmetFloorPinned {};
}  // namespace

TEST_F(FrameStepTest, APinnedCreatureAtRestIsPutOnTheFloorAndSaved) {
    auto controller = GlimmetWindowController::make(std::make_unique<PinnedModel>(), std::make_unique<BlockView>(),
                                                    "pinned", 0, environment);
    controller->show();
    controller->applyFrame({500, 300}, controller->preferredSize());
    for (int i = 0; i < 7; ++i) controller->displayClockTick(frame);
    EXPECT_EQ(controller->panel().frame().y, 300) << "ground gravity is off by default";
    defaults.set("macgrommles.settings.groundGravityEnabled", true);
    for (int i = 0; i < 7; ++i) controller->displayClockTick(frame);
    EXPECT_EQ(controller->panel().frame().y, floorY);
    // The floor origin is written to the creature's name-keyed defaults entry, so the pinned
    // position is saved.
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.pinned.origin.y"), floorY);
}

TEST_F(FrameStepTest, ACreatureWalkingOffTheDockFallsToTheScreenBottom) {
    // A bottom Dock whose island spans 400…1040 and stands 40 high: beside it the floor is the glass (0).
    dockWindows = {{400, 0, 640, 40}};
    // The host starts standing on the Dock; walking left at 120 carries it past x 400, where it
    // falls to the glass at y 0, clearing the flag and landing once.
    host().setDockExitOnDock(true);
    placeAt({600, floorY});
    model().walking = true;
    model().velocity = {-120, 0};
    model().useDefaultActivity = false;
    // Stops at the first landing, after at most 200 ticks.
    for (int i = 0; i < 200 && model().lands == 0; ++i) ticks(1);
    EXPECT_FALSE(host().dockExitOnDock());
    EXPECT_EQ(model().lands, 1);
    EXPECT_EQ(panelFrame().y, 0);
    EXPECT_LT(panelFrame().midX(), 400);
}

TEST_F(FrameStepTest, ADockWithoutAnIslandIsStoodOnAtTheVisibleBottom) {
    placeAt({600, 400});
    model().release({0, 0});
    ticks(120);
    EXPECT_EQ(panelFrame().y, floorY);
    // Walking panels of the desktop narrower than the screen count as an island only when they stand on
    // the visible bottom; a full-width strip never does.
    EXPECT_FALSE(MacDockGeometryProbe::dockIsland({{0, 0, 1280, 40}}, {0, 0, 1280, 800}, {0, 40, 1280, 736}));
}

namespace {

// Starts out returning; arriveAtBottomEdge counts the arrival, ends the return and marks it homed.
struct PuppetModel : FallingModel, GlimmetBottomEdgePuppet {
    bool homed = false;
    bool returning = true;
    int arrivals = 0;
    bool isBottomEdgeHomed() const override { return homed; }
    bool isReturningToBottomEdge() const override { return returning; }
    // 0.4 of the height is hidden below the floor, as used in the depth worked out in the test
    // below.
    double bottomEdgeHiddenHeightFraction() const override { return 0.4; }
    double bottomEdgeBobOffsetY() const override { return 0; }
    double bottomEdgeSwayOffsetX() const override { return 0; }
    double bottomEdgeBobAmplitude() const override { return 2; }
    void arriveAtBottomEdge() override {
        ++arrivals;
        returning = false;
        homed = true;
    }
};

}  // namespace

TEST_F(FrameStepTest, AReturningPuppetSinksPastTheFloorAndIsHeldHalfHidden) {
    auto model = std::make_unique<PuppetModel>();
    auto* puppet = model.get();
    auto view = std::make_unique<BlockView>();
    view->size = {120, 180};
    auto controller = GlimmetWindowController::make(std::move(model), std::move(view), "puppet", 0, environment);
    BottomEdgePuppetHostCompanion::attachTo(*controller);  // as the puppets' registration does
    controller->show();
    controller->applyFrame({300, 60}, controller->preferredSize());
    puppet->useDefaultActivity = false;
    // A downward step of 10 per frame carries it from y 60 past the floor until arriveAtBottomEdge
    // is called.
    puppet->fixedStep = DesktopPoint{0, -10};
    // depth = (0.4 × 168 + 6) × (180 / 180) = 73.2 below the visible bottom
    for (int i = 0; i < 20 && puppet->arrivals == 0; ++i) controller->displayClockTick(frame);
    EXPECT_EQ(puppet->arrivals, 1);
    // Sinking past the floor as a returning puppet is an arrival, not a landing.
    EXPECT_EQ(puppet->lands, 0);
    controller->displayClockTick(frame);
    // One more tick holds the panel at the floor less the depth, rounded: 40 - 73.2 = -33.2, so y
    // is -33.
    EXPECT_EQ(controller->panel().frame().y, std::round(floorY - 73.2));
}

// What the host knows of its content view follows the panel to another view, and forgets a deleted one.
TEST_F(FrameStepTest, AReplacedContentViewIsAskedAfresh) {
    EXPECT_EQ(host().glimmetContentView(), made.view);
    EXPECT_EQ(host().preferredSize(), (DesktopSize{104, 80}));
    // A plain QWidget is not a glimmet content view, so the host reports none and falls back to
    // fallbackPreferredSize.
    host().panel().setContentView(new QWidget());
    EXPECT_EQ(host().glimmetContentView(), nullptr);
    EXPECT_EQ(host().preferredSize(), GlimmetWindowController::fallbackPreferredSize);
    auto* next = new BlockView();
    next->size = {50, 60};
    host().panel().setContentView(next);
    EXPECT_EQ(host().glimmetContentView(), next);
    EXPECT_EQ(host().preferredSize(), (DesktopSize{50, 60}));
    // Deleting the view makes the host report no content view and the fallback size again.
    delete next;
    EXPECT_EQ(host().glimmetContentView(), nullptr);
    EXPECT_EQ(host().preferredSize(), GlimmetWindowController::fallbackPreferredSize);
}

// Each kind asked for keeps its own answer, found or not.
TEST_F(FrameStepTest, TheModelIsFoundAsEachKindAskedFor) {
    // The second round repeats every lookup, so any answer kept from the first, a null one
    // included, must still match.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(host().behaviorAs<FallingModel>(), made.model);
        EXPECT_EQ(host().behaviorAs<GlimmetStowable>(), nullptr);
        EXPECT_EQ(host().behaviorAs<GlimmetBehavior>(), made.model);
    }
}
