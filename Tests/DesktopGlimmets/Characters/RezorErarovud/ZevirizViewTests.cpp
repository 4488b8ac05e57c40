// Zeviriz's view, renderers and menu: the cap-and-scarf placeholder that rocks while taxiing, the
// renderer choice, the sprites of each state with their fallbacks, the peek images by expression with
// the pose's base image as fallback, the menu's items and rules, and the click.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/RezorErarovud/ZevirizContextMenu.h"
#include "Characters/RezorErarovud/ZevirizView.h"
#include "Characters/RezorErarovud/ZevirizWindowPeekArt.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"

#include "PenguinViewTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using namespace penguintest;
using Pose = ZevirizPersonalityPose;
using S = PersonalityPenguinState;

// Counts a pixel as the colour only when it is fully opaque and each channel is within 2 of the
// colour's, so small rounding in painting passes but a half-covered edge pixel fails on its alpha.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

// The same model arguments as zevirizHost below, so the view tests and the menu tests start from
// the same catalogue model; the clock lambda always answers 0.0.
ZevirizModel zeviriz() { return ZevirizModel(ZevirizTuning::catalogue(), 1, nullptr, [] { return 0.0; }); }

// The placeholder is drawn with no art at all: each sample point lands on one palette colour, and
// only the blink and the taxi's walk frames change the picture, while grabbed, landing and
// personality poses all draw the open idle picture.
TEST(ZevirizPlaceholder, CapScarfBeakAndEyesRockingOnlyWhileTaxiing) {
    testsupport::ensureWidgetApplication();
    const PlaceholderZevirizRenderer renderer;
    const auto colours = PlaceholderZevirizRenderer::palette();
    // D is the rectangle inset by 22 × 12 (60 × 56, mid x 52, mid height 28 up from y 68).
    const QImage open = render(renderer, {});
    EXPECT_TRUE(near(open.pixel(52, 18), colours.cap)) << "the flying cap on the crown";
    EXPECT_TRUE(near(open.pixel(90, 39), colours.scarf)) << "the scarf streams past the body";
    EXPECT_TRUE(near(open.pixel(52, 34), colours.beak));
    EXPECT_TRUE(near(open.pixel(52, 55), colours.belly));
    EXPECT_TRUE(near(open.pixel(26, 40), colours.body));
    EXPECT_TRUE(near(open.pixel(41, 28), colours.eyes)) << "left eye";
    // The trailing true closes the eyes, as the idle-blink stem below confirms; the shut eye is
    // sampled one point right and one up from the open one, at (42, 27).
    const QImage shut = render(renderer, shown(S::idle, 0, 0, 0, true));
    EXPECT_NE(shut, open);
    EXPECT_TRUE(near(shut.pixel(42, 27), colours.eyes));
    // Frames 0 and 2 draw alike while frame 1 differs, so the rock alternates with a period of two
    // walk frames.
    EXPECT_NE(render(renderer, shown(S::walking, 0)), render(renderer, shown(S::walking, 1))) << "a taxi rocks";
    EXPECT_EQ(render(renderer, shown(S::walking, 0)), render(renderer, shown(S::walking, 2)));
    EXPECT_EQ(render(renderer, shown(S::grabbed)), open) << "no squash";
    EXPECT_EQ(render(renderer, shown(S::landing)), open);
    EXPECT_EQ(render(renderer, shown(S::personality, 0, 1, 5)), open) << "the pose is not drawn";
}

