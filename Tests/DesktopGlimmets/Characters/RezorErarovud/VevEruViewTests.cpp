// VevEru's view, renderers and menu: the placeholder's shapes, the pixel art's stems and fit, the peek
// art placed by its measured margins, the blink, the menu's items and their rules, and the click.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/RezorErarovud/VevEruContextMenu.h"
#include "Characters/RezorErarovud/VevEruView.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using Pose = VevEruPersonalityPose;

// Draws one presentation into a fresh transparent 104 × 80 image, twice the art's 52 × 40 canvas,
// so pixel probes and comparisons with sprites scaled by two line up. The painter is ended before
// the image is returned so that every stroke is in it.
QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return image;
}

// The view is resized to the image's size first, so the widget lays out and paints into exactly
// the 104 × 80 area that is captured; child widgets are drawn too.
QImage grabView(QWidget& view) {
    view.resize(104, 80);
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts only fully opaque pixels within 2 of each channel, which allows for rounding in the
// painter while letting no antialiased edge pixel match.
bool near(QRgb pixel, const QColor& colour) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= 2 &&
           std::abs(qGreen(pixel) - colour.green()) <= 2 && std::abs(qBlue(pixel) - colour.blue()) <= 2;
}

// Scans every pixel, so the eye tests below can compare how much area a colour covers rather than
// probing single points.
int count(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += near(image.pixel(x, y), colour);
    }
    return n;
}

// The last argument is a number source that always returns 0.0, so the model's choices come out
// the same on every run.
VevEruModel idleVevEru() { return VevEruModel(VevEruTuning(), 1, nullptr, [] { return 0.0; }); }

TEST(VevEruPlaceholder, ShapesColoursAndClosedEyes) {
    ensureWidgetApplication();
    const PlaceholderVevEruRenderer renderer;
    const auto colours = PlaceholderVevEruRenderer::palette();
    // In the wide image, b runs from x 18 to 86 and from y 10 to 70, so x 24 lies inside the body
    // and x 10 lies outside it.
    const QImage open = render(renderer, {});
    // b is the rectangle inset by 18 × 10: the body fills it, the belly sits low, the beak and eye
    // bars above it (y down: the beak at rows 32…40, the bars at rows 22…30).
    EXPECT_TRUE(near(open.pixel(24, 40), colours.body)) << "dark body at the side";
    EXPECT_TRUE(near(open.pixel(52, 60), colours.belly)) << "white belly low in front";
    EXPECT_TRUE(near(open.pixel(52, 36), colours.beak)) << "orange beak";
    EXPECT_TRUE(near(open.pixel(44, 26), colours.eyes)) << "left eye bar";
    EXPECT_TRUE(near(open.pixel(60, 26), colours.eyes)) << "right eye bar";
    EXPECT_EQ(qAlpha(open.pixel(10, 40)), 0) << "nothing outside the body";

    ZuzoroRozavPresentation closed;
    closed.eyesClosed = true;
    const QImage shut = render(renderer, closed);
    // Row 23 lies inside the open bars (rows 22…30) but above the stroke, so its being empty shows
    // that the bars were replaced and not overdrawn.
    EXPECT_FALSE(near(shut.pixel(44, 23), colours.eyes)) << "no bar above the stroke";
    EXPECT_TRUE(near(shut.pixel(42, 26), colours.eyes)) << "the closed-eye stroke";
    // The stroke covers less than half of the open bars' pixels but more than 20 of them, so the
    // eyes are thinner but still drawn.
    EXPECT_LT(count(shut, colours.eyes), count(open, colours.eyes) / 2);
    EXPECT_GT(count(shut, colours.eyes), 20);
}

