// The road of a mouse-down through a real creature host: drag begin, moves, release with its
// captures, throw or placement, and a click without a drag. The view's reports are called directly.

#include "Runtime/Interaction/GlimmetGrabPointer.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "DragTestSupport.h"
#include "InteractionTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

constexpr double floorY = 40;  // the visible bottom of the fixture's screen

// Builds a real roster, grab pointer and window observation service and wires them into the
// HostFixture environment, so every host spawned here reports its drags, releases and pointer
// hides through them.
struct DragTest : ::testing::Test, HostFixture {
    // Both clocks handed to the roster read the fixture's now, so frames() advances the roster's
    // time together with the host's frame clock.
    GlimmetRoster roster{{{[] { return DesktopPoint{0, 0}; }, [this] { return now; }, [] { return std::uint64_t{1}; }},
                          [this] { return now; }},
                         hub};
    GlimmetWorldObservationHub hub;
    // Hide calls minus show calls from the grab pointer; a finished drag leaves it at zero, and
    // nested drags must not push it above one.
    int hiddenCursors = 0;
    // The grab pointer reads the same now, counts hides and shows in hiddenCursors, ignores its
    // third hook and may always show its shield.
    GlimmetGrabPointer grab{{[this] { return now; },
                             {[this] { ++hiddenCursors; }, [this] { --hiddenCursors; }, [] {}},
                             [] { return true; }}};
    MacWindowObservationService sampling;
    // Installed in the micro-scene slot; a drag begin must hand it the dragged host's participant
    // id.
    std::shared_ptr<RecordingCoordinator> coordinator = std::make_shared<RecordingCoordinator>("pair");

    struct Creature {
        std::shared_ptr<GlimmetWindowController> host;
        DraggableModel* model;
        BlockView* view;
    };

    DragTest() {
        environment.roster = makeGlimmetHostRosterHooks(roster);
        environment.grabPointer = &grab;
        environment.windowObservation = &sampling;
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, coordinator);
    }

    // The raw model and view pointers stay usable only while c.host owns them; each creature
    // starts shown at x 300 on floorY with the host's preferred size.
    Creature spawn(std::string id = "faller") {
        auto model = std::make_unique<DraggableModel>();
        auto view = std::make_unique<BlockView>();
        Creature c{nullptr, model.get(), view.get()};
        c.host = GlimmetWindowController::make(std::move(model), std::move(view), std::move(id), 0, environment);
        c.host->show();
        c.host->applyFrame({300, floorY}, c.host->preferredSize());
        return c;
    }

    static DesktopPoint origin(const Creature& c) {
        const auto f = c.host->panel().frame();
        return {f.x, f.y};
    }

    // Each frame moves now on by a sixtieth of a second before firing the clock, so 240 frames are
    // four seconds of simulated time.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 1.0 / 60;
            clock.fireFrame();
        }
    }

    // Every drag path must end here: pointer shown, shield lowered, hides balanced and no sampling
    // pause left over.
    void expectPointerBack() {
        EXPECT_FALSE(grab.isHidingPointer());
        EXPECT_FALSE(grab.isShieldRaised());
        EXPECT_EQ(hiddenCursors, 0);
        EXPECT_EQ(sampling.userDragSamplingPauses(), 0);
    }
};

}  // namespace

TEST_F(DragTest, PressDragThrowAndLand) {
    // The roster is attached to the clock here, so the frames below step the thrown creature
    // through its flight.
    roster.attach(clock);
    auto c = spawn();
    GlimmetContentView& view = *c.view;
    // Pressing at {340, 60} on a panel at {300, 40} gives a grab offset of {40, 20}.
    c.host->glimmetViewDidBeginDrag(view, {340, 60});
    EXPECT_TRUE(c.host->isUserDragging());
    EXPECT_EQ(c.model->grabs, 1);
    EXPECT_TRUE(grab.isHidingPointer());
    EXPECT_TRUE(grab.isShieldRaised());
    EXPECT_EQ(hiddenCursors, 1);
    EXPECT_EQ(sampling.userDragSamplingPauses(), 1);
    EXPECT_EQ(coordinator->handled, std::vector<std::uint64_t>{c.host->participantId()});

    // Each move sets the origin to the pointer minus that offset: {390, 260} gives {350, 240} and
    // {440, 400} gives {400, 380}; both steps are 50 points to the right, which is what faceToward
    // receives.
    c.host->glimmetViewDidDragTo(view, {390, 260});
    c.host->glimmetViewDidDragTo(view, {440, 400});
    EXPECT_EQ(origin(c), (DesktopPoint{400, 380}));  // the grab offset is kept
    EXPECT_EQ(c.model->facings, (std::vector<double>{50, 50}));
    frames(3);  // a dragged creature is stepped but placed by the drag
    EXPECT_EQ(origin(c), (DesktopPoint{400, 380}));

    // The third argument is the release velocity; with no capture taking it, it reaches the model
    // unchanged and stays as a roster release event while the flight lasts.
    c.host->glimmetViewDidRelease(view, {440, 400}, {900, 400});
    EXPECT_FALSE(c.host->isUserDragging());
    EXPECT_EQ(c.model->releases, (std::vector<DesktopPoint>{{900, 400}}));
    EXPECT_TRUE(c.model->isAirborne());
    expectPointerBack();
    ASSERT_EQ(roster.userReleaseEvents().size(), 1u);
    EXPECT_EQ(roster.userReleaseEvents()[0].velocity, (DesktopPoint{900, 400}));

    // Four seconds of frames bring the throw down onto floorY and leave no release event behind.
    frames(240);
    EXPECT_FALSE(c.model->isAirborne());
    EXPECT_GE(c.model->lands, 1);
    EXPECT_EQ(c.host->panel().frame().y, floorY);
    EXPECT_GT(c.host->panel().frame().x, 400);  // it flew on to the right
    EXPECT_TRUE(roster.userReleaseEvents().empty());
}

