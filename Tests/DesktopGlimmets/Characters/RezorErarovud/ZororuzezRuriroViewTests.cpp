// Zororuzez's and Ruriro's views, renderers and menus: the shared sunglasses placeholder (no eyes, open
// or shut), the renderer choice, one peek image per pose with no expression clock and no rest fallback,
// the menus' items and rules, and the clicks.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/RezorErarovud/RuriroContextMenu.h"
#include "Characters/RezorErarovud/RuriroView.h"
#include "Characters/RezorErarovud/ZororuzezContextMenu.h"
#include "Characters/RezorErarovud/ZororuzezView.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"

#include "PenguinViewTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using namespace penguintest;
using S = PersonalityPenguinState;

// The same opaque, within-2-per-channel match as in the Zeviriz tests.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

// Both characters share one placeholder drawing, sunglasses over the eyes, so a blink leaves the
// image unchanged and Ruriro's blinking idle equals Zororuzez's open one.
TEST(SunglassesPenguinPlaceholder, ShadesAndNoEyesOpenOrShut) {
    testsupport::ensureWidgetApplication();
    const PlaceholderZororuzezRenderer zororuzez;
    const PlaceholderRuriroRenderer ruriro;
    const auto colours = PlaceholderSunglassesPenguinRenderer::palette();
    // D is the rectangle inset by 18 × 10 (68 × 60, mid x 52, mid height 30 up from y 70).
    const QImage open = render(zororuzez, {});
    EXPECT_TRUE(near(open.pixel(42, 26), colours.sunglasses)) << "left lens";
    EXPECT_TRUE(near(open.pixel(60, 26), colours.sunglasses)) << "right lens";
    EXPECT_TRUE(near(open.pixel(52, 34), colours.beak));
    EXPECT_TRUE(near(open.pixel(52, 62), colours.belly));
    EXPECT_TRUE(near(open.pixel(25, 45), colours.body));
    // That point stays fully transparent, so nothing is drawn across the crown.
    EXPECT_EQ(qAlpha(open.pixel(32, 14)), 0) << "no head band";
    EXPECT_EQ(render(zororuzez, shown(S::idle, 0, 0, 0, true)), open) << "a blink changes nothing";
    EXPECT_EQ(render(ruriro, shown(S::idle, 0, 0, 0, true)), open) << "the same penguin for both";
    // Unlike Zeviriz's placeholder, this one draws a rocking walk and a squashed landing.
    EXPECT_NE(render(ruriro, shown(S::walking, 0)), render(ruriro, shown(S::walking, 1))) << "the walk rocks";
    EXPECT_NE(render(ruriro, shown(S::landing)), open) << "landing squashes";
}

TEST(ZororuzezRuriroView, OneMissingStateSpriteMeansThePlaceholder) {
    testsupport::ensureWidgetApplication();
    // The shipped bundle is needed first, since the renderer choice depends on which sprites
    // exist.
    useShippedBundle();
    EXPECT_NE(dynamic_cast<const PixelArtZororuzezRenderer*>(ZororuzezView::chooseRenderer().get()), nullptr);
    EXPECT_NE(dynamic_cast<const PixelArtRuriroRenderer*>(RuriroView::chooseRenderer().get()), nullptr);
    {
        // Three of the state sprites without the rest are enough to send Ruriro back to the
        // placeholder.
        PartialBundle partial("ruriro", {"ruriro-idle", "ruriro-grabbed", "ruriro-flying"});
        EXPECT_NE(dynamic_cast<const PlaceholderRuriroRenderer*>(RuriroView::chooseRenderer().get()), nullptr);
    }
    // Frame 7 clamps to the last walk frame, 03.
    EXPECT_EQ(ZororuzezView::art().stateStem(shown(S::walking, 7)), "zororuzez-walk-03");
    EXPECT_EQ(RuriroView::art().stateStem(shown(S::idle, 0, 0, 0, true)), "ruriro-idle-blink");
}

