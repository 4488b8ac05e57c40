/*
 * Tests the keyboard duck's small preview window and the view drawn inside it. The host picks its
 * size from the pixel scale. It places a hidden, click-through, unfocusable panel on the main
 * screen and shows it on request, preloading the idle art each time. It also exposes an
 * accessibility summary as one graphic. The view draws the idle image and moves, turns or squashes
 * it as a per-action transform table says. It redraws only when the action changes, and it falls
 * back to a plain shape when the art is missing.
 */
#include "Characters/KeyboardDuck/KeyboardDuckProductPreviewHost.h"

#include "Characters/KeyboardDuck/KeyboardDuckPlaceholderRenderer.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "KeyboardDuckTestSupport.h"
#include "KeyboardStageTestSupport.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using namespace glimmets::stagetest;
using Action = KeyboardDuckActionID;
namespace Drawing = KeyboardDuckPreviewDrawing;

namespace {

// countColour looks for this exact colour, so the tests can tell how much of the duck survived
// fitting and transforms.
const QColor duckColour(230, 180, 40);

// A tall duck: a 10 × 30 block on a 20 × 30 canvas.
FakeStageArt duckArt() {
    FakeStageArt art;
    // The idle image is the only art, so every action is drawn from it; the block leaves five
    // clear columns on each side, which makes the fitted duck half as wide as its canvas.
    art.add("keyboard-duck-idle", {20, 30}, {5, 0, 10, 30}, duckColour);
    return art;
}

// The visible frame is the full frame less 30 rows of height, so any default frame here is worked
// out from 1280 × 770.
FakeScreens oneScreen() { return FakeScreens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 770}}}); }

// The x of the duck's painted pixels in the top and the bottom rows of its box.
double meanX(const QImage& image, int fromRow, int toRow) {
    // Averages the x of every pixel with non-zero alpha over rows fromRow to toRow inclusive, so
    // comparing the top band with the bottom band shows which way the duck leans.
    double sum = 0;
    int count = 0;
    for (int y = fromRow; y <= toRow; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                sum += x;
                ++count;
            }
        }
    }
    // A band with no painted pixel gives -1 rather than dividing by zero.
    return count ? sum / count : -1;
}

}  // namespace

TEST(KeyboardDuckProductPreviewHost, ItsSizeFollowsThePixelScaleAndItsDefaultFrameTheMainScreen) {
    // Scales below 1.5 keep the 104 × 80 box; from 1.5 up the box is 140 × 168, so 1.49 and 1.5
    // fall on either side of the switch.
    EXPECT_EQ(Drawing::previewSize(1), (DesktopSize{104, 80}));
    EXPECT_EQ(Drawing::previewSize(1.49), (DesktopSize{104, 80}));
    EXPECT_EQ(Drawing::previewSize(1.5), (DesktopSize{140, 168}));
    EXPECT_EQ(Drawing::previewSize(2), (DesktopSize{140, 168}));

    FakeScreens screens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 40, 1280, 730}},
                                                   {{1280, 0, 1920, 1080}, {1280, 0, 1920, 1050}}});
    // Centred across the visible frame and 48 above its y: x = (1280 − 104) / 2 = 588 and y = 40 +
    // 48 = 88.
    EXPECT_EQ(Drawing::defaultFrame(screens, {104, 80}), (DesktopRect{588, 88, 104, 80})) << "the main screen";
    screens.setMainIndex(1);
    // On the second screen: x = 1280 + (1920 − 140) / 2 = 2170 and y = 0 + 48 = 48.
    EXPECT_EQ(Drawing::defaultFrame(screens, {140, 168}), (DesktopRect{2170, 48, 140, 168}));
    screens.setMainIndex(-1);
    // A main index of -1 picks no screen, so the first screen is used again and gives the same
    // frame as before.
    EXPECT_EQ(Drawing::defaultFrame(screens, {104, 80}), (DesktopRect{588, 88, 104, 80})) << "else the first";
    screens.setScreens({});
    // With no screens at all, a 1280 × 800 area at the origin stands in: x = (1280 − 104) / 2 =
    // 588, y = 48; for 140 wide, x = 570.
    EXPECT_EQ(Drawing::defaultFrame(screens, {104, 80}), (DesktopRect{588, 48, 104, 80})) << "else 1280 x 800";
    EXPECT_EQ(Drawing::defaultFrame(screens, {140, 168}), (DesktopRect{570, 48, 140, 168}));

    ensureWidgetApplication();
    FakeStageArt art = duckArt();
    // Scale 2 gives the large box, and the host's default frame goes through the same rule over
    // the now-empty screen list.
    KeyboardDuckProductPreviewHost large(screens, 2, art.art());
    EXPECT_EQ(large.panel().frame().size(), (DesktopSize{140, 168}));
    EXPECT_EQ(large.defaultFrame(), (DesktopRect{570, 48, 140, 168}));
    // The plain preview host sizes its panel by the same scale rule.
    KeyboardDuckPreviewHost plain(screens, 1, art.art());
    EXPECT_EQ(plain.panel().frame().size(), (DesktopSize{104, 80}));
}

