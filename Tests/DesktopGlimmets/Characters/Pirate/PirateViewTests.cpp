// The Pirate's view and renderers: what it copies from his model and when it repaints (every frame while
// held), the press that is a click or a drag and the click's way to his flourish, the sprite chains and
// their stand-ins, mirroring, the grab dangle, and the placeholder's palette, hat, map and sword table.

#include "Characters/Knight/KnightModel.h"
#include "Characters/Pirate/PirateView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QCursor>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

QImage draw(const PirateRenderer& renderer, PirateState state, double facing, int walkFrame = 0, bool eyesClosed = false,
            double phase = 0) {
    // Renders one frame into a transparent 104 × 80 image, the size the view prefers, so each test
    // reads exactly what the renderer would paint in the panel; the defaults give walk frame 0,
    // open eyes and phase 0.
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill leaves every unpainted pixel at alpha zero, so painted pixels stand
    // apart from the background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The renderer takes phase, eyes and walk frame in a different order from this helper's
    // parameters; the target rectangle is the whole image.
    renderer.draw(painter, state, facing, phase, eyesClosed, walkFrame, QRectF(0, 0, 104, 80));
    // Painting must be finished before the image is converted and returned.
    painter.end();
    // Converting to straight ARGB makes pixel() and pixelColor() return the solid colours the
    // sprites were given, so a drawn pixel can be compared with an entry of the colours map, and
    // two draws compare equal as images.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// True only if some pixel matches the colour exactly, alpha included, so a piece counts only where
// it is drawn at its full given colour.
bool shows(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgba()) return true;
        }
    }
    return false;
}

// A 30 × 20 sprite per stem: a faint pixel (alpha 12) in its top-left corner, a solid 10 × 10 block at
// (10, 10) in the stem's own colour with one white column on its right, so that mirroring shows.
PixelArtPirateRenderer::ReadyImage spritesFor(std::set<std::string> stems, std::map<std::string, QColor>* colours) {
    // The stem set is captured by copy and the colour map by pointer, so the map must outlive the
    // renderer; a stem outside the set yields nullptr, which stands for a frame that is not ready.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The cropping test expects this faint pixel to be cut away, leaving the block alone as
        // the painted box.
        image.setPixelColor(0, 0, QColor(255, 0, 0, 12));
        const std::size_t h = std::hash<std::string>{}(stem);
        // Each channel is 20 plus a value below 200, so it lies in 20 to 219 and never equals the
        // white edge column; for example h = 1234567 gives red 167 + 20 = 187, green 6172 % 200 +
        // 20 = 192 and blue 30 + 20 = 50.
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                            static_cast<int>(h / 40000 % 200) + 20);
        (*colours)[stem] = colour;
        // The block fills rows 10 to 19, so it reaches the sprite's bottom row, and only its
        // column 19 is white, which makes a mirrored draw differ from an unmirrored one.
        for (int y = 10; y < 20; ++y) {
            for (int x = 10; x < 20; ++x) image.setPixelColor(x, y, x == 19 ? QColor(Qt::white) : colour);
        }
        return PixelArtImage::make(image);
    };
}

// All fourteen states, so the mirroring test can loop over every state.
constexpr PirateState allStates[] = {
    PirateState::idle,      PirateState::studyingMap, PirateState::swagger,     PirateState::flourish,
    PirateState::suspicious, PirateState::hatStolen,  PirateState::mapStolen,   PirateState::chasing,
    PirateState::swordTug,  PirateState::celebrating, PirateState::frustrated,  PirateState::grabbed,
    PirateState::flying,    PirateState::landing};