TEST(VevEruPlaceholder, WalkTiltAndSquashByState) {
    ensureWidgetApplication();
    // The last field is the walk frame: frame 0 leans +0.03 and frame 3 leans −0.03, while idle
    // gives no lean whatever its frame.
    EXPECT_EQ(PlaceholderVevEruRenderer::walkTilt({ZuzoroRozavState::walking, 1, false, 0}), 0.03);
    EXPECT_EQ(PlaceholderVevEruRenderer::walkTilt({ZuzoroRozavState::walking, 1, false, 3}), -0.03);
    EXPECT_EQ(PlaceholderVevEruRenderer::walkTilt({ZuzoroRozavState::idle, 1, false, 1}), 0);
    const PlaceholderVevEruRenderer renderer;
    const QImage even = render(renderer, {ZuzoroRozavState::walking, 1, false, 0});
    const QImage odd = render(renderer, {ZuzoroRozavState::walking, 1, false, 1});
    EXPECT_NE(even, odd) << "the walk rocks";
    // Rocking about the feet mirrors: even frames lean one way, odd ones the other.
    EXPECT_EQ(paintedBox(even).top(), paintedBox(odd).top());
    // The even frame's left edge is no further right than the upright idle figure's, within one
    // pixel of slack for rounding.
    EXPECT_LT(paintedBox(even).left(), paintedBox(render(renderer, {})).left() + 1);

    // Each state is paired with the vertical scale factor the placeholder draws it at.
    struct Case {
        ZuzoroRozavState state;
        double squash;
    };
    for (const Case& c : {Case{ZuzoroRozavState::idle, 1}, Case{ZuzoroRozavState::action, 1},
                          Case{ZuzoroRozavState::grabbed, 0.88}, Case{ZuzoroRozavState::flying, 0.92},
                          Case{ZuzoroRozavState::landing, 0.75}}) {
        // The factors are compared exactly, so a change to any of the five constants fails here
        // before the pixel checks.
        EXPECT_EQ(PlaceholderVevEruRenderer::squash(c.state), c.squash);
        // The body's top (70 points above the feet at full height) comes down by the squash.
        const QImage image = render(renderer, {c.state});
        // For landing at 0.75 the top comes to 80 − 70 × 0.75 = 27.5; 1.01 lets the painted box
        // land on either neighbouring pixel row.
        EXPECT_NEAR(paintedBox(image).top(), 80 - 70 * c.squash, 1.01) << static_cast<int>(c.state);
        // The squash is about the rectangle's bottom edge, 10 points below the body.
        EXPECT_NEAR(paintedBox(image).bottom(), 80 - 10 * c.squash, 1.51) << static_cast<int>(c.state);
    }
}

TEST(VevEruPixelArt, StemsByStateAndThePersonalityFallbacks) {
    ensureWidgetApplication();
    useShippedBundle();
    using S = ZuzoroRozavState;
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::idle}), "");
    // The third field closes the eyes, which selects the blink frame.
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::idle, 1, true}), "veveru-idle-blink");
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::walking, 1, false, 2}), "veveru-walk-02");
    // Walk frame 9 is past the last frame (00…03), so the stem clamps to 03 rather than naming a
    // frame that does not ship.
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::walking, 1, false, 9}), "veveru-walk-03");
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::grabbed}), "veveru-grabbed");
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::flying}), "veveru-flying");
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::landing}), "veveru-landing");
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::action, 1, false, 0, 4, 7}), "veveru-personality-sleepy-snuggle-04");
    EXPECT_EQ(PixelArtVevEruRenderer::stem({S::action, 1, false, 0, 0, 2}), "veveru-personality-hugging-fish");

    // An injected table answers alone: the pose's list, clamped; nothing for a pose without one.
    const PixelArtImageRef a = PixelArtImage::make(fileImage("veveru-idle"));
    const PixelArtImageRef b = PixelArtImage::make(fileImage("veveru-flying"));
    // The table gives nuzzleLove two frames and proudPresentation an empty list, and it has no
    // entry for sleepySnuggle.
    const PixelArtVevEruRenderer injected({{Pose::nuzzleLove, {a, b}}, {Pose::proudPresentation, {}}}, true);
    // An index below zero clamps to the first frame and one past the end (8 of 2) clamps to the
    // last.
    EXPECT_EQ(injected.personalityImage(Pose::nuzzleLove, -3), a);
    EXPECT_EQ(injected.personalityImage(Pose::nuzzleLove, 8), b);
    // An empty list and a missing pose both answer nullptr. Because the injected table answers
    // alone, the bundle is not consulted even though it ships sleepySnuggle frames.
    EXPECT_EQ(injected.personalityImage(Pose::proudPresentation, 0), nullptr);
    EXPECT_EQ(injected.personalityImage(Pose::sleepySnuggle, 0), nullptr);

    // From the bundle: the clip frame, clamped.
    const PixelArtVevEruRenderer bundled;
    // Loads every personality frame so that the readyImage lookups below find them without
    // decoding.
    PixelArt::preload(VevEruPersonalityPoses::allAssetStems());
    // Frame 9 clamps to the clip's last frame, numbered 04.
    EXPECT_EQ(bundled.personalityImage(Pose::proudPresentation, 9),
              PixelArt::readyImage("veveru-personality-proud-presentation-04"));
    // hugging-fish is a single unnumbered image, so frame 3 still gives that one image.
    EXPECT_EQ(bundled.personalityImage(Pose::huggingFish, 3), PixelArt::readyImage("veveru-personality-hugging-fish"));
}

