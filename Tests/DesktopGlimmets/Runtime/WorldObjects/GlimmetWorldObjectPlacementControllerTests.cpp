// The placement overlay over stand-in creatures, fake screens and a scripted pointer: the ghost's size,
// where it stands each frame, when it hides, and how a click, a right-click, the creature's state and
// the roster close it; with the roster and the world-object coordinator, a click places the prop there.

#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectMenuTarget.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementController.h"
#include "WorldObjects/GlimmetWorldObjectArt.h"

#include "../Catalog/CatalogTestSupport.h"
#include "WorldObjectCoordinatorTestSupport.h"
#include "WorldObjectTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using K = GlimmetWorldObjectKind;
using Controller = GlimmetWorldObjectPlacementController;

struct PlacementWorld : WorldObjectWorld {
    double now = 10;
    DesktopPoint pointer{300, 500};
    GlimmetDisplayClock clock{GlimmetDisplayClock::Environment{[this] { return now; }, [] { return false; }}};
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{{{[] { return DesktopPoint{}; }, [this] { return now; }, [] { return std::uint64_t{1}; }},
                          [this] { return now; }},
                         hub};
    FakeSprites sprites;
    std::shared_ptr<Controller> overlay;

    PlacementWorld() {
        catalogtest::ensureWidgetApplication();
        overlay = Controller::make(Controller::Environment{clock, screens, [this] { return scale; },
                                                          [this] { return pointer; }, sprites.lookup()});
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
        roster.setWorldObjectPlacementController(overlay);
    }
    ~PlacementWorld() {
        overlay->dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FakeParticipant& join(const std::string& id, DesktopRect frame) {
        FakeParticipant& c = creature(id, frame);
        roster.registerParticipant(creatures.back());
        return c;
    }
    void frame() {
        now += 1.0 / 60;
        clock.fireFrame();
    }
    DesktopRect ghostFrame() const { return overlay->ghostPanel()->frame(); }
    bool ghostShown() const { return overlay->ghostPanel() && overlay->ghostPanel()->isPanelVisible(); }
    bool isClockClient() const { return clock.contains(*overlay); }
    // Opens the overlay with a commit that counts its calls and answers as told.
    bool begin(K kind, FakeParticipant& owner, int& commits, std::vector<DesktopPoint>* points = nullptr,
               bool answer = true) {
        return overlay->begin(kind, owner, [&commits, points, answer](DesktopPoint point) {
            ++commits;
            if (points) points->push_back(point);
            return answer;
        });
    }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// Each expected size is the kind's design size multiplied by the scale: the coffee mug's 112 × 128
// at scale 2 comes from 56 × 64.
TEST(GlimmetWorldObjectPlacementController, TheGhostIsTheKindsDesignSizeOrItsDefaultTimesThePixelScale) {
    EXPECT_EQ(Controller::ghostSize(K::coffeeMug, 2), (DesktopSize{112, 128}));
    EXPECT_EQ(Controller::ghostSize(K::icePatch, 2), (DesktopSize{144, 80}));
    // The same ice patch at scale 1 gives 72 × 40, exactly half of the size on the line above.
    EXPECT_EQ(Controller::ghostSize(K::icePatch, 1), (DesktopSize{72, 40}));
    EXPECT_EQ(Controller::ghostSize(K::puddle, 1), (DesktopSize{34, 12}));
    EXPECT_EQ(Controller::ghostSize(K::stapler, 1), (DesktopSize{96, 52}));
    EXPECT_EQ(Controller::ghostSize(K::hayBale, 1), (DesktopSize{36, 32}));
    // Scales below 1, and one that is not a number, count as 1.
    EXPECT_EQ(Controller::ghostSize(K::tea, 0.5), (DesktopSize{22, 16}));
    EXPECT_EQ(Controller::ghostSize(K::tea, std::nan("")), (DesktopSize{22, 16}));
    // Every kind has exactly one of the two sizes, so none falls back to 48 × 48.
    for (K kind : GlimmetWorldObjectKinds::allCases) {
        // For each kind, exactly one of the two sources has a value: designSize from the art, or
        // defaultDesignSize from the controller.
        EXPECT_NE(designSize(kind).has_value(), Controller::defaultDesignSize(kind).has_value()) << rawValue(kind);
    }
}

TEST(GlimmetWorldObjectPlacementController, BeginRefusesACreatureThatCannotHoldAGhost) {
    struct Case {
        const char* name;
        void (*set)(FakeParticipant&);
    };
    const Case cases[] = {
        {"hidden", [](FakeParticipant& c) { c.visible = false; }},
        {"suppressed", [](FakeParticipant& c) { c.suppressed = true; }},
        {"preview", [](FakeParticipant& c) { c.preview = true; }},
        {"dragged", [](FakeParticipant& c) { c.dragging = true; }},
        {"held", [](FakeParticipant& c) { c.heldByAnotherCreature = true; }},
    };
    // A fresh world per case keeps one case's creature flags and clock clients from leaking into
    // the next case.
    for (const Case& c : cases) {
        PlacementWorld world;
        FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
        c.set(ruriro);
        int commits = 0;
        EXPECT_FALSE(world.begin(K::icePatch, ruriro, commits)) << c.name;
        EXPECT_FALSE(world.overlay->isPlacing()) << c.name;
        EXPECT_EQ(world.overlay->ghostPanel(), nullptr) << c.name;
        // A refused begin must leave nothing registered with the clock, so no frame callback can
        // run for it.
        EXPECT_EQ(world.clock.clientCount(), 0u) << c.name;
    }
}

TEST(GlimmetWorldObjectPlacementController, TheGhostIsThePropsTranslucentViewOnTheOwnersFloorLineUnderThePointer) {
    PlacementWorld world;
    world.scale = 2;
    FakeParticipant& ruriro = world.join("ruriro", {600, 200, 100, 80});
    int commits = 0;
    ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits));
    EXPECT_TRUE(world.overlay->isOwnedBy(ruriro));
    EXPECT_EQ(world.overlay->placingKind(), K::icePatch);
    ASSERT_TRUE(world.ghostShown());
    GlimmetPanel& panel = *world.overlay->ghostPanel();
    // At scale 2 the ice patch is 144 × 80. Centring it under pointer x 300 gives 300 − 72 = 228,
    // and its y of 200 is the owner's frame y.
    EXPECT_EQ(world.ghostFrame(), (DesktopRect{228, 200, 144, 80})) << "centred under x 300, on the floor line 200";
    EXPECT_NEAR(panel.windowOpacity(), 0.72, 1.0 / 255) << "Qt keeps it in 255 steps";
    // The ghost must take presses, because a click on it is what commits the placement.
    EXPECT_FALSE(panel.ignoresMouseEvents()) << "it takes presses";
    ASSERT_NE(world.overlay->ghostView(), nullptr);
    EXPECT_EQ(panel.contentView(), world.overlay->ghostView());
    EXPECT_EQ(world.overlay->ghostView()->kind(), K::icePatch);
    EXPECT_TRUE(world.isClockClient());
    EXPECT_EQ(commits, 0);