// The stem depends only on the pose: rest and sleep give the same name, and Ruriro's bottom-hang
// borrows its plain bottom image.
TEST(ZororuzezRuriroView, OnePeekImagePerPoseAndNoClock) {
    using P = WindowPeekPose;
    struct Row {
        P pose;
        const char* zororuzez;
        const char* ruriro;
    };
    for (const Row& r : {Row{P::top, "zororuzez-window-peek-top", "ruriro-window-peek-top"},
                         Row{P::bottom, "zororuzez-window-peek-bottom", "ruriro-window-peek-bottom"},
                         Row{P::bottomHang, "zororuzez-window-peek-bottom-one-flipper", "ruriro-window-peek-bottom"},
                         Row{P::side, "zororuzez-window-peek", "ruriro-window-peek"}}) {
        for (WindowPeekExpression e : {WindowPeekExpression::rest, WindowPeekExpression::sleep}) {
            EXPECT_EQ(ZororuzezView::art().peekStem(r.pose, e), r.zororuzez);
            EXPECT_EQ(RuriroView::art().peekStem(r.pose, e), r.ruriro);
        }
    }

    testsupport::ensureWidgetApplication();
    // The blink's random source always answers 0.1, so whether the blink runs depends only on the
    // peek.
    RuriroView view(std::make_unique<PlaceholderRuriroRenderer>(),
                    GlimmetAmbientBlink(PersonalityPenguinView::blinkTuning, [] { return 0.1; }));
    RuriroModel model(RuriroTuning::catalogue(), 1, nullptr, [] { return 0.0; });
    model.stickWindowPeek(WindowPeekPose::bottomHang, std::nullopt);
    view.applyBehavior(model);
    EXPECT_EQ(view.peekStem(), "ruriro-window-peek-bottom");
    // Forty seconds at 60 frames a second in which the animation never reports a change, since the
    // blink is off while peeking and there is no expression clock.
    for (int i = 0; i < 60 * 40; ++i) ASSERT_FALSE(view.advanceAnimation(1.0 / 60)) << "neither blink nor clock runs";
    EXPECT_EQ(view.presentation().windowPeekExpression, WindowPeekExpression::rest);
    model.clearWindowPeek();
    view.applyBehavior(model);
    // Once the peek is cleared, a fifth of a second is enough for the blink to report a change.
    EXPECT_TRUE(view.advanceAnimation(0.2)) << "not peeking: the blink runs";
}

TEST(ZororuzezRuriroView, APeekImageNotReadyShowsTheOrdinaryArtAtOnce) {
    testsupport::ensureWidgetApplication();
    // Only the idle art and the top peek's image: a side peek has no image, and no rest image stands in.
    PartialBundle partial("zororuzez", {"zororuzez-idle", "zororuzez-window-peek-top"});
    ZororuzezView view(std::make_unique<PixelArtZororuzezRenderer>());
    ZororuzezModel model(ZororuzezTuning::catalogue(), 1, nullptr, [] { return 0.0; });
    model.stickWindowPeek(WindowPeekPose::side, std::nullopt);
    view.applyBehavior(model);
    EXPECT_EQ(grabView(view), fileImage("zororuzez-idle").scaled(104, 80));
    model.stickWindowPeek(WindowPeekPose::top, std::nullopt);
    view.applyBehavior(model);
    // The top peek's figure reaches the view's last row, 79 of 0–79.
    EXPECT_EQ(paintedBox(grabView(view)).bottom(), 79) << "the top peek's figure stands on the view's bottom edge";
}

TEST(ZororuzezRuriroView, TheCatalogueMakesBothWithTheirTunings) {
    testsupport::ensureWidgetApplication();
    auto& makers = GlimmetCreatureMakerRegistry::shared();
    auto zororuzez = makers.behaviorMaker("zororuzez")();
    auto* z = dynamic_cast<ZororuzezModel*>(zororuzez.get());
    ASSERT_NE(z, nullptr);
    // The tunings are compared through their shared base type, as that is the type the catalogue
    // values are compared in.
    EXPECT_EQ(static_cast<const PersonalityPenguinTuning&>(z->tuning()), ZororuzezTuning::catalogue());
    auto ruriro = makers.behaviorMaker("ruriro")();
    auto* r = dynamic_cast<RuriroModel*>(ruriro.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(static_cast<const PersonalityPenguinTuning&>(r->tuning()), RuriroTuning::catalogue());
    EXPECT_NE(dynamic_cast<ZororuzezView*>(makers.viewMaker("zororuzez")().get()), nullptr);
    EXPECT_NE(dynamic_cast<RuriroView*>(makers.viewMaker("ruriro")().get()), nullptr);
    // Background decodes started while building the views are waited out before the test ends.
    waitForAllBackgroundDecodes();
}

using ZororuzezHost = PenguinHost<ZororuzezModel, ZororuzezView>;
using RuriroHost = PenguinHost<RuriroModel, RuriroView>;

// Both hosts use placeholder renderers, so the menus and clicks need no art.
ZororuzezHost zororuzezHost() {
    testsupport::ensureWidgetApplication();
    return ZororuzezHost(std::make_unique<ZororuzezModel>(ZororuzezTuning::catalogue(), 1, nullptr, [] { return 0.0; }),
                         std::make_unique<ZororuzezView>(std::make_unique<PlaceholderZororuzezRenderer>()), "zororuzez");
}

RuriroHost ruriroHost() {
    testsupport::ensureWidgetApplication();
    return RuriroHost(std::make_unique<RuriroModel>(RuriroTuning::catalogue(), 1, nullptr, [] { return 0.0; }),
                      std::make_unique<RuriroView>(std::make_unique<PlaceholderRuriroRenderer>()), "ruriro");
}

TEST(ZororuzezRuriroMenu, PosesThenAttachThenObjectsAndTheTail) {
    auto z = zororuzezHost();
    auto titles = z.titles();
    ASSERT_GE(titles.size(), 5u);
    // Each character's two pose items come first, then Attach and Objects, with Put Away last.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 4),
              (std::vector<std::string>{"Nudge Shades", "Side-eye", "Attach", "Objects"}));
    EXPECT_EQ(titles.back(), "Put Away");
    auto r = ruriroHost();
    titles = r.titles();
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 4),
              (std::vector<std::string>{"Belly Slide", "Startle", "Attach", "Objects"}));
}

