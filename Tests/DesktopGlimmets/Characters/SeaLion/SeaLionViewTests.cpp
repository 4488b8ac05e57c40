// The sea lion's view and renderers: its size and contact insets, what it copies from a model and when it
// repaints, a short press as the click and a 4-point drag as the throw, the renderer chosen once, the frame
// of each presentation from the frames that exist, the placeholder's shapes, and the shipped art.

#include "Characters/SeaLion/SeaLionView.h"
#include "Characters/Octopus/OctopusModel.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;
using State = SeaLionState;

SeaLionPresentation at(State state, double progress = 0) {
    SeaLionPresentation p;
    p.state = state;
    p.authoredProgress = progress;
    return p;
}

// Paints onto a transparent image the size of the panel (104 × 80 unless given) and returns it
// unpremultiplied, so that pixelColor and image equality compare straight colour values.
QImage draw(const SeaLionRenderer& renderer, const SeaLionPresentation& p, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, p, QRectF(0, 0, size.width(), size.height()));
    // The painter must be ended before the image is converted, or the copy could miss drawing
    // still held by the active painter.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A renderer over a set of frames that exist (each a solid sprite, for the tests that draw).
PixelArtSeaLionRenderer rendererWith(const std::set<std::string>& frames) {
    // The loader lambda is copied by value into the renderer, so the cache lives behind a shared
    // pointer. Every copy then sees one map and hands out the same image for a stem on each call.
    auto made = std::make_shared<std::map<std::string, PixelArtImageRef>>();
    // The first callback answers whether a stem exists. The second loads it, and gives null for
    // any stem the first would deny, so the two never disagree.
    return PixelArtSeaLionRenderer([frames](const std::string& stem) { return frames.contains(stem); },
                                   [frames, made](const std::string& stem) -> PixelArtImageRef {
                                       if (!frames.contains(stem)) return nullptr;
                                       auto& image = (*made)[stem];
                                       if (!image) {
                                           // 26 × 20 opaque pixels: at 4 points a pixel this
                                           // covers exactly 104 × 80, so the painted box of a
                                           // drawing is the whole area the renderer fits the frame
                                           // into.
                                           QImage bitmap(26, 20, QImage::Format_ARGB32_Premultiplied);
                                           bitmap.fill(QColor(200, 40, 60));
                                           image = PixelArtImage::make(bitmap);
                                       }
                                       return image;
                                   });
}

std::set<std::string> everyFrame() {
    std::set<std::string> frames{"sea-lion-stool-idle"};
    for (const auto& stem : PixelArtSeaLionRenderer::requiredStems()) frames.insert(stem);
    frames.insert("sea-lion-stool-ready-02");
    return frames;
}

TEST(SeaLionView, APressThatMovesUnderFourPointsIsAClickAndADragAThrow) {
    ensureWidgetApplication();
    SeaLionView view(std::make_unique<PlaceholderSeaLionRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // A 3-point move stays under the drag threshold, so the release counts as a click and no throw
    // velocity is reported.
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    viewtest::send(view, QEvent::MouseMove, QPointF(303, 200));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(303, 200));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    EXPECT_FALSE(host.velocity) << "no throw without a drag";

    host.calls.clear();
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    // Exactly 4 points already counts as a drag; the later move to 240 makes the release a throw
    // with a velocity.
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 204));
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 240));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300, 240));
    // At least a begin, a move report and a release are expected, with the begin first and the
    // release last.
    ASSERT_GE(host.calls.size(), 3u);
    EXPECT_EQ(host.calls.front(), "began");
    EXPECT_EQ(host.calls.back(), "released");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "clicked"), 0);
    EXPECT_TRUE(host.velocity);
}

TEST(SeaLionView, ItIsAFixedPanelThatIsNeverMirroredWithTheDefaultContactInsets) {
    ensureWidgetApplication();
    SeaLionView view(std::make_unique<PlaceholderSeaLionRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), std::nullopt);
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 13.6 equals 0.17 × 80 and 22.88 equals 0.22 × 104; the bottom inset is zero, so contact is
    // measured at the panel's floor.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.bottom, 0, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    // A fresh view holds the default presentation until a model is applied.
    EXPECT_EQ(view.presentation(), SeaLionPresentation{});
}