// The model's taxi and glide have no art of their own and borrow the walk and the flight; the walk
// stem clamps its frame, so -2 gives 00 and 9 gives 05.
TEST(ZevirizView, TaxiAndGlideAreDrawnAsTheWalkAndTheFlight) {
    EXPECT_EQ(ZevirizView::shownState(ZevirizState::taxiing), S::walking);
    EXPECT_EQ(ZevirizView::shownState(ZevirizState::gliding), S::flying);
    EXPECT_EQ(ZevirizView::shownState(ZevirizState::flying), S::flying);
    EXPECT_EQ(ZevirizView::shownState(ZevirizState::controlled), S::controlled);
    const auto& art = ZevirizView::art();
    EXPECT_EQ(art.stateStem(shown(S::walking, -2)), "zeviriz-walk-00");
    EXPECT_EQ(art.stateStem(shown(S::walking, 4)), "zeviriz-walk-04");
    EXPECT_EQ(art.stateStem(shown(S::walking, 9)), "zeviriz-walk-05");
    EXPECT_EQ(art.stateStem(shown(S::flying)), "zeviriz-flying");
    EXPECT_EQ(art.stateStem(shown(S::grabbed)), "zeviriz-grabbed-hand");
    EXPECT_EQ(art.stateStem(shown(S::idle, 0, 0, 0, true)), "zeviriz-idle-blink");

    testsupport::ensureWidgetApplication();
    ZevirizView view(std::make_unique<PlaceholderZevirizRenderer>(), [] { return false; });
    ZevirizModel model = zeviriz();
    // Ten steps of 0.05 s, half a second of an edge exit to the right, leave the model taxiing,
    // which the view shows as walk frame 4.
    model.beginEdgeExit(ZevirizModel::Side::right);
    for (int i = 0; i < 10; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, S::walking);
    EXPECT_EQ(view.presentation().walkFrame, 4);
    // Releasing at (100, 100) moves the model into a state the view draws as flying.
    model.release({100, 100});
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, S::flying);
}

// Each block narrows the bundle to the listed stems and checks which image the renderer falls back
// to, always scaled to the 104 × 80 view.
TEST(ZevirizPixelArt, GrabbedFallsBackToThePlainGrabThenIdleAndPosesToTheirFrames) {
    testsupport::ensureWidgetApplication();
    {
        PartialBundle partial("zeviriz", {"zeviriz-idle", "zeviriz-grabbed"});
        const PixelArtZevirizRenderer renderer;
        EXPECT_EQ(render(renderer, shown(S::grabbed)), fileImage("zeviriz-grabbed").scaled(104, 80));
    }
    {
        // With the idle alone, both the grabbed and the flying states draw the idle image.
        PartialBundle partial("zeviriz", {"zeviriz-idle"});
        const PixelArtZevirizRenderer renderer;
        EXPECT_EQ(render(renderer, shown(S::grabbed)), fileImage("zeviriz-idle").scaled(104, 80));
        EXPECT_EQ(render(renderer, shown(S::flying)), fileImage("zeviriz-idle").scaled(104, 80));
    }
    {
        // An empty bundle root and an evicted store leave no decoded image anywhere, so the
        // pixel-art renderer can only match the placeholder's drawing.
        QTemporaryDir empty;
        ModulePNG::useBundleRoot(empty.path().toStdString());
        PixelArtStore::shared().evictForMemoryPressure(true);
        const PixelArtZevirizRenderer renderer;
        const PlaceholderZevirizRenderer placeholder;
        EXPECT_EQ(render(renderer, shown(S::personality, 0, 1, 2)), render(placeholder, shown(S::personality, 0, 1, 2)));
        // Restored inside the block as well as after it, so nothing later in this test sees the
        // empty root.
        useShippedBundle();
    }
    useShippedBundle();
    // Preloading the pose stems first makes readyImage give the images that personalityImage is
    // compared against.
    PixelArt::preload(ZevirizPersonalityPoses::allAssetStems());
    const PixelArtZevirizRenderer bundled;
    // Takeoff dash at frame 12 gives its -08 image, a single-image pose such as happy idle gives
    // the same image for every frame, and a negative frame of the salute gives its -00 image.
    EXPECT_EQ(bundled.personalityImage(static_cast<int>(Pose::takeoffDash), 12),
              PixelArt::readyImage("zeviriz-personality-takeoff-dash-08"));
    for (int frame : {0, 3, 12}) {
        EXPECT_EQ(bundled.personalityImage(static_cast<int>(Pose::happyIdle), frame),
                  PixelArt::readyImage("zeviriz-personality-happy-idle"));
    }
    EXPECT_EQ(bundled.personalityImage(static_cast<int>(Pose::proudSalute), -1),
              PixelArt::readyImage("zeviriz-personality-wing-proud-salute-00"));

    // With the shipped bundle the choice is pixel art; a bundle holding only these four state
    // stems makes it the placeholder, so at least one sprite the choice needs is missing from the
    // four.
    EXPECT_NE(dynamic_cast<const PixelArtZevirizRenderer*>(ZevirizView::chooseRenderer().get()), nullptr);
    PartialBundle partial("zeviriz", {"zeviriz-idle", "zeviriz-grabbed", "zeviriz-flying", "zeviriz-landing"});
    EXPECT_NE(dynamic_cast<const PlaceholderZevirizRenderer*>(ZevirizView::chooseRenderer().get()), nullptr)
        << "the grabbed hand is one of the four";
}

