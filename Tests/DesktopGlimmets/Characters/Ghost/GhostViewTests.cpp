// The Ghost's view and renderers: a click pokes the model and shows the reveal at once, a drag after 4
// points from the press, what the view copies, the frame lists and their stand-ins, the bob, the flying
// sheet, the felt look and the placeholder; the shipped art.

#include "Characters/Ghost/GhostView.h"
#include "Characters/Knight/KnightModel.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAccessible>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::boxOf;
using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;
using State = GhostState;

QColor colourOf(const std::string& stem) {
    const std::size_t h = std::hash<std::string>{}(stem);
    return QColor(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                  static_cast<int>(h / 40000 % 200) + 20);
}

// A solid sprite of the given pixel size per stem, in the stem's own colour; each made once and kept.
PixelArtGhostRenderer::ReadyImage spritesFor(std::map<std::string, QSize> sizes) {
    auto made = std::make_shared<std::map<std::string, PixelArtImageRef>>();
    return [sizes, made](const std::string& stem) -> PixelArtImageRef {
        const auto found = sizes.find(stem);
        if (found == sizes.end()) return nullptr;
        auto& image = (*made)[stem];
        if (!image) {
            QImage bitmap(found->second, QImage::Format_ARGB32_Premultiplied);
            bitmap.fill(colourOf(stem));
            image = PixelArtImage::make(bitmap);
        }
        return image;
    };
}

PixelArtGhostRenderer::HasFrame among(const std::map<std::string, QSize>& sizes) {
    return [sizes](const std::string& stem) { return sizes.contains(stem); };
}

// Every required frame and the two first hover frames, 30 × 40 pixels.
std::map<std::string, QSize> everyFrame() {
    std::map<std::string, QSize> sizes;
    for (const auto& stem : PixelArtGhostRenderer::requiredStems()) sizes[stem] = {30, 40};
    sizes["ghost-hover-00"] = sizes["ghost-hover-01"] = {30, 40};
    return sizes;
}

bool near(const QRect& found, const QRectF& expected) {
    return std::abs(found.left() - expected.left()) <= 1 && std::abs(found.top() - expected.top()) <= 1 &&
           std::abs(found.width() - expected.width()) <= 1 && std::abs(found.height() - expected.height()) <= 1;
}

QImage draw(const GhostRenderer& renderer, State state, double hoverPhase = 0, double progress = 0,
            double detached = 0, QSize size = {104, 128}, QRectF rect = {}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, hoverPhase, progress, detached, rect.isEmpty() ? QRectF(QPointF(), size) : rect);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Holds a placeholder-drawn view, a host that records what it is told, and a fresh model. Each
// test wires these together itself.
struct GhostViewClick : testing::Test {
    // The application is made before the view because members are initialised in the order they
    // are declared. If this line moved below the view, the widget would be built with no
    // application.
    bool applicationReady = (ensureWidgetApplication(), true);
    GhostView view{std::make_unique<PlaceholderGhostRenderer>()};
    viewtest::RecordingHost host;
    GhostModel model{{}, [] { return std::nullopt; }, [] { return 100.0; }, [] { return 0.5; }};

    // Sends a press, one move and a release. The move's distance from the press decides whether
    // the gesture is a click or a drag.
    void pressMoveRelease(QPointF at, QPointF to) {
        viewtest::send(view, QEvent::MouseButtonPress, at);
        viewtest::send(view, QEvent::MouseMove, to);
        viewtest::send(view, QEvent::MouseButtonRelease, to);
    }
};