TEST(SeaLionView, ItCopiesASeaLionsPresentationAndOnlyTheRestOfAnotherModelRedrawingOnChangeOnly) {
    ensureWidgetApplication();
    SeaLionView view(std::make_unique<PlaceholderSeaLionRenderer>());
    SeaLionModel model;
    model.updateBallPerformanceHints(true, 40, false);
    // The watch has to start before stepping; the step then moves the stool presentation off its
    // default.
    ASSERT_TRUE(model.beginWatch());
    model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), model.stagePresentation());
    EXPECT_EQ(view.presentation().state, State::stoolWatch);
    // apply reports whether the presentation changed, and only a change asks for a repaint.
    EXPECT_FALSE(view.apply(model.stagePresentation())) << "an equal presentation does not repaint";
    // A second step advances the watch, so the same call now reports a change.
    model.step(0.05);
    EXPECT_TRUE(view.apply(model.stagePresentation()));

    // Grabbing and releasing with a velocity puts the other model in flight. The view takes only
    // its state from it, so the sea lion's own fields stay at their defaults.
    OctopusModel other;
    other.grab();
    other.release({0, 100});
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), at(State::airborne)) << "another model: flight, fields at their start";
    other.land();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::landing);
}

TEST(SeaLionView, ThePixelArtRendererNamesTheFrameOfEachPresentation) {
    const auto renderer = rendererWith(everyFrame());
    EXPECT_EQ(renderer.readyFrames(), (std::vector<std::string>{"sea-lion-stool-ready-00", "sea-lion-stool-ready-01",
                                                                "sea-lion-stool-ready-02"}));
    struct Case {
        SeaLionPresentation presentation;
        const char* frame;
    };
    SeaLionPresentation hand = at(State::grabbed);
    hand.grabbedUsesHandArt = true;
    // Progress picks the frame within a sequence: with two blink frames 0.2 maps to 00 and 0.6 to
    // 01. A bounce is launch below 0.33, apex from 0.33 through 0.65, and catch from 0.66.
    const Case cases[] = {
        {at(State::stoolIdle), "sea-lion-stool-idle"},
        {at(State::stoolBlink, 0.2), "sea-lion-stool-blink-00"},
        {at(State::stoolBlink, 0.6), "sea-lion-stool-blink-01"},
        {at(State::stoolWatch, 1), "sea-lion-stool-watch-01"},
        {at(State::stoolReady, 0.5), "sea-lion-stool-ready-01"},
        {at(State::grabbed), "sea-lion-grabbed"},
        {hand, "sea-lion-grabbed-human-hand"},
        {at(State::controlled), "sea-lion-clown-carried"},
        {at(State::airborne), "sea-lion-airborne"},
        {at(State::landing), "sea-lion-landing"},
        {at(State::ballCaught), "sea-lion-ball-catch"},
        {at(State::ballBalance), "sea-lion-ball-balance"},
        {at(State::ballBounce, 0.32), "sea-lion-ball-bounce-launch"},
        {at(State::ballBounce, 0.33), "sea-lion-ball-bounce-apex"},
        {at(State::ballBounce, 0.65), "sea-lion-ball-bounce-apex"},
        {at(State::ballBounce, 0.66), "sea-lion-ball-bounce-catch"},
        {at(State::ballFlourish), "sea-lion-ball-flourish"},
        {at(State::ballLost), "sea-lion-ball-lost"},
    };
    // The state is printed as a number so a failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(renderer.frameName(c.presentation), c.frame) << static_cast<int>(c.presentation.state);
}

