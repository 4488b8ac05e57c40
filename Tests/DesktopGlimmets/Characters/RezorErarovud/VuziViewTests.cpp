// Vuzi's view, renderers and menu: the placeholder and its use when a state sprite is missing, the pixel
// art's stems and fallbacks, the peek art by expression with its fallbacks, the blink and the peek clock,
// the redraw rule, the menu's items and rules, and the click.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/RezorErarovud/VuziContextMenu.h"
#include "Characters/RezorErarovud/VuziView.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using Pose = VuziPersonalityPose;
using S = VuziState;

// Paints the renderer into a transparent 104 × 80 ARGB image over the whole rectangle, so two
// renders of any renderer can be compared pixel for pixel; the painter is ended before the image
// is returned so all drawing is finished.
QImage render(const PersonalityPenguinRenderer& renderer, const PersonalityPenguinPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return image;
}

// The view is resized to 104 × 80 first so its grab matches the size that render() and the scaled
// sprite images use; an empty region renders the whole widget.
QImage grabView(QWidget& view) {
    view.resize(104, 80);
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// True only for a fully opaque pixel whose red, green and blue each lie within 2 of the colour,
// e.g. (254, 132, 1) is near (255, 130, 0) but the same colour at alpha 254 is not.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

// An idle model with the catalogue tuning whose supplied function always returns 0.0, so its
// choices are the same on every run.
VuziModel idleVuzi() { return VuziModel(VuziTuning::catalogue(), 1, nullptr, [] { return 0.0; }); }

// Fields not set here keep the presentation's default values; the mirroring check below sets
// facing on the result afterwards.
PersonalityPenguinPresentation shown(S state, int walkFrame = 0, int pose = 0, int frame = 0, bool eyesClosed = false) {
    PersonalityPenguinPresentation p;
    p.state = state;
    p.walkFrame = walkFrame;
    p.personalityPose = pose;
    p.personalityFrame = frame;
    p.eyesClosed = eyesClosed;
    return p;
}

TEST(VuziPlaceholder, AVectorPenguinWithItsHeadBandBeakAndEyes) {
    ensureWidgetApplication();
    const PlaceholderVuziRenderer renderer;
    const auto colours = PlaceholderVuziRenderer::palette();
    // D is the rectangle inset by 18 × 10 (68 × 60, mid x 52); y down from the bottom at 70.
    const QImage open = render(renderer, {});
    EXPECT_TRUE(near(open.pixel(52, 34), colours.beak)) << "orange beak at mid height";
    EXPECT_TRUE(near(open.pixel(52, 62), colours.belly)) << "white belly low in front";
    EXPECT_TRUE(near(open.pixel(25, 45), colours.body)) << "dark body at the side";
    EXPECT_TRUE(near(open.pixel(41, 27), colours.eyes)) << "left eye";
    EXPECT_TRUE(near(open.pixel(63, 27), colours.eyes)) << "right eye";
    EXPECT_TRUE(near(open.pixel(32, 14), colours.head)) << "the grey band at the top corner, outside the body oval";
    // x = 10 lies left of the drawing rectangle, which starts at 18, so nothing is painted there.
    EXPECT_EQ(qAlpha(open.pixel(10, 40)), 0);
    // With eyes closed the eye colour is gone from y = 29 but present at y = 26: the eyes become
    // strokes.
    const QImage shut = render(renderer, shown(S::idle, 0, 0, 0, true));
    EXPECT_FALSE(near(shut.pixel(41, 29), colours.eyes)) << "closed: strokes, not dots";
    EXPECT_TRUE(near(shut.pixel(42, 26), colours.eyes));
    EXPECT_NE(render(renderer, shown(S::walking, 0)), render(renderer, shown(S::walking, 1))) << "the walk rocks";
    // Landing squashes the figure to 0.75 of its height; controlled is drawn at full height.
    EXPECT_EQ(PersonalityPenguinRenderer::squash(S::landing), 0.75);
    EXPECT_EQ(PersonalityPenguinRenderer::squash(S::controlled), 1);
    // Pose 3, frame 2 renders the same as the default presentation, so the placeholder ignores the
    // personality fields.
    EXPECT_EQ(render(renderer, shown(S::personality, 0, 3, 2)), open) << "the pose is not drawn";
}

TEST(VuziPixelArt, StemsByStateAndThePersonalityFallbacks) {
    ensureWidgetApplication();
    useShippedBundle();
    const auto& art = VuziView::art();
    // An empty stem for plain idle and for controlled means the renderer's idle image, not a named
    // state sprite.
    EXPECT_EQ(art.stateStem(shown(S::idle)), "");
    EXPECT_EQ(art.stateStem(shown(S::idle, 0, 0, 0, true)), "vuzi-idle-blink");
    EXPECT_EQ(art.stateStem(shown(S::controlled)), "") << "controlled draws the idle image";
    EXPECT_EQ(art.stateStem(shown(S::walking, 2)), "vuzi-walk-02");
    // Walk frames are clamped to 0…3: −4 gives frame 00 and 9 gives frame 03.
    EXPECT_EQ(art.stateStem(shown(S::walking, -4)), "vuzi-walk-00");
    EXPECT_EQ(art.stateStem(shown(S::walking, 9)), "vuzi-walk-03");
    EXPECT_EQ(art.stateStem(shown(S::grabbed)), "vuzi-grabbed");
    EXPECT_EQ(art.stateStem(shown(S::flying)), "vuzi-flying");
    EXPECT_EQ(art.stateStem(shown(S::landing)), "vuzi-landing");

    // An injected table answers alone: the pose's list, clamped; nothing for a pose without one.
    const PixelArtImageRef a = PixelArtImage::make(fileImage("vuzi-idle"));
    const PixelArtImageRef b = PixelArtImage::make(fileImage("vuzi-flying"));
    // The table holds only salute, as the two frames a and b; with it injected the bundled images
    // are never consulted.
    const PixelArtVuziRenderer injected({{static_cast<int>(Pose::salute), {a, b}}}, true);
    // Frame −3 clamps to the first image and frame 8 to the last.
    EXPECT_EQ(injected.personalityImage(static_cast<int>(Pose::salute), -3), a);
    EXPECT_EQ(injected.personalityImage(static_cast<int>(Pose::salute), 8), b);
    EXPECT_EQ(injected.personalityImage(static_cast<int>(Pose::blep), 0), nullptr);

    // Preloading makes the bundled images ready, so personalityImage and readyImage below return
    // the same image.
    PixelArt::preload(VuziPersonalityPoses::allAssetStems());
    PixelArt::preload({"vuzi-idle"});
    const PixelArtVuziRenderer bundled;
    // Frame 9 of the box grip clamps to its last shipped frame, 04; blep has no clip, so any frame
    // gives its single image.
    EXPECT_EQ(bundled.personalityImage(static_cast<int>(Pose::boxGrip), 9), PixelArt::readyImage("vuzi-personality-box-grip-04"));
    EXPECT_EQ(bundled.personalityImage(static_cast<int>(Pose::blep), 3), PixelArt::readyImage("vuzi-personality-blep"));
    // The art fills the panel at twice its grid, mirrored for a left-facing Vuzi.
    auto left = shown(S::idle);
    left.facing = -1;
    // The 52 × 40 art is scaled to exactly 104 × 80 and flipped horizontally when facing is −1.
    EXPECT_EQ(render(bundled, left), fileImage("vuzi-idle").scaled(104, 80).mirrored(true, false));
    // Waits for the decodes the preloads started before the test ends and later tests change the
    // bundle root.
    waitForBackgroundDecodes(VuziPersonalityPoses::allAssetStems());
}

TEST(VuziPixelArt, APersonalityPoseWithNothingReadyFallsBackToTheVectorPenguin) {
    ensureWidgetApplication();
    QTemporaryDir empty;
    // An empty bundle root, plus evicting the shared store, leaves no image from earlier tests for
    // the renderer to find.
    ModulePNG::useBundleRoot(empty.path().toStdString());
    PixelArtStore::shared().evictForMemoryPressure(true);
    const PixelArtVuziRenderer renderer;
    const PlaceholderVuziRenderer placeholder;
    // With no art ready, both a personality pose and a state sprite draw exactly as the
    // placeholder does.
    EXPECT_EQ(render(renderer, shown(S::personality, 0, 1, 2)), render(placeholder, shown(S::personality, 0, 1, 2)));
    EXPECT_EQ(render(renderer, shown(S::grabbed)), render(placeholder, shown(S::grabbed)));
    // Later tests expect the shipped bundle, so it is restored here.
    useShippedBundle();
}

TEST(VuziView, OneMissingStateSpriteMeansThePlaceholderForEveryState) {
    ensureWidgetApplication();
    useShippedBundle();
    // With the shipped bundle every state sprite exists, so the pixel art renderer is chosen.
    EXPECT_NE(dynamic_cast<const PixelArtVuziRenderer*>(VuziView::chooseRenderer().get()), nullptr);
    // A bundle with three of the four state sprites.
    QTemporaryDir partial;
    const QString sprites = partial.path() + "/Sprites/vuzi";
    QDir().mkpath(sprites);
    for (const char* stem : {"vuzi-idle", "vuzi-grabbed", "vuzi-flying"}) {
        // fileImage still reads the shipped bundle here, because the root changes only after the
        // copies are saved.
        ASSERT_TRUE(fileImage(stem).save(sprites + "/" + stem + ".png"));
    }
    ModulePNG::useBundleRoot(partial.path().toStdString());
    PixelArtStore::shared().evictForMemoryPressure(true);
    // After the root switch and eviction, the missing sprite makes chooseRenderer return the
    // placeholder.
    EXPECT_NE(dynamic_cast<const PlaceholderVuziRenderer*>(VuziView::chooseRenderer().get()), nullptr);
    useShippedBundle();
}

TEST(VuziView, PeekArtFollowsTheExpressionThenThePosesRestImageThenTheOrdinaryArt) {
    struct Row {
        WindowPeekPose pose;
        WindowPeekExpression expression;
        const char* stem;
    };
    using E = WindowPeekExpression;
    using P = WindowPeekPose;
    // Expressions without their own image map to another stem: looking up on top uses the top rest
    // image, a hanging blink uses the hanging sleep image, and side rest and looking up both use
    // the plain peek stem.
    for (const Row& r : {Row{P::top, E::rest, "vuzi-window-peek-top"}, Row{P::top, E::lookingUp, "vuzi-window-peek-top"},
                         Row{P::top, E::sleep, "vuzi-window-peek-top-sleep"},
                         Row{P::bottom, E::blink, "vuzi-window-peek-bottom-blink"},
                         Row{P::bottom, E::bored, "vuzi-window-peek-bottom-bored"},
                         Row{P::bottomHang, E::blink, "vuzi-window-peek-bottom-one-hand-sleep"},
                         Row{P::bottomHang, E::sleep, "vuzi-window-peek-bottom-one-hand-sleep"},
                         Row{P::bottomHang, E::lookingUp, "vuzi-window-peek-bottom-one-hand-looking-up"},
                         Row{P::bottomHang, E::rest, "vuzi-window-peek-bottom-one-hand"},
                         Row{P::side, E::rest, "vuzi-window-peek"}, Row{P::side, E::blink, "vuzi-window-peek-right-blink"},
                         Row{P::side, E::lookingUp, "vuzi-window-peek"}}) {
        EXPECT_EQ(VuziWindowPeekArt::stem(r.pose, r.expression), r.stem);
    }

    ensureWidgetApplication();
    // A bundle with only the top pose's rest image and the idle art: a sleeping top peek shows the rest
    // image, a side peek the ordinary art.
    QTemporaryDir partial;
    const QString sprites = partial.path() + "/Sprites/vuzi";
    QDir().mkpath(sprites);
    // The shipped bundle is made current so the two source images can be read before being copied
    // into the partial bundle.
    useShippedBundle();
    const QImage rest = fileImage("vuzi-window-peek-top"), idle = fileImage("vuzi-idle");
    ASSERT_TRUE(rest.save(sprites + "/vuzi-window-peek-top.png"));
    ASSERT_TRUE(idle.save(sprites + "/vuzi-idle.png"));
    ModulePNG::useBundleRoot(partial.path().toStdString());
    PixelArtStore::shared().evictForMemoryPressure(true);
    // Root switch, eviction and preload together make only these two images ready in the store.
    PixelArt::preload({"vuzi-window-peek-top", "vuzi-idle"});

    VuziView view(std::make_unique<PixelArtVuziRenderer>(), [] { return false; });
    VuziModel model = idleVuzi();
    model.stickWindowPeek(WindowPeekPose::top, std::nullopt);
    view.applyBehavior(model);
    // Runs at most 3600 frames of 1/60 s (60 s) and stops as soon as the expression reaches sleep.
    for (int i = 0; i < 60 * 60 && view.presentation().windowPeekExpression != WindowPeekExpression::sleep; ++i) {
        view.advanceAnimation(1.0 / 60);
    }
    ASSERT_EQ(view.presentation().windowPeekExpression, WindowPeekExpression::sleep);
    // The stem still names the sleep image even though the bundle lacks it; only the drawing falls
    // back.
    EXPECT_EQ(view.peekStem(), "vuzi-window-peek-top-sleep");
    const auto pads = VuziWindowPeekArt::measuredPads(PixelArt::readyImage("vuzi-window-peek-top"));
    ASSERT_TRUE(pads);
    const QImage drawn = grabView(view);
    // Row 79 is the last row of the 80-pixel-high view, so the rest image's figure sits on the
    // bottom edge after its pads are measured away.
    EXPECT_EQ(paintedBox(drawn).bottom(), 79) << "the rest image, its figure on the view's bottom edge";

    model.stickWindowPeek(WindowPeekPose::side, std::nullopt);
    view.applyBehavior(model);
    // With no side image and no peek fallback ready, the view draws the idle art scaled to the
    // whole view.
    EXPECT_EQ(grabView(view), idle.scaled(104, 80)) << "no side image at all: the ordinary art";
    useShippedBundle();
}

TEST(VuziView, ThePeekClockRunsOnlyWhileIdleAndPeekingAndNotWithReducedMotion) {
    ensureWidgetApplication();
    bool reduce = false;
    // The blink's supplied function always returns 0.1.
    VuziView view(std::make_unique<PlaceholderVuziRenderer>(), [&] { return reduce; },
                  GlimmetAmbientBlink(PersonalityPenguinView::blinkTuning, [] { return 0.1; }));
    VuziModel model = idleVuzi();
    model.stickWindowPeek(WindowPeekPose::bottomHang, std::nullopt);
    view.applyBehavior(model);
    // 5.2 s of rest, then a blink, with one change per face and no blink of the eyes.
    int changes = 0;
    // 316 frames of 1/60 s are about 5.27 s, just past the 5.2 s of rest; changes counts the
    // frames that report a change.
    for (int i = 0; i < 316; ++i) changes += view.advanceAnimation(1.0 / 60);
    EXPECT_EQ(view.presentation().windowPeekExpression, WindowPeekExpression::blink);
    EXPECT_EQ(changes, 1);
    // While peeking, the expression clock handles the blink, so the eyes themselves stay open.
    EXPECT_FALSE(view.presentation().eyesClosed);
    EXPECT_EQ(view.peekExpressionClock().set(), WindowPeekExpressionSet::hang);

    reduce = true;
    // Turning on reduced motion reports one change as the face resets to rest, then 1800 frames
    // (30 s) report none.
    EXPECT_TRUE(view.advanceAnimation(1.0 / 60));
    EXPECT_EQ(view.presentation().windowPeekExpression, WindowPeekExpression::rest);
    for (int i = 0; i < 60 * 30; ++i) EXPECT_FALSE(view.advanceAnimation(1.0 / 60));
    EXPECT_EQ(view.presentation().windowPeekExpression, WindowPeekExpression::rest) << "reduced motion keeps rest";

    // Not peeking: the blink runs, the clock rests.
    reduce = false;
    model.clearWindowPeek();
    view.applyBehavior(model);
    // Once the peek is cleared, a 0.2 s step is enough for the ambient blink to close the eyes.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_EQ(view.presentation().windowPeekExpression, WindowPeekExpression::rest);
    // A state other than idle opens the eyes at once.
    model.grab();
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().eyesClosed);
}

