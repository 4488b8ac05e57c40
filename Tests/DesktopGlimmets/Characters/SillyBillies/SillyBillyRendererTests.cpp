/*
 * Checks PixelSillyBillyRenderer against a fake frame source, for one goat look at a time. The
 * tests cover which clip index or named stem each pose asks for, and how out-of-range indices
 * clamp. They also cover how a frame is scaled to full height, centred, mirrored and stood on the
 * floor, that the brown placeholder oval is drawn when no art is ready, and which canvas the
 * window takes. FakeFrames logs every request, so most tests assert on what the renderer asked for
 * rather than only on the pixels. Clip requests always return a green 52 × 40 image, while stills
 * and beat sets come from a map and a vector the test fills.
 */
#include "Characters/SillyBillies/SillyBillyRenderer.h"

#include "../RenderedImageTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/SillyBillies/SillyBillyGoats.h"

#include <QImage>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using Kind = SillyBillyClipPreparation::Kind;

// A premultiplied ARGB image filled with one colour and wrapped as a shared pixel-art image.
PixelArtImageRef solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return PixelArtImage::make(image);
}

// Frames the test hands out, and what the renderer asked for.
struct FakeFrames {
    // Stems the fake can answer. Any other stem yields null, which the renderer treats as not
    // ready.
    std::map<std::string, PixelArtImageRef> named;
    std::vector<PixelArtImageRef> beat;
    QSizeF canvas{52, 40};
    std::vector<std::string> askedNames;
    std::vector<std::pair<Kind, int>> askedClips;

    // The lambdas capture this, so the FakeFrames must outlive any renderer built from its source.
    SillyBillyFrameSource source() {
        return {
            .named =
                [this](const std::string& stem) {
                    askedNames.push_back(stem);
                    auto found = named.find(stem);
                    return found == named.end() ? nullptr : found->second;
                },
            .clip =
                [this](std::string_view, Kind kind, int index) {
                    askedClips.emplace_back(kind, index);
                    return solid(52, 40, Qt::green);
                },
            .beatFrames = [this](SillyBillyBeatSet) -> const std::vector<PixelArtImageRef>& { return beat; },
            .poseCanvas = [this](const SillyBillyLook&) { return canvas; },
        };
    }
};

SillyBillyPose pose(int phase, int faint = 0, int walk = 0, int beat = 0, double facing = 1) {
    return {phase, facing, false, faint, walk, beat};
}

// Each case draws one frame and checks the single clip request. Too large or negative indices
// clamp to each goat's clip: Earl's walk 9 → 6 and -2 → 0, Stumps' faint 50 → 43, Nibbles' faint
// 12 → 7, Tippy's walk 8 → 7.
TEST(SillyBillyRenderer, FrameIndicesAreClampedToEachGoatsClips) {
    struct Case {
        const SillyBillyLook& look;
        SillyBillyPose pose;
        Kind kind;
        int asked;
    };
    for (const Case& c : {Case{SillyBillyLooks::earl(), pose(SillyBillyPhase::walking, 0, 9), Kind::walk, 6},
                          Case{SillyBillyLooks::earl(), pose(SillyBillyPhase::walking, 0, -2), Kind::walk, 0},
                          Case{SillyBillyLooks::stumps(), pose(SillyBillyPhase::fainting, 50), Kind::faint, 43},
                          Case{SillyBillyLooks::nibbles(), pose(SillyBillyPhase::fainting, 12), Kind::faint, 7},
                          Case{SillyBillyLooks::tippy(), pose(SillyBillyPhase::walking, 0, 8), Kind::walk, 7}}) {
        FakeFrames frames;
        PixelSillyBillyRenderer renderer(c.look, frames.source());
        // Never null here, because the fake answers every clip request.
        EXPECT_NE(renderer.frame(c.pose), nullptr);
        ASSERT_EQ(frames.askedClips.size(), 1u) << c.look.speciesID;
        EXPECT_EQ(frames.askedClips.front(), std::make_pair(c.kind, c.asked)) << c.look.speciesID;
    }
}

