/*
 * Checks the keyboard stage's view and presenter by drawing them offscreen and reading the pixels
 * back. DrawnStage builds a view at the scale-1 stage size, optionally over a flat board image
 * served by FakeStageArt. Each view test hands it snapshots, debug flags or a target key, then
 * compares the grabbed pixels with colours predicted by blending the board or cap colour with cyan
 * at the view's own glow alphas. The presenter tests check three things: the panel it builds, that
 * update forwards values without showing the panel, and that teardown resets the view. The last
 * test captures Qt's log while a coordinator plays several keys, and checks that no key name
 * reaches it.
 */
#include "Characters/KeyboardDuck/KeyboardStagePresenter.h"

#include "Characters/KeyboardDuck/KeyboardDuckStageCoordinator.h"
#include "Characters/KeyboardDuck/KeyboardStagePlaceholderRenderer.h"
#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/CompanionStagePlacement.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "KeyboardDuckTestSupport.h"
#include "KeyboardStageTestSupport.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using namespace glimmets::stagetest;
namespace Caps = KeyboardStagePlaceholderRenderer;

namespace {

// Every key rectangle computed here comes from this same layout that the views are built with, so
// the test geometry and the drawn geometry agree.
const KeyboardLayout& production() { return KeyboardDuckProductionLayout::v2(); }

// Every expected pixel over the art is derived by blending this colour, so changing it moves all
// expectations together.
const QColor boardArt(90, 96, 104);
// FakeStageArt stores the board under this stem; with withArt false the stem is never added, and
// the lookup then yields null.
constexpr const char* baseStem = "keyboard-duck-keyboard-base";

// A view at the stage's size for scale 1, drawn over a flat keyboard image when `withArt`.
struct DrawnStage {
    // Declared before the view so it is destroyed after it: the art callbacks the view holds
    // capture this FakeStageArt.
    FakeStageArt art;
    std::unique_ptr<KeyboardStageView> view;

    explicit DrawnStage(bool withArt = true) {
        ensureWidgetApplication();
        // The whole 64 × 27 canvas is filled, so any board pixel the view draws from it reads as
        // boardArt.
        if (withArt) art.add(baseStem, {64, 27}, {0, 0, 64, 27}, boardArt);
        view = std::make_unique<KeyboardStageView>(production(), art.art());
        // Sized to the scale-1 stage so that keyRect, computed from view->size(), lands on the
        // same pixels the view paints.
        const DesktopSize size = KeyboardDuckStageMetrics::stageSize(1, production());
        view->resize(static_cast<int>(size.width), static_cast<int>(size.height));
    }

    QImage image() { return ducktest::grab(*view); }
    QRectF keyRect(const char* key) const {
        // The key's rectangle in the view's own coordinates, from the placeholder renderer's
        // geometry for this size and layout.
        return Caps::keyRect(*production().key(KeyboardKeyID(key)), view->size(), production());
    }
    // The key's centre, truncated to a whole pixel, used as a point that lies well inside the key.
    QPoint inside(const char* key) const { return keyRect(key).center().toPoint(); }
};

// The pixel whose square holds the point (coordinates are positive).
QPoint pixelAt(QPointF point) { return {int(point.x()), int(point.y())}; }

// A pixel of the board away from every key.
QPoint betweenKeys(const QSize& size) { return {size.width() / 2, size.height() - 4}; }

// A pixel counts as pink when red is above 200, green below 110 and blue strictly between 60 and
// 140; the target marker is found this way.
bool isPinkish(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) > 60 && qBlue(pixel) < 140; }

// Counts pink pixels in the square of side 2·radius+1 around the centre, skipping pixels outside
// the image; radius 10 checks 21 × 21 = 441 pixels and radius 3 checks 49.
int pinkAround(const QImage& image, QPointF centre, int radius) {
    int count = 0;
    for (int y = int(centre.y()) - radius; y <= int(centre.y()) + radius; ++y) {
        for (int x = int(centre.x()) - radius; x <= int(centre.x()) + radius; ++x) {
            if (image.rect().contains(x, y) && isPinkish(image.pixel(x, y))) ++count;
        }
    }
    return count;
}

}  // namespace