TEST(KeyboardDuckProductPreviewHost, ShowingDecodesTheDuckAndPutsAHiddenPanelAtTheDefaultFrame) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    FakeStageArt art = duckArt();
    KeyboardDuckProductPreviewHost host(screens, 1, art.art());
    GlimmetPanel& panel = host.panel();
    // Construction alone puts nothing on screen, but the panel already carries its floating,
    // click-through and no-focus settings.
    EXPECT_FALSE(panel.isPanelVisible());
    EXPECT_TRUE(panel.ignoresMouseEvents());
    EXPECT_TRUE(panel.isFloatingLevel());
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(panel.contentView(), &host.view());

    // show returns the very panel the host owns, so callers can chain on it.
    EXPECT_EQ(&host.show(), &panel);
    // Showing decodes the idle art, passed as a one-name batch.
    EXPECT_EQ(art.preloads, (std::vector<std::vector<std::string>>{{"keyboard-duck-idle"}}));
    EXPECT_TRUE(panel.isPanelVisible());
    EXPECT_EQ(panel.frame(), (DesktopRect{588, 48, 104, 80}));
    EXPECT_EQ(host.view().size(), QSize(104, 80));

    // A shown preview stays where it was put.
    panel.setFrame({20, 300, 104, 80});
    host.show();
    EXPECT_EQ(panel.frame(), (DesktopRect{20, 300, 104, 80}));
    // The second show still preloads, so preloads count one per call, while the frame set by hand
    // is left alone.
    EXPECT_EQ(art.preloads.size(), 2u);
}

TEST(KeyboardDuckProductPreviewHost, CarriesTheSummaryAsOneImageForAssistiveTechnology) {
    ensureWidgetApplication();
    const FakeScreens screens = oneScreen();
    FakeStageArt art = duckArt();
    KeyboardDuckProductPreviewHost host(screens, 1, art.art());
    struct Case {
        KeyboardDuckAccessibilitySummary summary;
        const char* help;
    };
    // With a detail, the help is the value and the detail joined by ". "; without one, the help is
    // the value alone.
    const Case cases[] = {
        {{"Vorureru Vevi", "Autoplay", std::string("Performing on its own")}, "Autoplay. Performing on its own"},
        {{"Vorureru Vevi", "Keyboard hidden", std::nullopt}, "Keyboard hidden"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.help);
        EXPECT_EQ(KeyboardDuckProductPreviewHost::accessibilityHelp(k.summary), k.help);
        host.applyAccessibilitySummary(k.summary);
        // The summary is read back through Qt's accessibility layer, so the panel itself must
        // report it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&host.panel());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), k.summary.label);
        EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), k.summary.value);
        EXPECT_EQ(accessible->text(QAccessible::Help).toStdString(), k.help);
        // Description and Help carry the same text.
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), k.help);
    }
}