// Beat stems. Nibbles' beat 2 names chew-02, and beat 7 clamps to chew-03. Stumps' beat is always
// the sleep still, whatever the index, and his second beat 9 clamps to faceplant-02. Earl grabbed
// and Plonk blinking each name one still.
TEST(SillyBillyRenderer, BeatsComeFromNumberedStemsStillsOrCutSets) {
    struct Case {
        const SillyBillyLook& look;
        SillyBillyPose pose;
        std::string stem;
    };
    for (const Case& c : {Case{SillyBillyLooks::nibbles(), pose(SillyBillyPhase::beat, 0, 0, 7), "sb-nibbles-chew-03"},
                          Case{SillyBillyLooks::nibbles(), pose(SillyBillyPhase::beat, 0, 0, 2), "sb-nibbles-chew-02"},
                          Case{SillyBillyLooks::stumps(), pose(SillyBillyPhase::beat, 0, 0, 5), "sb-stumps-sleep"},
                          Case{SillyBillyLooks::stumps(), pose(SillyBillyPhase::secondBeat, 0, 0, 9), "sb-stumps-faceplant-02"},
                          Case{SillyBillyLooks::earl(), pose(SillyBillyPhase::grabbed), "sb-earl-grabbed"},
                          Case{SillyBillyLooks::plonk(), {SillyBillyPhase::idle, 1, true, 0, 0, 0}, "sb-plonk-idle-blink"}}) {
        FakeFrames frames;
        PixelSillyBillyRenderer(c.look, frames.source()).frame(c.pose);
        // Exactly one named request per frame, and the first one is the expected stem.
        EXPECT_EQ(frames.askedNames, std::vector<std::string>{c.stem});
    }
    // A set shorter than the frame asked for leaves the idle image to stand in.
    FakeFrames frames;
    // Tippy's beat uses the cut set of five frames. Index 6 lies past the end and yields null;
    // index 4 is the set's last frame.
    for (int i = 0; i < 5; ++i) frames.beat.push_back(solid(60, 50, Qt::blue));
    frames.named["sb-tippy-idle"] = solid(52, 40, Qt::red);
    PixelSillyBillyRenderer tippy(SillyBillyLooks::tippy(), frames.source());
    EXPECT_EQ(tippy.frame(pose(SillyBillyPhase::beat, 0, 0, 6)), nullptr);
    EXPECT_EQ(tippy.frame(pose(SillyBillyPhase::beat, 0, 0, 4)), frames.beat[4]);
    const QImage drawn = rendertest::render(tippy, pose(SillyBillyPhase::beat, 0, 0, 6), QSize(104, 80));
    // Drawing the missing beat frame paints the red idle image at the view's centre.
    EXPECT_EQ(drawn.pixelColor(52, 40), QColor(Qt::red));
}

// The 52 × 40 image fills a 104 × 80 view at exactly twice its size. Facing right keeps red on the
// left; facing -1 mirrors it, so blue moves left.
TEST(SillyBillyRenderer, FramesStandOnTheFloorAtFullHeightCentredAndMirrored) {
    testsupport::ensureWidgetApplication();
    FakeFrames frames;
    // Left half red, right half blue.
    QImage halves(52, 40, QImage::Format_ARGB32_Premultiplied);
    halves.fill(Qt::blue);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 26; ++x) halves.setPixelColor(x, y, Qt::red);
    }
    frames.named["sb-plonk-idle"] = PixelArtImage::make(halves);
    PixelSillyBillyRenderer plonk(SillyBillyLooks::plonk(), frames.source());
    const QImage right = rendertest::render(plonk, pose(SillyBillyPhase::idle), QSize(104, 80));
    EXPECT_EQ(right.pixelColor(10, 70), QColor(Qt::red));
    EXPECT_EQ(right.pixelColor(94, 10), QColor(Qt::blue));
    const QImage left = rendertest::render(plonk, pose(SillyBillyPhase::idle, 0, 0, 0, -1), QSize(104, 80));
    EXPECT_EQ(left.pixelColor(10, 70), QColor(Qt::blue));
    EXPECT_EQ(left.pixelColor(94, 10), QColor(Qt::red));

    // A frame wider than the view fills its height and overhangs both sides alike.
    frames.named["sb-plonk-grabbed"] = solid(104, 40, Qt::yellow);
    // Scaled to the view's height of 80, the 104-wide frame becomes 208 wide. Centred, it
    // overhangs 52 on each side, so the painted box is the whole view.
    const QImage wide = rendertest::render(plonk, pose(SillyBillyPhase::grabbed), QSize(104, 80));
    EXPECT_EQ(rendertest::paintedBox(wide), QRect(0, 0, 104, 80));
    frames.named["sb-plonk-flying"] = solid(26, 40, Qt::yellow);
    const QImage small = rendertest::render(plonk, pose(SillyBillyPhase::flying), QSize(104, 80));
    // 26 × 40 scales to 52 × 80 and is centred at x (104 - 52) / 2 = 26.
    EXPECT_EQ(rendertest::paintedBox(small), QRect(26, 0, 52, 80));
}

