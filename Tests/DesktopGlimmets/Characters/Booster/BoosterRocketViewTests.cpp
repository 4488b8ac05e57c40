// Rirarez's rocket ship's view and host: the stem table, which poses are tilted or mirrored and how that
// is drawn, the plain rocket drawn while no art is decoded, its size and contact insets, its menu's "Exit
// ship", Rirarez's menu items that bring it and start a ride, the screen sides it may leave, and its
// registration.

#include "Characters/Booster/BoosterMenu.h"
#include "Characters/Booster/BoosterModel.h"
#include "Characters/Booster/BoosterRocketInteractionCoordinator.h"
#include "Characters/Booster/BoosterRocketView.h"
#include "Characters/Booster/BoosterView.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/World/RecordingCreatureStage.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using viewtest::render;
using P = BoosterRocketView::Presentation;
using S = BoosterRocketState;
using Pose = BoosterRocketFlightPose;

// The three colours are distinct, so a rendered pixel's colour shows which part of the fake image
// landed there, and from that which turn or mirror was applied.
const QColor topColour(200, 30, 30);
const QColor bottomColour(30, 30, 200);
const QColor leftColour(30, 180, 30);

// Each stem's image: the top half one colour, the bottom half another, the left quarter of the bottom a third.
struct FakeImages {
    // A stem that was never added looks up as null. The no-art test relies on this by adding none.
    std::map<std::string, PixelArtImageRef> images;
    void add(const std::string& stem) {
        // The probe points below read as if this 74x120 image fills the 148x240 view at twice its
        // size. For example, view (10,220) falls in image x<18, y>=60, which is the left quarter
        // of the bottom half.
        QImage image(74, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(bottomColour);
        // The whole image is first filled with the bottom colour. Rows above 60 are then
        // overwritten with the top colour, and the lower rows' first 18 columns with the left
        // colour.
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 74; ++x) {
                if (y < 60) image.setPixelColor(x, y, topColour);
                else if (x < 18) image.setPixelColor(x, y, leftColour);
            }
        }
        images[stem] = PixelArtImage::make(image);
    }
    // The returned function captures this, so the FakeImages must outlive any view holding it.
    // Each test declares the images before the view, so the view is destroyed first.
    BoosterRocketView::ReadyImage lookup() {
        return [this](const std::string& stem) -> PixelArtImageRef {
            const auto found = images.find(stem);
            return found == images.end() ? nullptr : found->second;
        };
    }
};

// Every stem yields an empty ref, so a view built with this never has art.
BoosterRocketView::ReadyImage noImages() {
    return [](const std::string&) { return PixelArtImageRef(); };
}

// An explicit pose picks its own stem whatever the state or occupancy. Without a pose, occupied
// while grabbed or flying gives flying, occupied while idle or landing gives occupied, and any
// unoccupied state gives idle.
TEST(BoosterRocketView, TheStemTable) {
    struct Case {
        S state;
        bool occupied;
        std::optional<Pose> pose;
        const char* stem;
    };
    const Case cases[] = {
        {S::idle, false, Pose::boarded, "booster-rocket-boarded"},
        {S::grabbed, false, Pose::liftoff, "booster-rocket-liftoff"},
        {S::idle, true, Pose::flying, "booster-rocket-flying"},
        {S::flying, true, Pose::landing, "booster-rocket-landing"},
        {S::landing, false, Pose::flowers, "booster-rocket-flowers"},
        {S::grabbed, true, {}, "booster-rocket-flying"},
        {S::flying, true, {}, "booster-rocket-flying"},
        {S::grabbed, false, {}, "booster-rocket-idle"},
        {S::flying, false, {}, "booster-rocket-idle"},
        {S::idle, true, {}, "booster-rocket-occupied"},
        {S::landing, true, {}, "booster-rocket-occupied"},
        {S::idle, false, {}, "booster-rocket-idle"},
        {S::landing, false, {}, "booster-rocket-idle"},
    };
    // The expected stem is streamed so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(BoosterRocketView::stem(c.state, c.occupied, c.pose), c.stem) << c.stem;
}