TEST(SeaLionView, MissingFramesFallBackAlongTheirLists) {
    // Without the 01 frames a sequence is empty and its beat draws the idle frame.
    const auto sparse = rendererWith({"sea-lion-stool-idle", "sea-lion-stool-blink-00", "sea-lion-stool-blink-02",
                                      "sea-lion-stool-ready-00", "sea-lion-stool-ready-01", "sea-lion-ball-catch"});
    // Blink-00 exists, but without blink-01 the blink sequence is empty; blink-02 after the gap is
    // not counted.
    EXPECT_TRUE(sparse.blinkFrames().empty());
    EXPECT_EQ(sparse.frameName(at(State::stoolBlink, 0.5)), "sea-lion-stool-idle");
    EXPECT_EQ(sparse.frameName(at(State::stoolWatch, 0.5)), "sea-lion-stool-idle");
    // Balance and the launch and catch phases of a bounce fall back to the catch frame. The apex
    // and a lost ball skip past it to the last ready frame.
    EXPECT_EQ(sparse.frameName(at(State::ballBalance)), "sea-lion-ball-catch");
    EXPECT_EQ(sparse.frameName(at(State::ballBounce, 0.9)), "sea-lion-ball-catch");
    EXPECT_EQ(sparse.frameName(at(State::ballBounce, 0.1)), "sea-lion-ball-catch");
    EXPECT_EQ(sparse.frameName(at(State::ballBounce, 0.5)), "sea-lion-stool-ready-01") << "no apex, launch or balance";
    EXPECT_EQ(sparse.frameName(at(State::ballLost)), "sea-lion-stool-ready-01") << "the last ready frame";
    SeaLionPresentation hand = at(State::grabbed);
    hand.grabbedUsesHandArt = true;
    // Hand art and the carried frame both fall back to the plain grabbed name, even though that
    // frame is not in the sparse set.
    EXPECT_EQ(sparse.frameName(hand), "sea-lion-grabbed");
    EXPECT_EQ(sparse.frameName(at(State::controlled)), "sea-lion-grabbed");

    // No ball art at all: the last ready frame, or the idle frame without ready frames.
    const auto noBall = rendererWith({"sea-lion-stool-idle", "sea-lion-stool-ready-00", "sea-lion-stool-ready-01"});
    const auto bare = rendererWith({"sea-lion-stool-idle"});
    // Every ball state at the start, middle and end of its progress falls back the same way, so
    // progress plays no part once the ball art is gone.
    for (const State s : {State::ballCaught, State::ballBalance, State::ballBounce, State::ballFlourish, State::ballLost}) {
        for (const double progress : {0.0, 0.5, 1.0}) {
            EXPECT_EQ(noBall.frameName(at(s, progress)), "sea-lion-stool-ready-01") << static_cast<int>(s);
            EXPECT_EQ(bare.frameName(at(s, progress)), "sea-lion-stool-idle") << static_cast<int>(s);
        }
    }
}

TEST(SeaLionView, AReadyFrameIsFittedOnTheFloorAndAnUndecodedOneDrawsThePlaceholder) {
    const auto renderer = rendererWith(everyFrame());
    EXPECT_EQ(paintedBox(draw(renderer, at(State::stoolIdle))), QRect(0, 0, 104, 80)) << "26 × 20 at 4 points a pixel";
    // At twice the width, the 104-point frame is centred: (208 − 104) / 2 = 52 points from the
    // left, still standing on the floor.
    EXPECT_EQ(paintedBox(draw(renderer, at(State::stoolIdle), {208, 80})), QRect(52, 0, 104, 80));
    // This renderer claims every stem exists, but every load fails; each stool state must then
    // draw exactly what the placeholder draws.
    const PixelArtSeaLionRenderer undecoded([](const std::string&) { return true; },
                                            [](const std::string&) { return PixelArtImageRef{}; });
    for (const State s : {State::stoolIdle, State::stoolReady, State::stoolBlink}) {
        EXPECT_EQ(draw(undecoded, at(s)), draw(PlaceholderSeaLionRenderer(), at(s))) << static_cast<int>(s);
    }
}

TEST(SeaLionView, ThePlaceholderDrawsStoolBodyHeadEyesAndTheReadyGlint) {
    const PlaceholderSeaLionRenderer renderer;
    const QImage idle = draw(renderer, at(State::stoolIdle));
    // y down: the stool from 4 to 15.2 points above the bottom, 37.44 wide.
    EXPECT_EQ(idle.pixelColor(52, 70), PlaceholderSeaLionRenderer::stool());
    // Body and head are sampled at fixed points of the 104 × 80 panel, and a point near the left
    // edge stays transparent.
    EXPECT_EQ(idle.pixelColor(52, 50), PlaceholderSeaLionRenderer::body());
    EXPECT_EQ(idle.pixelColor(42, 36), PlaceholderSeaLionRenderer::head());
    EXPECT_EQ(qAlpha(idle.pixel(10, 40)), 0);
    EXPECT_FALSE(rendertest::boxOf(idle, Qt::black).isEmpty()) << "two eyes";
    EXPECT_TRUE(rendertest::boxOf(draw(renderer, at(State::stoolBlink)), Qt::black).isEmpty()) << "shut in a blink";
    const QImage ready = draw(renderer, at(State::stoolReady));
    EXPECT_NE(ready, idle);
    // The ready pose lifts the head, so its painted box starts higher; 0.03 × 80 is 2.4 points.
    EXPECT_LT(paintedBox(ready).top(), paintedBox(idle).top()) << "the head lifts 0.03 × 80";
    // Passes if the ready drawing shows the glint colour or its painted box differs from idle.
    EXPECT_FALSE(rendertest::boxOf(ready, PlaceholderSeaLionRenderer::glint()).isEmpty() &&
                 paintedBox(ready) == paintedBox(idle));
    SeaLionPresentation turned = at(State::stoolIdle);
    turned.watchFacing = 1;
    // Facing 1 shifts the eyes right by about 0.04 × 104 = 4.16 points, checked to within one
    // pixel.
    EXPECT_NEAR(rendertest::boxOf(draw(renderer, turned), Qt::black).left(), rendertest::boxOf(idle, Qt::black).left() + 4.16, 1)
        << "the head turns 0.04 × 104 points";
}