TEST(KeyboardStageView, OnlyTheLayoutConstructorMakesOneAndItIsHiddenFromAssistiveTechnology) {
    // These asserts fix the constructor surface: there is no default construction and no copying,
    // a layout is required, and a bare QWidget parent is not accepted.
    static_assert(!std::is_default_constructible_v<KeyboardStageView>);
    static_assert(!std::is_copy_constructible_v<KeyboardStageView>);
    static_assert(std::is_constructible_v<KeyboardStageView, KeyboardLayout>);
    static_assert(!std::is_constructible_v<KeyboardStageView, QWidget*>);
    DrawnStage stage;
    EXPECT_EQ(stage.view->layout(), production());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stage.view.get());
    ASSERT_NE(accessible, nullptr);
    // The view exposes no role, no children and no name, and reports itself invisible to assistive
    // tools.
    EXPECT_EQ(accessible->role(), QAccessible::NoRole);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
}

// redrawRequests only grows when a handed-in value differs from the value last drawn. Tracing the
// sequence: the snapshot gives 1, then 2 and 3; the scale gives 4; debug geometry gives 5; setting
// and clearing the target give 6 and 7.
TEST(KeyboardStageView, AHandedInValueRedrawsOnlyWhenItDiffersFromItsDrawnTwin) {
    DrawnStage stage;
    KeyboardStageView& view = *stage.view;
    EXPECT_EQ(view.redrawRequests(), 0u);

    view.setSnapshot(lit({"a"}));
    // An equal snapshot is handed in again, so the count stays at 1.
    view.setSnapshot(lit({"a"}));
    EXPECT_EQ(view.redrawRequests(), 1u) << "the same snapshot twice";
    EXPECT_EQ(view.drawnSnapshot(), lit({"a"}));
    view.setSnapshot(lit({"a"}, 0.5));
    EXPECT_EQ(view.redrawRequests(), 2u) << "another intensity";
    view.setSnapshot(lit({"a"}, 0.5, 0.1));
    EXPECT_EQ(view.redrawRequests(), 3u) << "another board glow";

    view.setCharacterScale(2);
    EXPECT_EQ(view.redrawRequests(), 4u) << "a scale change alone redraws";
    view.setCharacterScale(2);
    // The same scale again leaves the count at 4.
    EXPECT_EQ(view.redrawRequests(), 4u);

    view.setShowsDebugGeometry(true);
    view.setShowsDebugGeometry(true);
    EXPECT_EQ(view.redrawRequests(), 5u);
    EXPECT_TRUE(view.drawnDebug());

    view.setDebugTargetKeyID(KeyboardKeyID("a"));
    // An id built from a std::string equals one built from the literal, so no redraw follows and
    // the count stays at 6.
    view.setDebugTargetKeyID(KeyboardKeyID(std::string("a")));
    EXPECT_EQ(view.redrawRequests(), 6u) << "key ids compare by their strings";
    view.setDebugTargetKeyID(std::nullopt);
    // Clearing the target differs from "a", so this call redraws.
    EXPECT_EQ(view.redrawRequests(), 7u);
    EXPECT_EQ(view.drawnDebugTargetKeyID(), std::nullopt);
}