TEST(BoosterRocketView, AnEmptyShipInTheAirIsTiltedAndOtherAirPosesMirrored) {
    // The tilt's sign is opposite to the facing: facing -1 gives +tilt and facing 1 gives -tilt.
    // Only an empty ship that is grabbed or flying with no pose is tilted.
    const double tilt = 1.3962634015954636;
    using Placement = BoosterRocketView::Placement;
    EXPECT_EQ(BoosterRocketView::placement(P{S::flying, false, {}, -1}), (Placement{tilt, false}));
    EXPECT_EQ(BoosterRocketView::placement(P{S::grabbed, false, {}, 1}), (Placement{-tilt, false}));
    // Occupied in the air, or given the flying pose, the ship is mirrored rather than tilted when
    // facing -1. The liftoff pose, idle and landing keep the default placement.
    EXPECT_EQ(BoosterRocketView::placement(P{S::grabbed, true, {}, -1}), (Placement{0, true}));
    EXPECT_EQ(BoosterRocketView::placement(P{S::idle, true, Pose::flying, -1}), (Placement{0, true}));
    EXPECT_EQ(BoosterRocketView::placement(P{S::idle, true, Pose::liftoff, -1}), (Placement{}));
    EXPECT_EQ(BoosterRocketView::placement(P{S::idle, false, {}, -1}), (Placement{}));
    EXPECT_EQ(BoosterRocketView::placement(P{S::landing, true, {}, -1}), (Placement{}));

    // The view is a widget, so an application object must exist before it is built.
    ensureWidgetApplication();
    FakeImages images;
    // Every stem gets the same fake image, so renders differ only by placement.
    for (std::string_view stem : BoosterRocketView::stems) images.add(std::string(stem));
    BoosterRocketView view(images.lookup());
    view.resize(148, 240);
    BoosterRocketModel ship;
    view.applyBehavior(ship);
    QImage drawn = render(view);
    // Upright at twice the size, view (74,40) maps to image (37,20), which is in the top half.
    EXPECT_EQ(drawn.pixelColor(74, 40), topColour) << "upright, nose up";
    EXPECT_EQ(drawn.pixelColor(10, 220), leftColour);
    // Thrown to the left, empty: the nose points left.
    ship.release({-200, 0});
    // Each model change is followed by applyBehavior before rendering, since the view draws from
    // the presentation it last took.
    view.applyBehavior(ship);
    drawn = render(view);
    // Turned, the nose (top colour) lies on the left at mid-height, and the bottom colour is on
    // the right.
    EXPECT_EQ(drawn.pixelColor(40, 120), topColour);
    EXPECT_EQ(drawn.pixelColor(108, 120), bottomColour);
    // Still empty in the air, facing right flips the tilt's sign, so the nose moves to the right
    // side.
    ship.faceToward(1);
    view.applyBehavior(ship);
    drawn = render(view);
    EXPECT_EQ(drawn.pixelColor(108, 120), topColour) << "to the right when facing right";
    // Occupied in the air facing left: mirrored, upright.
    ship.beginOccupied();
    // Releasing again after boarding gives an occupied ship in the air facing left. The
    // left-quarter colour now appears on the right at (138,220) instead of (10,220), while the top
    // stays up.
    ship.release({-200, 0});
    view.applyBehavior(ship);
    drawn = render(view);
    EXPECT_EQ(drawn.pixelColor(138, 220), leftColour);
    EXPECT_EQ(drawn.pixelColor(74, 40), topColour);
}

TEST(BoosterRocketView, WithoutArtAPlainRocketIsDrawnWithHimInThePortholeWhenAboard) {
    ensureWidgetApplication();
    FakeImages none;
    // No stem is added, so every lookup is null and the fallback rocket is drawn.
    BoosterRocketView view(none.lookup());
    view.resize(148, 240);
    // This counts pixels with alpha exactly 255; partly transparent edges don't count.
    const auto opaque = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y).alpha() == 255;
        }
        return n;
    };
    const QImage empty = render(view);
    // More than a fifth of 148*240, that is 7104 pixels, must be fully opaque, so something
    // rocket-sized was drawn.
    EXPECT_GT(opaque(empty), 148 * 240 / 5);
    EXPECT_EQ(empty.pixelColor(2, 2).alpha(), 0) << "the corners stay clear";
    BoosterRocketModel ship;
    ship.beginOccupied();
    view.applyBehavior(ship);
    const QImage aboard = render(view);
    // The probe is the centre column at y = 240 - int(146.4) = 94. Its colour must change once he
    // is aboard.
    EXPECT_NE(aboard.pixelColor(74, 240 - int(0.61 * 240)), empty.pixelColor(74, 240 - int(0.61 * 240)))
        << "the porthole shows him";
}