TEST(SeaLionView, TheViewDrawsTheShippedArtOnTheFloor) {
    ensureWidgetApplication();
    // Points the loader at the shipped bundle and clears cached frames before any shipped frame is
    // read.
    arttest::useShippedBundle();
    const PixelArtSeaLionRenderer shipped;
    EXPECT_GE(shipped.blinkFrames().size(), 2u);
    EXPECT_GE(shipped.watchFrames().size(), 2u);
    EXPECT_GE(shipped.readyFrames().size(), 2u);
    // Every stem the renderer can ask for must decode from the bundle.
    for (const auto& stem : shipped.allStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
    }
    const auto idle = PixelArt::image("sea-lion-stool-idle");
    const PixelArtSeaLionRenderer renderer([](const std::string&) { return true; },
                                           [idle](const std::string&) { return idle; });
    const QImage drawn = draw(renderer, at(State::stoolIdle));
    // Row 79 is the last row of the 80-point panel, so the idle art touches the floor.
    EXPECT_EQ(paintedBox(drawn).bottom(), 79) << "the drum stands on the floor";
    EXPECT_NE(dynamic_cast<const PixelArtSeaLionRenderer*>(&SeaLionView().renderer()), nullptr);
    // A view made while the idle frame is absent chooses the placeholder at construction. The
    // guard restores the full bundle when it is destroyed.
    arttest::ShippedBundleWithout bundle({"sea-lion-stool-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderSeaLionRenderer*>(&SeaLionView().renderer()), nullptr)
        << "without the idle frame the placeholder for life";
}

// The ball sits on the nose catch centre, so every frame on the drum must draw the nose tip there: the
// frame's trimmed box fills the panel's width at a whole scale and the nose colour covers the anchor.
TEST(SeaLionView, TheShippedNoseTipLiesOnTheCatchCentre) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    const QColor nose(0x0e, 0x14, 0x18);
    const SeaLionNoseAnchor anchor = SeaLionNoseAnchor::compactDefault;
    // Image y grows downward, so the anchor's height above the floor is flipped: y = 80 −
    // normalizedY × 80, and both coordinates are truncated to whole pixels.
    const QPoint tip(static_cast<int>(anchor.normalizedX * 104), static_cast<int>(80 - anchor.normalizedY * 80));
    for (const State state : {State::stoolIdle, State::stoolReady, State::ballCaught, State::ballBalance}) {
        SCOPED_TRACE(static_cast<int>(state));
        // A shipped renderer names the frame for each state, and that frame is then drawn through
        // a renderer that serves only it.
        const PixelArtSeaLionRenderer shipped;
        const std::string stem = shipped.frameName(at(state));
        const auto frame = PixelArt::image(stem);
        ASSERT_TRUE(frame) << stem;
        // A 52-pixel-wide frame fills 104 points at a whole scale of 2, which keeps the anchor on
        // a pixel the art places.
        EXPECT_EQ(frame->bitmap().width() * 2, 104) << stem << " fills the panel's width at 2 points a pixel";
        const PixelArtSeaLionRenderer renderer([](const std::string&) { return true; },
                                               [frame](const std::string&) { return frame; });
        const QImage drawn = draw(renderer, at(state));
        bool found = false;
        // The search covers a 3 × 3 window from the tip downward and one pixel to each side,
        // allowing for the truncation above, and stops at the first nose-coloured pixel.
        for (int dy = 0; dy <= 2 && !found; ++dy) {
            for (int dx = -1; dx <= 1 && !found; ++dx) found = drawn.pixelColor(tip + QPoint(dx, dy)) == nose;
        }
        EXPECT_TRUE(found) << stem << ": no nose at " << tip.x() << ", " << tip.y();
    }
}

}  // namespace
}  // namespace glimmets