TEST(VevEruPixelArt, AFrameIsFittedWholeStandingOnTheBottomEdge) {
    ensureWidgetApplication();
    useShippedBundle();
    // Both frames are loaded before drawing so the renderer finds them ready and the comparisons
    // do not race a decode.
    PixelArt::preload({"veveru-idle", "veveru-grabbed"});
    const PixelArtVevEruRenderer renderer;
    const QImage idle = fileImage("veveru-idle");
    // 52 × 40 scaled by exactly two gives 104 × 80, so the renderer's output must equal a plain Qt
    // scale, pixel for pixel.
    EXPECT_EQ(render(renderer, {}), idle.scaled(104, 80)) << "52 × 40 fills 104 × 80 at twice, nothing cropped";
    ZuzoroRozavPresentation left;
    left.facing = -1;
    // Facing −1 mirrors the frame horizontally only.
    EXPECT_EQ(render(renderer, left), idle.scaled(104, 80).mirrored(true, false));

    // A wider rectangle: the frame keeps its proportions, centred, feet on the bottom edge.
    QImage wide(208, 80, QImage::Format_ARGB32);
    wide.fill(Qt::transparent);
    {
        QPainter painter(&wide);
        renderer.draw(painter, {ZuzoroRozavState::grabbed}, QRectF(0, 0, 208, 80));
    }
    // At a width of 208 the height still limits the scale to two, so the 104-wide frame is centred
    // at x (208 − 104) / 2 = 52.
    EXPECT_EQ(wide.copy(52, 0, 104, 80), fileImage("veveru-grabbed").scaled(104, 80));
    // Waits until no personality-frame decode is still running, so none outlives this test while
    // later tests swap bundles.
    waitForBackgroundDecodes(VevEruPersonalityPoses::allAssetStems());
}