    // Drawn by the prop view: it asks for the ice patch's sprite.
    rendered(*world.overlay->ghostView());
    EXPECT_NE(std::find(world.sprites.asked.begin(), world.sprites.asked.end(),
                        GlimmetWorldObjectArt::spriteStem(K::icePatch, 0)),
              world.sprites.asked.end());
}

TEST(GlimmetWorldObjectPlacementController, EveryFrameTheGhostFollowsThePointerAlongTheFloorAndHidesOffTheOwnersScreen) {
    PlacementWorld world;
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    int commits = 0;
    ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits));
    // At scale 1 the ghost is 72 × 40 and sits at 300 − 36 = 264, on the owner's floor line y 40.
    EXPECT_EQ(world.ghostFrame(), (DesktopRect{264, 40, 72, 40}));

    // The pointer's height plays no part; the ghost stays inside the floor area.
    struct Step {
        DesktopPoint pointer;
        DesktopRect ghost;
    };
    // Traced: pointer x 800 gives 800 − 36 = 764. Pointer x 10 gives −26, which is held at 0.
    // Pointer x 1279 gives 1243, which is held at 1208 so that the right edge stays at 1280.
    const Step steps[] = {
        {{800, 700}, {764, 40, 72, 40}},
        {{10, 120}, {0, 40, 72, 40}},
        {{1279, 5}, {1208, 40, 72, 40}},
    };
    for (const Step& step : steps) {
        world.pointer = step.pointer;
        world.frame();
        EXPECT_TRUE(world.ghostShown());
        EXPECT_EQ(world.ghostFrame(), step.ghost) << step.pointer.x << ", " << step.pointer.y;
    }
    // The owner moved: the ghost stands on its new floor line.
    ruriro.frame.y = 300;
    // A frame is needed before the ghost sees the owner's new y, since the overlay reads the owner
    // only when the clock fires.
    world.frame();
    EXPECT_EQ(world.ghostFrame(), (DesktopRect{1208, 300, 72, 40}));

    // On another screen, and where the pointer is not known, the ghost hides and waits.
    for (const DesktopPoint away : {DesktopPoint{1500, 300}, DesktopPoint{std::nan(""), std::nan("")}}) {
        world.pointer = away;
        world.frame();
        EXPECT_FALSE(world.ghostShown());
        EXPECT_TRUE(world.overlay->isPlacing());
        EXPECT_TRUE(world.isClockClient());
    }
    world.pointer = {500, 100};
    world.frame();
    EXPECT_TRUE(world.ghostShown());
    // 500 − 36 = 464, on the floor line y 300 that the owner moved to.
    EXPECT_EQ(world.ghostFrame(), (DesktopRect{464, 300, 72, 40}));

    // Without any screen the pointer may roam 400 points around the creature's panel.
    world.screens.list.clear();
    // The owner's frame spans x 600 … 700, and widening it by 400 gives 200 … 1100. Pointer x 220
    // gives 184, which is held at 200. Pointer x 150 lies outside that span, so the ghost hides.
    world.pointer = {220, 400};
    world.frame();
    EXPECT_TRUE(world.ghostShown());
    EXPECT_EQ(world.ghostFrame(), (DesktopRect{200, 300, 72, 40})) << "inside the widened panel";
    world.pointer = {150, 400};
    world.frame();
    EXPECT_FALSE(world.ghostShown());
    EXPECT_EQ(commits, 0);
}