TEST(ZororuzezRuriroMenu, PoseItemsAreOffWhilePeekingFlyingHeldOrDragged) {
    auto host = zororuzezHost();
    const std::vector<const char*> items{"Nudge Shades", "Side-eye"};
    EXPECT_EQ(host.enabled(items), std::vector<bool>(2, true));
    host.model->stickWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_EQ(host.enabled(items), std::vector<bool>(2, false)) << "peeking";
    host.model->clearWindowPeek();
    // Releasing with a zero velocity still puts the model in flight, which turns the items off;
    // landing turns them back on.
    host.model->release({});
    EXPECT_EQ(host.enabled(items), std::vector<bool>(2, false)) << "flying";
    host.model->land();
    EXPECT_EQ(host.enabled(items), std::vector<bool>(2, true)) << "landing";
    host.controller->setUserDragging(true);
    EXPECT_EQ(host.enabled(items), std::vector<bool>(2, false)) << "dragged";
    host.controller->setUserDragging(false);
    // While the magnet holds the penguin the items are off, and a direct request leaves the state
    // unchanged.
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    EXPECT_EQ(host.enabled(items), std::vector<bool>(2, false)) << "held by the magnet";
    ZororuzezContextMenu::requestZororuzezSideEyeFromContextMenu(*host.controller);
    EXPECT_NE(host.model->state(), S::personality);
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
    // With the hold gone, the same request starts the side-eye and the view shows it in the same
    // call.
    ZororuzezContextMenu::requestZororuzezSideEyeFromContextMenu(*host.controller);
    EXPECT_EQ(host.model->personalityPose(), ZororuzezPersonalityPose::sideEye);
    EXPECT_EQ(host.view->personalityPose(), ZororuzezPersonalityPose::sideEye) << "the view is synced at once";

    auto ruriro = ruriroHost();
    // Ruriro's slide request starts the belly slide.
    RuriroContextMenu::requestRuriroSlideFromContextMenu(*ruriro.controller);
    EXPECT_EQ(ruriro.model->personalityPose(), RuriroPersonalityPose::bellySlide);
}

TEST(ZororuzezRuriroMenu, AClickNudgesOrStartles) {
    auto z = zororuzezHost();
    // A plain click nudges Zororuzez's shades, and the view is already in the personality state.
    z.controller->glimmetViewDidClickWithoutDrag(*z.view);
    EXPECT_EQ(z.model->personalityPose(), ZororuzezPersonalityPose::sunglassesNudge);
    EXPECT_EQ(z.view->presentation().state, S::personality);
    auto r = ruriroHost();
    r.controller->glimmetViewDidClickWithoutDrag(*r.view);
    EXPECT_EQ(r.model->personalityPose(), RuriroPersonalityPose::startledRuriro);
    auto peeking = ruriroHost();
    // A peeking Ruriro ignores the click and stays idle.
    peeking.model->stickWindowPeek(WindowPeekPose::side, std::nullopt);
    peeking.controller->glimmetViewDidClickWithoutDrag(*peeking.view);
    EXPECT_EQ(peeking.model->state(), S::idle) << "a peeking Ruriro does not startle";
}

}  // namespace
}  // namespace glimmets