// The press at {310, 50} gives an offset of {10, 10}; the far drags show where each clamp holds.
TEST_F(DragTest, ADraggedPanelKeepsAStripOnScreen) {
    auto c = spawn();
    c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
    c.host->glimmetViewDidDragTo(*c.view, {-5000, 50});
    // Both horizontal bounds leave a 48-point strip of the panel on the screen.
    EXPECT_EQ(origin(c).x, 0 - 104 + 48);
    c.host->glimmetViewDidDragTo(*c.view, {5000, 50});
    EXPECT_EQ(origin(c).x, 1280 - 48);
    c.host->glimmetViewDidDragTo(*c.view, {300, 5000});
    EXPECT_EQ(origin(c).y, 776 - 80);  // a band of 80 points stays below the top of the visible frame
    c.host->glimmetViewDidDragTo(*c.view, {300, -5000});
    EXPECT_EQ(origin(c).y, floorY);
}

// Travel is measured from the last reported point: 311.9 is 1.9 from the press and gives no turn,
// then 309.9 is -2.0 from 311.9 and that difference is passed on as the direction.
TEST_F(DragTest, TheCreatureTurnsOnlyAfterTwoPointsOfTravel) {
    auto c = spawn();
    c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
    c.host->glimmetViewDidDragTo(*c.view, {311.9, 50});
    EXPECT_TRUE(c.model->facings.empty());
    c.host->glimmetViewDidDragTo(*c.view, {309.9, 50});
    EXPECT_EQ(c.model->facings, std::vector<double>{-2.0});
}

// The declined balloon capture lets the offer go on to the cannon; the cannon takes the release,
// so the model gets no release and the view is synced again.
TEST_F(DragTest, AJointActThatTakesTheReleaseStopsTheThrow) {
    auto c = spawn();
    std::vector<std::string> offers;
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::clownBalloonReturn, [&](auto&, const auto&) {
        offers.push_back("balloon");
        return GlimmetReleaseCaptureOutcome::declined;
    });
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::cannonLoad, [&](auto& released, const auto&) {
        offers.push_back("cannon");
        EXPECT_EQ(&released, c.host.get());
        return GlimmetReleaseCaptureOutcome::takenAndSyncView;
    });
    c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
    const int applies = c.view->applies;
    c.host->glimmetViewDidRelease(*c.view, {310, 50}, {800, 0});
    EXPECT_EQ(offers, (std::vector<std::string>{"balloon", "cannon"}));
    EXPECT_TRUE(c.model->releases.empty());
    EXPECT_GT(c.view->applies, applies);
    expectPointerBack();
}

TEST_F(DragTest, AGentleDropOverTheDockStandsOnItAndAFastOneThrows) {
    // One dock island spanning x 400 to 1040 with its top at y 40, so feet at 42 hang just above
    // it.
    dockWindows = {{400, 0, 640, 40}};
    struct Case {
        double speed;
        bool placed;
    };
    // Speeds of 139 and 140 straddle the limit: the slower drop is placed on the dock with a zero
    // release, the other is thrown with its own velocity and stays airborne.
    for (const Case k : {Case{139, true}, Case{140, false}}) {
        SCOPED_TRACE(k.speed);
        auto c = spawn();
        c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
        c.host->glimmetViewDidDragTo(*c.view, {660, 52});  // feet at 42 over the island
        // An angle of 0.6 radians gives both axes a share, so the speed is the vector's length and
        // not one component.
        const DesktopPoint velocity{k.speed * std::cos(0.6), k.speed * std::sin(0.6)};
        c.host->glimmetViewDidRelease(*c.view, {660, 52}, velocity);
        ASSERT_EQ(c.model->releases.size(), 1u);
        EXPECT_EQ(c.model->releases[0], (k.placed ? DesktopPoint{0, 0} : velocity));
        EXPECT_EQ(c.host->dockExitOnDock(), k.placed);
        EXPECT_EQ(c.model->isAirborne(), !k.placed);
        c.host->putAway();
    }
}