TEST(GlimmetWorldObjectPlacementController, AClickCommitsOnceAtThePointAndClosesEvenWhenRefusedARightClickCancels) {
    // Both commit answers are run, because a refusal must close the overlay just as an acceptance
    // does.
    for (const bool answer : {true, false}) {
        PlacementWorld world;
        FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
        int commits = 0;
        std::vector<DesktopPoint> points;
        ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits, &points, answer));
        QPointer<GlimmetWorldObjectView> view = world.overlay->ghostView();
        QPointer<GlimmetPanel> panel = world.overlay->ghostPanel();
        // The press at desktop point (301, 52) must reach the commit as that point, within one
        // point of rounding.
        sendMouse(*view, QEvent::MouseButtonPress, {301, 52}, Qt::LeftButton);
        EXPECT_EQ(commits, 1);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_NEAR(points[0].x, 301, 1);
        EXPECT_NEAR(points[0].y, 52, 1);
        EXPECT_FALSE(world.overlay->isPlacing()) << "answer " << answer;
        EXPECT_FALSE(world.isClockClient());
        // The panel outlives the close until deferred deletes run, which is why the second press
        // below can still reach the view.
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->isPanelVisible());
        // A second press before the panel is gone commits nothing.
        sendMouse(*view, QEvent::MouseButtonPress, {301, 52}, Qt::LeftButton);
        EXPECT_EQ(commits, 1);
        flushDeletes();
        EXPECT_FALSE(panel);
        EXPECT_FALSE(view);
    }

    PlacementWorld world;
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    int commits = 0;
    ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits));
    // The right button ends the session without ever calling the commit.
    sendMouse(*world.overlay->ghostView(), QEvent::MouseButtonPress, {300, 52}, Qt::RightButton);
    EXPECT_FALSE(world.overlay->isPlacing());
    EXPECT_FALSE(world.isClockClient());
    EXPECT_EQ(commits, 0);
}

