// The walker renderers: the frame each presentation asks for and its fallbacks, mirroring by the way
// the art faces, the layouts, and the placeholder figures' shapes and colours.

#include "Characters/Beaker/BeakerRenderers.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"
#include "Characters/Crumpet/CrumpetView.h"
#include "Characters/Grok/GrokView.h"
#include "Characters/JohnStick/JohnStickView.h"
#include "Characters/NoirAgent/NoirAgentView.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "WalkerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace glimmets {
namespace {

using namespace walkertest;
using State = WalkerState;

// One row per walker species: a name for SCOPED_TRACE, a factory that builds its pixel-art
// renderer over the given art, and whether the stored art faces left.
struct Species {
    std::string name;
    std::function<std::unique_ptr<WalkerPixelArtRenderer>(const WalkerArt&)> make;
    bool facesLeft;
};

// Turns a renderer type into a factory that builds it over the art it is given.
template <class Renderer>
Species entry(std::string name, bool facesLeft) {
    return {std::move(name), [](const WalkerArt& art) { return std::make_unique<Renderer>(art); }, facesLeft};
}

std::vector<Species> species() {
    // Beaker and Crumpet are marked as facing left. The mirroring case uses this flag to decide
    // which facing is drawn as stored.
    return {entry<PixelArtBeakerRenderer>("beaker", true), entry<PixelArtCrumpetRenderer>("crumpet", true),
            entry<PixelArtCaffeinatedChibiRenderer>("caffeinated-chibi", false),
            entry<PixelArtGrokRenderer>("grok", false), entry<PixelArtJohnStickRenderer>("john-stick", false),
            entry<PixelArtNoirAgentRenderer>("noir-agent", false)};
}

TEST(WalkerPixelArtRenderer, EachStateDrawsItsOwnFrameAndAMissingOneTheIdleFrame) {
    testsupport::ensureWidgetApplication();
    for (const auto& s : species()) {
        SCOPED_TRACE(s.name);
        FakeWalkerArt fake;
        auto renderer = s.make(fake.art);
        const WalkerArtStems& stems = renderer->stems();
        const auto all = stems.allStems();
        // Every stem gets a distinct frame, so any image the renderer returns can be traced back
        // to its stem.
        fake.addAll(all);
        // Maps the returned image back to its stem by comparing it with the fake frames. It yields
        // "none" for a null image and "?" for an image no stem produced.
        const auto frameOf = [&](const WalkerPresentation& p) {
            const PixelArtImageRef image = renderer->bodyImage(p);
            if (!image) return std::string("none");
            for (const auto& [stem, frame] : fake.frames) {
                if (frame == image) return stem;
            }
            return std::string("?");
        };
        EXPECT_EQ(frameOf(shown(State::grabbed)), stems.grabbed);
        EXPECT_EQ(frameOf(shown(State::flying)), stems.flying);
        EXPECT_EQ(frameOf(shown(State::landing)), stems.landing);
        EXPECT_EQ(frameOf(shown(State::idle)), stems.idle);
        if (!stems.idleBlink.empty()) {
            EXPECT_EQ(frameOf(shown(State::idle, 1, true)), stems.idleBlink);
        }
        if (stems.walkFrameCount > 0) {
            // Walk index 3 picks the "-03" frame. Index 9 is past the cycle and clamps to "-05".
            EXPECT_EQ(frameOf(shown(State::walking, 1, false, 3)), stems.walkPrefix + "-03");
            EXPECT_EQ(frameOf(shown(State::walking, 1, false, 9)), stems.walkPrefix + "-05") << "clamped to the cycle";
            fake.frames.erase(stems.walkPrefix + "-03");
            // With that walk frame removed, the idle frame is drawn instead.
            EXPECT_EQ(frameOf(shown(State::walking, 1, false, 3)), stems.idle);
        } else {
            // A species without a walk cycle shows its blink frame when blinking while walking.
            EXPECT_EQ(frameOf(shown(State::walking, 1, true)), stems.idleBlink) << "the click blink while walking";
        }
        if (!stems.idleBlink.empty()) {
            fake.notReady.insert(stems.idleBlink);  // still decoding counts as missing
            EXPECT_EQ(frameOf(shown(State::idle, 1, true)), stems.idle);
        }
        // Fallback chain for flying: without its own frame it uses grabbed (only if
        // flyingFallsBackToGrabbed) or idle. Without grabbed it uses idle, and without idle it
        // draws nothing.
        fake.frames.erase(stems.flying);
        EXPECT_EQ(frameOf(shown(State::flying)), stems.flyingFallsBackToGrabbed ? stems.grabbed : stems.idle);
        fake.frames.erase(stems.grabbed);
        EXPECT_EQ(frameOf(shown(State::flying)), stems.idle);
        fake.frames.erase(stems.idle);
        EXPECT_EQ(frameOf(shown(State::flying)), "none");
    }
}

TEST(CaffeinatedChibiView, TheSipShowsOverIdleAndWalkWithTheWalkFrameThenIdleBehindIt) {
    FakeWalkerArt fake;
    PixelArtCaffeinatedChibiRenderer renderer(fake.art);
    fake.addAll(renderer.stems().allStems());
    // The sip frame replaces both idle and walk frames, but flying keeps its own frame.
    EXPECT_EQ(renderer.bodyImage(shown(State::idle, 1, false, 0, true)), fake.frames["caffeinated-chibi-sip"]);
    EXPECT_EQ(renderer.bodyImage(shown(State::walking, 1, false, 2, true)), fake.frames["caffeinated-chibi-sip"]);
    EXPECT_EQ(renderer.bodyImage(shown(State::flying, 1, false, 0, true)), fake.frames["caffeinated-chibi-flying"]);
    fake.frames.erase("caffeinated-chibi-sip");
    // Without a sip frame, each state falls back to its ordinary frame.
    EXPECT_EQ(renderer.bodyImage(shown(State::walking, 1, false, 2, true)), fake.frames["caffeinated-chibi-walk-02"]);
    EXPECT_EQ(renderer.bodyImage(shown(State::idle, 1, false, 0, true)), fake.frames["caffeinated-chibi-idle"]);
}

TEST(WalkerPixelArtRenderer, ArtIsMirroredForTheFacingItDoesNotFace) {
    testsupport::ensureWidgetApplication();
    for (const auto& s : species()) {
        SCOPED_TRACE(s.name);
        FakeWalkerArt fake;
        auto renderer = s.make(fake.art);
        // A frame 40 rows high (drawn at 2x) whose marked block sits in its left half.
        const QColor block(9, 8, 7);
        // A 52 × 40 frame drawn at 2x fills the 104 × 80 panel. The marked block covers x 4 to 23.
        QImage frame(52, 40, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.fillRect(QRect(4, 0, 20, 40), block);
        painter.fillRect(QRect(24, 0, 24, 40), QColor(1, 2, 3));
        painter.end();
        fake.addImage(renderer->stems().idle, frame);
        const QRect right = boxOf(render(*renderer, shown(State::idle, 1)), block);
        const QRect left = boxOf(render(*renderer, shown(State::idle, -1)), block);
        ASSERT_FALSE(right.isEmpty());
        ASSERT_FALSE(left.isEmpty());
        const QRect& asStored = s.facesLeft ? left : right;
        const QRect& mirrored = s.facesLeft ? right : left;
        EXPECT_LT(asStored.center().x(), 52) << "drawn as stored";
        EXPECT_GT(mirrored.center().x(), 52) << "mirrored about the middle";
        // At 2x the block covers x 8 to 47 as stored. Mirroring maps x to 103 − x, giving 56 to
        // 95, and 8 + 95 = 103.
        EXPECT_EQ(asStored.left() + mirrored.right(), 103);
        EXPECT_EQ(asStored.bottom(), 79) << "standing on the bottom edge";
    }
}

TEST(WalkerPixelArtRenderer, GroundedFramesFillTheCompactPanelAndTheLowerPartOfTheEnlargedOne) {
    testsupport::ensureWidgetApplication();
    FakeWalkerArt fake;
    PixelArtBeakerRenderer renderer(fake.art);
    const QColor block(9, 8, 7);
    fake.add("beaker-idle", {26, 40}, {0, 0, 26, 40}, block);
    // A 26 × 40 frame at 2x is 52 × 80, centred in the 104-point width at x = (104 − 52) / 2 = 26.
    EXPECT_EQ(boxOf(render(renderer, shown(State::idle, -1)), block), QRect(26, 0, 52, 80));
    // 168 points tall: the figure takes the lower 70/97 of it, its aspect kept, centred.
    const QRect enlarged = boxOf(render(renderer, shown(State::idle, -1), {140, 168}), block);
    EXPECT_EQ(enlarged.bottom(), 167);
    // 168 × 70 / 97 is about 121 points tall, centred on x = 70, half the 140-point width.
    EXPECT_NEAR(enlarged.height(), 168.0 * 70 / 97, 1.0);
    EXPECT_NEAR(enlarged.center().x(), 70, 1.0);
}

TEST(PixelArtGrokRenderer, CompactFramesAreCroppedAtAlphaThirteenAndEnlargedOnesShareThePoseCanvas) {
    testsupport::ensureWidgetApplication();
    FakeWalkerArt fake;
    PixelArtGrokRenderer renderer(fake.art);
    const QColor body(9, 8, 7);
    // Idle: a 26 x 20 body in a 52 x 40 canvas, with a faint halo (alpha 12) that is no part of it.
    QImage idle(52, 40, QImage::Format_ARGB32);
    idle.fill(Qt::transparent);
    // The top row gets a faint halo at alpha 12. The body fills x 13 to 38 and y 20 to 39, which
    // is 26 × 20.
    for (int x = 0; x < 52; ++x) idle.setPixel(x, 0, qRgba(200, 200, 200, 12));
    for (int y = 20; y < 40; ++y) {
        for (int x = 13; x < 39; ++x) idle.setPixel(x, y, body.rgba());
    }
    fake.addImage("grok-idle", idle);
    // Compact: the body alone fills the panel's height (20 rows at 4x).
    const QImage compact = render(renderer, shown(State::idle));
    // The alpha-12 halo is cropped away, so the 20-row body fills 80 rows at 4x and its 26 columns
    // fill 104.
    EXPECT_EQ(boxOf(compact, body), QRect(0, 0, 104, 80));
    // A halo at alpha 13 is part of the figure.
    for (int x = 0; x < 52; ++x) idle.setPixel(x, 0, qRgba(200, 200, 200, 13));
    fake.addImage("grok-idle", idle);
    // At alpha 13 the halo stays, so the crop keeps all 40 rows. At 2x the body's 20 rows become
    // 40.
    EXPECT_EQ(boxOf(render(renderer, shown(State::idle)), body).height(), 40);
    // Enlarged: nothing is cut away; every frame is sized by the pose canvas to the panel's height.
    const QImage large = render(renderer, shown(State::idle), {140, 168});
    // The 40-row pose canvas is scaled to 168 points (4.2x), so the 20-row body becomes 84 points
    // tall.
    EXPECT_NEAR(boxOf(large, body).height(), 84, 1);
    EXPECT_EQ(boxOf(large, body).bottom(), 167);
    fake.add("grok-grabbed", {20, 40}, {0, 0, 20, 40}, body);
    const QRect grabbed = boxOf(render(renderer, shown(State::grabbed), {140, 168}), body);
    EXPECT_EQ(grabbed.height(), 168);
    // The 20 × 40 grabbed frame at 4.2x is 84 × 168, centred on x = 70.
    EXPECT_NEAR(grabbed.width(), 84, 1);
    EXPECT_NEAR(grabbed.center().x(), 70, 1);
    const int loads = fake.blockingLoads;
    render(renderer, shown(State::grabbed), {140, 168});
    // No new blocking load on a second render: the pose canvas's size is measured once and kept.
    EXPECT_EQ(fake.blockingLoads, loads) << "the canvas is measured once";
}

TEST(PlaceholderBeakerRenderer, AGreenOvalWithARedMouthEyesOrLinesSquashedByState) {
    testsupport::ensureWidgetApplication();
    const QColor green = PlaceholderBeakerRenderer::beakerBody();
    const QImage idle = render(PlaceholderBeakerRenderer(), shown(State::idle));
    // Body: R inset by 18 and 10: x 18..85, y 10..69.
    const QRect body = boxOf(idle, green);
    EXPECT_NEAR(body.left(), 18, 1);
    EXPECT_NEAR(body.right(), 85, 1);
    EXPECT_NEAR(body.top(), 10, 1);
    EXPECT_NEAR(body.bottom(), 69, 1);
    EXPECT_GT(countOf(idle, PlaceholderBeakerRenderer::mouth()), 20);
    EXPECT_GT(countOf(idle, Qt::white), 100);
    const QImage shut = render(PlaceholderBeakerRenderer(), shown(State::idle, 1, true));
    // Blinking replaces the white eyes with black lines.
    EXPECT_EQ(countOf(shut, Qt::white), 0);
    EXPECT_GT(countOf(shut, Qt::black), 20);
    // Landing: squashed to 0.75 about the panel's bottom edge (the body's 10 points below it shrink too).
    const QRect landing = boxOf(render(PlaceholderBeakerRenderer(), shown(State::landing)), green);
    EXPECT_NEAR(landing.bottom() + 1, 80 - 7.5, 1);
    // The 10 points between the body and the bottom edge shrink to 7.5, and the body's height
    // shrinks by a quarter.
    EXPECT_NEAR(landing.height(), body.height() * 0.75, 2);
    // Crumpet's figure is Beaker's in its own green.
    const QImage crumpet = render(PlaceholderCrumpetRenderer(), shown(State::idle));
    // Same box as Beaker's body, drawn in Crumpet's colour, with none of Beaker's green.
    EXPECT_EQ(boxOf(crumpet, PlaceholderCrumpetRenderer::crumpetBody()), body);
    EXPECT_EQ(countOf(crumpet, green), 0);
}

TEST(PlaceholderCaffeinatedChibiRenderer, ADarkBodyWithACupAndCoffeeOnlyWhileSipping) {
    testsupport::ensureWidgetApplication();
    const PlaceholderCaffeinatedChibiRenderer renderer;
    // Checked in every state, so the cup is always drawn and the coffee appears only while
    // sipping.
    for (State state : {State::idle, State::walking, State::grabbed, State::flying, State::landing}) {
        const QImage plain = render(renderer, shown(state));
        const QImage sipping = render(renderer, shown(state, 1, false, 0, true));
        EXPECT_GT(countOf(plain, PlaceholderCaffeinatedChibiRenderer::body()), 500);
        // The cup: 32 x 22 around the body's centre (52, 40), its bottom 8 below it.
        const QRect cup = boxOf(plain, PlaceholderCaffeinatedChibiRenderer::cup());
        EXPECT_NEAR(cup.width(), 32, 1);
        EXPECT_NEAR(cup.height(), 22, 1);
        EXPECT_NEAR(cup.bottom(), 80 - 32, 1);
        EXPECT_EQ(countOf(plain, PlaceholderCaffeinatedChibiRenderer::coffee()), 0);
        EXPECT_GT(countOf(sipping, PlaceholderCaffeinatedChibiRenderer::coffee()), 50);
    }
}

TEST(PlaceholderGrokRenderer, ABrownBodyWithABandAndEyesFacingItsWay) {
    testsupport::ensureWidgetApplication();
    const PlaceholderGrokRenderer renderer;
    const QImage right = render(renderer, shown(State::idle, 1));
    EXPECT_GT(countOf(right, PlaceholderGrokRenderer::body()), 500);
    const QRect band = boxOf(right, PlaceholderGrokRenderer::band());
    // 4 in from the body (22 + 4) and 34 below its top (8 + 34 = 42 from the panel top).
    EXPECT_NEAR(band.left(), 26, 1);
    EXPECT_NEAR(band.bottom(), 41, 1);
    EXPECT_NEAR(band.height(), 22, 1);
    const QRect eyes = boxOf(right, Qt::white);
    // The white eyes span 8 points either side of x = 52 when facing right.
    EXPECT_NEAR(eyes.left(), 52 - 8, 1);
    EXPECT_NEAR(eyes.right(), 52 + 8, 1);
    const QRect mirrored = boxOf(render(renderer, shown(State::idle, -1)), Qt::white);
    EXPECT_EQ(mirrored.left() + eyes.right(), 103) << "the eyes sit off-centre, so facing left mirrors them";
    // A blink draws no white.
    EXPECT_EQ(countOf(render(renderer, shown(State::idle, 1, true)), Qt::white), 0);
}

TEST(WalkerPixelArtRenderer, WithoutAReadyIdleFrameThePlaceholderIsDrawnWithTheRealFacing) {
    testsupport::ensureWidgetApplication();
    FakeWalkerArt fake;
    PixelArtGrokRenderer renderer(fake.art);
    // No idle frame has been added, so the pixel-art renderer draws exactly the placeholder,
    // keeping the left facing.
    const QImage drawn = render(renderer, shown(State::walking, -1, false, 2));
    EXPECT_EQ(drawn, render(PlaceholderGrokRenderer(), shown(State::walking, -1, false, 2)));
    PixelArtCrumpetRenderer crumpet(fake.art);
    // Crumpet without art also falls back to its placeholder figure while flying.
    EXPECT_GT(countOf(render(crumpet, shown(State::flying)), PlaceholderCrumpetRenderer::crumpetBody()), 500);
}

}  // namespace
}  // namespace glimmets