TEST(PirateView, ItCopiesHisFourValuesAndRepaintsOnlyOnAChangeOrWhileHeld) {
    ensureWidgetApplication();
    PirateView view(std::make_unique<PlaceholderPirateRenderer>());
    // The preferred size matches the 104 × 80 canvas used by draw.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 13.6 equals 0.17 of the 80-point height, and 22.88 equals 0.22 of the 104-point width.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_FALSE(view.usesUniformPixelScale());

    // The callbacks return constants, so repeated runs of the model step the same way.
    PirateModel model(PirateTuning{}, [] { return -1.0; }, [] { return 100.0; }, [] { return 0.5; });
    while (model.state() != PirateState::swagger) model.step(0.05);
    for (int i = 0; i < 6; ++i) model.step(0.05);  // 0.3 s in: the third walk frame
    view.applyBehavior(model);
    // The presentation holds the state, -1, false and walk frame 2.
    EXPECT_EQ(view.presentation(), (PirateView::Presentation{PirateState::swagger, -1, false, 2}));
    // apply returns whether a repaint is needed, so an unchanged presentation returns false.
    EXPECT_FALSE(view.apply(view.presentation())) << "the same presentation does not repaint";
    KnightModel other;
    other.grab();
    // The knight is grabbed, yet the pirate's presentation stays on swagger.
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, PirateState::swagger) << "another creature's model changes nothing";
    model.grab();
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, PirateState::grabbed);
    // While grabbed, apply returns true even for an unchanged presentation, because the dangle
    // moves with time.
    EXPECT_TRUE(view.apply(view.presentation())) << "a still, held pirate keeps repainting to dangle";
}

TEST(PirateView, APressUnderFourPointsIsAClickThatFlourishesAndFourPointsADrag) {
    ensureWidgetApplication();
    PirateView view(std::make_unique<PlaceholderPirateRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // The real cursor is moved as well as the events, because the press point recorded at 207
    // comes from the pointer location, not only from the event.
    QCursor::setPos(200, 300);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(203, 300));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(203, 300));
    // A move of 3 points stays a click.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));

    // Clears the recorded calls and points before the second press.
    host = {};
    QCursor::setPos(200, 300);
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(204, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(204, 300));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(204, 300));
    // A move of 4 points turns the press into a drag, so the drag threshold is reached at 4
    // points.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_FALSE(host.points.empty());
    // The drag begins at the desktop pointer location read at the press.
    EXPECT_EQ(host.points.front(), pressed);

    // Through a real host the click is his flourish, and the view follows at once.
    testsupport::HostFixture fixture;
    // Raw pointers are kept before ownership moves into the controller, so the test can still
    // inspect the model and view; they are valid only while the controller lives.
    auto made = std::make_unique<PirateModel>();
    auto madeView = std::make_unique<PirateView>(std::make_unique<PlaceholderPirateRenderer>());
    PirateModel* model = made.get();
    PirateView* shown = madeView.get();
    auto controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("pirate"), -120,
                                                    fixture.environment);
    // Calls the delegate directly, as the view does when a press ends without a drag.
    controller->glimmetViewDidClickWithoutDrag(*shown);
    EXPECT_EQ(model->state(), PirateState::flourish);
    // The view shows the flourish at once, without waiting for another frame.
    EXPECT_EQ(shown->presentation().state, PirateState::flourish);
}