// The stem depends on both pose and expression: bottom ignores the expression, bottom-hang maps
// blink to its -sleep image, and side has its own image only for sleep.
TEST(ZevirizView, PeekImagesByExpressionThenThePosesBaseImageThenTheOrdinaryArt) {
    using E = WindowPeekExpression;
    using P = WindowPeekPose;
    struct Row {
        P pose;
        E expression;
        const char* stem;
    };
    for (const Row& r : {Row{P::top, E::blink, "zeviriz-window-peek-top-blink"}, Row{P::top, E::lookingUp, "zeviriz-window-peek-top"},
                         Row{P::bottom, E::rest, "zeviriz-window-peek-bottom"}, Row{P::bottom, E::sleep, "zeviriz-window-peek-bottom"},
                         Row{P::bottom, E::lookingUp, "zeviriz-window-peek-bottom"},
                         Row{P::bottomHang, E::blink, "zeviriz-window-peek-bottom-one-flipper-sleep"},
                         Row{P::bottomHang, E::bored, "zeviriz-window-peek-bottom-one-flipper-bored"},
                         Row{P::bottomHang, E::lookingUp, "zeviriz-window-peek-bottom-one-flipper-looking-up"},
                         Row{P::side, E::rest, "zeviriz-window-peek"}, Row{P::side, E::sleep, "zeviriz-window-peek-right-sleep"},
                         Row{P::side, E::lookingUp, "zeviriz-window-peek"}}) {
        EXPECT_EQ(ZevirizWindowPeekArt::stem(r.pose, r.expression), r.stem);
    }

    testsupport::ensureWidgetApplication();
    // Only the idle and the bottom-hang base image exist, so an expression image for that pose can
    // never be found.
    PartialBundle partial("zeviriz", {"zeviriz-idle", "zeviriz-window-peek-bottom-one-flipper"});
    ZevirizView view(std::make_unique<PixelArtZevirizRenderer>(), [] { return false; });
    ZevirizModel model = zeviriz();
    model.stickWindowPeek(WindowPeekPose::bottomHang, std::nullopt);
    view.applyBehavior(model);
    // Up to ten seconds at 60 frames a second, stopping as soon as the expression clock reaches a
    // blink.
    for (int i = 0; i < 60 * 10 && view.presentation().windowPeekExpression != E::blink; ++i) view.advanceAnimation(1.0 / 60);
    ASSERT_EQ(view.presentation().windowPeekExpression, E::blink) << "the clock runs while peeking";
    // The view still names the expression's stem, yet the picture comes from the pose's base
    // image, which hangs from the top edge.
    EXPECT_EQ(view.peekStem(), "zeviriz-window-peek-bottom-one-flipper-sleep");
    EXPECT_EQ(paintedBox(grabView(view)).top(), 0) << "the base image, hanging from the view's top edge";
    // The side pose has neither an expression image nor a base image in this bundle.
    model.stickWindowPeek(WindowPeekPose::side, std::nullopt);
    view.applyBehavior(model);
    EXPECT_EQ(grabView(view), fileImage("zeviriz-idle").scaled(104, 80)) << "no side image at all: the ordinary art";
}