TEST(KeyboardDuckProductPreviewView, TheActionTransformTable) {
    struct Row {
        std::vector<Action> actions;
        KeyboardDuckPreviewTransform transform;
    };
    // Each transform is an offset (positive y is up, as the drawing test shows), a rotation and an
    // x/y scale; actions sharing a row share one transform.
    const std::vector<Row> rows{
        {{Action::crouchAnticipation, Action::bellyFlopLanding, Action::squashBob}, {{0, -4}, 0, {1.06, 0.82}}},
        {{Action::shortHop, Action::mediumHop, Action::longHop, Action::spaceSideLeap, Action::returnHeroLanding},
         {{0, 6}, 5, {1, 1}}},
        {{Action::tailWiggleRight}, {{0, 0}, 5, {1, 1}}},
        {{Action::forwardSomersault, Action::compactRoll, Action::sideSpin}, {{0, 5}, 16, {1, 1}}},
        {{Action::backflip, Action::failedFlipRecovery, Action::escapeStartledRecoil}, {{-2, 4}, -14, {1, 1}}},
        {{Action::deleteBackwardRetreat}, {{-7, 0}, -5, {1, 1}}},
        {{Action::wingPress, Action::tailWiggleLeft}, {{0, 0}, -5, {1, 1}}},
        {{Action::tabHorizontalSkip}, {{7, 2}, 0, {1, 1}}},
        {{Action::shiftReachStretch, Action::capsProudFlourish}, {{0, 3}, 0, {0.94, 1.08}}},
    };
    std::size_t transformed = 0;
    for (const Row& row : rows) {
        for (const Action action : row.actions) {
            EXPECT_EQ(Drawing::placeholderTransform(action), row.transform) << static_cast<int>(action);
            ++transformed;
        }
    }
    // Every action not in a row must map to the identity transform.
    for (const Action action : {Action::idleReady, Action::feetFirstLanding, Action::awkwardSideLanding, Action::rebound,
                                Action::virazeRecovery, Action::funnyStopA, Action::funnyStopB, Action::funnyStopC,
                                Action::recoverToReady, Action::wingSlapLeft, Action::wingSlapRight,
                                Action::alternatingStomp, Action::sideShuffle, Action::multiKeySprawl,
                                Action::exhaustedFreeze, Action::rearIdle}) {
        EXPECT_TRUE(Drawing::placeholderTransform(action).isIdentity()) << static_cast<int>(action);
        ++transformed;
    }
    // Each action is counted once from the rows or the identity list, so an action added without
    // being placed in either makes this count fall short of the total.
    EXPECT_EQ(transformed, keyboardDuckActionCount);
}