TEST(PixelArtPirateRenderer, EachStateHasItsSpriteChainEndingInTheIdleSprite) {
    // Each state's stems are tried in order and the first ready one is drawn; every chain ends in
    // pirate-idle.
    const std::map<PirateState, std::vector<std::string>> chains{
        {PirateState::idle, {"pirate-idle"}},
        {PirateState::studyingMap, {"pirate-idle"}},
        {PirateState::flourish, {"pirate-idle"}},
        {PirateState::suspicious, {"pirate-idle"}},
        {PirateState::swordTug, {"pirate-idle"}},
        {PirateState::celebrating, {"pirate-idle"}},
        {PirateState::swagger, {"pirate-walk-00", "pirate-idle"}},
        {PirateState::hatStolen, {"pirate-hat-stolen", "pirate-idle"}},
        {PirateState::mapStolen, {"pirate-hat-stolen", "pirate-idle"}},
        {PirateState::chasing, {"pirate-hat-stolen", "pirate-idle"}},
        {PirateState::frustrated, {"pirate-hat-stolen", "pirate-idle"}},
        {PirateState::grabbed, {"pirate-grabbed", "pirate-idle"}},
        {PirateState::flying, {"pirate-grabbed-kick", "pirate-grabbed", "pirate-idle"}},
        {PirateState::landing, {"pirate-landing", "pirate-idle"}},
    };
    for (const auto& [state, expected] : chains) {
        // stems returns a fixed array with a count, so only the first count entries are compared.
        const auto chain = PixelArtPirateRenderer::stems(state, false, 0);
        EXPECT_EQ(std::vector<std::string>(chain.stems.begin(), chain.stems.begin() + chain.count), expected)
            << static_cast<int>(state);
    }
    // Frame 7 gives walk-04 and frame -1 gives walk-00, so out-of-range frames are held inside the
    // walk's frames.
    EXPECT_STREQ(PixelArtPirateRenderer::stems(PirateState::swagger, false, 7).stems[0], "pirate-walk-04");
    EXPECT_STREQ(PixelArtPirateRenderer::stems(PirateState::swagger, false, -1).stems[0], "pirate-walk-00");
    // Closed eyes switch studyingMap to the blink frame, while swagger keeps its walk frame.
    EXPECT_STREQ(PixelArtPirateRenderer::stems(PirateState::studyingMap, true, 0).stems[0], "pirate-idle-blink");
    EXPECT_STREQ(PixelArtPirateRenderer::stems(PirateState::swagger, true, 3).stems[0], "pirate-walk-03");
}

TEST(PixelArtPirateRenderer, MissingFramesFallToTheIdleSpriteThenToThePlaceholder) {
    std::map<std::string, QColor> colours;
    // At 8 points per art pixel the block covers x 12 to 91 and y 0 to 79; (52, 78) lies in art
    // column 5 and the bottom art row, so it reads the block's colour, never the white column.
    const auto feet = [](const QImage& image) { return image.pixelColor(52, 78); };
    const PixelArtPirateRenderer grabOnly(spritesFor({"pirate-grabbed", "pirate-idle"}, &colours));
    // grabbed-kick is not ready, so flying falls through to grabbed.
    EXPECT_EQ(feet(draw(grabOnly, PirateState::flying, 1)), colours["pirate-grabbed"]);
    // Frame 7 asks for walk-04, which is not ready, so the idle sprite is drawn.
    EXPECT_EQ(feet(draw(grabOnly, PirateState::swagger, 1, 7)), colours["pirate-idle"]) << "walk frame not ready";
    const PixelArtPirateRenderer idleOnly(spritesFor({"pirate-idle"}, &colours));
    EXPECT_EQ(feet(draw(idleOnly, PirateState::flying, 1)), colours["pirate-idle"]);
    const PixelArtPirateRenderer none(spritesFor({}, &colours));
    // With no sprite ready, every pixel matches the placeholder's drawing.
    EXPECT_EQ(draw(none, PirateState::hatStolen, 1), draw(PlaceholderPirateRenderer(), PirateState::hatStolen, 1));
}

TEST(PixelArtPirateRenderer, FramesAreCroppedFittedOnTheFloorAndMirroredForALeftFacingPlaceholderToo) {
    std::map<std::string, QColor> colours;
    // Every stem is ready, so each state draws its first choice.
    const std::set<std::string> every(PixelArtPirateRenderer::allStems().begin(), PixelArtPirateRenderer::allStems().end());
    const PixelArtPirateRenderer renderer(spritesFor(every, &colours));
    const QImage right = draw(renderer, PirateState::idle, 1);
    // The faint pixel is cut away: the 10 × 10 block alone fills the 80-point height, centred on the floor.
    EXPECT_EQ(paintedBox(right), QRect(12, 0, 80, 80));
    const PlaceholderPirateRenderer placeholder;
    for (PirateState state : allStates) {
        if (state == PirateState::grabbed) continue;  // the dangle turns about a mirrored pivot
        // mirrored(true, false) flips horizontally, so a left-facing draw must be the exact mirror
        // of the right-facing one.
        EXPECT_EQ(draw(renderer, state, -1), draw(renderer, state, 1).mirrored(true, false)) << static_cast<int>(state);
        const QRect figure = paintedBox(draw(placeholder, state, 1));
        const QRect mirrored = paintedBox(draw(placeholder, state, -1));
        // Mirroring maps x to 103 − x on the 104-wide canvas; one point of tolerance allows for
        // rounding at the placeholder's edges.
        EXPECT_NEAR(mirrored.left(), 103 - figure.right(), 1) << static_cast<int>(state);
        EXPECT_NEAR(mirrored.right(), 103 - figure.left(), 1) << static_cast<int>(state);
    }
}

