// The desktop duck's view: what it copies from the model and when it repaints, the walking frames,
// the art fitted into the pose box and mirrored, the shape duck that stands in for missing art, the
// press, drag and click gate, and the species as the catalogue makes it.

#include "Characters/KeyboardDuck/KeyboardDuckGlimmetView.h"
#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "Characters/KeyboardDuck/KeyboardDuckPlaceholderRenderer.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Core/GlimmetViewConformance.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "KeyboardDuckTestSupport.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

using namespace ducktest;
using testsupport::ensureWidgetApplication;
using State = KeyboardDuckGlimmetState;
using Pose = KeyboardDuckReactionPose;
using Figure = KeyboardDuckPoseFigure;

// Fixes one of the model's number sources to a single value, so the duck's timing is
// deterministic.
std::function<double()> constant(double value) {
    return [value] { return value; };
}

// Walks from the start; blinks after 2 s; moods change every second.
KeyboardDuckGlimmetModel duck() {
    return KeyboardDuckGlimmetModel(KeyboardDuckGlimmetTuning::species, constant(1), constant(0.7), constant(2));
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the paint through; the filter only counts paints.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

int paintsAfter(PaintCounter& counter, const std::function<void()>& change) {
    // Flushing first keeps paints that were already pending from being counted against the change.
    QCoreApplication::processEvents();
    counter.paints = 0;
    change();
    // Repaints are deferred, so the events are processed again to deliver the paint that the
    // change scheduled.
    QCoreApplication::processEvents();
    return counter.paints;
}

// Records delegate calls in order, plus the velocity of the last release.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    DesktopPoint velocity;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint) override { calls.push_back("began"); }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint) override { calls.push_back("dragged"); }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint v) override {
        calls.push_back("released");
        velocity = v;
    }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

void send(QWidget& view, QEvent::Type type, QPointF global) {
    // A press and a move hold the left button; a move reports no button and a release no held
    // buttons, as real mouse events do.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // Local position is fixed at (5, 5); the distances that the gate measures come from the global
    // position.
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Builds a fresh view per call, so each image reflects only this art and this model at the given
// size.
QImage drawn(KeyboardDuckArt art, const KeyboardDuckGlimmetModel& model, QSize size = {104, 80}) {
    KeyboardDuckGlimmetView view(std::move(art));
    view.resize(size);
    view.applyBehavior(model);
    return grab(view);
}

TEST(KeyboardDuckGlimmetView, TheSpeciesAsTheCatalogueMakesIt) {
    ensureWidgetApplication();
    const auto definition = GlimmetCatalog::constructibleDefinition("keyboard-duck");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->displayName, "Vorureru Vevi");
    const auto model = definition->makeBehavior();
    const auto* duckModel = dynamic_cast<const KeyboardDuckGlimmetModel*>(model.get());
    ASSERT_NE(duckModel, nullptr);
    EXPECT_EQ(duckModel->tuning(), KeyboardDuckGlimmetTuning::species);
    const auto view = definition->makeView();
    auto* duckView = dynamic_cast<KeyboardDuckGlimmetView*>(view.get());
    ASSERT_NE(duckView, nullptr);
    EXPECT_EQ(duckView->preferredSize(), (DesktopSize{104, 80}));
    // The view reports that it does not use a uniform pixel scale.
    EXPECT_FALSE(duckView->usesUniformPixelScale());
    EXPECT_EQ(duckView->accessibleName(), "Vorureru Vevi");
    EXPECT_EQ(duckView->accessibleDescription(),
              "Playful Duck. Right-click for Stand still, React to typing, or Put Away.");
    EXPECT_TRUE(duckView->testAttribute(Qt::WA_TranslucentBackground));
}