TEST(KeyboardStageView, TheBoardAndEveryLitKeyGlowCyanOverTheKeyboardArt) {
    DrawnStage stage;
    const QColor cyan = KeyboardStageColours::cyan();
    struct Case {
        const char* name;
        KeyboardPresentationSnapshot snapshot;
        double board;
        double a;  // key a's intensity
        double s;
    };
    // The zero-intensity case lists both a and s, yet expects neither to glow, because a highlight
    // at 0 paints nothing.
    const Case cases[] = {
        {"nothing lit", KeyboardPresentationSnapshot::empty, 0, 0, 0},
        {"a alone", lit({"a"}, 1), 0, 1, 0},
        {"a dimmed under a board glow", lit({"a"}, 0.6, 0.5), 0.5, 0.6, 0},
        {"a highlight of intensity 0 draws no glow", lit({"a", "s"}, 0), 0, 0, 0},
        {"the board alone", lit({}, 1, 1), 1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stage.view->setSnapshot(k.snapshot);
        const QImage image = stage.image();
        // The board pixel is boardArt blended with cyan at board × boardGlowAlpha; for a board of
        // 0 the alpha is 0, so the pixel is plain boardArt.
        const QRgb board = stagetest::blended(boardArt, cyan, k.board * KeyboardStageView::boardGlowAlpha);
        EXPECT_TRUE(near(image.pixel(betweenKeys(image.size())), board)) << std::hex << image.pixel(betweenKeys(image.size()));
        const QColor boardColour = QColor::fromRgb(board);
        // Key glow is laid over the glowing board, so the key's expected pixel blends the board
        // colour, not the raw art.
        EXPECT_TRUE(near(image.pixel(stage.inside("a")), stagetest::blended(boardColour, cyan, k.a * KeyboardStageView::keyGlowAlpha)));
        EXPECT_TRUE(near(image.pixel(stage.inside("s")), stagetest::blended(boardColour, cyan, k.s * KeyboardStageView::keyGlowAlpha)));
    }

    // The key glow is a rounded rectangle of the key's size: lit inside, unlit just beside it.
    stage.view->setSnapshot(lit({"a"}));
    const QImage image = stage.image();
    const QRectF a = stage.keyRect("a");
    // With board intensity 0 from lit's default, the fully lit key is boardArt blended with cyan
    // at keyGlowAlpha.
    const QRgb full = stagetest::blended(boardArt, cyan, KeyboardStageView::keyGlowAlpha);
    // Three points inside the key's left edge the glow is full, while two points outside it the
    // bare board shows.
    EXPECT_TRUE(near(image.pixel(QPoint(int(a.left()) + 3, int(a.center().y()))), full));
    EXPECT_TRUE(near(image.pixel(QPoint(int(a.left()) - 2, int(a.center().y()))), boardArt.rgb()));
    // The key rectangle's own corner misses the glow, because the glow's corners are rounded.
    EXPECT_FALSE(near(image.pixel(QPoint(int(a.left()), int(a.top()))), full)) << "corners are rounded";
}

TEST(KeyboardStageView, WithoutTheKeyboardArtPlainKeyCapsStandUnderTheGlows) {
    // No board art is available, so the view must paint its own caps beneath the glows.
    DrawnStage stage(false);
    stage.view->setSnapshot(lit({"a"}));
    const QImage image = stage.image();
    // A corner of each key's face: clear of its legend.
    const auto faceCorner = [&](const char* key) {
        const QRectF face = Caps::keyFace(stage.keyRect(key), stage.view->size(), production());
        // Four points in from the face's corner is taken as clear of the legend printed on the
        // cap.
        return QPoint(int(face.left()) + 4, int(face.top()) + 4);
    };
    EXPECT_TRUE(near(image.pixel(faceCorner("s")), Caps::keyFaceColour().rgb()));
    EXPECT_TRUE(near(image.pixel(faceCorner("a")),
                     stagetest::blended(Caps::keyFaceColour(), KeyboardStageColours::cyan(),
                                        KeyboardStageView::keyGlowAlpha)));
    // Modifier keys such as shiftLeft use their own face colour.
    EXPECT_TRUE(near(image.pixel(faceCorner("shiftLeft")), Caps::modifierFaceColour().rgb()));
    // The legend is printed on the cap.
    const QRect face = Caps::keyFace(stage.keyRect("s"), stage.view->size(), production()).toRect();
    // A tolerance of 40 allows for antialiased text; more than five legend-coloured pixels show
    // the legend was printed.
    EXPECT_GT(countNear(image, face, Caps::legendColour().rgb(), 40), 5);
    // Per these cases, a letter key shows its letter in upper case, a digit key shows its digit,
    // and return shows its name.
    EXPECT_EQ(Caps::legend(*production().key(KeyboardKeyID("s"))), "S");
    EXPECT_EQ(Caps::legend(*production().key(KeyboardKeyID("digit7"))), "7");
    EXPECT_EQ(Caps::legend(*production().key(KeyboardKeyID("return"))), "return");

    // Never blank: the case covers the stage but its rounded corners; keys sit in a darker well.
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) transparent += qAlpha(image.pixel(x, y)) == 0;
    }
    // Fewer than 200 fully transparent pixels means only the case's rounded corners are left
    // clear.
    EXPECT_LT(transparent, 200);
    EXPECT_GT(countNear(image, image.rect(), Caps::caseColour().rgb()), 1000);
    EXPECT_GT(countNear(image, image.rect(), Caps::wellColour().rgb()), 500);

    // The board glow keeps to the case: the corners stay clear.
    stage.view->setSnapshot(lit({}, 1, 1));
    const QImage glowing = stage.image();
    // The top-left pixel stays transparent under a full board glow, so the glow is clipped to the
    // case.
    EXPECT_EQ(qAlpha(glowing.pixel(0, 0)), 0);
    // With no key lit, the s face shows only the board glow, blended at boardGlowAlpha over the
    // cap colour.
    EXPECT_TRUE(near(glowing.pixel(faceCorner("s")),
                     stagetest::blended(Caps::keyFaceColour(), KeyboardStageColours::cyan(),
                                        KeyboardStageView::boardGlowAlpha)));
}