TEST(PirateGrabMotion, HeSwaysElevenDegreesAtSevenRadiansASecondAndSquashes) {
    EXPECT_EQ(PirateGrabMotion::angleRadians(0), 0);
    // At t = π/14 the sine reaches its peak, so the angle is at its largest.
    const double peak = std::asin(1) / 7;  // sin(7 t) = 1
    // 0.19198621771937624 radians is 11 degrees, and the negative time gives the opposite sway.
    EXPECT_NEAR(PirateGrabMotion::angleRadians(peak), 0.19198621771937624, 1e-12);
    EXPECT_NEAR(PirateGrabMotion::angleRadians(-peak), -0.19198621771937624, 1e-12);
    // At t = 0 the scale is 0.93, and at t = π/20 it is 0.975.
    EXPECT_NEAR(PirateGrabMotion::verticalScale(std::asin(1) / 10), 0.975, 1e-12);
    EXPECT_NEAR(PirateGrabMotion::verticalScale(0), 0.93, 1e-12);
    std::map<std::string, QColor> colours;
    const PixelArtPirateRenderer renderer(spritesFor({"pirate-grabbed", "pirate-idle"}, &colours));
    // The same phase always draws the same image.
    EXPECT_EQ(draw(renderer, PirateState::grabbed, 1, 0, false, 0), draw(renderer, PirateState::grabbed, 1, 0, false, 0));
    EXPECT_NE(draw(renderer, PirateState::grabbed, 1, 0, false, peak), draw(renderer, PirateState::grabbed, 1, 0, false, 0))
        << "the held pirate moves with the phase";
    // Landing is drawn the same at both phases, so only the grabbed state sways.
    EXPECT_EQ(draw(renderer, PirateState::landing, 1, 0, false, peak), draw(renderer, PirateState::landing, 1, 0, false, 0))
        << "the phase only moves a held pirate";
}

