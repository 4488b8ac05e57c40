// The Monkey's view and renderers: a click against a drag, the click that asks an eating Monkey for its
// banana and never reaches the host, what the view copies and when it repaints, the renderer chosen from
// the art, an undecoded frame, the landing squash, the falling banana and the placeholder's ovals.

#include "Characters/Knight/KnightModel.h"
#include "Characters/Monkey/MonkeyView.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAccessible>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using Presentation = MonkeyRenderer::Presentation;
using Kind = MonkeyHuntPhase::Kind;
using Corner = MonkeyPerchCorner;

// Both supplied functions return fixed values, so every model made here starts alike.
MonkeyModel monkey() { return MonkeyModel({}, [] { return 1.0; }, [] { return 3.0; }); }

// The begin calls in hunt order leave a Monkey eating at the top-right perch, the one state in
// which a click asks for the banana.
MonkeyModel eating() {
    MonkeyModel m = monkey();
    m.beginSnackJourney(Corner::topRight);
    m.beginClimbing(Corner::topRight);
    m.beginPerching(Corner::topRight);
    m.beginEating(Corner::topRight);
    return m;
}

// Solid frames of the given size per stem, made once and kept, as the loader keeps its frames.
struct Frames {
    // Refs are kept in the map, so the renderer gets the same image on every lookup. A stem not
    // yet added looks up as null, which the renderer treats as an undecoded frame.
    std::map<std::string, PixelArtImageRef> made;
    void add(const std::string& stem, QSize size, QColor colour) {
        QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(colour);
        made[stem] = PixelArtImage::make(bitmap);
    }
    // The lambda captures this, so frames added after the renderer is built are found on its next
    // draw. The Frames must outlive the renderer.
    PixelArtMonkeyRenderer::ReadyImage lookup() {
        return [this](const std::string& stem) -> PixelArtImageRef {
            const auto found = made.find(stem);
            return found == made.end() ? nullptr : found->second;
        };
    }
};

QImage draw(const MonkeyRenderer& renderer, const Presentation& p, double facing = 1, double landing = 0) {
    // A transparent canvas at the view's 104 × 80, so only what the renderer paints has colour.
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, facing, landing, QRectF(0, 0, 104, 80));
    painter.end();
    // Converted to straight ARGB32, so pixelColor compares plain colour values.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The bounding box of the pixels of one colour.
QRect boxOf(const QImage& image, QColor colour) {
    // Starts empty. Uniting an empty QRect with a pixel gives that pixel, so a colour that is
    // absent leaves the box empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only exact matches count. Antialiased edge pixels blend colours and are left out,
            // which is why ovals are checked to within one point.
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The rectangle drawn as an oval, give or take the edge rows the raster leaves out.
void expectOval(const QRect& painted, const QRect& oval) {
    EXPECT_NEAR(painted.left(), oval.left(), 1);
    EXPECT_NEAR(painted.top(), oval.top(), 1);
    EXPECT_NEAR(painted.right(), oval.right(), 1);
    EXPECT_NEAR(painted.bottom(), oval.bottom(), 1);
}

// Counts what it is asked to draw.
struct CountingRenderer final : MonkeyRenderer {
    mutable int draws = 0;
    mutable Presentation last;
    // The mutable members let the const draw record each call.
    void draw(QPainter&, const Presentation& p, double, double, const QRectF&) const override {
        ++draws;
        last = p;
    }
};

struct MonkeyViewPointer : testing::Test {
    // Declared before the view, so the widget application exists when the view is built; members
    // initialise in declaration order.
    bool applicationReady = (ensureWidgetApplication(), true);
    MonkeyView view{std::make_unique<PlaceholderMonkeyRenderer>()};
    viewtest::RecordingHost host;

    // The distance of the gesture is to − from, travelled in a single move.
    void pressMoveRelease(QPointF from, QPointF to) {
        viewtest::send(view, QEvent::MouseButtonPress, from);
        viewtest::send(view, QEvent::MouseMove, to);
        viewtest::send(view, QEvent::MouseButtonRelease, to);
    }
};

TEST_F(MonkeyViewPointer, UnderFourPointsIsAClickThatNeverReachesTheHostAndFourPointsDragFromThePress) {
    view.setGlimmetDelegate(&host);
    MonkeyModel m = monkey();
    view.applyBehavior(m);
    // A 3-point move stays a click.
    pressMoveRelease({300, 200}, {303, 200});
    EXPECT_TRUE(host.calls.empty()) << "a click is the Monkey's own";
    EXPECT_FALSE(m.bananaInterruptRequested());

    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    // Three points from the press, still not a drag.
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 203));
    EXPECT_TRUE(host.calls.empty());
    // At 4 points the host hears began at the press point, then dragged at the current point.
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 204));
    ASSERT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"}));
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(300, 200)));
    EXPECT_EQ(host.points.back(), GlimmetPointerSource::desktopPoint(QPointF(300, 204)));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300, 204));
    EXPECT_EQ(host.calls.back(), "released");
}

