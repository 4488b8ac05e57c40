/*
 * Unit tests for PixelArtParatrooperRenderer and for how the renderer is chosen. FakeFrames feeds
 * the renderer solid one-colour frames through its lookup, so each pixel check reads back a known
 * colour. The tests cover the parachute layout split, the frame used for each state, the canopy
 * standing on the body, the fallbacks when a frame is not ready, the landing squash, enlarged
 * panels, and makeForNewView choosing pixel art only when both the idle frame and the canopy are
 * available.
 */
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "../ShippedArtTestSupport.h"
#include "ParatrooperRendererTestSupport.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>

using namespace glimmets;
using namespace glimmets::paratroopertest;
using State = ParatrooperState;

namespace {

// Solid frames, one colour per stem; stems left out are "not ready".
class FakeFrames {
public:
    // Stems in missing are still built, so colour() works for them, but lookup reports them as not
    // ready.
    explicit FakeFrames(std::set<std::string> missing = {}) : missing_(std::move(missing)) {
        add("paratrooper-idle", QColor(10, 20, 200), 10, 10);
        add("paratrooper-grabbed", QColor(200, 20, 200), 10, 10);
        add("paratrooper-airborne", QColor(20, 200, 200), 10, 10);
        add("paratrooper-landing", QColor(200, 200, 20), 10, 10);
        add("parachute", QColor(250, 100, 0), 20, 10);
    }

    // The returned function captures this, so the FakeFrames must outlive any renderer given it;
    // unknown or missing stems return null straight away.
    PixelArtParatrooperRenderer::ReadyImage lookup() const {
        return [this](const std::string& stem) -> PixelArtImageRef {
            if (missing_.contains(stem) || !frames_.contains(stem)) return nullptr;
            return frames_.at(stem);
        };
    }

    // The frame is filled with one colour, so pixel (0, 0) gives the colour of the whole frame.
    QColor colour(const std::string& stem) const { return frames_.at(stem)->bitmap().pixelColor(0, 0); }

private:
    void add(const std::string& stem, QColor colour, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        frames_[stem] = PixelArtImage::make(image);
    }

    std::set<std::string> missing_;
    std::map<std::string, PixelArtImageRef> frames_;
};

// Colours the placeholder paints at known points, used to recognise its drawing when the canopy is
// missing.
const QColor placeholderFace(162, 132, 94);
const QColor placeholderCanopy(255, 59, 48);

}  // namespace

TEST(PixelArtParatrooperRenderer, ParachuteLayoutIn144HighRectangle) {
    // Rectangles use a bottom-left origin: the body takes the lowest 80 points and the canopy the
    // remaining 144 − 80 = 64 above it.
    const auto layout = PixelArtParatrooperRenderer::parachuteLayout({0, 0, 104, 144});
    EXPECT_EQ(layout.body, (DesktopRect{0, 0, 104, 80}));
    EXPECT_EQ(layout.canopy, (DesktopRect{0, 80, 104, 64}));

    // A rectangle lower than the 80-point body goes entirely to the body, leaving the canopy zero
    // height.
    const auto low = PixelArtParatrooperRenderer::parachuteLayout({5, 10, 104, 60});  // shorter than a body
    EXPECT_EQ(low.body, (DesktopRect{5, 10, 104, 60}));
    EXPECT_EQ(low.canopy.height, 0);
}

TEST(PixelArtParatrooperRenderer, BodyFramesByState) {
    // States share frames: stowed uses idle, controlled uses grabbed, and thrown, falling and
    // parachuting all use airborne.
    const std::pair<State, const char*> table[] = {
        {State::idle, "paratrooper-idle"},          {State::stowed, "paratrooper-idle"},
        {State::grabbed, "paratrooper-grabbed"},    {State::controlled, "paratrooper-grabbed"},
        {State::thrown, "paratrooper-airborne"},    {State::falling, "paratrooper-airborne"},
        {State::parachuting, "paratrooper-airborne"}, {State::landing, "paratrooper-landing"},
    };
    const FakeFrames frames;
    const PixelArtParatrooperRenderer renderer(frames.lookup());
    for (const auto& [state, stem] : table) {
        EXPECT_EQ(PixelArtParatrooperRenderer::bodyStem(state), stem) << int(state);
        // Parachuting gets the 144-high rectangle so its body lands in the lowest 80 points, like
        // every other state.
        const QImage image = render(renderer, state, 1, 104, state == State::parachuting ? 144 : 80);
        // A square frame fitted to the height, centred, standing on the bottom edge.
        EXPECT_EQ(pixelFromBottomLeft(image, 52, 2), frames.colour(stem)) << int(state);
        // A 10 × 10 frame fitted to 80 high is 80 wide; centred in 104 it spans x 12 to 92, which
        // leaves x = 2 empty.
        EXPECT_EQ(qAlpha(pixelFromBottomLeft(image, 2, 2).rgba()), 0) << int(state) << ": centred";
    }
}

TEST(PixelArtParatrooperRenderer, CanopySitsDirectlyOnTheBodyWhileParachuting) {
    const FakeFrames frames;
    const QImage image = render(PixelArtParatrooperRenderer(frames.lookup()), State::parachuting, 0, 104, 144);
    // Row 79 is the top row of the 80-high body and row 81 is just inside the canopy, so nothing
    // separates the two.
    EXPECT_EQ(pixelFromBottomLeft(image, 52, 79), frames.colour("paratrooper-airborne"));
    EXPECT_EQ(pixelFromBottomLeft(image, 52, 81), frames.colour("parachute"));
    EXPECT_EQ(pixelFromBottomLeft(image, 52, 130), frames.colour("parachute"));
}