TEST(KeyboardDuckGlimmetView, CopiesTheModelAndRepaintsOnlyWhenItChanges) {
    ensureWidgetApplication();
    KeyboardDuckGlimmetView view(noArt());
    view.resize(104, 80);
    view.show();
    PaintCounter counter;
    view.installEventFilter(&counter);
    auto model = duck();
    EXPECT_GE(paintsAfter(counter, [&] { view.applyBehavior(model); }), 1);
    EXPECT_EQ(view.displayed(), KeyboardDuckGlimmetPresentation::of(model));
    // Applying an identical model again leads to no paint, so the view compares what it would
    // display before it repaints.
    EXPECT_EQ(paintsAfter(counter, [&] { view.applyBehavior(model); }), 0) << "nothing changed";

    model.setReactionPose(Pose::returnWhap);
    EXPECT_EQ(paintsAfter(counter, [&] { view.applyBehavior(model); }), 1);
    EXPECT_EQ(view.displayed().reaction, Pose::returnWhap);
    EXPECT_EQ(view.sheetName(), "keyboard-duck-return-whap");

    // Another creature's model is ignored.
    testsupport::FallingModel other;
    other.airborne = true;
    EXPECT_EQ(paintsAfter(counter, [&] { view.applyBehavior(other); }), 0);
    EXPECT_EQ(view.displayed().reaction, Pose::returnWhap);
}

// At eight frames a second each frame lasts 0.125 s, and advanceAnimation returns whether the
// frame changed.
TEST(KeyboardDuckGlimmetView, WalksThroughFourFramesAtEightASecond) {
    ensureWidgetApplication();
    FakeDuckArt fake;
    for (const auto& stem : KeyboardDuckWanderClips::frameStems()) fake.add(stem, {52, 40}, {10, 0, 30, 40}, Qt::red);
    KeyboardDuckGlimmetView view(fake.art());
    auto model = duck();
    view.applyBehavior(model);
    ASSERT_TRUE(view.isWanderAnimating());
    // 0.1 s is under 0.125 s, so this is still frame 0; after a further 0.05 s, at 0.15 s, it is
    // frame 1.
    EXPECT_FALSE(view.advanceAnimation(0.1)) << "still the first frame";
    EXPECT_TRUE(view.advanceAnimation(0.05));
    EXPECT_EQ(view.wanderFrameIndex(), 1u);
    EXPECT_EQ(view.sheetName(), "keyboard-duck-wander-01");
    // At 0.4 s, 0.4 / 0.125 = 3.2, so it is frame 3; at 0.525 s it reaches 4.2, which wraps round
    // to frame 0.
    EXPECT_TRUE(view.advanceAnimation(0.25));
    EXPECT_EQ(view.wanderFrameIndex(), 3u);
    EXPECT_TRUE(view.advanceAnimation(0.125));
    EXPECT_EQ(view.wanderFrameIndex(), 0u) << "round again";

    // A pose stops the walk: no frames, and the count starts over.
    view.advanceAnimation(0.2);
    // A reaction pose stops the walk and resets both the frame index and the elapsed time.
    model.setReactionPose(Pose::deleteAnnoyPeck);
    view.applyBehavior(model);
    EXPECT_FALSE(view.isWanderAnimating());
    EXPECT_EQ(view.wanderFrameIndex(), 0u);
    EXPECT_EQ(view.wanderElapsed(), 0);
    // Not animating, so no amount of time changes the frame.
    EXPECT_FALSE(view.advanceAnimation(1.0));

    KeyboardDuckGlimmetView fresh(fake.art());
    auto walking = duck();
    fresh.applyBehavior(walking);
    fresh.advanceAnimation(0.3);
    ASSERT_NE(fresh.wanderFrameIndex(), 0u);
    // Preparing for a host show rewinds the walk to frame 0 with no elapsed time.
    fresh.prepareAnimationForHostShow();
    EXPECT_EQ(fresh.wanderFrameIndex(), 0u);
    EXPECT_EQ(fresh.wanderElapsed(), 0);
}