TEST(KeyboardDuckProductPreviewView, DrawsTheIdleDuckMovedTurnedOrSquashedAsTheActionSuggests) {
    ensureWidgetApplication();
    FakeStageArt art = duckArt();
    KeyboardDuckProductPreviewView view(art.art());
    view.resize(104, 80);
    const QImage idle = ducktest::grab(view);
    // Fitted into the 104 × 80 box, standing on its bottom edge: 30 rows become 80.
    const QRect box = ducktest::paintedBox(idle);
    // The 30-row block is fitted to the 80-row box at 80 / 30 ≈ 2.67 per pixel: 10 columns become
    // about 27, centred at 104 / 2 = 52, touching top and bottom.
    EXPECT_EQ(box.top(), 0);
    EXPECT_EQ(box.bottom(), 79);
    EXPECT_NEAR(box.center().x(), 52, 1);
    EXPECT_NEAR(box.width(), 27, 1);
    // 27 × 80 = 2160 full pixels; the 100-pixel margin leaves room for anti-aliased edges that no
    // longer match the colour exactly.
    EXPECT_GT(ducktest::countColour(idle, duckColour), 27 * 80 - 100);

    const auto drawn = [&](Action action) {
        view.setActionID(action);
        return ducktest::grab(view);
    };
    // funnyStopA has the identity transform, so its image must equal the idle one pixel for pixel.
    EXPECT_EQ(drawn(Action::funnyStopA), idle) << "a pose drawn as it stands";
    // The offset {7, 2} moves the box right by 7 and up by 2, which in image rows is −2; the
    // result is clipped to the image.
    EXPECT_EQ(ducktest::paintedBox(drawn(Action::tabHorizontalSkip)), box.translated(7, -2).intersected(idle.rect()))
        << "7 to the right and 2 up";
    const QRect squashed = ducktest::paintedBox(drawn(Action::squashBob));
    EXPECT_GT(squashed.width(), 27);
    EXPECT_LT(squashed.height(), 70);
    // Scaled about the centre row 40, the bottom falls at 40 + 0.82 × 40 = 72.8; the −4 offset
    // then moves it 4 rows down, and the check allows for that move and rounding.
    EXPECT_GT(squashed.bottom(), 40 + 0.82 * 40 - 1) << "squashed about the centre, then moved down by 4";
    // Counter-clockwise on screen leans the top to the left; clockwise to the right.
    const QImage left = drawn(Action::tailWiggleRight);
    // tailWiggleRight turns by +5, which is counter-clockwise on screen, so the top band's mean x
    // lies more than 3 left of the bottom band's.
    EXPECT_LT(meanX(left, 0, 10), meanX(left, 69, 79) - 3);
    const QImage right = drawn(Action::wingPress);
    EXPECT_GT(meanX(right, 0, 10), meanX(right, 69, 79) + 3);
    // Returning to idleReady removes every transform, so the image matches the first grab again.
    EXPECT_EQ(drawn(Action::idleReady), idle) << "back to idle, back to no transform";
}

TEST(KeyboardDuckProductPreviewView, TheSameActionTwiceRedrawsOnce) {
    ensureWidgetApplication();
    FakeStageArt art = duckArt();
    KeyboardDuckProductPreviewView view(art.art());
    EXPECT_EQ(view.actionID(), Action::idleReady);
    // The view starts on idleReady, so setting it again asks for no redraw.
    view.setActionID(Action::idleReady);
    EXPECT_EQ(view.redrawRequests(), 0u);
    view.setActionID(Action::backflip);
    view.setActionID(Action::backflip);
    // Only the first backflip counts; the repeat is dropped.
    EXPECT_EQ(view.redrawRequests(), 1u);
    EXPECT_EQ(view.drawnActionID(), Action::backflip);
    view.setActionID(Action::idleReady);
    EXPECT_EQ(view.redrawRequests(), 2u);
}

TEST(KeyboardDuckProductPreviewView, WithoutItsArtThePlainShapeDuckStandsInAndThePlainTwinMatchesTheIdlePreview) {
    ensureWidgetApplication();
    FakeStageArt none;
    KeyboardDuckProductPreviewView view(none.art());
    view.resize(140, 168);
    const QImage image = ducktest::grab(view);
    // Without any art the placeholder renderer's body still paints more than 300 pixels.
    EXPECT_GT(ducktest::countColour(image, KeyboardDuckPlaceholderRenderer::bodyColour()), 300) << "never blank";
    EXPECT_GE(ducktest::paintedBox(image).bottom(), 160);
    // Its box stays near the bottom of the 168-row view and no taller than 123 rows, so the shape
    // is fitted to the duck's height rather than to the box.
    EXPECT_LE(ducktest::paintedBox(image).height(), 123) << "the tall box is cut to the duck's height";

    FakeStageArt art = duckArt();
    KeyboardDuckProductPreviewView product(art.art());
    KeyboardDuckPreviewView plain(art.art());
    product.resize(140, 168);
    plain.resize(140, 168);
    // Passing through longHop and back to idleReady must leave no trace, so the product view ends
    // up drawing exactly what the plain view draws.
    product.setActionID(Action::longHop);
    product.setActionID(Action::idleReady);
    EXPECT_EQ(ducktest::grab(plain), ducktest::grab(product));
}
