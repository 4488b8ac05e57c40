/*
 * Tests for the placeholder paratrooper renderer, checked two ways: by rendering a state into an
 * image with render() and probing pixels measured from the bottom-left, and by reading the
 * rectangle table that pieces(state, progress) returns. pieceAt picks one rectangle out of that
 * table by colour and left edge, so the landing test can follow the torso and boots as progress
 * moves. Most probes sit at points of a 104-wide panel. The panel is 80 high, or 144 when the
 * canopy must fit.
 */
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "ParatrooperRendererTestSupport.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace glimmets;
using namespace glimmets::paratroopertest;
using State = ParatrooperState;

namespace {

// Rendered pixels and piece colours are compared with ==, so each constant must match the
// renderer's RGB exactly, with no tolerance.
const QColor brown(162, 132, 94);
const QColor green(52, 199, 89);
const QColor darkGrey(85, 85, 85);
const QColor red(255, 59, 48);
const QColor orange(255, 149, 0);

// The loops below cover only the states listed here, so a state left out of this array goes
// untested.
constexpr State everyState[] = {State::idle,        State::grabbed, State::controlled, State::thrown,
                                State::falling,     State::parachuting, State::landing, State::stowed};

// The piece whose rectangle has this colour and x (unique in the table).
DesktopRect pieceAt(State state, double progress, const QColor& colour, double x) {
    // A linear scan that returns the first match. x is compared with exact double equality, so
    // callers must pass the table's own value, such as 39 for the torso or 42 for the boots.
    for (const auto& piece : PlaceholderParatrooperRenderer::pieces(state, progress)) {
        if (piece.colour == colour && piece.rect.x == x) return piece.rect;
    }
    // A non-fatal failure: the empty rectangle it returns lets the rest of the test keep running
    // and report further mismatches.
    ADD_FAILURE() << "no piece at x " << x;
    return {};
}

}  // namespace

TEST(PlaceholderParatrooperRenderer, EveryStateDrawsAWholeFigureInsideItsPanel) {
    for (const State state : everyState) {
        const bool chute = state == State::parachuting;
        // Only the parachuting state gets the taller 144-point panel, which leaves room for the
        // canopy above the figure.
        const int height = chute ? 144 : 80;
        const QImage image = render(PlaceholderParatrooperRenderer{}, state, 0.5, 104, height);
        // Face, torso and boots are where the figure stands, whatever the state.
        const int lift = state == State::landing ? int(pieceAt(state, 0.5, darkGrey, 42).y) - 25 : 0;
        // In landing the whole figure is raised by the boots' offset above their resting y of 25,
        // so every probe shifts by that lift. Every other state uses a lift of 0.
        EXPECT_EQ(pixelFromBottomLeft(image, 52, 52 + lift), brown) << int(state);
        EXPECT_EQ(pixelFromBottomLeft(image, 40, 40 + lift), green) << int(state);
        EXPECT_EQ(pixelFromBottomLeft(image, 45, 28 + lift), darkGrey) << int(state);
        EXPECT_EQ(pixelFromBottomLeft(image, 49, 55 + lift), QColor(Qt::black)) << int(state) << " eye";
        // image.pixel uses Qt's top-down rows, so (1, 1) is the top-left corner, not a bottom-left
        // probe.
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "corners stay clear";
        // A floor on the opaque pixel count catches a state that draws only a few stray pieces.
        EXPECT_GT(opaquePixelCount(image), 1000) << int(state);
        // The bounds are checked on the table itself, so a piece that the image edge would clip
        // still fails here.
        for (const auto& piece : PlaceholderParatrooperRenderer::pieces(state, 0.5)) {
            EXPECT_GE(piece.rect.minY(), 0);
            EXPECT_LE(piece.rect.maxY(), height) << int(state);
            EXPECT_LE(piece.rect.maxX(), 104);
        }
    }
}