TEST(ZevirizView, TheCatalogueMakesZevirizWithItsTuning) {
    testsupport::ensureWidgetApplication();
    // The catalogue's maker is looked up by name and must build a ZevirizModel carrying the
    // catalogue tuning.
    auto made = GlimmetCreatureMakerRegistry::shared().behaviorMaker("zeviriz")();
    auto* model = dynamic_cast<ZevirizModel*>(made.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), ZevirizTuning::catalogue());
    EXPECT_NE(dynamic_cast<ZevirizView*>(GlimmetCreatureMakerRegistry::shared().viewMaker("zeviriz")().get()), nullptr);
    // Waits out every background decode before the test ends, so none is still running when the
    // next test starts.
    waitForAllBackgroundDecodes();
}

using ZevirizHost = PenguinHost<ZevirizModel, ZevirizView>;

// A host with the placeholder renderer, so the menu and click tests need no art.
ZevirizHost zevirizHost() {
    testsupport::ensureWidgetApplication();
    return ZevirizHost(std::make_unique<ZevirizModel>(ZevirizTuning::catalogue(), 1, nullptr, [] { return 0.0; }),
                       std::make_unique<ZevirizView>(std::make_unique<PlaceholderZevirizRenderer>(), [] { return false; }),
                       "zeviriz");
}

TEST(ZevirizMenu, PosesAttachObjectsAndTheRules) {
    auto host = zevirizHost();
    const auto titles = host.titles();
    // The pose items come first and in this order, Attach and Objects follow them, and Put Away is
    // always last.
    ASSERT_GE(titles.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 6),
              (std::vector<std::string>{"Joyride", "Takeoff", "Dreamy", "Salute", "Attach", "Objects"}));
    EXPECT_EQ(titles.back(), "Put Away");
    const std::vector<const char*> items{"Takeoff", "Dreamy", "Salute"};
    EXPECT_EQ(host.enabled(items), std::vector<bool>(3, true));
    // Each of the three pose items is turned off while peeking, during a forced joyride approach
    // and while the user drags, and turned back on once each condition is cleared.
    host.model->stickWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_EQ(host.enabled(items), std::vector<bool>(3, false)) << "peeking";
    host.model->clearWindowPeek();
    host.model->beginForcedJoyrideApproach(ZevirizModel::Side::left);
    EXPECT_EQ(host.enabled(items), std::vector<bool>(3, false)) << "on the way to a side";
    host.model->cancelForcedJoyrideApproach();
    host.controller->setUserDragging(true);
    EXPECT_EQ(host.enabled(items), std::vector<bool>(3, false)) << "dragged";
    host.controller->setUserDragging(false);
    // Held by the magnet, a request from the menu changes nothing, even when it is called directly
    // and not through an item.
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    ZevirizContextMenu::requestZevirizDreamyFromContextMenu(*host.controller);
    EXPECT_NE(host.model->state(), ZevirizState::personality) << "a held Zeviriz starts nothing";
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
    // Once the hold ends, the request sets the model's pose and pushes it to the view in the same
    // call, with no further step.
    ZevirizContextMenu::requestZevirizTakeoffFromContextMenu(*host.controller);
    EXPECT_EQ(host.model->personalityPose(), Pose::takeoffDash);
    EXPECT_EQ(host.view->personalityPose(), Pose::takeoffDash) << "the view is synced at once";
}

TEST(ZevirizMenu, AClickSalutes) {
    auto host = zevirizHost();
    // A click with no drag starts the proud salute in the model and in the view.
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_EQ(host.model->state(), ZevirizState::personality);
    EXPECT_EQ(host.model->personalityPose(), Pose::proudSalute);
    EXPECT_EQ(host.view->personalityPose(), Pose::proudSalute);
}

}  // namespace
}  // namespace glimmets