TEST_F(MonkeyViewPointer, AClickAsksOnlyAnEatingMonkeyForItsBanana) {
    view.setGlimmetDelegate(&host);
    MonkeyModel walking = monkey();
    walking.beginWalkingToTree("tree-1");
    view.applyBehavior(walking);
    // A walking Monkey is left unchanged by the click.
    pressMoveRelease({300, 200}, {301, 200});
    EXPECT_FALSE(walking.bananaInterruptRequested());

    MonkeyModel m = eating();
    view.applyBehavior(m);
    pressMoveRelease({300, 200}, {301, 200});
    EXPECT_TRUE(m.bananaInterruptRequested());
    EXPECT_TRUE(m.isEating()) << "taken up at the hunt's next tick";
    EXPECT_TRUE(host.calls.empty());
    // Consuming returns true, showing the request was pending.
    EXPECT_TRUE(m.consumeBananaInterruptIfNeeded());

    // Without a host it still asks.
    MonkeyView alone(std::make_unique<PlaceholderMonkeyRenderer>());
    MonkeyModel other = eating();
    alone.applyBehavior(other);
    viewtest::send(alone, QEvent::MouseButtonPress, QPointF(10, 10));
    viewtest::send(alone, QEvent::MouseButtonRelease, QPointF(10, 10));
    EXPECT_TRUE(other.bananaInterruptRequested());
}

TEST(MonkeyView, ItCopiesAMonkeysSevenValuesAndRepaintsOnlyOnChangeOrWhileHeld) {
    ensureWidgetApplication();
    auto counting = std::make_unique<CountingRenderer>();
    CountingRenderer& renderer = *counting;
    MonkeyView view(std::move(counting));
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // The expected insets are 0.17 of the 80-point height on top and 0.22 of the 104-point width
    // at each side, with none at the bottom.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    view.resize(104, 80);
    view.show();
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    settle();

    MonkeyModel m = eating();
    // The release sets the eating Monkey flying, as the expected presentation shows.
    m.release({-100, 50});
    view.applyBehavior(m);
    EXPECT_EQ(view.presentation(), (MonkeyView::Presentation{MonkeyState::flying, m.huntPhase(), true,
                                                             MonkeyBananaPresentation::attached(), -1, false, 0}));
    settle();
    // The flying state draws the static flying frame.
    EXPECT_EQ(renderer.last, Presentation::staticAsset("monkey-flying"));
    const int afterChange = renderer.draws;
    view.applyBehavior(m);
    settle();
    EXPECT_EQ(renderer.draws, afterChange) << "the same values do not repaint";

    // While the Monkey is grabbed, every apply repaints, even with unchanged values.
    m.grab();
    view.applyBehavior(m);
    settle();
    const int held = renderer.draws;
    view.applyBehavior(m);
    settle();
    EXPECT_GT(renderer.draws, held) << "a held Monkey repaints every time";

    KnightModel knight;
    // A model of another species is ignored, and the last copied state stays.
    view.applyBehavior(knight);
    EXPECT_EQ(view.presentation().state, MonkeyState::grabbed) << "another creature's model changes nothing";
}

TEST(MonkeyView, ItAdvancesTheClipOfItsPhaseAndPreparesItBeforeTheHostShowsIt) {
    ensureWidgetApplication();
    MonkeyView view(std::make_unique<CountingRenderer>());
    MonkeyModel m = eating();
    view.applyBehavior(m);
    EXPECT_EQ(view.framePresentation(), Presentation::animated("monkey-eat-00"));
    // 0.1 s does not leave the first eat frame; 0.05 s more, 0.15 s in total, does.
    EXPECT_FALSE(view.advanceAnimation(0.1));
    EXPECT_TRUE(view.advanceAnimation(0.05));
    EXPECT_EQ(view.framePresentation(), Presentation::animated("monkey-eat-01"));
    // Preparing for a show keeps the current frame and does not rewind to 00.
    view.prepareAnimationForHostShow();
    EXPECT_EQ(view.framePresentation(), Presentation::animated("monkey-eat-01"));
}

TEST(MonkeyView, IsAnImageElementNamedMonkeyWithItsHelp) {
    ensureWidgetApplication();
    MonkeyView view;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Monkey");
    EXPECT_EQ(element->text(QAccessible::Description),
              "Draggable desktop Glimmet. Click the monkey while it eats to drop the banana.");
    // Waits so that no background decode is still running when the test ends.
    arttest::waitForAllBackgroundDecodes();
}