TEST(KeyboardStageView, TheOverlayDrawsKeyDotsAnchorsAndTheTargetMarkerOnlyOnTheTarget) {
    DrawnStage stage;
    KeyboardStageView& view = *stage.view;
    // "s" lit at 0: no glow, but a green dot.
    view.setSnapshot(lit({"s"}, 0));
    const KeyboardKeyGeometry& s = *production().key(KeyboardKeyID("s"));
    const KeyboardKeyGeometry& d = *production().key(KeyboardKeyID("d"));
    const KeyboardKeyGeometry& a = *production().key(KeyboardKeyID("a"));

    QImage image = stage.image();
    // Debug geometry is off by default, so no green dot is drawn.
    EXPECT_FALSE(near(image.pixel(pixelAt(view.landingDot(s))), KeyboardStageColours::green().rgb(), 12))
        << "no overlay by default";

    view.setShowsDebugGeometry(true);
    image = stage.image();
    // The dots are compared with the board art blended at 0.95, within a tolerance of 6.
    const QRgb green = stagetest::blended(boardArt, KeyboardStageColours::green(), 0.95);
    const QRgb orange = stagetest::blended(boardArt, KeyboardStageColours::orange(), 0.95);
    // The lit key s gets a green dot and the unlit key d an orange one.
    EXPECT_TRUE(near(image.pixel(pixelAt(view.landingDot(s))), green, 6));
    EXPECT_TRUE(near(image.pixel(pixelAt(view.landingDot(d))), orange, 6));
    // The lit key's dot is the larger one.
    EXPECT_TRUE(near(image.pixel(pixelAt(view.landingDot(s) + QPointF(2, 0))), green, 6));
    // Two points right of s's dot it is still green, but three points right of d's dot it is no
    // longer orange, so the lit key's dot is wider.
    EXPECT_FALSE(near(image.pixel(pixelAt(view.landingDot(d) + QPointF(3, 0))), orange, 6));
    // The key outlines are stroked in yellow.
    const auto yellowish = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 130 && qBlue(p) < 70; };
    // More than 20 yellowish pixels inside d's rectangle show that its outline is stroked.
    EXPECT_GT(countIf(image, stage.keyRect("d").toAlignedRect(), yellowish), 20);
    // The anchors: purple for rear typing, red for the others.
    const auto anchors = KeyboardDuckStageMetrics::namedAnchors({double(view.width()), double(view.height())});
    // An anchor's y is measured from the bottom of the stage, so below it is flipped into the
    // image's top-down rows.
    const DesktopPoint rear = anchors.at(CompanionStageAnchorID::rearTyping);
    const DesktopPoint left = anchors.at(CompanionStageAnchorID::safeDismountLeft);
    EXPECT_TRUE(near(image.pixel(QPoint(int(rear.x), int(view.height() - rear.y))), KeyboardStageColours::purple().rgb(), 6));
    EXPECT_TRUE(near(image.pixel(QPoint(int(left.x), int(view.height() - left.y))), KeyboardStageColours::red().rgb(), 6));

    // With no target set, there is no pink anywhere near a's dot.
    EXPECT_EQ(pinkAround(image, view.landingDot(a), 10), 0) << "no target, no marker";
    view.setDebugTargetKeyID(KeyboardKeyID("a"));
    image = stage.image();
    // Setting a as the target draws more than 30 pink pixels within 10 points of its dot.
    EXPECT_GT(pinkAround(image, view.landingDot(a), 10), 30);
    // Every other key has no pink within 3 points of its dot, so the marker appears only on the
    // target.
    for (const auto& key : production().keys()) {
        if (key.id == a.id) continue;
        EXPECT_LE(pinkAround(image, view.landingDot(key), 3), 0) << key.id.rawValue;
    }
}