TEST(KeyboardDuckGlimmetView, TheArtFitsThePoseBoxStandsOnTheBottomAndTurnsWithTheDuck) {
    ensureWidgetApplication();
    FakeDuckArt fake;
    // A 52 x 40 frame whose left half is red and right half blue: drawn at 2x into 104 x 80.
    QImage frame(52, 40, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        painter.fillRect(QRect(0, 0, 26, 40), Qt::red);
        painter.fillRect(QRect(26, 0, 26, 40), Qt::blue);
    }
    // Sets the wander frame's image directly so its two halves can be checked after scaling.
    fake.frames["keyboard-duck-wander-00"] = PixelArtImage::make(frame);
    fake.add("keyboard-duck-idle", {26, 20}, {0, 0, 26, 20}, Qt::green);

    auto model = duck();
    QImage image = drawn(fake.art(), model);
    // A 52 x 40 frame at 2x fills the whole 104 x 80 view.
    EXPECT_EQ(paintedBox(image), QRect(0, 0, 104, 80));
    EXPECT_EQ(image.pixelColor(10, 40), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(90, 40), QColor(Qt::blue));
    // Turning at the boundary makes the duck face left, which swaps the halves.
    model.hitHorizontalBoundary();  // faces left: mirrored
    image = drawn(fake.art(), model);
    EXPECT_EQ(image.pixelColor(10, 40), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(90, 40), QColor(Qt::red));

    // A sheet that is not ready draws the idle art, fitted and standing on the bottom.
    fake.notReady.insert("keyboard-duck-wander-00");
    image = drawn(fake.art(), model);
    // The 26 x 20 idle art at 4x covers all 104 x 80 pixels, so every pixel is green.
    EXPECT_EQ(countColour(image, Qt::green), 104 * 80);
    // A tall view cuts the box and keeps the duck on the bottom edge.
    image = drawn(fake.art(), model, {104, 200});
    EXPECT_EQ(paintedBox(image).bottom(), 199);
    EXPECT_LE(paintedBox(image).height(), 122);
    KeyboardDuckGlimmetView tall(fake.art());
    tall.resize(100, 300);
    // In a 100 x 300 view the character box spans the full width with a height of 11760 / 97
    // (about 121.2), and sits on the bottom edge.
    EXPECT_EQ(tall.characterRect(), QRectF(0, 300 - 11760.0 / 97.0, 100, 11760.0 / 97.0));
}

TEST(KeyboardDuckGlimmetView, WithNoFrameReadyTheShapeDuckStandsIn) {
    ensureWidgetApplication();
    FakeDuckArt fake;
    fake.add("keyboard-duck-idle", {52, 40}, {0, 0, 52, 40}, Qt::green);
    fake.notReady = {"keyboard-duck-idle", "keyboard-duck-wander-00"};
    auto model = duck();
    const QImage image = drawn(fake.art(), model);
    // No green shows that not-ready idle art is skipped entirely rather than partly drawn.
    EXPECT_EQ(countColour(image, Qt::green), 0);
    EXPECT_GT(countColour(image, KeyboardDuckPlaceholderRenderer::bodyColour()), 800) << "never blank";
    EXPECT_GT(countColour(image, KeyboardDuckPlaceholderRenderer::billColour()), 20);
    // In the idle pose's proportions, standing on the bottom edge, as tall as the box.
    const QRect box = paintedBox(image);
    EXPECT_EQ(box.bottom(), 79);
    EXPECT_LE(box.top(), 1);
    // 80 * 558 / 784 is about 56.9 pixels: full box height at the idle proportions.
    EXPECT_NEAR(box.width(), 80 * 558.0 / 784.0, 3);
    // The figure is centred on x = 52, so its left edge is about 52 - 28.5 = 23.5, and it spans
    // the full height.
    EXPECT_EQ(KeyboardDuckPlaceholderRenderer::figureBox(QRectF(0, 0, 104, 80)),
              QRectF(52 - 40 * 558.0 / 784.0, 0, 80 * 558.0 / 784.0, 80));
}