TEST(PixelArtMonkeyRenderer, TheKeyFramesPickTheRendererAndEveryStemIsListed) {
    EXPECT_EQ(PixelArtMonkeyRenderer::keyStems(),
              (std::vector<std::string>{"monkey-idle", "monkey-grabbed", "monkey-flying"}));
    const auto& all = PixelArtMonkeyRenderer::allStems();
    for (const char* stem : {"monkey-idle-blink", "monkey-walk-02", "monkey-climb-01", "monkey-eat-01",
                             "monkey-climb-down-01", "monkey-perch", "monkey-perch-no-banana", "monkey-offended",
                             "monkey-pick-reach", "monkey-pick-take", "monkey-landing", "banana-falling", "banana-held"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), stem), all.end()) << stem;
    }
    // 21 stems in all, of which the thirteen above are spot-checked.
    EXPECT_EQ(all.size(), 21u);
}

TEST(MonkeyView, ItDrawsItsArtOnlyWhenAllThreeKeyFramesShip) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    // With the whole shipped bundle, the pixel-art renderer is chosen.
    EXPECT_NE(dynamic_cast<const PixelArtMonkeyRenderer*>(&MonkeyView().renderer()), nullptr);
    for (const char* missing : {"monkey-idle", "monkey-grabbed", "monkey-flying"}) {
        arttest::ShippedBundleWithout bundle({missing});
        EXPECT_NE(dynamic_cast<const PlaceholderMonkeyRenderer*>(&MonkeyView().renderer()), nullptr) << missing;
    }
    arttest::ShippedBundleWithout withoutPerch({"monkey-perch"});
    // Only the three key frames decide the renderer; lacking another frame keeps the art.
    EXPECT_NE(dynamic_cast<const PixelArtMonkeyRenderer*>(&MonkeyView().renderer()), nullptr) << "other frames may lack";
}

TEST(PixelArtMonkeyRenderer, AFrameIsFittedOnTheBottomEdgeAndAnUndecodedOneIsTheOvalForThatPassOnly) {
    const QColor idle(10, 200, 30);
    Frames frames;
    const PixelArtMonkeyRenderer renderer(frames.lookup());
    // Nothing has been added, so the lookup gives null and the placeholder oval is drawn centred:
    // (104 − 56) / 2 = 24 across and (80 − 44) / 2 = 18 down.
    const QImage missing = draw(renderer, Presentation::staticAsset("monkey-idle"));
    expectOval(boxOf(missing, MonkeyRenderer::body()), QRect(24, 18, 56, 44));

    frames.add("monkey-idle", {26, 40}, idle);
    const QImage shown = draw(renderer, Presentation::staticAsset("monkey-idle"));
    // Scaled ×2 to the 80-point height, the 26 × 40 frame is 52 wide, centred at (104 − 52) / 2 =
    // 26.
    EXPECT_EQ(boxOf(shown, idle), QRect(26, 0, 52, 80)) << "scaled to the height, centred on the floor";
    // Once the frame is ready the oval is gone, so the fallback lasted that one pass.
    EXPECT_TRUE(boxOf(shown, MonkeyRenderer::body()).isEmpty());

    frames.add("banana-held", {20, 10}, Qt::yellow);
    const QImage wide = draw(renderer, Presentation::staticAsset("banana-held"));
    // Scaled ×5.2 to the width, the 20 × 10 frame is 52 high, standing on the bottom at 80 − 52 =
    // 28.
    EXPECT_EQ(boxOf(wide, Qt::yellow), QRect(0, 28, 104, 52)) << "a wide frame fits the width";
}

TEST(PixelArtMonkeyRenderer, TheLandingFrameIsSquashedAboutTheFloorAndGrowsBack) {
    const QColor landing(200, 20, 60);
    Frames frames;
    frames.add("monkey-landing", {52, 40}, landing);
    const PixelArtMonkeyRenderer renderer(frames.lookup());
    struct Case {
        double progress;
        int height;
    };
    // The 52 × 40 frame fills 104 × 80 at ×2. Progress 0 is unsquashed, just above 0 is 0.9 high
    // (72), 0.5 is halfway back (76) and 1 is full. The bottom row stays at 79 throughout.
    for (const Case& c : {Case{0, 80}, Case{0.0001, 72}, Case{0.5, 76}, Case{1, 80}}) {
        const QRect box = boxOf(draw(renderer, Presentation::staticAsset("monkey-landing"), 1, c.progress), landing);
        EXPECT_EQ(box.height(), c.height) << c.progress;
        EXPECT_EQ(box.bottom(), 79) << c.progress;
    }
    // An animated frame of that name never squashes.
    EXPECT_EQ(boxOf(draw(renderer, Presentation::animated("monkey-landing"), 1, 0.5), landing).height(), 80);
}