TEST(PlaceholderParatrooperRenderer, CanopyOnlyWhileParachuting) {
    // Progress 0 is used, so these canopy probes do not depend on any landing motion.
    const QImage chute = render(PlaceholderParatrooperRenderer{}, State::parachuting, 0, 104, 144);
    EXPECT_EQ(pixelFromBottomLeft(chute, 52, 115), red);
    EXPECT_EQ(pixelFromBottomLeft(chute, 22, 108), red);
    EXPECT_EQ(pixelFromBottomLeft(chute, 52, 103), orange);
    EXPECT_EQ(pixelFromBottomLeft(chute, 50, 90), QColor(Qt::white)) << "middle line";
    EXPECT_EQ(pixelFromBottomLeft(chute, 35, 90), QColor(Qt::white)) << "left line";

    // Every other state is rendered into the same 144-high panel, so the canopy probe at (52, 115)
    // exists and must stay fully transparent.
    for (const State state : everyState) {
        if (state == State::parachuting) continue;
        const QImage image = render(PlaceholderParatrooperRenderer{}, state, 0, 104, 144);
        EXPECT_EQ(qAlpha(pixelFromBottomLeft(image, 52, 115).rgba()), 0) << int(state);
    }
}

TEST(PlaceholderParatrooperRenderer, HarnessBarOnlyInTheHand) {
    const QImage grabbed = render(PlaceholderParatrooperRenderer{}, State::grabbed, 0, 104, 80);
    const QImage controlled = render(PlaceholderParatrooperRenderer{}, State::controlled, 0, 104, 80);
    // At (52, 43) a grabbed figure shows the white harness bar; a controlled one shows the green
    // torso underneath.
    EXPECT_EQ(pixelFromBottomLeft(grabbed, 52, 43), QColor(Qt::white));
    EXPECT_EQ(pixelFromBottomLeft(controlled, 52, 43), green);
}

TEST(PlaceholderParatrooperRenderer, LandingSquashesTheTorsoAndLiftsTheBodyThenSettles) {
    EXPECT_EQ(pieceAt(State::landing, 0, green, 39), (DesktopRect{39, 34, 26, 22})) << "touch-down: resting figure";
    // The running extremes start at the resting torso height 22 and boot y 25, so they move only
    // if landing actually squashes or lifts.
    double lowestTorso = 22, highestBoot = 25;
    // 101 samples of progress, 0 to 1 in steps of 0.01, each looked up again in the table.
    for (int i = 0; i <= 100; ++i) {
        const double p = i / 100.0;
        const DesktopRect torso = pieceAt(State::landing, p, green, 39);
        lowestTorso = std::min(lowestTorso, torso.height);
        highestBoot = std::max(highestBoot, pieceAt(State::landing, p, darkGrey, 42).y);
        // The torso stays 9 above the boots at every sample, so the body lifts as one piece while
        // only its height changes.
        EXPECT_EQ(torso.y, pieceAt(State::landing, p, darkGrey, 42).y + 9) << p;
    }
    // The deepest squash takes 6 off the resting height of 22, leaving 16.
    EXPECT_NEAR(lowestTorso, 16, 1e-9);
    EXPECT_NEAR(highestBoot - 25, 6.27, 0.01);

    // Outside a landing the progress means nothing.
    for (const State state : {State::idle, State::thrown, State::parachuting, State::grabbed}) {
        // Two progress values are compared rectangle by rectangle, in table order. Only the
        // rectangles are compared, not the colours.
        const auto a = PlaceholderParatrooperRenderer::pieces(state, 0);
        const auto b = PlaceholderParatrooperRenderer::pieces(state, 0.6);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].rect, b[i].rect) << int(state);
    }
}

TEST(PlaceholderParatrooperRenderer, WiderBoundsScaleTheFigure) {
    // 208 × 160 doubles the 104 × 80 panel, so each probe is a resting probe doubled: the face
    // (52, 55) becomes (104, 110) and the boots (45, 28) become (90, 56).
    const QImage doubled = render(PlaceholderParatrooperRenderer{}, State::idle, 0, 208, 160);
    EXPECT_EQ(pixelFromBottomLeft(doubled, 104, 110), brown);
    EXPECT_EQ(pixelFromBottomLeft(doubled, 90, 56), darkGrey);
}

TEST(PlaceholderParatrooperRenderer, DrawsNothingWithoutAPainterOrArea) {
    PlaceholderParatrooperRenderer renderer;
    // A null painter and an unbegun QPainter have no image to inspect. These two calls only have
    // to return. The zero-width rectangle is the one case whose output is checked.
    renderer.draw(nullptr, State::idle, 0, QRectF(0, 0, 104, 80));
    QPainter inactive;
    renderer.draw(&inactive, State::idle, 0, QRectF(0, 0, 104, 80));
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(&painter, State::idle, 0, QRectF(0, 0, 0, 80));
    painter.end();
    EXPECT_EQ(opaquePixelCount(image), 0);
}