// The shape duck drawn for one figure.
QImage shapeDuck(Figure figure, bool eyesClosed = false, double facing = 1, std::size_t frame = 0) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    KeyboardDuckPlaceholderRenderer::draw(painter, QRectF(0, 0, 104, 80), figure, eyesClosed, frame, facing);
    painter.end();
    // Converting away from premultiplied values makes pixel reads and image comparisons use
    // straight colours.
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(KeyboardDuckGlimmetView, EveryFigureOfTheShapeDuckLooksDifferent) {
    ensureWidgetApplication();
    std::vector<QImage> images;
    // Draws every figure from index 0 up to the figure count, so any two that look alike fail
    // below.
    for (std::size_t index = 0; index < keyboardDuckPoseFigureCount; ++index) {
        images.push_back(shapeDuck(static_cast<Figure>(index)));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) EXPECT_NE(images[i], images[j]) << i << " / " << j;
    }
    // The eye closes on a blink.
    EXPECT_NE(shapeDuck(Figure::idle, true), shapeDuck(Figure::idle));
    EXPECT_NE(shapeDuck(Figure::wander, true), shapeDuck(Figure::wander));
    // Wings up for the slam: paint above the head's middle; head down for the peck: no head up there.
    const auto topRows = [](const QImage& image) { return paintedBox(image).top(); };
    EXPECT_LE(topRows(shapeDuck(Figure::spaceBothWingSlam)), 1);
    const QImage peck = shapeDuck(Figure::deleteAnnoyPeck);
    const QImage idle = shapeDuck(Figure::idle);
    // Blanks every pixel that is not bill-coloured, then takes the vertical centre of what is
    // left.
    const auto billRows = [](const QImage& image) {
        return paintedBox([&] {
                   QImage only = image;
                   for (int y = 0; y < only.height(); ++y) {
                       for (int x = 0; x < only.width(); ++x) {
                           if ((only.pixel(x, y) & 0xffffff) != (KeyboardDuckPlaceholderRenderer::billColour().rgb() & 0xffffff)) {
                               only.setPixel(x, y, 0);
                           }
                       }
                   }
                   return only;
               }())
            .center()
            .y();
    };
    // The peck's bill centre must sit more than 20 rows below the idle one's.
    EXPECT_GT(billRows(peck), billRows(idle) + 20) << "the bill comes down to the key";
    // The poses a standing duck holds reach the top of the box, as the idle pose does.
    for (Figure held : {Figure::idle, Figure::sad, Figure::happy, Figure::upset, Figure::plantedSquashBob,
                        Figure::deleteAnnoyPeck, Figure::returnWhap, Figure::spaceBothWingSlam}) {
        EXPECT_LE(topRows(shapeDuck(held)), 1) << static_cast<int>(held);
        EXPECT_EQ(paintedBox(shapeDuck(held)).bottom(), 79) << static_cast<int>(held);
    }
    // Facing left mirrors it (up to the smoothing of its edges).
    const QImage right = shapeDuck(Figure::returnWhap);
    const QImage left = shapeDuck(Figure::returnWhap, false, -1);
    int differing = 0;
    for (int y = 0; y < 80; ++y) {
        // Compares each pixel's alpha with its mirror at x' = 103 - x, and counts only differences
        // larger than 128.
        for (int x = 0; x < 104; ++x) differing += std::abs(qAlpha(right.pixel(x, y)) - qAlpha(left.pixel(103 - x, y))) > 128;
    }
    // Only a few edge pixels may disagree, yet the images must differ, so facing really changes
    // the drawing.
    EXPECT_LT(differing, 20);
    EXPECT_NE(right, left);
}

TEST(KeyboardDuckGlimmetView, APressBecomesADragAfterFourPointsAndAReleaseThrows) {
    ensureWidgetApplication();
    KeyboardDuckGlimmetView view(noArt());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {200, 300});
    // A (2, 2) move stays under the drag threshold, so press and release report a plain click.
    send(view, QEvent::MouseMove, {202, 302});
    send(view, QEvent::MouseButtonRelease, {202, 302});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {200, 300});
    // A move of four points starts the drag, reporting began and then dragged; the next move drags
    // again.
    send(view, QEvent::MouseMove, {204, 300});
    send(view, QEvent::MouseMove, {240, 290});
    send(view, QEvent::MouseButtonRelease, {240, 290});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "dragged", "released"}));
    // The reported throw velocity is capped at 1500 in magnitude.
    EXPECT_LE(std::hypot(host.velocity.x, host.velocity.y), 1500.0 + 1e-9);
}

}  // namespace
}  // namespace glimmets