TEST(VuziView, CopiesTheModelAndRepaintsOnlyOnChange) {
    ensureWidgetApplication();
    VuziView view(std::make_unique<PlaceholderVuziRenderer>(), [] { return false; });
    VuziModel model = idleVuzi();
    // Starting the grip and stepping four times by 0.05 s (0.2 s in all) reaches frame 1 of the
    // box grip.
    ASSERT_TRUE(model.startGrip());
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, S::personality);
    EXPECT_EQ(view.personalityPose(), Pose::boxGrip);
    EXPECT_EQ(view.presentation().personalityFrame, 1);
    const auto before = view.presentation();
    // Applying an unchanged model leaves the presentation equal to the earlier copy.
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), before);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    // The left contact inset is taken as exactly 22.88 within 1e-9.
    EXPECT_NEAR(view.contactFrameInsets().left, 22.88, 1e-9);
}

TEST(VuziView, TheCatalogueMakesVuziWithItsTuning) {
    ensureWidgetApplication();
    // The registry's maker for "vuzi" must exist and make a VuziModel.
    const auto maker = GlimmetCreatureMakerRegistry::shared().behaviorMaker("vuzi");
    ASSERT_TRUE(maker);
    auto made = maker();
    auto* model = dynamic_cast<VuziModel*>(made.get());
    ASSERT_NE(model, nullptr);
    // Only the PersonalityPenguinTuning part of the model's tuning is compared with the catalogue.
    EXPECT_EQ(static_cast<const PersonalityPenguinTuning&>(model->tuning()), VuziTuning::catalogue());
    EXPECT_NE(dynamic_cast<VuziView*>(GlimmetCreatureMakerRegistry::shared().viewMaker("vuzi")().get()), nullptr);
    // Making the view may start background decodes, so the test waits for them before ending.
    waitForAllBackgroundDecodes();
}