TEST(GlimmetWorldObjectPlacementController, TheNextFrameClosesTheOverlayOnceItsOwnerCannotHoldTheGhost) {
    struct Case {
        const char* name;
        void (*set)(FakeParticipant&);
    };
    const Case cases[] = {
        {"hidden or put away", [](FakeParticipant& c) { c.visible = false; }},
        {"suppressed", [](FakeParticipant& c) { c.suppressed = true; }},
        {"preview", [](FakeParticipant& c) { c.preview = true; }},
        {"dragged", [](FakeParticipant& c) { c.dragging = true; }},
        {"held", [](FakeParticipant& c) { c.heldByAnotherCreature = true; }},
        {"gone", nullptr},
    };
    for (const Case& c : cases) {
        PlacementWorld world;
        FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
        int commits = 0;
        ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits)) << c.name;
        world.frame();
        ASSERT_TRUE(world.overlay->isPlacing()) << c.name;
        // A null setter stands for the creature leaving: clearing creatures takes it away while
        // the overlay still has it as owner.
        if (c.set) {
            c.set(ruriro);
        } else {
            world.creatures.clear();
        }
        // The owner's state is checked only when a frame fires, not at the moment it changes.
        EXPECT_TRUE(world.overlay->isPlacing()) << c.name << ": only at the next frame";
        world.frame();
        EXPECT_FALSE(world.overlay->isPlacing()) << c.name;
        EXPECT_FALSE(world.isClockClient()) << c.name;
        EXPECT_EQ(world.overlay->ghostPanel(), nullptr) << c.name;
        EXPECT_EQ(commits, 0) << c.name;
    }
}

TEST(GlimmetWorldObjectPlacementController, OneOverlayForTheWholeApplicationAndTheRosterClosesIt) {
    PlacementWorld world;
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    FakeParticipant& zeviriz = world.join("zeviriz", {100, 40, 100, 80});
    int commits = 0;
    ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits));
    QPointer<GlimmetPanel> first = world.overlay->ghostPanel();
    // A begin for another creature replaces the open session rather than adding one, so only one
    // clock client remains.
    ASSERT_TRUE(world.begin(K::iglooArch, zeviriz, commits));
    EXPECT_TRUE(world.overlay->isOwnedBy(zeviriz));
    EXPECT_FALSE(world.overlay->isOwnedBy(ruriro));
    EXPECT_EQ(world.overlay->placingKind(), K::iglooArch);
    EXPECT_EQ(world.clock.clientCount(), 1u);
    // The first ghost's panel is deleted only when deferred deletes run, so the QPointer is
    // checked after the flush.
    flushDeletes();
    EXPECT_FALSE(first) << "the first ghost is gone";
    // 96 × 64 is the igloo arch's size, so the ghost was rebuilt for the new kind.
    EXPECT_EQ(world.ghostFrame().size(), (DesktopSize{96, 64}));

    // Another creature's drag or departure leaves it; its own owner's, and the dismissal of every act,
    // close it.
    world.roster.notifyParticipantBeganDirectManipulation(ruriro);
    world.roster.notifyParticipantUnavailable(ruriro);
    EXPECT_TRUE(world.overlay->isPlacing());
    world.roster.notifyParticipantBeganDirectManipulation(zeviriz);
    EXPECT_FALSE(world.overlay->isPlacing());
    // Each closing path is tried on a freshly opened session, so one path's close cannot hide
    // another's.
    ASSERT_TRUE(world.begin(K::iglooArch, zeviriz, commits));
    world.roster.notifyParticipantUnavailable(zeviriz);
    EXPECT_FALSE(world.overlay->isPlacing());
    ASSERT_TRUE(world.begin(K::icePatch, ruriro, commits));
    world.roster.dismissAllInteractions();
    EXPECT_FALSE(world.overlay->isPlacing());
    EXPECT_EQ(world.clock.clientCount(), 0u);
    EXPECT_EQ(commits, 0);
}