// With free placement on, even a fast release reaches the model as a zero velocity, and after 30
// frames the origin is still {500, 400} minus the {10, 10} offset.
TEST_F(DragTest, FreePlaceLeavesAFastDropWhereItWasLet) {
    defaults.set("desktopglimmets.settings.freePlaceEnabled", PreferenceValue(true));
    auto c = spawn();
    c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
    c.host->glimmetViewDidDragTo(*c.view, {500, 400});
    c.host->glimmetViewDidRelease(*c.view, {500, 400}, {2000, 900});
    EXPECT_EQ(c.model->releases, (std::vector<DesktopPoint>{{0, 0}}));
    EXPECT_FALSE(c.model->isAirborne());
    frames(30);
    EXPECT_EQ(origin(c), (DesktopPoint{490, 390}));
}

namespace {

// Another creature's hold, as a pulling creature attaches it.
struct HoldingCompanion final : GlimmetHostCompanion {
    bool holds = true;
    bool holdsCreature(const GlimmetWindowController&) const override { return holds; }
};

}  // namespace

TEST_F(DragTest, AClickWithoutADragReachesTheModelUnlessAnotherCreatureHoldsIt) {
    auto c = spawn();
    const int applies = c.view->applies;
    c.host->glimmetViewDidClickWithoutDrag(*c.view);
    EXPECT_EQ(c.model->clicks, 1);
    EXPECT_EQ(c.view->applies, applies + 1);

    // While the companion holds the creature a guarded click reaction is skipped; once the model
    // reports it unguarded, the click reaches it though still held, and the view syncs even though
    // the reaction answers false.
    c.host->addCompanion(std::make_unique<HoldingCompanion>());
    c.host->glimmetViewDidClickWithoutDrag(*c.view);
    EXPECT_EQ(c.model->clicks, 1);  // guarded
    c.model->clickGuarded = false;
    c.model->clickAccepted = false;
    c.host->glimmetViewDidClickWithoutDrag(*c.view);
    EXPECT_EQ(c.model->clicks, 2);
    EXPECT_EQ(c.view->applies, applies + 2);  // an unguarded reaction syncs whatever it answers
    EXPECT_TRUE(c.model->releases.empty());
    EXPECT_EQ(c.model->grabs, 0);
}

// A photo pause still lets the drag move the panel, {410, 50} minus the {10, 10} offset giving x
// 400, yet the model sees neither grab nor release and the pointer still comes back.
TEST_F(DragTest, APhotoPausedCreatureMovesButIsNeitherGrabbedNorThrown) {
    auto c = spawn();
    c.host->setPhotoPaused(true);
    c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
    c.host->glimmetViewDidDragTo(*c.view, {410, 50});
    EXPECT_EQ(origin(c).x, 400);
    c.host->glimmetViewDidRelease(*c.view, {410, 50}, {900, 0});
    EXPECT_EQ(c.model->grabs, 0);
    EXPECT_TRUE(c.model->releases.empty());
    expectPointerBack();
}

// Two creatures dragged at once (the second drag nests in the first): whichever is let go first, the
// pointer comes back exactly when the second one is let go; putting a dragged creature away ends its
// hold as well.
TEST_F(DragTest, NestedDragsGiveThePointerBackWhenTheLastEnds) {
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst);
        auto a = spawn("first");
        auto b = spawn("second");
        a.host->glimmetViewDidBeginDrag(*a.view, {310, 50});
        b.host->glimmetViewDidBeginDrag(*b.view, {310, 50});
        // The pointer is hidden once for both drags, while each drag takes its own sampling pause,
        // hence 1 and 2.
        EXPECT_EQ(hiddenCursors, 1);
        EXPECT_EQ(sampling.userDragSamplingPauses(), 2);
        auto& early = firstEndsFirst ? a : b;
        auto& late = firstEndsFirst ? b : a;
        early.host->glimmetViewDidRelease(*early.view, {310, 50}, {0, 0});
        EXPECT_TRUE(grab.isHidingPointer());
        late.host->glimmetViewDidRelease(*late.view, {310, 50}, {0, 0});
        expectPointerBack();
    }
    auto put = spawn("put-away");
    put.host->glimmetViewDidBeginDrag(*put.view, {310, 50});
    // putAway ends the hide at once, but the sampling pause is only given back when the host is
    // destroyed.
    put.host->putAway();
    EXPECT_FALSE(grab.isHidingPointer());
    put.host.reset();  // teardown gives the sampling pause back
    expectPointerBack();
}

// Once the shield is up, shield drags move the creature with the same {10, 10} offset and a shield
// release reaches the model as a zero velocity.
TEST_F(DragTest, AReleaseOverTheShieldDropsTheCreatureWithoutAThrow) {
    auto c = spawn();
    c.host->glimmetViewDidBeginDrag(*c.view, {310, 50});
    grab.shieldDidDrag({360, 300});
    EXPECT_EQ(origin(c), (DesktopPoint{350, 290}));
    grab.shieldDidRelease({360, 300});
    EXPECT_EQ(c.model->releases, (std::vector<DesktopPoint>{{0, 0}}));
    expectPointerBack();
}