TEST(VevEruView, PeekArtIsPlacedByItsMeasuredMargins) {
    const QRectF bounds(0, 0, 104, 80);
    // Traced from the expectations below, the pads put 3 columns of margin on the left, 4 rows on
    // top and 2 rows at the bottom. The scale is 104 / 52 = 80 / 40 = 2.
    const VuziWindowPeekPads pads{52, 40, 3, 5, 4, 2};  // s = 2
    // The image moves down by the bottom margin times the scale, 2 × 2 = 4.
    EXPECT_EQ(VevEruView::peekImageRect(WindowPeekPose::top, pads, bounds), QRectF(0, 4, 104, 80))
        << "the figure's lowest row on the view's bottom edge";
    // The image moves up by the top margin, 4 × 2 = 8.
    EXPECT_EQ(VevEruView::peekImageRect(WindowPeekPose::bottomHang, pads, bounds), QRectF(0, -8, 104, 80))
        << "its highest row on the top edge";
    // The plain bottom pose is placed exactly like bottomHang.
    EXPECT_EQ(VevEruView::peekImageRect(WindowPeekPose::bottom, pads, bounds), QRectF(0, -8, 104, 80));
    // The image moves left by the left margin, 3 × 2 = 6.
    EXPECT_EQ(VevEruView::peekImageRect(WindowPeekPose::side, pads, bounds), QRectF(-6, 0, 104, 80))
        << "its left column on the left edge";
    // A taller image fits by height and stays centred.
    EXPECT_EQ(VevEruView::peekImageRect(WindowPeekPose::top, {20, 40, 0, 0, 0, 0}, bounds), QRectF(32, 0, 40, 80));
    EXPECT_EQ(VevEruView::peekStem(WindowPeekPose::top), "veveru-window-peek-top");
    EXPECT_EQ(VevEruView::peekStem(WindowPeekPose::bottomHang), "veveru-window-peek-bottom-one-flipper");
    // Both bottom poses share the one-flipper art.
    EXPECT_EQ(VevEruView::peekStem(WindowPeekPose::bottom), "veveru-window-peek-bottom-one-flipper");
    EXPECT_EQ(VevEruView::peekStem(WindowPeekPose::side), "veveru-window-peek");
}

TEST(VevEruView, APeekingVevEruShowsItsPeekArtWithOpenEyesAndNoBlink) {
    ensureWidgetApplication();
    useShippedBundle();
    PixelArt::preload({"veveru-idle", "veveru-window-peek-top", "veveru-window-peek"});
    // A blink that opens for 0.1 s: one frame of 0.2 s closes the eyes.
    VevEruView view(std::make_unique<PixelArtVevEruRenderer>(),
                    GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning, [] { return 0.1; }));
    VevEruModel model = idleVevEru();
    model.stickWindowPeek(WindowPeekPose::top, std::nullopt);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().windowPeek, WindowPeekPose::top);
    // advanceAnimation answers whether anything changed. False here means the peek held the blink
    // back.
    EXPECT_FALSE(view.advanceAnimation(0.2)) << "no blink while peeking";
    EXPECT_FALSE(view.presentation().eyesClosed);

    // The peek art, its visible figure standing on the view's bottom edge.
    const QImage art = fileImage("veveru-window-peek-top");
    // Measures the ready image with the same function the view uses to place peek art, so the
    // check below follows whatever margins the shipped frame has.
    const auto pads = VuziWindowPeekArt::measuredPads(PixelArt::readyImage("veveru-window-peek-top"));
    ASSERT_TRUE(pads);
    const QImage drawn = grabView(view);
    // The lowest painted row is 79, the view's last row.
    EXPECT_EQ(paintedBox(drawn).bottom(), 79);
    EXPECT_EQ(drawn.copy(0, 0, 104, 80 - 2 * static_cast<int>(pads->bottom)),
              art.scaled(104, 80).copy(0, 2 * static_cast<int>(pads->bottom), 104, 80 - 2 * static_cast<int>(pads->bottom)));

    // A side hold facing left is mirrored: the figure meets the right edge.
    model.stickWindowPeek(WindowPeekPose::side, -1);
    view.applyBehavior(model);
    // Mirroring puts the figure's open edge on the right, so it ends at column 103.
    EXPECT_EQ(paintedBox(grabView(view)).right(), 103);

    // Let go: the renderer draws again and the blink runs.
    model.clearWindowPeek();
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().windowPeek);
    // Once the peek is gone, the same 0.2 s step now closes the eyes and reports a change.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    grabView(view);
    // The draw above may have queued the personality decodes, so the test waits for them before
    // ending.
    waitForBackgroundDecodes(VevEruPersonalityPoses::allAssetStems());
}