TEST(PlaceholderPirateRenderer, HisPaletteHatMapAndSwordFollowTheState) {
    // One row per state: where the sword reaches, and whether the hat and the map are drawn.
    struct Case {
        PirateState state;
        DesktopPoint sword;
        bool hat;
        bool map;
    };
    const Case cases[] = {
        {PirateState::idle, {39, 36}, true, true},         {PirateState::studyingMap, {39, 36}, true, true},
        {PirateState::swagger, {39, 36}, true, true},      {PirateState::flourish, {26, 56}, true, false},
        {PirateState::suspicious, {39, 36}, true, false},  {PirateState::hatStolen, {48, 18}, false, false},
        {PirateState::mapStolen, {48, 18}, true, false},   {PirateState::chasing, {48, 18}, false, false},
        {PirateState::swordTug, {58, 3}, true, false},     {PirateState::celebrating, {26, 56}, true, false},
        {PirateState::frustrated, {39, 36}, true, false},  {PirateState::grabbed, {39, 36}, true, false},
        {PirateState::flying, {39, 36}, true, false},      {PirateState::landing, {39, 36}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceholderPirateRenderer::swordReach(c.state), c.sword) << static_cast<int>(c.state);
        const auto pieces = PlaceholderPirateRenderer::pieces(c.state, false);
        const auto has = [&](QColor colour) {
            // True if any piece of the placeholder uses the given colour.
            return std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) { return p.colour == colour; });
        };
        EXPECT_EQ(PlaceholderPirateRenderer::wearsHat(c.state), c.hat) << static_cast<int>(c.state);
        EXPECT_EQ(has(PlaceholderPirateRenderer::parchment()), c.map) << static_cast<int>(c.state);
        const QImage image = draw(PlaceholderPirateRenderer(), c.state, 1);
        // The blade is drawn in every state.
        EXPECT_TRUE(shows(image, PlaceholderPirateRenderer::steel())) << "the blade shows";
        // The parchment must appear on screen exactly when it is among the pieces.
        EXPECT_EQ(shows(image, PlaceholderPirateRenderer::parchment()), c.map) << static_cast<int>(c.state);
    }
    EXPECT_EQ(PlaceholderPirateRenderer::coat(PirateState::idle), (DesktopRect{30, 26, 50, 54}));
    EXPECT_EQ(PlaceholderPirateRenderer::coat(PirateState::chasing).y, 28);
    EXPECT_EQ(PlaceholderPirateRenderer::swordStart(PirateState::idle), (DesktopPoint{87, 60}));
    EXPECT_EQ(PlaceholderPirateRenderer::navy(), QColor::fromRgbF(0.12f, 0.17f, 0.31f));
    EXPECT_EQ(PlaceholderPirateRenderer::gold(), QColor::fromRgbF(0.95f, 0.57f, 0.10f));
    // The figure, its hat reaching 157 points up the box and the box 8 points up, is shrunk to the 80-point panel, and stands on its floor.
    EXPECT_NEAR(PlaceholderPirateRenderer::fitScale({104, 80}), 80.0 / 165, 1e-12);
    // A panel larger than the figure leaves the scale at 1, so the figure is never enlarged.
    EXPECT_EQ(PlaceholderPirateRenderer::fitScale({300, 400}), 1);
    const QRect box = paintedBox(draw(PlaceholderPirateRenderer(), PirateState::idle, 1));
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), 79);
    EXPECT_GT(box.height(), 60) << "the whole pirate shows, hat to boots";
}

// The shipped art: every frame is drawn at two points an art pixel (40 art pixels high) on the floor, the
// poses tell apart by their outline (the blink shares the idle's), and the view takes the pixel-art
// renderer; without the idle frame it keeps the placeholder.
TEST(PirateArt, EveryFrameIsDrawnAtOneScaleOnTheFloorAndEachPoseHasItsOwnOutline) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    std::map<std::string, std::string> outlines;
    for (const auto& stem : PixelArtPirateRenderer::allStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        // Every stem resolves to this one image, so drawing the idle state shows exactly this
        // frame.
        const PixelArtPirateRenderer renderer([image](const std::string&) { return image; });
        const QImage drawn = draw(renderer, PirateState::idle, 1);
        const QRect box = paintedBox(drawn);
        // The frame is 40 art pixels tall at 2 points each, giving 80 points, and its bottom sits
        // on row 79.
        EXPECT_EQ(box.height(), 80) << stem;
        EXPECT_EQ(box.bottom(), 79) << stem;
        std::string outline;
        for (int y = 0; y < drawn.height(); ++y) {
            // Any pixel with nonzero alpha marks the outline, so only the shape is compared, not
            // the colours.
            for (int x = 0; x < drawn.width(); ++x) outline += qAlpha(drawn.pixel(x, y)) ? '#' : '.';
        }
        outlines[stem] = outline;
    }
    for (const auto& [a, outlineA] : outlines) {
        for (const auto& [b, outlineB] : outlines) {
            // Skipping a ≥ b tests each pair once and never a frame against itself; the blink is
            // allowed the idle's outline.
            if (a >= b || (a == "pirate-idle" && b == "pirate-idle-blink")) continue;
            EXPECT_NE(outlineA, outlineB) << a << " and " << b << " share one outline";
        }
    }
    // With the shipped idle frame present, a default view uses the pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtPirateRenderer*>(&PirateView().renderer()), nullptr);
    // pirate-idle stays hidden from the bundle while this object is alive, so the next view is
    // built without it.
    arttest::ShippedBundleWithout bundle({"pirate-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderPirateRenderer*>(&PirateView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