TEST_F(GhostViewClick, AReleaseWithinFourPointsPokesTheModelAndShowsTheRevealAtOnce) {
    view.setGlimmetDelegate(&host);
    view.applyBehavior(model);
    // A 3-point move stays under the 4-point threshold, so the release counts as a click.
    pressMoveRelease({300, 200}, {303, 200});
    EXPECT_EQ(model.state(), State::revealStarting);
    EXPECT_EQ(view.presentation().state, State::revealStarting) << "shown without waiting for a step";
    EXPECT_TRUE(host.calls.empty()) << "the host hears nothing of a click";
    // During the reveal or a flight a click changes nothing.
    for (int i = 0; i < 10; ++i) model.step(0.05);
    // Ten steps of 0.05 s leave the model partway through the reveal. The presentation is kept so
    // a later click can be shown to change nothing.
    view.applyBehavior(model);
    const auto shown = view.presentation();
    pressMoveRelease({300, 200}, {301, 200});
    EXPECT_EQ(view.presentation(), shown);
    // Throwing the ghost puts it into flight, and a click is ignored there too.
    model.release({0, 100});
    view.applyBehavior(model);
    pressMoveRelease({300, 200}, {301, 200});
    EXPECT_EQ(model.state(), State::flying);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GhostViewClick, AFourPointMoveBeginsTheDragAtThePressPoint) {
    view.setGlimmetDelegate(&host);
    view.applyBehavior(model);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    // The offset (3, 2) is √13 ≈ 3.6 points from the press, which is under the threshold.
    viewtest::send(view, QEvent::MouseMove, QPointF(303, 202));
    EXPECT_TRUE(host.calls.empty()) << "3.6 points: still a press";
    // The offset (0, 4) is exactly 4 points away, so the threshold includes 4. The drag begins
    // here and is reported first at the press point, then at this point.
    viewtest::send(view, QEvent::MouseMove, QPointF(300, 204));
    ASSERT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"}));
    // Points reach the host in desktop coordinates, so the expected points go through the same
    // conversion.
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(300, 200)));
    EXPECT_EQ(host.points.back(), GlimmetPointerSource::desktopPoint(QPointF(300, 204)));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300, 204));
    EXPECT_EQ(host.calls.back(), "released");
    EXPECT_EQ(model.state(), State::sheetedIdle) << "a drag is no click";
}

TEST(GhostView, ItCopiesTheGhostsPresentationAndMapsAnyOtherCreature) {
    ensureWidgetApplication();
    GhostView view(std::make_unique<PlaceholderGhostRenderer>());
    // The ghost's panel is 104 × 128 points, and the renderer tests below draw into this size by
    // default.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 128}));
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{61.6, 22.88, 0, 22.88}));
    GhostModel ghost({}, [] { return std::nullopt; }, [] { return 100.0; }, [] { return 0.5; });
    // A poke followed by seven 0.05 s steps (0.35 s) takes the model into sheetLifting. By then
    // the sheet's detached progress is above zero.
    ghost.poke();
    for (int i = 0; i < 7; ++i) ghost.step(0.05);
    view.applyBehavior(ghost);
    ASSERT_EQ(ghost.state(), State::sheetLifting);
    // The view copies the model's authored progress and sheet-detached progress unchanged, with
    // the original art variant.
    EXPECT_EQ(view.presentation(), (GhostView::Presentation{State::sheetLifting, 0, ghost.authoredProgress(),
                                                            ghost.sheetDetachedProgress(), GlimmetArtVariant::original}));
    EXPECT_GT(view.presentation().sheetDetachedProgress, 0);
    // apply reports whether anything changed. Returning false for an equal presentation is what
    // spares a repaint.
    EXPECT_FALSE(view.apply(view.presentation())) << "an equal presentation does not repaint";

    // A knight's model is mapped onto ghost states: grab shows grabbed, release shows flying, and
    // a landing plus 2 s of steps shows sheetedIdle. The sheet's detached progress stays 0
    // throughout.
    KnightModel other;
    other.grab();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::grabbed);
    EXPECT_EQ(view.presentation().sheetDetachedProgress, 0);
    other.release({0, 10});
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::flying);
    other.land();
    for (int i = 0; i < 40; ++i) other.step(0.05);
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::sheetedIdle);

    // The art variant is part of the copied presentation, so switching it changes what the view
    // holds.
    view.setArtVariant(GlimmetArtVariant::alternate);
    EXPECT_EQ(view.artVariant(), GlimmetArtVariant::alternate);
    EXPECT_EQ(view.presentation().artVariant, GlimmetArtVariant::alternate);
}