TEST(VevEruView, ChoosesThePixelArtAndDecodesThePersonalityFramesInTheBackground) {
    ensureWidgetApplication();
    useShippedBundle();
    VevEruView view;
    // With the shipped bundle loaded, the default view chooses the pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtVevEruRenderer*>(&view.renderer()), nullptr);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    const auto& stems = VevEruPersonalityPoses::allAssetStems();
    // Constructing the view queues no decodes; only drawing it does.
    for (const auto& stem : stems) EXPECT_FALSE(PixelArtStore::shared().isDecoding(stem)) << "made, not yet drawn";
    grabView(view);
    // The test blocks until the decodes queued by that first draw finish.
    waitForBackgroundDecodes(stems);
    // Ready lookups never decode: every frame was queued when the view was first drawn.
    for (const auto& stem : stems) EXPECT_NE(PixelArt::readyImage(stem), nullptr) << stem;
    // A new view starts on huggingFish.
    EXPECT_EQ(view.personalityPose(), Pose::huggingFish);
}

TEST(VevEruView, TheCatalogueMakesVevEruAndItsPosesFollowTheSettingsMode) {
    ensureWidgetApplication();
    // The maker is looked up by the catalogue key "veveru"; the ASSERT stops the test if no maker
    // is registered.
    const auto maker = GlimmetCreatureMakerRegistry::shared().behaviorMaker("veveru");
    ASSERT_TRUE(maker);
    auto made = maker();
    auto* model = dynamic_cast<VevEruModel*>(made.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), VevEruTuning());
    const auto view = GlimmetCreatureMakerRegistry::shared().viewMaker("veveru")();
    EXPECT_NE(dynamic_cast<VevEruView*>(view.get()), nullptr);

    // Playful: every idle end brings a pose (once the cooldown allows it).
    GlimmetCreatureServices::setActivityModeSource([] { return GlimmetActivityMode::playful; });
    model->setStandStillEnabled(true);
    // At most 40 steps of 0.05 s, that is 2 s of model time. The loop stops at the first step that
    // leaves idle.
    for (int i = 0; i < 40 && model->state() == VevEruState::idle; ++i) model->step(0.05);
    EXPECT_EQ(model->state(), VevEruState::action);
    // Exactly one idle completion was needed to bring the pose in playful mode.
    EXPECT_EQ(model->idleCompletionCount(), 1);
    // The mode source is cleared so that later tests do not run in playful mode.
    GlimmetCreatureServices::setActivityModeSource(nullptr);
}

// Builds a host controller that owns the model and the view. The raw pointers stay valid only
// while the controller lives. The placeholder renderer means these tests need no bundle art.
struct VevEruHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    VevEruModel* model = nullptr;
    VevEruView* view = nullptr;

    VevEruHostFixture() {
        auto made = std::make_unique<VevEruModel>(VevEruTuning(), 1, nullptr, [] { return 0.0; });
        auto madeView = std::make_unique<VevEruView>(std::make_unique<PlaceholderVevEruRenderer>(),
                                                     GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning));
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("veveru"), -110,
                                                   environment);
    }

    // Separators appear as "-", so both the order and the grouping of items can be compared as
    // plain strings.
    std::vector<std::string> titles(const QMenu& menu) {
        std::vector<std::string> texts;
        for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return texts;
    }
    // Makes a fresh menu on every call because item enablement is fixed when the menu is built.
    // The first three items are the pose items, as the next test checks.
    std::vector<bool> poseItemsEnabled() {
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        std::vector<bool> enabled;
        for (int i = 0; i < 3; ++i) enabled.push_back(menu->actions()[i]->isEnabled());
        return enabled;
    }
    // Searches only the top level and returns nullptr when no title matches exactly.
    QAction* item(QMenu& menu, const char* title) {
        for (QAction* action : menu.actions()) {
            if (action->text() == title) return action;
        }
        return nullptr;
    }
};