// Missing frames come back null at once, and the renderer draws a fallback rather than waiting for
// them.
TEST(PixelArtParatrooperRenderer, MissingFramesFallBackWithoutWaiting) {
    // In flight the idle frame stands in for the airborne one.
    const FakeFrames noAirborne({"paratrooper-airborne"});
    const QImage falling = render(PixelArtParatrooperRenderer(noAirborne.lookup()), State::falling, 0, 104, 80);
    EXPECT_EQ(pixelFromBottomLeft(falling, 52, 2), noAirborne.colour("paratrooper-idle"));

    // A missing grabbed or landing frame, or a missing canopy: the placeholder draws that state.
    const struct {
        const char* missing;
        State state;
        int height;
    } cases[] = {{"paratrooper-grabbed", State::grabbed, 80},
                 {"paratrooper-landing", State::landing, 80},
                 {"parachute", State::parachuting, 144}};
    // Each case compares the whole image with a placeholder render of the same state and size, so
    // the output must match pixel for pixel.
    for (const auto& c : cases) {
        const FakeFrames frames({c.missing});
        const QImage image = render(PixelArtParatrooperRenderer(frames.lookup()), c.state, 0, 104, c.height);
        EXPECT_EQ(image, render(PlaceholderParatrooperRenderer{}, c.state, 0, 104, c.height)) << c.missing;
    }
    const FakeFrames frames({"parachute"});
    const QImage chute = render(PixelArtParatrooperRenderer(frames.lookup()), State::parachuting, 0, 104, 144);
    // Both placeholder colours show when the canopy is missing, so the placeholder draws the body
    // too, not only the canopy.
    EXPECT_EQ(pixelFromBottomLeft(chute, 52, 115), placeholderCanopy);
    EXPECT_EQ(pixelFromBottomLeft(chute, 52, 52), placeholderFace);
}

TEST(PixelArtParatrooperRenderer, LandingSquashesAboutTheBottomEdge) {
    const FakeFrames frames;
    const PixelArtParatrooperRenderer renderer(frames.lookup());
    const QColor landing = frames.colour("paratrooper-landing");
    // The 10 × 10 frame fills the 80-high panel; at touch-down it is 88 % high (70.4 points).
    const QImage touchDown = render(renderer, State::landing, 0, 104, 80);
    // The squash is anchored at the bottom edge, so row 1 stays painted while the top drops to
    // 70.4: row 68 is still painted and row 72 is not.
    EXPECT_EQ(pixelFromBottomLeft(touchDown, 52, 1), landing);
    EXPECT_EQ(pixelFromBottomLeft(touchDown, 52, 68), landing);
    EXPECT_EQ(qAlpha(pixelFromBottomLeft(touchDown, 52, 72).rgba()), 0);
    const QImage settled = render(renderer, State::landing, 1, 104, 80);
    // At progress 1 the frame reaches its full 80 points, so row 78 is painted.
    EXPECT_EQ(pixelFromBottomLeft(settled, 52, 78), landing);
}

TEST(PixelArtParatrooperRenderer, EnlargedPanelsDrawTheGroundedFigureAtItsOccupancy) {
    const FakeFrames frames;
    const QImage image = render(PixelArtParatrooperRenderer(frames.lookup()), State::idle, 0, 140, 168);
    // 168 × 70/97 ≈ 121.2 points high.
    EXPECT_EQ(pixelFromBottomLeft(image, 70, 119), frames.colour("paratrooper-idle"));
    EXPECT_EQ(qAlpha(pixelFromBottomLeft(image, 70, 124).rgba()), 0);
}

TEST(ParatrooperRendererChoice, PixelArtOnlyWithBothTheIdleFrameAndTheCanopy) {
    // The readiness check reports true only if every stem it is asked about is in present.
    const auto choose = [](std::set<std::string> present) {
        return ParatrooperRenderer::makeForNewView([present](const std::vector<std::string>& stems) {
            return std::all_of(stems.begin(), stems.end(), [&](const std::string& s) { return present.contains(s); });
        });
    };
    const auto both = choose({"paratrooper-idle", "parachute"});
    EXPECT_NE(dynamic_cast<const PixelArtParatrooperRenderer*>(both.get()), nullptr);
    // Idle and airborne are present but the parachute is not, so the placeholder is chosen.
    const auto noCanopy = choose({"paratrooper-idle", "paratrooper-airborne"});
    EXPECT_NE(dynamic_cast<const PlaceholderParatrooperRenderer*>(noCanopy.get()), nullptr);
    // Without the canopy's file on disk the application's own check keeps the placeholder.
    testsupport::TemporaryDirectory bundle;
    std::filesystem::create_directories(bundle.path());
    QImage frame(4, 4, QImage::Format_ARGB32);
    frame.fill(Qt::green);
    ASSERT_TRUE(frame.save(QString::fromStdString((bundle / "paratrooper-idle.png").string())));
    ModulePNG::useBundleRoot(bundle.path());
    const auto withoutCanopy = ParatrooperRenderer::makeForNewView();
    EXPECT_NE(dynamic_cast<const PlaceholderParatrooperRenderer*>(withoutCanopy.get()), nullptr);
    // The build ships the Paratrooper's art: the check picks the pixel art.
    arttest::useShippedBundle();
    const auto shipped = ParatrooperRenderer::makeForNewView();
    EXPECT_NE(dynamic_cast<const PixelArtParatrooperRenderer*>(shipped.get()), nullptr);
}