TEST(GhostView, IsAnImageElementNamedGhostWithItsHelp) {
    ensureWidgetApplication();
    GhostView view(std::make_unique<PlaceholderGhostRenderer>());
    EXPECT_TRUE(GlimmetImageAccessible::isInstalled(view));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    // The view is exposed to assistive technology as a graphic, with a fixed name and help text.
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Ghost");
    EXPECT_EQ(element->text(QAccessible::Description),
              "Shy Halloween Ghost. Click to lift the sheet. Right-click Alternate Look for the felt puppet.");
}

TEST(PixelArtGhostRenderer, FrameListsRunToIndexThirtyTwoAndPickByPhaseOrProgress) {
    std::map<std::string, QSize> sizes = everyFrame();
    // Forty shiver frames, 00 to 39, are offered. The list stops at index 32, which gives 33
    // names.
    for (int i = 0; i < 40; ++i) sizes["ghost-shiver-" + QString::number(i).rightJustified(2, '0').toStdString()] = {30, 40};
    const auto ready = spritesFor(sizes);
    const PixelArtGhostRenderer renderer(among(sizes), ready, QSizeF(30, 40));
    EXPECT_EQ(renderer.shiverFrames().size(), 33u);
    EXPECT_EQ(renderer.shiverFrames().back(), "ghost-shiver-32");
    EXPECT_EQ(renderer.hoverFrames().size(), 2u);
    // With two hover frames, phase 0.49 still picks the first and 0.5 picks the second, so the
    // loop splits at its half.
    EXPECT_EQ(renderer.frame(State::sheetedIdle, 0.49, 0), ready("ghost-hover-00"));
    EXPECT_EQ(renderer.frame(State::sheetedIdle, 0.5, 0), ready("ghost-hover-01"));
    // Progress 0.2 picks the first boo frame even at phase 0.9.
    EXPECT_EQ(renderer.frame(State::sheetedBoo, 0.9, 0.2), ready("ghost-boo-00")) << "beats go by progress";
    EXPECT_EQ(renderer.frame(State::skeletonRattle, 0, 1), ready("ghost-skeleton-rattle-01"));
    // At mid progress, sheetLifting and skeletonRevealed both show the revealed skeleton frame.
    for (State state : {State::sheetLifting, State::skeletonRevealed}) {
        EXPECT_EQ(renderer.frame(state, 0, 0.5), ready("ghost-skeleton-revealed"));
    }

    // One hover frame is none: the still frame stands in. A returning or redraped frame not ready yet
    // gives way to its stand-in.
    std::map<std::string, QSize> sparse = everyFrame();
    // Dropping one hover frame leaves a single frame, which the renderer treats as no loop at all.
    sparse.erase("ghost-hover-01");
    sparse.erase("ghost-sheet-returning");
    sparse.erase("ghost-redraped");
    const auto sparseReady = spritesFor(sparse);
    const PixelArtGhostRenderer stillHover(among(sparse), sparseReady, QSizeF(30, 40));
    EXPECT_TRUE(stillHover.hoverFrames().empty());
    // Any phase then shows the still idle frame.
    EXPECT_EQ(stillHover.frame(State::sheetedIdle, 0.7, 0), sparseReady("ghost-idle"));
    // A missing returning frame is replaced by the revealed skeleton, and a missing redraped frame
    // by the idle frame.
    EXPECT_EQ(stillHover.frame(State::sheetReturning, 0, 0.5), sparseReady("ghost-skeleton-revealed"));
    EXPECT_EQ(stillHover.frame(State::redraping, 0, 0.5), sparseReady("ghost-idle"));
}