TEST(VevEruMenu, ItemsInOrderWithTheAttachSubmenuAndTheTail) {
    VevEruHostFixture fixture;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    const auto titles = fixture.titles(*menu);
    // Eight items is the least that the checks below index into.
    ASSERT_GE(titles.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 6),
              (std::vector<std::string>{"Show Fish", "Nuzzle", "Snuggle", "Attach", "Objects", "Free Place"}));
    EXPECT_EQ(titles[6], "Stand still");
    EXPECT_EQ(titles.back(), "Put Away");
    // The pack's "Objects" submenu: his little fish, then the shared items that remove his props.
    QAction* objects = fixture.item(*menu, "Objects");
    ASSERT_TRUE(objects && objects->menu());
    EXPECT_EQ(fixture.titles(*objects->menu()),
              (std::vector<std::string>{"Place Little Fish\u2026", "-", "Remove One Object\u2026", "Remove My Objects"}));
    // The poses are listed at the top level, not under an "Actions" submenu.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Actions"), 0);
    QAction* attach = fixture.item(*menu, "Attach");
    ASSERT_TRUE(attach && attach->menu());
    // The fixture supplies no window observation, so the first entry in Attach's first submenu is
    // disabled.
    EXPECT_FALSE(attach->menu()->actions().front()->menu()->actions().front()->isEnabled())
        << "no window observation: nothing to attach to";
}

TEST(VevEruMenu, PoseItemsAreEnabledOnlyForAFreeVevEruThatMayBeginAPose) {
    VevEruHostFixture fixture;
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, true));
    // The model goes through grab, a release into flying, and then landing. The pose items come
    // back on in landing, before the model returns to idle.
    fixture.model->grab();
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false));
    fixture.model->release({0, 0});
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "flying";
    fixture.model->land();
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, true)) << "landing";
    fixture.model->stickWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "peeking";
    fixture.model->clearWindowPeek();
    fixture.controller->setUserDragging(true);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "dragged";
    fixture.controller->setUserDragging(false);
    // Dragging is switched off first, so only the magnet hold is tested here.
    MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(true);
    EXPECT_EQ(fixture.poseItemsEnabled(), std::vector<bool>(3, false)) << "held by the magnet";
    // The request is refused even when called directly, not only when its menu item is disabled.
    VevEruContextMenu::requestVevEruNuzzleFromContextMenu(*fixture.controller);
    EXPECT_EQ(fixture.model->state(), VevEruState::idle) << "a held VevEru starts nothing";
}

TEST(VevEruMenu, EachItemStartsItsPoseAndShowsItAtOnce) {
    struct Case {
        const char* title;
        Pose pose;
    };
    for (const Case& c : {Case{"Show Fish", Pose::proudPresentation}, Case{"Nuzzle", Pose::nuzzleLove},
                          Case{"Snuggle", Pose::sleepySnuggle}}) {
        // Each case gets a fresh fixture so that a pose started by one case cannot block the next.
        VevEruHostFixture fixture;
        auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
        QAction* action = fixture.item(*menu, c.title);
        ASSERT_NE(action, nullptr) << c.title;
        action->trigger();
        EXPECT_EQ(fixture.model->state(), VevEruState::action) << c.title;
        EXPECT_EQ(fixture.model->personalityPose(), c.pose);
        // Triggering the item updates the view at once, with no model step in between.
        EXPECT_EQ(fixture.view->presentation().state, VevEruState::action) << "shown without waiting for a step";
        EXPECT_EQ(fixture.view->personalityPose(), c.pose);
    }
}

TEST(VevEruMenu, AClickNuzzlesAFreeVevEru) {
    VevEruHostFixture fixture;
    // A click on a free VevEru starts the nuzzle pose, and the view shows it at once.
    fixture.controller->glimmetViewDidClickWithoutDrag(*fixture.view);
    EXPECT_EQ(fixture.model->personalityPose(), Pose::nuzzleLove);
    EXPECT_EQ(fixture.view->presentation().state, VevEruState::action);

    VevEruHostFixture dragged;
    // While the user is dragging, the click starts nothing.
    dragged.controller->setUserDragging(true);
    dragged.controller->glimmetViewDidClickWithoutDrag(*dragged.view);
    EXPECT_EQ(dragged.model->state(), VevEruState::idle);
}

}  // namespace
}  // namespace glimmets