TEST(BoosterRocketView, SizeInsetsAndRedrawOnlyOnChange) {
    ensureWidgetApplication();
    BoosterRocketView view(noImages());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{148, 240}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{148, 240}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{40.8, 32.56, 0, 32.56}));
    BoosterRocketModel ship;
    ship.setFlightPose(Pose::flowers);
    ship.faceToward(-1);
    view.applyBehavior(ship);
    // The presentation carries the pose and the facing set on the model before applyBehavior.
    EXPECT_EQ(view.presentation(), (P{S::idle, false, Pose::flowers, -1}));
    // Handing over Rirarez's own model leaves the last presentation unchanged.
    view.applyBehavior(BoosterModel{});
    EXPECT_EQ(view.presentation(), (P{S::idle, false, Pose::flowers, -1})) << "only the ship's model is read";
}

// Both controllers share the fixture's environment, and the coordinator goes into the shared
// roster. The destructor dismisses every interaction so a ride cannot carry over into the next
// test through that roster.
struct RocketHosts : testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> rirarez;
    std::shared_ptr<GlimmetWindowController> ship;

    RocketHosts() {
        // The supplied number function always returns 0.9, so anything depending on it repeats
        // exactly on each run.
        rirarez = GlimmetWindowController::make(std::make_unique<BoosterModel>(BoosterTuning{}, [] { return 0.9; }),
                                                std::make_unique<BoosterView>(), std::string("booster"), -107,
                                                environment);
        ship = GlimmetWindowController::make(std::make_unique<BoosterRocketModel>(),
                                             std::make_unique<BoosterRocketView>(noImages()),
                                             std::string("booster-rocket"), 40, environment);
        BoosterRocketInteractionCoordinator::installIn(GlimmetRoster::shared());
    }
    ~RocketHosts() { GlimmetRoster::shared().dismissAllInteractions(); }
    // dynamic_cast to a reference throws std::bad_cast if the ship's behavior is another type.
    BoosterRocketModel& shipModel() const { return dynamic_cast<BoosterRocketModel&>(ship->behavior()); }
};

TEST(BoosterRocketHost, RirarezsMenuBringsTheShipAndStartsARide) {
    RocketHosts hosts;
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*hosts.rirarez);
    const auto titles = testsupport::menuTitles(*menu);
    // This is checked first so taking the first three titles stays in range.
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3),
              (std::vector<std::string>{"Spawn rocket ship", "Rocket flight", "Deploy spring toy"}));

    // The stage brings out the ship the test made.
    auto stage = std::make_shared<testsupport::RecordingCreatureStage>();
    // The recording stage hands back the test's ship for "booster-rocket" and logs each name asked
    // for.
    stage->controllers["booster-rocket"] = hosts.ship;
    GlimmetRoster::shared().setPresentationHost<GlimmetCreatureStage>(std::weak_ptr<GlimmetCreatureStage>(stage));
    const auto asked = [&stage] { return std::count(stage->asked.begin(), stage->asked.end(), "booster-rocket"); };
    testsupport::menuItem(*menu, "Spawn rocket ship")->trigger();
    // Spawning asks the stage once and does not start a flight on its own.
    EXPECT_EQ(asked(), 1);
    auto* rides = BoosterRocketInteractionCoordinator::installed(GlimmetRoster::shared());
    ASSERT_NE(rides, nullptr);
    EXPECT_FALSE(rides->flight());
    testsupport::menuItem(*menu, "Rocket flight")->trigger();
    // Starting a flight asks the stage for the ship again, making two requests, and that ship
    // becomes the active one.
    EXPECT_EQ(asked(), 2);
    ASSERT_TRUE(rides->flight());
    EXPECT_EQ(rides->activeShip(), hosts.ship.get());
    // Once the ride has begun, Rirarez is in the walking state.
    EXPECT_EQ(dynamic_cast<BoosterModel&>(hosts.rirarez->behavior()).state(), BoosterState::walking);
    // The ship itself is no Rirarez: its host cannot start a ride.
    EXPECT_FALSE(BoosterRocketInteractionCoordinator::beginBoosterRocketFlight(GlimmetRoster::shared(), *hosts.ship));
    stage.reset();
}