TEST(MonkeyFallingBanana, ItDropsAndDriftsFromAboveTheBananasPlace) {
    const QRectF bounds(0, 0, 104, 80);
    struct Case {
        double facing;
        double progress;
        QRectF box;
    };
    // Width 24.96 and height 22.4 are 0.24 and 0.28 of the bounds. Facing 1 starts at x 62.4 and
    // drifts 12.48 left over the fall; facing −1 drifts the same 12.48 right, to 74.88. y rises 44
    // points, from 36.96 to 80.96, which puts the box below the 80-point bounds at the end.
    const Case cases[] = {
        {1, 0, {62.4, 36.96, 24.96, 22.4}},
        {1, 0.5, {56.16, 58.96, 24.96, 22.4}},
        {1, 1, {49.92, 80.96, 24.96, 22.4}},
        {-1, 1, {74.88, 80.96, 24.96, 22.4}},
    };
    for (const Case& c : cases) {
        const QRectF box = MonkeyFallingBanana::box(bounds, c.facing, c.progress);
        EXPECT_NEAR(box.x(), c.box.x(), 1e-9);
        EXPECT_NEAR(box.y(), c.box.y(), 1e-9);
        EXPECT_NEAR(box.width(), c.box.width(), 1e-9);
        EXPECT_NEAR(box.height(), c.box.height(), 1e-9);
    }
}

TEST(MonkeyView, TheFallingBananaIsDrawnOnlyWhileItFallsAndStandsInWithTheHeldOne) {
    ensureWidgetApplication();
    const QColor yellow(250, 210, 10);
    Frames bananas;
    bananas.add("banana-held", {24, 22}, yellow);
    // The counting renderer paints nothing, so any yellow comes from the falling banana, which the
    // view draws itself with the banana-held frame.
    MonkeyView view(std::make_unique<CountingRenderer>(), bananas.lookup());
    view.resize(104, 80);
    MonkeyModel m = eating();
    view.applyBehavior(m);
    EXPECT_TRUE(boxOf(viewtest::render(view), yellow).isEmpty()) << "not while attached";

    m.requestBananaInterrupt();
    m.consumeBananaInterruptIfNeeded();
    view.applyBehavior(m);
    const QRect atStart = boxOf(viewtest::render(view), yellow);
    // The tolerance of 1.5 points allows for the box being rounded to whole pixels.
    const QRectF box = MonkeyFallingBanana::box(QRectF(0, 0, 104, 80), 1, 0);
    EXPECT_NEAR(atStart.left(), box.left(), 1.5);
    EXPECT_NEAR(atStart.bottom() + 1, box.bottom(), 1.5);
    // Ten 0.05 s steps, 0.5 s of reaction.
    for (int i = 0; i < 10; ++i) m.advanceReaction(0.05);
    view.applyBehavior(m);
    const QRect later = boxOf(viewtest::render(view), yellow);
    EXPECT_GT(later.top(), atStart.top()) << "it drops";
    // The banana drifts toward smaller x.
    EXPECT_LT(later.left(), atStart.left()) << "and drifts away behind";
    while (m.bananaPresentation().kind == MonkeyBananaPresentation::Kind::falling) m.advanceReaction(0.05);
    view.applyBehavior(m);
    EXPECT_TRUE(boxOf(viewtest::render(view), yellow).isEmpty()) << "gone once it has fallen";
}

TEST(PlaceholderMonkeyRenderer, ABrownOvalAndAYellowOneForTheOverlayForms) {
    const PlaceholderMonkeyRenderer renderer;
    // The plain static presentation has no overlay, so no banana colour appears.
    const QImage plain = draw(renderer, Presentation::staticAsset("monkey-idle"));
    expectOval(boxOf(plain, MonkeyRenderer::body()), QRect(24, 18, 56, 44));
    EXPECT_TRUE(boxOf(plain, MonkeyRenderer::banana()).isEmpty());
    // The yellow oval is inset 36 by 40 points: it shows in panels taller than 80 points.
    QImage tall(104, 120, QImage::Format_ARGB32_Premultiplied);
    tall.fill(Qt::transparent);
    QPainter painter(&tall);
    // The overlay form draws the banana oval over the body.
    renderer.draw(painter, Presentation::staticAssetWithOverlay("monkey-perch", "banana-held"), 1, 0,
                  QRectF(0, 0, 104, 120));
    painter.end();
    // The expected oval is 104 − 2 × 36 = 32 wide and 120 − 2 × 40 = 40 high.
    expectOval(boxOf(tall.convertToFormat(QImage::Format_ARGB32), MonkeyRenderer::banana()), QRect(36, 40, 32, 40));
}

}  // namespace
}  // namespace glimmets