TEST(PixelArtGhostRenderer, TheBodyStandsOnTheFloorAtTheCanvasScaleAndBobsOnlyWhileHovering) {
    const std::map<std::string, QSize> sizes = everyFrame();
    const PixelArtGhostRenderer renderer(among(sizes), spritesFor(sizes), QSizeF(30, 40));
    const QColor idle = colourOf("ghost-hover-00");
    // The 30 × 40 sprite is drawn at 2 points a pixel, so it is 60 × 80. It is centred across 104
    // points, giving (104 − 60) / 2 = 22, and stands on the bottom edge, giving 128 − 80 = 48.
    EXPECT_EQ(boxOf(draw(renderer, State::sheetedIdle, 0), idle), QRect(22, 48, 60, 80)) << "2 points a pixel";
    EXPECT_EQ(boxOf(draw(renderer, State::sheetedIdle, 0.25), idle), QRect(22, 45, 60, 80)) << "3 points up";
    // Just under phase 0.75, 0.75 × 2 still falls in the second half, so the second hover frame is
    // shown. The body sits 3 points low, so 3 of its 80 rows fall below the image and the box is
    // 77 high.
    EXPECT_EQ(boxOf(draw(renderer, State::sheetedIdle, 0.75 - 1e-9), colourOf("ghost-hover-01")), QRect(22, 51, 60, 77))
        << "3 points down, cut by the bottom";
    EXPECT_EQ(boxOf(draw(renderer, State::grabbed, 0.25), colourOf("ghost-grabbed")), QRect(22, 48, 60, 80))
        << "no bob outside hovering";
}

TEST(PixelArtGhostRenderer, TheFlyingSheetIsOffTheBodyAndTurnedButDoesNotBob) {
    std::map<std::string, QSize> sizes = everyFrame();
    // As wide for its height as the sheet's box, so that it fills it.
    sizes["ghost-sheet-detached"] = {988, 680};
    // The sheet frame's 988 × 680 size has the same proportions as the 98.8 × 68 box checked
    // below.
    const PixelArtGhostRenderer renderer(among(sizes), spritesFor(sizes), QSizeF(30, 40));
    const QRectF rect(0, 0, 104, 128);
    // At full detachment the sheet's origin is 14 points right of the body's centre (52, 88) and
    // 56 points above it. At zero it is that centre.
    EXPECT_EQ(PixelArtGhostRenderer::detachedSheetOrigin(1, rect), QPointF(52 + 14, 88 - 56));
    EXPECT_EQ(PixelArtGhostRenderer::detachedSheetOrigin(0, rect), QPointF(52, 88)) << "the body's centre";
    // The sheet's box is centred on its origin: 98.8 × 68 points, starting at (−49.4, −34).
    EXPECT_EQ(PixelArtGhostRenderer::detachedSheetBox(rect), QRectF(-49.4, -34, 98.8, 68));

    // Drawn into a 104 × 128 rectangle inside a larger image, so that nothing of the turned sheet is cut.
    const QRectF inside(100, 100, 104, 128);
    // This draws at full detachment and progress 0.5 into a 400 × 400 image, so the turned sheet
    // is not clipped anywhere.
    const QImage revealed = draw(renderer, State::skeletonRevealed, 0, 0.5, 1, {400, 400}, inside);
    const QRect sheet = boxOf(revealed, colourOf("ghost-sheet-detached"));
    // These are the axis-aligned bounds of a 98.8 × 68 box turned by 0.5 rad, about 119.3 × 107.1
    // points. The 2.5 points of slack cover rounding and partly covered edge pixels.
    const double w = 98.8 * std::cos(0.5) + 68 * std::sin(0.5), h = 98.8 * std::sin(0.5) + 68 * std::cos(0.5);
    EXPECT_NEAR(sheet.width(), w, 2.5);
    EXPECT_NEAR(sheet.height(), h, 2.5);
    // The centre lands on the full-detachment origin (66, 32), shifted by the rectangle's (100,
    // 100) corner.
    EXPECT_NEAR(sheet.center().x(), 100 + 66, 1.5);
    EXPECT_NEAR(sheet.center().y(), 100 + 32, 1.5);
    EXPECT_TRUE(boxOf(draw(renderer, State::redraping, 0, 0.5, 1, {400, 400}, inside), colourOf("ghost-sheet-detached"))
                    .isEmpty())
        << "only while the skeleton shows";
    EXPECT_TRUE(boxOf(draw(renderer, State::skeletonRevealed, 0, 0.5, 0, {400, 400}, inside),
                      colourOf("ghost-sheet-detached"))
                    .isEmpty())
        << "nor at progress 0";
}