// Keeps raw pointers to the model and view taken before ownership moves into the controller; they
// are used only while the controller lives.
struct VuziHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    VuziModel* model = nullptr;
    VuziView* view = nullptr;

    VuziHostFixture() {
        auto made = std::make_unique<VuziModel>(VuziTuning::catalogue(), 1, nullptr, [] { return 0.0; });
        auto madeView = std::make_unique<VuziView>(std::make_unique<PlaceholderVuziRenderer>(), [] { return false; });
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("vuzi"), -125,
                                                   environment);
    }
    // Separators are listed as "-" so the order of items can be checked as plain strings.
    static std::vector<std::string> titles(const QMenu& menu) {
        std::vector<std::string> texts;
        for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return texts;
    }
    // Returns the first action whose text matches exactly, or nullptr when none does.
    static QAction* item(QMenu& menu, const char* title) {
        for (QAction* action : menu.actions()) {
            if (action->text() == title) return action;
        }
        return nullptr;
    }
    std::vector<bool> poseItemsEnabled() {
        // A fresh menu is built on each call so the enabled states reflect the model and
        // controller as they are now.
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        std::vector<bool> enabled;
        for (const char* title : {"Grip", "Skip", "Salute"}) enabled.push_back(item(*menu, title)->isEnabled());
        return enabled;
    }
};