// The box of the brown oval, within a pixel of the rectangle inset 16 by 14 points.
void expectOvalIn104By80(const QImage& image) {
    // Inset 16 by 14 in 104 × 80 gives a 72 × 52 oval. Its inclusive right edge is 16 + 72 - 1 =
    // 87, and its bottom edge is 14 + 52 - 1 = 65.
    const QRect box = rendertest::boxOf(image, PlaceholderSillyBillyRenderer::brown());
    EXPECT_NEAR(box.left(), 16, 1);
    EXPECT_NEAR(box.top(), 14, 1);
    EXPECT_NEAR(box.right(), 87, 1);
    EXPECT_NEAR(box.bottom(), 65, 1);
    // The painted box equalling the oval's box means nothing else was drawn.
    EXPECT_EQ(rendertest::paintedBox(image), box) << "nothing but the oval";
}

// With no named frame ready, Earl's beat (facing left) and his flying pose draw the same oval as
// the placeholder renderer.
TEST(SillyBillyRenderer, WithoutArtEveryPoseIsTheBrownOval) {
    testsupport::ensureWidgetApplication();
    FakeFrames frames;  // nothing ready, not even the idle image
    PixelSillyBillyRenderer earl(SillyBillyLooks::earl(), frames.source());
    expectOvalIn104By80(rendertest::render(PlaceholderSillyBillyRenderer(), pose(SillyBillyPhase::idle), QSize(104, 80)));
    // (The fake's clips are always ready, so the walk is not among these.)
    for (const SillyBillyPose& p : {pose(SillyBillyPhase::beat, 0, 0, 2, -1), pose(SillyBillyPhase::flying)}) {
        SCOPED_TRACE(p.phase);
        expectOvalIn104By80(rendertest::render(earl, p, QSize(104, 80)));
    }
}

// Earl's beat window takes the size of his first beat frame, 70 × 48. Every other phase, and
// Tippy's beat, takes the 52 × 40 pose canvas. Clearing the shared set brings Earl's beat back to
// the pose canvas.
TEST(SillyBillyRenderer, EarlsBeatCanvasIsItsFirstFrameAndEveryOtherPoseKeepsThePoseCanvas) {
    FakeFrames frames;
    frames.beat = {solid(70, 48, Qt::blue)};
    PixelSillyBillyRenderer earl(SillyBillyLooks::earl(), frames.source());
    EXPECT_EQ(earl.windowCanvas(SillyBillyPhase::beat), QSizeF(70, 48));
    EXPECT_EQ(earl.windowCanvas(SillyBillyPhase::walking), QSizeF(52, 40));
    PixelSillyBillyRenderer tippy(SillyBillyLooks::tippy(), frames.source());
    EXPECT_EQ(tippy.windowCanvas(SillyBillyPhase::beat), QSizeF(52, 40));
    frames.beat.clear();
    EXPECT_EQ(earl.windowCanvas(SillyBillyPhase::beat), QSizeF(52, 40));
}

}  // namespace
}  // namespace glimmets
