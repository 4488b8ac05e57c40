/*
 * Tests the interactive eye kit in two parts. The pixel builder takes one frame with eye sockets
 * and returns a center image plus images whose dark pupil pixels are shifted left, right, up or
 * down within the white of each socket. The tracking step chooses a gaze from the pointer position
 * and the host panel's state, then hands it to views that implement the tracking interface. One
 * test links the two, turning a pointer above the creature into pixels moved up in the built
 * image.
 */
#include "Runtime/Rendering/GlimmetInteractiveEyePixelBuilder.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "ScopedTestApplication.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace glimmets {
namespace {

using Gaze = GlimmetInteractiveEyeGaze;
using Pixel = std::pair<int, int>;  // column, row from the top
using PixelSet = std::set<Pixel>;

// A small frame, so pixel sets can be compared exactly.
constexpr int frameWidth = 20;
constexpr int frameHeight = 16;

// An eye near the top of the frame: white at columns 4 to 12 and rows 3 to 9 (from the top), a
// 2 x 2 pupil at columns 7 and 8, rows 5 and 6, and a dark brow at row 0, three rows above the
// white. The socket counts y from the bottom row: rows 3 to 9 are y 12 down to 6.
const GlimmetInteractiveEyeSocket eyeSocket{4, 6, 12, 12};
// Pupil pixels as column and row from the top, which is the coordinate system darkPixels reports.
const PixelSet pupil{{7, 5}, {8, 5}, {7, 6}, {8, 6}};

QImage eyeFrame() {
    QImage image(frameWidth, frameHeight, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    for (int row = 3; row <= 9; ++row)
        for (int column = 4; column <= 12; ++column) image.setPixelColor(column, row, QColor(250, 250, 250));
    for (const auto& [column, row] : pupil) image.setPixelColor(column, row, QColor(10, 10, 20));
    for (int column = 4; column <= 12; ++column) image.setPixelColor(column, 0, QColor(30, 20, 10));
    return image;
}

// Counts a pixel as dark when it is mostly opaque and every channel is 44 or less; this catches
// the pupil (10, 10, 20) and the brow (30, 20, 10) but not the white (250).
PixelSet darkPixels(const QImage& image) {
    PixelSet dark;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            const QColor c = image.pixelColor(column, row);
            if (c.alpha() > 128 && c.red() <= 44 && c.green() <= 44 && c.blue() <= 44) dark.insert({column, row});
        }
    return dark;
}

PixelSet shifted(const PixelSet& pixels, int dx, int dy) {
    PixelSet out;
    for (const auto& [column, row] : pixels) out.insert({column + dx, row + dy});
    return out;
}

// Adds the brow row, which should be dark in every variant because it is not part of the eye.
PixelSet withBrow(PixelSet pixels) {
    for (int column = 4; column <= 12; ++column) pixels.insert({column, 0});
    return pixels;
}

TEST(GlimmetInteractiveEyePixelBuilder, PupilsMoveTowardEachGazeOnScreen) {
    const QImage frame = eyeFrame();
    // A socket with a pupil gives five variants, one per Gaze value.
    const auto variants = GlimmetInteractiveEyePixelBuilder::variants(frame, {eyeSocket}, 1);
    ASSERT_EQ(variants.size(), 5u);
    // Equal cache keys mean the center variant shares the source image's data rather than holding
    // a redrawn copy.
    EXPECT_EQ(variants.at(Gaze::center).cacheKey(), frame.cacheKey());
    const struct {
        Gaze gaze;
        int dx;
        int dy;  // rows from the top: up is toward row 0
    } cases[] = {{Gaze::left, -1, 0}, {Gaze::right, 1, 0}, {Gaze::up, 0, -1}, {Gaze::down, 0, 1}};
    for (const auto& c : cases) {
        const QImage& variant = variants.at(c.gaze);
        EXPECT_EQ(darkPixels(variant), withBrow(shifted(pupil, c.dx, c.dy))) << static_cast<int>(c.gaze);
        // What the pupil left is white of the eye.
        for (const auto& [column, row] : pupil) {
            // Skips pixels the moved pupil still covers; for example, looking right, column 8
            // stays dark and only column 7 must turn white.
            if (shifted(pupil, c.dx, c.dy).count({column, row})) continue;
            EXPECT_EQ(variant.pixelColor(column, row), QColor(250, 250, 250)) << column << "," << row;
        }
    }
}

// The whole road: a pointer above the creature makes its pupils move up on screen.
class RecordingEyeView : public QWidget, public GlimmetInteractiveEyeTracking {
public:
    bool supportsInteractiveEyeKit() const override { return supports; }
    void applyInteractiveEyeGaze(Gaze gaze) override { applied.push_back(gaze); }
    bool supports = true;
    std::vector<Gaze> applied;
};

TEST(GlimmetInteractiveEyeKit, PointerAboveTheCreatureMovesThePupilsUp) {
    testsupport::ScopedTestApplication application;
    RecordingEyeView view;
    GlimmetInteractiveEyeHost host;
    // The pointer's y of 260 is greater than the eyes' 200.8 yet gives up, so desktop y grows
    // upward here, opposite to image rows.
    host.panelFrame = {100, 100, 104, 144};  // eyes at (155.12, 200.8)
    host.isPanelVisible = true;
    GlimmetInteractiveEyeTrackingStep::update(&view, host, DesktopPoint{155, 260});
    ASSERT_EQ(view.applied, std::vector<Gaze>{Gaze::up});

    const auto variants = GlimmetInteractiveEyePixelBuilder::variants(eyeFrame(), {eyeSocket}, 1);
    const PixelSet drawn = darkPixels(variants.at(view.applied.back()));
    // With a step of 1, the pupil's rows 5 and 6 become rows 4 and 5.
    EXPECT_TRUE(drawn.count({7, 4}) && drawn.count({8, 4})) << "pupil did not reach the row above";
    EXPECT_FALSE(drawn.count({7, 6}) || drawn.count({8, 6})) << "pupil kept its lowest row";
}

TEST(GlimmetInteractiveEyePixelBuilder, StepsAreMagnitudesOfAtLeastOne) {
    const QImage frame = eyeFrame();
    // Pairs of requested step and expected rows moved: the step's magnitude is used with a minimum
    // of 1, so 0 and -1 move one row and -2 moves two.
    for (const auto& [pixelStep, rows] : std::vector<std::pair<int, int>>{{0, 1}, {-1, 1}, {1, 1}, {-2, 2}}) {
        const auto variants = GlimmetInteractiveEyePixelBuilder::variants(frame, {eyeSocket}, pixelStep);
        EXPECT_EQ(darkPixels(variants.at(Gaze::up)), withBrow(shifted(pupil, 0, -rows))) << pixelStep;
    }
    // Three to the right: the pupil's right column has no room within the socket and stays.
    const auto far = GlimmetInteractiveEyePixelBuilder::variants(frame, {{4, 6, 10, 12}}, -3);
    // Column 7 moves three to column 10; column 8 would land at 11, past the socket's right edge
    // x1 = 10, so it stays at 8.
    EXPECT_EQ(darkPixels(far.at(Gaze::right)), withBrow({{10, 5}, {10, 6}, {8, 5}, {8, 6}}));
}

TEST(GlimmetInteractiveEyePixelBuilder, PupilAtTheSocketEdgeStaysWhileTheRestMoves) {
    // The socket ends at the pupil's right column: looking right only the left column moves.
    const auto variants = GlimmetInteractiveEyePixelBuilder::variants(eyeFrame(), {{4, 6, 8, 12}}, 1);
    EXPECT_EQ(darkPixels(variants.at(Gaze::right)), withBrow({{8, 5}, {8, 6}}));
    EXPECT_EQ(variants.at(Gaze::right).pixelColor(7, 5), QColor(250, 250, 250));
}

TEST(GlimmetInteractiveEyePixelBuilder, DarkPixelsAwayFromTheWhiteStay) {
    // A socket over the whole frame takes in the brow, three rows above the white: it never moves.
    const auto variants =
        GlimmetInteractiveEyePixelBuilder::variants(eyeFrame(), {{0, 0, frameWidth - 1, frameHeight - 1}}, 1);
    // The pupil still moves both down and up in a socket that covers the whole frame.
    EXPECT_EQ(darkPixels(variants.at(Gaze::down)), withBrow(shifted(pupil, 0, 1)));
    EXPECT_EQ(darkPixels(variants.at(Gaze::up)), withBrow(shifted(pupil, 0, -1)));
}

TEST(GlimmetInteractiveEyePixelBuilder, OnlyCenterWithoutUsableSocketsOrPixels) {
    const QImage frame = eyeFrame();
    // Sockets that leave the frame, are inverted or have a negative corner, as well as a socket
    // holding only white and no dark pixels, must each yield only the center image.
    const std::vector<std::vector<GlimmetInteractiveEyeSocket>> unusable{
        {},
        {{4, 6, frameWidth, 12}},   // x1 beyond the last column
        {{4, 6, 12, frameHeight}},  // y1 beyond the top row
        {{4, 12, 12, 6}},           // y0 above y1
        {{-1, 6, 12, 12}},
        {{4, 12, 12, 12}},  // a row of white only
    };
    for (const auto& sockets : unusable) {
        const auto variants = GlimmetInteractiveEyePixelBuilder::variants(frame, sockets, 1);
        ASSERT_EQ(variants.size(), 1u) << sockets.size();
        EXPECT_EQ(variants.at(Gaze::center).cacheKey(), frame.cacheKey());
    }
    // A null image also yields only the center variant.
    EXPECT_EQ(GlimmetInteractiveEyePixelBuilder::variants(QImage(), {eyeSocket}, 1).size(), 1u);
}

TEST(GlimmetInteractiveEyeTrackingStep, GazeFollowsThePointerOnlyWhileTheCreatureIsLeftAlone) {
    GlimmetInteractiveEyeHost shown;
    shown.panelFrame = {100, 100, 104, 144};  // eyes at (155.12, 200.8)
    shown.isPanelVisible = true;
    // Relative to the eyes at (155.12, 200.8): right and left are about 60 and 55 off on x alone,
    // below is about 51 lower on y, near is about 5 off on each axis, and far is about 245 off on
    // x.
    const DesktopPoint right{215, 201}, left{100, 201}, below{155, 150}, near{160, 205}, far{400, 200};
    // Copies the visible host and applies one change, so each case differs from it in a single
    // flag.
    auto with = [shown](auto change) {
        GlimmetInteractiveEyeHost host = shown;
        change(host);
        return host;
    };
    const struct {
        const char* name;
        GlimmetInteractiveEyeHost host;
        bool supports;
        std::optional<DesktopPoint> pointer;
        Gaze expected;
    } cases[] = {
        {"right", shown, true, right, Gaze::right},
        {"left", shown, true, left, Gaze::left},
        {"below", shown, true, below, Gaze::down},
        {"inside dead zone", shown, true, near, Gaze::center},
        {"beyond radius", shown, true, far, Gaze::center},
        {"no pointer", shown, true, std::nullopt, Gaze::center},
        {"no eye kit", shown, false, right, Gaze::center},
        {"hidden", with([](auto& h) { h.isPanelVisible = false; }), true, right, Gaze::center},
        {"suppressed", with([](auto& h) { h.isInteractionPresentationSuppressed = true; }), true, right, Gaze::center},
        {"photo paused", with([](auto& h) { h.isPhotoPaused = true; }), true, right, Gaze::center},
        {"dragged", with([](auto& h) { h.isUserDragging = true; }), true, right, Gaze::center},
        {"held by magnet", with([](auto& h) { h.isHeldByAnotherCreature = true; }), true, right, Gaze::center},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetInteractiveEyeTrackingStep::gaze(c.host, c.supports, c.pointer), c.expected) << c.name;
    }
}

// A tracking view gets a gaze on every update, even when dragging forces center; a plain widget or
// a null view must be ignored without crashing.
TEST(GlimmetInteractiveEyeTrackingStep, TrackingViewsGetAGazeEveryFrameOthersNothing) {
    testsupport::ScopedTestApplication application;
    RecordingEyeView view;
    GlimmetInteractiveEyeHost dragged;
    dragged.panelFrame = {100, 100, 104, 144};
    dragged.isPanelVisible = true;
    dragged.isUserDragging = true;
    for (int frame = 0; frame < 3; ++frame) GlimmetInteractiveEyeTrackingStep::update(&view, dragged, DesktopPoint{215, 201});
    EXPECT_EQ(view.applied, std::vector<Gaze>(3, Gaze::center));

    QWidget plain;
    GlimmetInteractiveEyeTrackingStep::update(&plain, dragged, DesktopPoint{215, 201});
    GlimmetInteractiveEyeTrackingStep::update(nullptr, dragged, DesktopPoint{215, 201});
}

}  // namespace
}  // namespace glimmets