TEST(VuziMenu, AttachThenJoyrideGripSkipSaluteThenObjectsAndTheTail) {
    VuziHostFixture fixture;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    const auto titles = VuziHostFixture::titles(*menu);
    // At least seven items: the six checked in order plus the trailing Put Away.
    ASSERT_GE(titles.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 6),
              (std::vector<std::string>{"Attach", "Joyride", "Grip", "Skip", "Salute", "Objects"}));
    EXPECT_TRUE(VuziHostFixture::item(*menu, "Joyride")->isEnabled()) << "an idle, free Vuzi";
    EXPECT_EQ(titles.back(), "Put Away");
    QAction* objects = VuziHostFixture::item(*menu, "Objects");
    ASSERT_TRUE(objects && objects->menu());
    EXPECT_EQ(VuziHostFixture::titles(*objects->menu()).front(), "Place Fish Bucket\u2026");
}

TEST(VuziMenu, PoseItemsFollowTheModelAndAreOffWhileHeldOrDragged) {
    VuziHostFixture fixture;
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, true));
    fixture.model->stickWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, true)) << "a peeking Vuzi still poses";
    fixture.model->clearWindowPeek();
    // Releasing at (0, 0) sets the model flying.
    fixture.model->release({0, 0});
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "flying";
    fixture.model->land();
    // After landing, a forced approach to the left side also disables the pose items.
    fixture.model->beginForcedJoyrideApproach(VuziModel::Side::left);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "on the way to a side";
    fixture.model->cancelForcedJoyrideApproach();
    fixture.controller->setUserDragging(true);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "dragged";
    fixture.controller->setUserDragging(false);
    MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(true);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "held by the magnet";
    // Held by the magnet, a grip request from the menu leaves the model out of the personality
    // state.
    VuziContextMenu::requestVuziGripFromContextMenu(*fixture.controller);
    EXPECT_NE(fixture.model->state(), S::personality) << "a held Vuzi starts nothing";
    MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(false);
    // Once the magnet lets go, a skip request starts the happy skip, and the view already shows
    // the personality state.
    VuziContextMenu::requestVuziSkipFromContextMenu(*fixture.controller);
    EXPECT_EQ(fixture.model->personalityPose(), Pose::happySkip);
    EXPECT_EQ(fixture.view->presentation().state, S::personality) << "the view is synced at once";
}

TEST(VuziMenu, AClickSalutesAFreeVuzi) {
    VuziHostFixture fixture;
    // A click with no drag on a free Vuzi starts the salute in both the model and the view.
    fixture.controller->glimmetViewDidClickWithoutDrag(*fixture.view);
    EXPECT_EQ(fixture.model->state(), S::personality);
    EXPECT_EQ(fixture.model->personalityPose(), Pose::salute);
    EXPECT_EQ(fixture.view->personalityPose(), Pose::salute);

    VuziHostFixture dragged;
    dragged.controller->setUserDragging(true);
    // While the user is dragging, the same click leaves the model idle.
    dragged.controller->glimmetViewDidClickWithoutDrag(*dragged.view);
    EXPECT_EQ(dragged.model->state(), S::idle);
}

}  // namespace
}  // namespace glimmets