TEST(GhostFeltLook, ItStandsOnTheBodysFloorSmoothlyAndNeverShowsTheSkeleton) {
    // A 520 × 400 felt frame scaled to the 104-point width is 80 points high. It stands on the
    // floor, so its top is 128 − 80 = 48.
    EXPECT_EQ(GhostFeltLook::destination({520, 400}, QRectF(0, 0, 104, 128)), QRectF(0, 48, 104, 80));
    // Half the size, with the same proportions, gives the same box.
    EXPECT_EQ(GhostFeltLook::destination({260, 200}, QRectF(0, 0, 104, 128)), QRectF(0, 48, 104, 80))
        << "the canvas height is locked";
    std::vector<std::string> asked;
    const std::map<std::string, QSize> felt{{"felt-ghost-idle", {520, 400}}, {"felt-ghost-flying", {520, 400}}};
    const auto sprites = spritesFor(felt);
    // Wraps the sprite source so that every stem asked for is recorded. The checks then read which
    // frame each state chose.
    const auto recording = [&](const std::string& stem) {
        asked.push_back(stem);
        return sprites(stem);
    };
    const auto render = [&](State state, double phase) {
        QImage image(104, 128, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        GhostFeltLook::draw(painter, state, phase, QRectF(0, 0, 104, 128), among(felt), recording);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    // In every reveal state the felt look keeps drawing the sheeted idle frame.
    for (State state : {State::revealStarting, State::skeletonRevealed, State::skeletonRattle, State::sheetReturning}) {
        EXPECT_EQ(paintedBox(render(state, 0)), QRect(0, 48, 104, 80));
        EXPECT_EQ(asked.back(), "felt-ghost-idle");
    }
    // Phase 0.25 lifts the figure 3 points, the same bob as the sheet look.
    EXPECT_EQ(paintedBox(render(State::sheetedIdle, 0.25)).top(), 45) << "it bobs while hovering";
    // The felt map has no landing frame, so the idle frame is asked for instead.
    render(State::landing, 0);
    EXPECT_EQ(asked.back(), "felt-ghost-idle") << "a missing frame falls back to the idle one";
    render(State::flying, 0);
    EXPECT_EQ(asked.back(), "felt-ghost-flying");
    // The map has no grabbed frame either, yet something is still painted.
    EXPECT_TRUE(paintedBox(render(State::grabbed, 0)).isValid());
    const std::map<std::string, QSize> none;
    QImage empty(104, 128, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QPainter painter(&empty);
    // With no frames at all, nothing is drawn, not even a placeholder.
    GhostFeltLook::draw(painter, State::sheetedIdle, 0, QRectF(0, 0, 104, 128), among(none), spritesFor(none));
    painter.end();
    EXPECT_FALSE(paintedBox(empty.convertToFormat(QImage::Format_ARGB32)).isValid()) << "nothing while not ready";
}

TEST(PlaceholderGhostRenderer, ASheetDomeOrASkeletonOvalWithEyesAndTheFlyingSheet) {
    const PlaceholderGhostRenderer renderer;
    const QImage hovering = draw(renderer, State::sheetedIdle);
    // Pixel (52, 100) lies inside the white sheet dome. The alpha check allows for slight loss at
    // the edges.
    EXPECT_EQ(hovering.pixelColor(52, 100).rgb(), QColor(Qt::white).rgb()) << "the sheet";
    EXPECT_GT(hovering.pixelColor(52, 100).alpha(), 220);
    // Only the eyes are black, so this box measures both eyes together: 28 wide from x 38, and 10
    // high from y 72.
    const QRect eyes = boxOf(hovering, Qt::black);
    EXPECT_TRUE(near(eyes, QRectF(38, 72, 28, 10))) << "two eyes from cy + 6, 10 high";
    // A blink flattens the eyes to about 3 points high.
    EXPECT_NEAR(boxOf(draw(renderer, State::sheetedBlink), Qt::black).height(), 3, 1);
    const QImage bare = draw(renderer, State::skeletonRevealed, 0, 0, 1);
    EXPECT_EQ(bare.pixelColor(52, 100).rgb(), QColor(170, 170, 170).rgb()) << "the skeleton's grey oval";
    // The pixel 6 points above the sheet's origin (66, 32) must be covered at full detachment.
    EXPECT_GT(bare.pixelColor(52 + 14, 88 - 56 - 6).alpha(), 200) << "the flying sheet up and right";
    // With detachment 0, that same pixel (66, 26) stays fully transparent.
    EXPECT_EQ(draw(renderer, State::skeletonRevealed, 0, 0, 0).pixelColor(66, 26).alpha(), 0) << "not at progress 0";
    const QImage held = draw(renderer, State::grabbed);
    EXPECT_EQ(boxOf(held, Qt::black).top(), eyes.top() + 3) << "3 points lower while held";
}

TEST(GhostView, KeepsThePixelArtRendererOnlyWithAllTwentyOneFrames) {
    std::map<std::string, QSize> sizes = everyFrame();
    // With every required stem present, the factory picks the pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtGhostRenderer*>(makeGhostRenderer(among(sizes)).get()), nullptr);
    // Removing any single required stem makes the factory fall back to the placeholder. The
    // missing stem is printed on failure.
    for (const auto& stem : PixelArtGhostRenderer::requiredStems()) {
        std::map<std::string, QSize> lacking = sizes;
        lacking.erase(stem);
        EXPECT_NE(dynamic_cast<const PlaceholderGhostRenderer*>(makeGhostRenderer(among(lacking)).get()), nullptr)
            << stem;
    }
    EXPECT_EQ(PixelArtGhostRenderer::requiredStems().size(), 21u);
}

// The shipped art: the sheet look at 2 points an art pixel on the body's floor, the felt frames on their
// canvas, and the view takes the pixel-art renderer.
TEST(GhostArt, TheShippedFramesDrawAtOneScaleAndTheFeltFramesFillTheirCanvas) {
    ensureWidgetApplication();
    // Switches art lookup to the shipped bundle, so PixelArt and ModulePNG read the real frames
    // below.
    arttest::useShippedBundle();
    // The shared canvas is 40 art pixels high, which is 80 points at 2 points a pixel.
    EXPECT_EQ(PixelArtGhostRenderer::sharedPoseCanvas().height(), 40);
    for (const auto& stem : PixelArtGhostRenderer::allStems()) arttest::expectDecodesIntact(stem);
    for (const auto& stem : PixelArtGhostRenderer::poseStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        // Each pose is given as the only image for every stem, so the drawn box measures that pose
        // alone.
        const PixelArtGhostRenderer renderer(ModulePNG::hasResource, [image](const std::string&) { return image; },
                                             PixelArtGhostRenderer::sharedPoseCanvas());
        const QRect box = paintedBox(draw(renderer, State::landing));
        // Twice the image's size on each axis shows that every pose is drawn at the same scale, 2
        // points an art pixel.
        EXPECT_EQ(box.width(), 2 * image->width()) << stem;
        EXPECT_EQ(box.height(), 2 * image->height()) << stem;
        // Row 127 is the last row of the 128-point panel, so each pose stands on the floor.
        EXPECT_EQ(box.bottom(), 127) << stem;
    }
    for (const char* stem : {"felt-ghost-idle", "felt-ghost-idle-blink", "felt-ghost-grabbed", "felt-ghost-flying",
                             "felt-ghost-landing"}) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        // Every felt frame shares the 520 × 400 canvas that the felt destination above is computed
        // from.
        EXPECT_EQ(QSize(image->width(), image->height()), QSize(520, 400)) << stem;
    }
    // The poses differ in outline (the hover loop and the blink share the idle's).
    std::set<std::vector<bool>> outlines;
    for (const char* stem : {"ghost-idle", "ghost-grabbed", "ghost-flying", "ghost-landing", "ghost-shiver-00",
                             "ghost-boo-01", "ghost-reveal-start-01", "ghost-skeleton-revealed",
                             "ghost-skeleton-stunned", "ghost-skeleton-rattle-00", "ghost-sheet-returning"}) {
        // insert returns false when a painted mask has already been seen. Two poses with the same
        // outline therefore fail, naming the second one's stem.
        EXPECT_TRUE(outlines.insert(arttest::silhouette(arttest::fileImage(stem)).painted).second) << stem;
    }
    // A view built with the default constructor finds all the shipped frames and takes the
    // pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtGhostRenderer*>(&GhostView().renderer()), nullptr);
    // Waits for the decodes started in the background to finish before the test ends.
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