TEST(KeyboardStagePresenter, BuildsAHiddenClickThroughPanelHoldingTheKeyboardViewAndForwardsState) {
    ensureWidgetApplication();
    // One 1280 × 800 screen whose visible frame is 30 points shorter.
    FakeScreens screens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 770}}});
    FakeStageArt art;
    KeyboardStagePresenter presenter(screens, art.art());
    GlimmetOverlayPanel& panel = presenter.host().panel();
    EXPECT_EQ(panel.contentView(), &presenter.view());
    EXPECT_FALSE(presenter.isPanelVisible());
    // Mouse events pass through the panel, which is what lets clicks fall to the windows beneath
    // it.
    EXPECT_TRUE(panel.ignoresMouseEvents());
    // The host watches the screens from construction until teardown.
    EXPECT_TRUE(presenter.host().isObservingScreens());
    EXPECT_EQ(presenter.view().layout(), production());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::NoRole);
    EXPECT_TRUE(accessible->state().invisible);

    // Update hands the values over and neither shows nor moves the panel.
    presenter.update(lit({"a"}), true, KeyboardKeyID("a"));
    // All three values differ from the view's defaults, so this one update costs three redraws.
    EXPECT_EQ(presenter.view().snapshot(), lit({"a"}));
    EXPECT_TRUE(presenter.view().showsDebugGeometry());
    EXPECT_EQ(presenter.view().debugTargetKeyID(), KeyboardKeyID("a"));
    EXPECT_FALSE(presenter.isPanelVisible());
    EXPECT_EQ(presenter.view().redrawRequests(), 3u);

    // The view follows the panel's size.
    presenter.host().present({100, 50, 447, 189}, nullptr);
    // Presenting the host's panel at a frame resizes the view to that frame's size.
    EXPECT_EQ(presenter.view().size(), QSize(447, 189));

    // Teardown stops observing the screens and resets the snapshot, the target and the debug flag,
    // each a change that adds a redraw, bringing the count from 3 to 6.
    presenter.teardown();
    EXPECT_FALSE(presenter.isPanelVisible());
    EXPECT_FALSE(presenter.host().isObservingScreens());
    EXPECT_TRUE(presenter.view().snapshot().isEmpty());
    EXPECT_FALSE(presenter.view().debugTargetKeyID());
    EXPECT_FALSE(presenter.view().showsDebugGeometry());
    EXPECT_EQ(presenter.view().redrawRequests(), 6u);
}

TEST(KeyboardStagePresenter, NoKeyIsEverWrittenToTheLog) {
    ensureWidgetApplication();
    // A QtMessageHandler is a plain function pointer, so the lambda cannot capture; it reaches the
    // messages through this static pointer instead.
    static std::vector<std::string>* captured = nullptr;
    std::vector<std::string> messages;
    captured = &messages;
    // The previous handler is kept so that it can be reinstalled once the scope below ends.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { captured->push_back(text.toStdString()); });

    {
        // The scope makes the coordinator, the panel and the screens log anything they log on
        // destruction while capture is still installed.
        FakeScreens screens(std::vector<GlimmetScreen>{{{0, 0, 1280, 800}, {0, 0, 1280, 770}}});
        GlimmetPanel owner({104, 80});
        owner.setFrame({500, 300, 104, 80});
        KeyboardDuckStageCoordinator coordinator("keyboard-duck-product", screens);
        coordinator.showDebugGeometry = true;
        coordinator.deploy(owner, 1, {0, 0, 1280, 770});
        // Each key goes through the performance intent, the snapshot and a grab, so every path
        // that could log meets the key.
        for (const char* key : {"semicolon", "quote", "backslash", "bracketLeft"}) {
            coordinator.applyPerformanceIntent(keyIntent(KeyboardKeyID(key)), 1.0);
            coordinator.applyPresentationSnapshot(lit({key}));
            ducktest::grab(coordinator.presenter().view());
        }
        coordinator.teardown();
    }
    // The old handler is restored before the checks run, so failure output is not captured.
    qInstallMessageHandler(previous);
    captured = nullptr;
    for (const std::string& message : messages) {
        for (const char* key : {"semicolon", "quote", "backslash", "bracketLeft"}) {
            // A plain substring search, so a key name embedded anywhere in a message fails the
            // test.
            EXPECT_EQ(message.find(key), std::string::npos) << message;
        }
    }
}