TEST(BoosterRocketHost, ExitShipIsOfferedOnlyWhileHeIsAboard) {
    RocketHosts hosts;
    const auto titlesOf = [&] { return testsupport::menuTitles(*GlimmetContextMenu::makeDefaultMenu(*hosts.ship)); };
    const auto has = [](const std::vector<std::string>& titles, const std::string& title) {
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    };
    EXPECT_FALSE(has(titlesOf(), "Exit ship"));
    auto* rides = BoosterRocketInteractionCoordinator::installed(GlimmetRoster::shared());
    // Rirarez is placed 20 points inside the ship's origin at 80x80 so the two overlap, and both
    // are shown before boarding.
    hosts.rirarez->applyFrame({hosts.ship->panelFrame().x + 20, hosts.ship->panelFrame().y + 20}, {80, 80});
    hosts.ship->show();
    hosts.rirarez->show();
    std::vector<GlimmetInteractionParticipant*> both{hosts.ship.get(), hosts.rirarez.get()};
    ASSERT_TRUE(rides->board(*hosts.rirarez, both));
    // While he is aboard, his own presentation is suppressed.
    EXPECT_TRUE(hosts.rirarez->isInteractionPresentationSuppressed());
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*hosts.ship);
    ASSERT_NE(testsupport::menuItem(*menu, "Exit ship"), nullptr);
    testsupport::menuItem(*menu, "Exit ship")->trigger();
    EXPECT_FALSE(hosts.shipModel().isOccupied());
    EXPECT_FALSE(hosts.rirarez->isInteractionPresentationSuppressed());
    // On exit his right edge lands 28 points left of the ship's left edge, within one point.
    EXPECT_NEAR(hosts.rirarez->panelFrame().maxX(), hosts.ship->panelFrame().minX() - 28, 1);
    EXPECT_FALSE(has(titlesOf(), "Exit ship"));
}

TEST(BoosterRocketHost, InFlightTheShipMayLeaveTheScreenSidewaysAndAboveItsTop) {
    RocketHosts hosts;
    GlimmetSpeciesRegistrations::attachCompanions(*hosts.ship);
    const auto limits = [&] {
        // The playfield is asked for at the ship's current origin and its 148x240 size.
        const auto field = hosts.ship->playfield(hosts.ship->panelFrame().origin(), {148, 240});
        return std::pair{field->allowsOffscreenHorizontal, field->isLimitedOnlyByFloor};
    };
    EXPECT_EQ(limits(), (std::pair{false, false}));
    hosts.shipModel().setAllowsOffscreenHorizontal(true);
    // The model's flag turns on both sideways leaving and the floor-only limit; neither is on by
    // default.
    EXPECT_EQ(limits(), (std::pair{true, true}));
}

TEST(BoosterRocketRegistration, TheCatalogueMakesTheShipAndPreloadsItsSevenPoses) {
    ensureWidgetApplication();
    const auto definition = GlimmetCatalog::constructibleDefinition("booster-rocket");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->defaultXOffset, 40);
    const auto made = definition->makeBehavior();
    const auto* model = dynamic_cast<BoosterRocketModel*>(made.get());
    ASSERT_NE(model, nullptr);
    // The catalogue's behavior carries this exact tuning, compared whole.
    EXPECT_EQ(model->tuning(), (BoosterRocketTuning{-1700, 0.32, 0.02}));
    EXPECT_NE(dynamic_cast<BoosterRocketView*>(definition->makeView().get()), nullptr);
    const std::vector<std::string> stems(BoosterRocketView::stems.begin(), BoosterRocketView::stems.end());
    // The preload names match the view's stem list in the same order.
    EXPECT_EQ(GlimmetCreatureMakerRegistry::shared().preloadResourceNames("booster-rocket"), stems);
    // Any background decodes are waited out before the test ends.
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