TEST(GlimmetWorldObjectPlacementController, ThroughTheRosterAClickOnTheGhostPlacesThePropThereForTheUser) {
    PlacementWorld world;
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    FakeParticipant& viraze = world.join("viraze", {100, 40, 100, 80});
    // A user-placed snowball for viraze gives removal mode something to arm.
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(viraze));
    ASSERT_TRUE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    // An empty removalOwner means no creature's props are armed.
    EXPECT_FALSE(world.host->removalOwner) << "opening ends the removal mode";
    ASSERT_TRUE(world.ghostShown());

    world.pointer = {420, 300};
    world.frame();
    // Pointer x 420 gives 420 − 36 = 384, on ruriro's floor line y 40.
    EXPECT_EQ(world.ghostFrame(), (DesktopRect{384, 40, 72, 40}));
    // Removal is armed again here, so that the commit alone can be seen ending it.
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(viraze));
    sendMouse(*world.overlay->ghostView(), QEvent::MouseButtonPress, {420, 60}, Qt::LeftButton);
    EXPECT_FALSE(world.overlay->isPlacing());
    EXPECT_FALSE(world.host->removalOwner) << "the commit ends it again";
    const GlimmetWorldObject* patch = nullptr;
    // Object ids are handed out by the coordinator, so the patch is found by kind.
    for (const auto& [id, object] : world.coordinator->objects()) {
        if (object.kind() == K::icePatch) patch = &object;
    }
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->ownerInstanceId(), "ruriro");
    EXPECT_EQ(patch->origin(), GlimmetWorldObjectOrigin::user);
    // The prop lands where the ghost stood: x 384 as traced above, y 40 on the owner's floor line,
    // at scale 1 size.
    EXPECT_NEAR(patch->frame.x, 384, 1);
    EXPECT_EQ(patch->frame.y, 40);
    EXPECT_EQ(patch->frame.size(), (DesktopSize{72, 40}));

    // With its patch on the floor the creature gets no second ghost.
    EXPECT_FALSE(world.roster.beginWorldObjectPlacement(K::icePatch, ruriro));
    EXPECT_FALSE(world.overlay->isPlacing());
}

TEST(GlimmetWorldObjectPlacementController, TheRemoveItemsCloseTheOpenGhostThenArmOrRemoveTheCreaturesProps) {
    PlacementWorld world;
    // The menu target works through the roster, which reaches both the overlay and the
    // coordinator.
    GlimmetWorldObjectMenuTarget target(world.roster);
    FakeParticipant& ruriro = world.join("ruriro", {600, 40, 100, 80});
    FakeParticipant& viraze = world.join("viraze", {100, 40, 100, 80});
    // This placement gives an explicit point, unlike the snowball calls, which pass nullopt.
    ASSERT_TRUE(world.coordinator->place(K::icePatch, ruriro, GlimmetWorldObjectOrigin::user, DesktopPoint{900, 60}));

    // "Remove One Object…" while a ghost is open: the ghost goes and the creature's props are armed.
    ASSERT_TRUE(world.overlay->begin(K::icePatch, ruriro, [](DesktopPoint) { return true; }));
    target.removeOneObject(ruriro);
    EXPECT_FALSE(world.overlay->isPlacing());
    EXPECT_FALSE(world.isClockClient());
    EXPECT_EQ(world.host->removalOwner, std::optional<std::string>("ruriro"));
    EXPECT_EQ(world.coordinator->objects().size(), 1u) << "only armed, nothing removed yet";

    // "Remove My Objects" while a ghost is open: the ghost goes, the removal mode ends, and every prop of
    // the creature goes, the snowball in flight too; other creatures keep theirs.
    ASSERT_TRUE(world.coordinator->place(K::snowball, viraze, GlimmetWorldObjectOrigin::user, std::nullopt));
    ASSERT_TRUE(world.coordinator->hasLiveObjects(viraze));
    ASSERT_TRUE(world.overlay->begin(K::icePatch, ruriro, [](DesktopPoint) { return true; }));
    // Called for viraze while the ghost belongs to ruriro, yet it still closes the ghost.
    target.removeMyObjects(viraze);
    EXPECT_FALSE(world.overlay->isPlacing());
    EXPECT_FALSE(world.host->removalOwner);
    EXPECT_FALSE(world.coordinator->hasLiveObjects(viraze));
    ASSERT_EQ(world.coordinator->objects().size(), 1u);
    // Only ruriro's patch remains, so the removal touched viraze's props alone.
    EXPECT_EQ(world.coordinator->objects().begin()->second.ownerInstanceId(), "ruriro");

    // Ruriro's own removal takes his patch.
    target.removeMyObjects(ruriro);
    EXPECT_TRUE(world.coordinator->objects().empty());
}
