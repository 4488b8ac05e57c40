// The tiny kaiju renderers over frames the tests paint themselves: which frame a pose shows, how it is
// laid out in the art rectangle, the design sizes, and the placeholder shapes.

#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "Rendering/SpriteStemNaming.h"
#include "TinyKaijuTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace kaijutest;
using State = TinyKaijuState;

const QColor idleColour(200, 30, 30);
const QColor frameColour(30, 200, 30);
const QColor otherColour(30, 30, 200);

// Full art for one member: every required stem, drawn as a 10 x 24 block on a 20 x 30 canvas with two
// empty rows under the feet.
void addPlainArt(FakeKaijuArt& fake, const std::string& prefix) {
    for (const char* suffix : {"-idle", "-idle-blink", "-grabbed", "-flying", "-landing"}) {
        fake.add(prefix + suffix, {20, 30}, {5, 4, 10, 24}, std::string(suffix) == "-idle" ? idleColour : otherColour);
    }
}

TEST(TinyKaijuRenderers, FrameStemsByState) {
    FakeKaijuArt fake;
    const PixelArtVodizadaRenderer vodizada(fake.art);
    const PixelArtZidavivudeRenderer zidavivude(fake.art);
    const PixelArtZozizaviroRenderer zozizaviro(fake.art);
    const PixelArtVaziverRenderer vaziver(fake.art);
    const PixelArtRareduzudeRenderer rareduzude(fake.art);
    struct Case {
        const TinyKaijuPixelArtRenderer& renderer;
        TinyKaijuPresentation presentation;
        std::string stem;
    };
    const Case cases[] = {
        {vodizada, shown(State::idle), "vodizada-idle"},
        {vodizada, shown(State::idle, 1, true), "vodizada-idle-blink"},
        {vodizada, shown(State::walking, 1, false, 9), "vodizada-walk-05"},
        {vodizada, shown(State::walking, 1, false, -2), "vodizada-walk-00"},
        {vodizada, shown(State::walking, 1, true, 2), "vodizada-walk-02"},
        {vodizada, shown(State::grabbed), "vodizada-grabbed"},
        {vodizada, shown(State::flying), "vodizada-flying"},
        {vodizada, shown(State::landing, 1, true), "vodizada-landing"},
        {vodizada, shown(State::action, 1, false, 0, int(VodizadaAction::coffeeChaos), 2), "vodizada-coffee-spill"},
        // A frame past the last shows the last.
        {vodizada, shown(State::action, 1, false, 0, int(VodizadaAction::tantrum), 9), "vodizada-personality-poke"},
        {vodizada, shown(State::action, 1, false, 0, int(VodizadaAction::poke), -3), "vodizada-personality-poke"},
        {zidavivude, shown(State::walking, 1, false, 3), "zidavivude-walk-02"},
        {zidavivude, shown(State::action, 1, false, 0, int(ZidavivudeAction::glowChase), 4), "zidavivude-glow-chase-04"},
        {zozizaviro, shown(State::walking, 1, false, 7), "zozizaviro-walk-07"},
        {zozizaviro, shown(State::walking, 1, false, 8), "zozizaviro-walk-07"},
        {zozizaviro, shown(State::action, 1, false, 0, int(ZozizaviroAction::stubbornShove), 1), "zozizaviro-personality-shove"},
        {vaziver, shown(State::idle, 1, true), "vaziver-idle-blink"},
        {vaziver, shown(State::walking, 1, false, 8), "vaziver-walk-07"},
        {vaziver, shown(State::action, 1, false, 0, int(VaziverAction::hungry), 0), "vaziver-personality-hungry"},
        {vaziver, shown(State::action, 1, false, 0, int(VaziverAction::pencilBite), 3), "vaziver-pencil-bite-03"},
        {rareduzude, shown(State::walking, 1, false, 9), "rareduzude-walk-07"},
        {rareduzude, shown(State::walking, 1, false, 3), "rareduzude-walk-03"},
        {rareduzude, shown(State::grabbed), "rareduzude-grabbed"},
        {rareduzude, shown(State::action, 1, false, 0, int(RareduzudeAction::mouseCapture), 2),
         "rareduzude-mouse-capture-05"},
        {rareduzude, shown(State::action, 1, false, 0, int(RareduzudeAction::sleep), 2), "rareduzude-sleep"},
        {rareduzude, shown(State::action, 1, false, 0, int(RareduzudeAction::crossedTentacles), 0),
         "rareduzude-personality-crossed-tentacles"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.renderer.stem(c.presentation), c.stem);
}

TEST(TinyKaijuRenderers, ArtRectangleAndFitting) {
    EXPECT_EQ(TinyKaijuPixelArtRenderer::artRect({0, 0, 104, 104}), QRectF(3, 3, 98, 101));
    EXPECT_EQ(TinyKaijuPixelArtRenderer::artRect({10, 20, 140, 140}), QRectF(13, 23, 134, 137));
    // Too small for the insets: nothing is left to draw in.
    const QRectF empty = TinyKaijuPixelArtRenderer::artRect({0, 0, 5, 2});
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
    EXPECT_EQ(empty.bottom(), 2);
    EXPECT_EQ(TinyKaijuPixelArtRenderer::fittedRect({10, 24}, empty).width(), 0);
    // Fitted: scaled to the tighter side, standing centred on the bottom edge.
    EXPECT_EQ(TinyKaijuPixelArtRenderer::fittedRect({20, 10}, {0, 0, 100, 100}), QRectF(0, 50, 100, 50));
    EXPECT_EQ(TinyKaijuPixelArtRenderer::fittedRect({0, 10}, {1, 2, 3, 4}), QRectF(1, 2, 3, 4));
    // Pinned: a 24-row body with 2 empty rows under it fills the target's height, soles on its bottom.
    const QRectF pinned = TinyKaijuPixelArtRenderer::pinnedRect({20, 30}, 24, 2, {0, 0, 98, 101});
    const double s = 101.0 / 24;
    EXPECT_NEAR(pinned.width(), 20 * s, 1e-9);
    EXPECT_NEAR(pinned.bottom(), 101 + 2 * s, 1e-9);
    EXPECT_NEAR(pinned.top() + 4 * s, 0, 1e-9);
    EXPECT_NEAR(pinned.center().x(), 49, 1e-9);
}

TEST(TinyKaijuRenderers, LayoutsPinFitAndCrop) {
    FakeKaijuArt fake;
    addPlainArt(fake, "vodizada");
    addPlainArt(fake, "zozizaviro");
    fake.add("vodizada-walk-00", {20, 30}, {5, 4, 10, 24}, frameColour);
    fake.add("vodizada-coffee-proud", {20, 30}, {5, 4, 10, 24}, frameColour);
    fake.add("zozizaviro-grabbed", {20, 30}, {5, 4, 10, 24}, frameColour);
    const PixelArtVodizadaRenderer vodizada(fake.art);
    const PixelArtZozizaviroRenderer zozizaviro(fake.art);
    // The body fills the art rectangle's height (3 to 104), centred: 42 points wide at 101/24.
    const QRect body(31, 3, 42, 101);
    // Vodizada's idle is cut to its visible pixels and fitted: the same box.
    EXPECT_EQ(boxOf(render(vodizada, shown(State::idle)), idleColour), body);
    // Its action frames are pinned by their own body: the same box again.
    EXPECT_EQ(boxOf(render(vodizada, shown(State::action, 1, false, 0, 0, 0)), frameColour), body);
    // Its walk frames are fitted whole: the canvas fills the height, the body is smaller.
    const QRect walk = boxOf(render(vodizada, shown(State::walking)), frameColour);
    EXPECT_NEAR(walk.top(), 3 + 4 * 101.0 / 30, 1);
    EXPECT_NEAR(walk.height(), 24 * 101.0 / 30, 1);
    EXPECT_NEAR(walk.center().x(), 52, 1);
    // Zozizaviro pins every pose.
    EXPECT_EQ(boxOf(render(zozizaviro, shown(State::grabbed)), frameColour), body);
    // A rectangle too small for the art rectangle shows nothing of the frame.
    EXPECT_TRUE(paintedBox(render(vodizada, shown(State::idle), {5, 2})).isEmpty());

    // Frames with nothing opaque: not pinned, fitted whole (Vodizada into the whole rectangle).
    QImage faint(20, 30, QImage::Format_ARGB32);
    faint.fill(qRgba(0, 0, 0, 0));
    for (int y = 4; y < 28; ++y) faint.setPixel(10, y, qRgba(0, 0, 255, 100));
    fake.addImage("zozizaviro-flying", faint);
    const QImage drawn = render(zozizaviro, shown(State::flying));
    EXPECT_FALSE(paintedBox(drawn).isEmpty());
    EXPECT_EQ(paintedBox(drawn).top(), 3);  // cut to the faint column and fitted
}

TEST(TinyKaijuRenderers, SharedLayoutsKeepOneScaleAcrossACycle) {
    FakeKaijuArt fake;
    addPlainArt(fake, "zidavivude");
    // Three walk frames: the middle one hops two rows up.
    fake.add("zidavivude-walk-00", {20, 30}, {5, 4, 10, 24}, frameColour);
    fake.add("zidavivude-walk-01", {20, 30}, {5, 2, 10, 24}, frameColour);
    fake.add("zidavivude-walk-02", {20, 30}, {4, 4, 12, 24}, frameColour);
    const PixelArtZidavivudeRenderer renderer(fake.art);
    const double s = 101.0 / 26;  // the cycle's body runs from row 2 to row 27
    const QRect first = boxOf(render(renderer, shown(State::walking, 1, false, 0)), frameColour);
    const QRect hop = boxOf(render(renderer, shown(State::walking, 1, false, 1)), frameColour);
    EXPECT_EQ(first.width(), hop.width());
    EXPECT_EQ(first.bottom(), 103);                   // the lowest foot of the cycle on the floor
    EXPECT_NEAR(hop.bottom() + 1, 104 - 2 * s, 1);    // the hop keeps its two rows of air
    EXPECT_NEAR(first.height(), 24 * s, 1);
    EXPECT_EQ(first.left(), hop.left());

    // The flutter frames share one layout too; a frame without the rest decoded falls back to its own.
    for (int i = 0; i < 6; ++i) {
        fake.add(numberedStem("zidavivude-flutter", i), {20, 30}, {5, 4 - (i % 3), 10, 24}, frameColour);
    }
    const QRect flutter = boxOf(render(renderer, shown(State::action, 1, false, 0, 0, 1)), frameColour);
    EXPECT_NEAR(flutter.bottom() + 1, 104 - 101.0 / 26, 1);
    fake.notReady.insert("zidavivude-flutter-05");
    EXPECT_EQ(boxOf(render(renderer, shown(State::action, 1, false, 0, 0, 1)), frameColour).bottom(), 103);
    EXPECT_EQ(fake.totalBlockingLoads(), 0) << "drawing never loads a frame that is not decoded";
}

TEST(TinyKaijuRenderers, NotReadyFramesFallBackToIdleThenToThePlaceholder) {
    FakeKaijuArt fake;
    addPlainArt(fake, "vodizada");
    fake.frames.erase("vodizada-idle-blink");
    const PixelArtVodizadaRenderer renderer(fake.art);
    // A missing blink shows the open-eyed idle; a frame not decoded yet shows the idle too.
    EXPECT_FALSE(boxOf(render(renderer, shown(State::idle, 1, true)), idleColour).isEmpty());
    fake.notReady.insert("vodizada-grabbed");
    EXPECT_FALSE(boxOf(render(renderer, shown(State::grabbed)), idleColour).isEmpty());
    // With the idle not ready either, the placeholder draws, mirrored like everything else.
    fake.notReady.insert("vodizada-idle");
    const PlaceholderVodizadaRenderer placeholder;
    for (double facing : {1.0, -1.0}) {
        EXPECT_EQ(render(renderer, shown(State::grabbed, facing)), render(placeholder, shown(State::grabbed, facing)));
    }
    EXPECT_EQ(fake.totalBlockingLoads(), 0);
}

TEST(TinyKaijuRenderers, LeftFacingIsMirroredAboutTheMiddle) {
    FakeKaijuArt fake;
    addPlainArt(fake, "zozizaviro");
    fake.add("zozizaviro-idle", {20, 30}, {2, 4, 6, 24}, idleColour);  // off-centre
    const PixelArtZozizaviroRenderer renderer(fake.art);
    const QImage right = render(renderer, shown(State::idle, 1));
    EXPECT_NE(right, right.mirrored(true, false));
    EXPECT_EQ(render(renderer, shown(State::idle, -1)), right.mirrored(true, false));
    EXPECT_EQ(render(renderer, shown(State::idle, 0)), right);
    const PlaceholderZozizaviroRenderer placeholder;
    EXPECT_EQ(render(placeholder, shown(State::idle, -1)), render(placeholder, shown(State::idle, 1)).mirrored(true, false));
}

TEST(TinyKaijuRenderers, VodizadaActionWidthsAreMeasuredOncePerStem) {
    FakeKaijuArt fake;
    // Missing art: 104, and it stays 104 for the life of the art even once the frame turns up.
    EXPECT_EQ(PixelArtVodizadaRenderer::actionSize(VodizadaAction::roarAndStomp, 0, fake.art), (DesktopSize{104, 104}));
    fake.add("vodizada-roar-stomp-side-eye", {60, 30}, {0, 4, 60, 24}, frameColour);
    EXPECT_EQ(PixelArtVodizadaRenderer::actionSize(VodizadaAction::roarAndStomp, 0, fake.art).width, 104);
    EXPECT_EQ(fake.blockingLoads["vodizada-roar-stomp-side-eye"], 1);
    // A wide frame: its body, 101 points high, reaches 126.25 points either side of the centre line.
    fake.add("vodizada-coffee-proud", {60, 30}, {0, 4, 60, 24}, frameColour);
    EXPECT_EQ(PixelArtVodizadaRenderer::actionSize(VodizadaAction::coffeeChaos, 0, fake.art), (DesktopSize{255, 104}));
    EXPECT_EQ(PixelArtVodizadaRenderer::actionSize(VodizadaAction::coffeeChaos, 0, fake.art).width, 255);
    EXPECT_EQ(fake.blockingLoads["vodizada-coffee-proud"], 1);
    // Narrow frames keep the minimum; a frame past the end measures the last stem.
    fake.add("vodizada-personality-poke", {20, 30}, {5, 4, 10, 24}, frameColour);
    EXPECT_EQ(PixelArtVodizadaRenderer::actionSize(VodizadaAction::tantrum, 7, fake.art).width, 104);
    EXPECT_EQ(fake.blockingLoads["vodizada-personality-poke"], 1);
}

TEST(TinyKaijuRenderers, ZidavivudeAndZozizaviroDesignSizesFollowTheArt) {
    FakeKaijuArt fake;
    const DesktopSize base{104, 104};
    for (State state : {State::idle, State::walking, State::grabbed, State::flying, State::landing, State::action}) {
        EXPECT_EQ(PixelArtZidavivudeRenderer::designSize(state, ZidavivudeAction::monitorBonk, fake.art), base);
        EXPECT_EQ(PixelArtZozizaviroRenderer::designSize(state, ZozizaviroAction::escPush, fake.art), base);
    }
    // Idle: the wider of the open and the blinking frame.
    fake.add("zidavivude-idle", {20, 30}, {5, 4, 10, 24}, frameColour);
    fake.add("zidavivude-idle-blink", {60, 30}, {0, 4, 60, 24}, frameColour);
    EXPECT_EQ(PixelArtZidavivudeRenderer::designSize(State::idle, ZidavivudeAction::glowChase, fake.art).width, 255);
    // Walking: the three frames at the cycle's shared body height (26 rows here).
    fake.add("zidavivude-walk-00", {20, 30}, {5, 4, 10, 24}, frameColour);
    fake.add("zidavivude-walk-01", {20, 30}, {5, 2, 10, 24}, frameColour);
    EXPECT_EQ(PixelArtZidavivudeRenderer::walkDesignWidth(fake.art), 104);  // no layout without every frame
    fake.add("zidavivude-walk-02", {60, 30}, {0, 4, 60, 24}, frameColour);
    EXPECT_EQ(PixelArtZidavivudeRenderer::walkDesignWidth(fake.art), std::ceil(2 * (30 * 101.0 / 26 + 1)));
    // An action: its frames at the shared height of its own frames; frames that cannot be measured
    // are left out.
    fake.add("zidavivude-monitor-bonk-03", {60, 30}, {0, 4, 60, 24}, frameColour);
    EXPECT_EQ(PixelArtZidavivudeRenderer::designSize(State::action, ZidavivudeAction::monitorBonk, fake.art).width, 255);
    // The action counts only in the action state.
    EXPECT_EQ(PixelArtZidavivudeRenderer::designSize(State::grabbed, ZidavivudeAction::monitorBonk, fake.art), base);

    // Zozizaviro's actions measure each frame at its own height.
    fake.add("zozizaviro-esc-push-04", {60, 30}, {0, 16, 60, 12}, frameColour);  // half as tall: twice the scale
    EXPECT_EQ(PixelArtZozizaviroRenderer::designSize(State::action, ZozizaviroAction::escPush, fake.art).width,
              std::ceil(2 * (30 * 101.0 / 12 + 1)));
    fake.add("zozizaviro-landing", {30, 30}, {0, 4, 30, 24}, frameColour);
    EXPECT_EQ(PixelArtZozizaviroRenderer::designSize(State::landing, ZozizaviroAction::escPush, fake.art).width,
              std::ceil(2 * (15 * 101.0 / 24 + 1)));
}

TEST(TinyKaijuRenderers, PlaceholdersDrawTheirShapesInTheirColours) {
    catalogtest::ensureWidgetApplication();
    const auto colour = [](const QImage& image, double x, double yFromTop) {
        return image.pixelColor(int(x), int(yFromTop)).rgba();
    };
    const QRgb none = QColor(Qt::transparent).rgba();

    const QImage zidavivude = render(PlaceholderZidavivudeRenderer(), shown(State::walking));
    EXPECT_EQ(colour(zidavivude, 52, 52), QColor::fromRgbF(0.35f, 0.55f, 0.95f).rgba());
    EXPECT_EQ(colour(zidavivude, 20, 52), QColor::fromRgbF(0.35f, 0.55f, 0.95f).rgba());  // inset 0.18 x 104
    EXPECT_EQ(colour(zidavivude, 17, 52), none);
    EXPECT_EQ(colour(zidavivude, 52, 13), none);  // inset 0.14 x 104
    EXPECT_EQ(colour(zidavivude, 21, 16), none);  // an oval, not a box

    const QImage zozizaviro = render(PlaceholderZozizaviroRenderer(), shown(State::action));
    EXPECT_EQ(colour(zozizaviro, 23.5, 52), QColor::fromRgbF(0.22f, 0.48f, 0.78f).rgba());
    EXPECT_EQ(colour(zozizaviro, 21.5, 52), none);
    EXPECT_EQ(colour(zozizaviro, 52, 17.5), QColor::fromRgbF(0.22f, 0.48f, 0.78f).rgba());
    EXPECT_EQ(colour(zozizaviro, 23.5, 17.5), none);  // a rounded corner

    // Vodizada: the body, four back spikes out to the left, and the eye that a blink closes.
    const QColor green = PlaceholderVodizadaRenderer::bodyColour();
    const QColor orange = PlaceholderVodizadaRenderer::spikeColour();
    EXPECT_EQ(green.rgba(), QColor::fromRgbF(0.25f, 0.65f, 0.24f).rgba());
    EXPECT_EQ(orange.rgba(), QColor::fromRgbF(0.93f, 0.44f, 0.12f).rgba());
    const QImage open = render(PlaceholderVodizadaRenderer(), shown(State::idle));
    EXPECT_EQ(colour(open, 52, 52), green.rgba());
    EXPECT_EQ(colour(open, 52, 9), none);  // inset 0.10 x 104 at the top
    // Spike k tips at x 12.88, y (from the bottom) 34.4 + 18k: from the top 69.6, 51.6, 33.6, 15.6.
    for (double tipY : {69.6, 51.6, 33.6, 15.6}) {
        EXPECT_EQ(colour(open, 16, tipY), orange.rgba()) << tipY;
        EXPECT_EQ(colour(open, 11, tipY), none) << tipY;
    }
    EXPECT_EQ(colour(open, 16, 60.5), none);  // between two spikes
    // The eye: 9 x 8 at x 56, its bottom 30 points under the body's top (y from the top 32.4 to 40.4).
    EXPECT_EQ(colour(open, 60, 36), QColor(Qt::white).rgba());
    const QImage closed = render(PlaceholderVodizadaRenderer(), shown(State::idle, 1, true));
    EXPECT_EQ(colour(closed, 60, 36), green.rgba());
    // The pose does not matter to a placeholder.
    EXPECT_EQ(render(PlaceholderVodizadaRenderer(), shown(State::flying)), open);
}

TEST(TinyKaijuRenderers, VaziverPinsEveryPoseAndShrinksWidePosesIntoThePanel) {
    FakeKaijuArt fake;
    addPlainArt(fake, "vaziver");
    const PixelArtVaziverRenderer renderer(fake.art);
    // A narrow pose fills the art rectangle's height, feet on its bottom edge.
    const QRect body(31, 3, 42, 101);
    EXPECT_EQ(boxOf(render(renderer, shown(State::idle)), idleColour), body);
    // A pose with two empty rows under its feet and a faint tuft above: pinned by the opaque body.
    QImage tufted(20, 30, QImage::Format_ARGB32);
    tufted.fill(qRgba(0, 0, 0, 0));
    for (int y = 4; y < 28; ++y) {
        for (int x = 5; x < 15; ++x) tufted.setPixel(x, y, frameColour.rgba());
    }
    for (int y = 0; y < 4; ++y) tufted.setPixel(9, y, qRgba(30, 30, 200, 120));
    fake.addImage("vaziver-grabbed", tufted);
    EXPECT_EQ(boxOf(render(renderer, shown(State::grabbed)), frameColour), body);

    // A wide pose: at full height its body would spill out of the panel, so it shrinks until its sides
    // meet the panel's own (the art rectangle widened by 3 points on each side).
    fake.add("vaziver-flying", {60, 30}, {0, 4, 60, 24}, frameColour);
    const QRect wide = boxOf(render(renderer, shown(State::flying)), frameColour);
    EXPECT_EQ(wide.left(), 0);
    EXPECT_EQ(wide.right(), 103);
    EXPECT_EQ(wide.bottom(), 103);
    EXPECT_NEAR(wide.height(), 24 * 104.0 / 60, 1);
    const QRectF pose = PixelArtVaziverRenderer::poseRect({60, 30}, {60, 30, 0, 4, 59, 27}, 24, {3, 3, 98, 101});
    EXPECT_NEAR(pose.height(), 24 * 104.0 / 60, 1e-9);
    EXPECT_EQ(pose.bottom(), 104);
    EXPECT_EQ(pose.left(), 3);

    // The walk cycle shares one layout: a frame that hops keeps its air, all at one scale.
    fake.add("vaziver-walk-00", {20, 30}, {5, 4, 10, 24}, frameColour);
    fake.add("vaziver-walk-01", {20, 30}, {5, 2, 10, 24}, frameColour);
    for (int i = 2; i < 8; ++i) fake.add(numberedStem("vaziver-walk", i), {20, 30}, {5, 4, 10, 24}, frameColour);
    const double s = 101.0 / 26;
    const QRect step = boxOf(render(renderer, shown(State::walking, 1, false, 0)), frameColour);
    const QRect hop = boxOf(render(renderer, shown(State::walking, 1, false, 1)), frameColour);
    EXPECT_EQ(step.bottom(), 103);
    EXPECT_NEAR(hop.bottom() + 1, 104 - 2 * s, 1);
    EXPECT_EQ(step.width(), hop.width());
    EXPECT_NEAR(step.height(), 24 * s, 1);
    // Without the whole cycle decoded, a walk frame is pinned by its own body.
    fake.notReady.insert("vaziver-walk-05");
    EXPECT_EQ(boxOf(render(renderer, shown(State::walking, 1, false, 1)), frameColour).bottom(), 103);
    // A frame with nothing opaque is cut to what shows and fitted.
    QImage faint(20, 30, QImage::Format_ARGB32);
    faint.fill(qRgba(0, 0, 0, 0));
    for (int y = 4; y < 28; ++y) faint.setPixel(10, y, qRgba(0, 0, 255, 100));
    fake.addImage("vaziver-landing", faint);
    EXPECT_EQ(paintedBox(render(renderer, shown(State::landing))).top(), 3);
    EXPECT_EQ(fake.totalBlockingLoads(), 0);
}

TEST(TinyKaijuRenderers, RareduzudeNeverPinsAndCropsAtAlphaThirteen) {
    FakeKaijuArt fake;
    addPlainArt(fake, "rareduzude");
    const PixelArtRareduzudeRenderer renderer(fake.art);
    // A body with a faint tuft above it: cut to everything that shows (alpha 13 and up) and fitted, so
    // the tuft takes its share of the height where pinning would give the body all of it.
    const auto tufted = [](int tuftAlpha) {
        QImage image(20, 30, QImage::Format_ARGB32);
        image.fill(qRgba(0, 0, 0, 0));
        for (int y = 12; y < 28; ++y) {
            for (int x = 5; x < 15; ++x) image.setPixel(x, y, frameColour.rgba());
        }
        for (int y = 4; y < 12; ++y) image.setPixel(9, y, qRgba(30, 30, 200, tuftAlpha));
        return image;
    };
    fake.addImage("rareduzude-grabbed", tufted(13));
    const QRect withTuft = boxOf(render(renderer, shown(State::grabbed)), frameColour);
    EXPECT_EQ(withTuft.bottom(), 103);
    EXPECT_NEAR(withTuft.height(), 16 * 101.0 / 24, 1);
    fake.addImage("rareduzude-grabbed", tufted(12));
    const QRect withoutTuft = boxOf(render(renderer, shown(State::grabbed)), frameColour);
    EXPECT_EQ(withoutTuft.bottom(), 103);
    EXPECT_EQ(withoutTuft.height(), 101) << "a tuft under alpha 13 is cut away";
    // Empty rows under the feet are cut too: every pose stands on the floor.
    fake.add("rareduzude-walk-04", {20, 30}, {5, 2, 10, 20}, frameColour);
    EXPECT_EQ(boxOf(render(renderer, shown(State::walking, 1, false, 4)), frameColour).bottom(), 103);
    // Nothing visible: the whole frame fitted into the art rectangle.
    QImage clear(20, 30, QImage::Format_ARGB32);
    clear.fill(qRgba(0, 0, 0, 0));
    clear.setPixel(10, 29, qRgba(0, 0, 255, 5));
    fake.addImage("rareduzude-landing", clear);
    const QRect whole = paintedBox(render(renderer, shown(State::landing)));
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_EQ(whole.bottom(), 103);
}

TEST(TinyKaijuRenderers, VaziverAndRareduzudePlaceholdersAreOvals) {
    catalogtest::ensureWidgetApplication();
    const QColor brown = PlaceholderVaziverRenderer::bodyColour();
    const QColor purple = PlaceholderRareduzudeRenderer::bodyColour();
    EXPECT_EQ(brown.rgba(), QColor::fromRgbF(0.55f, 0.38f, 0.22f).rgba());
    EXPECT_EQ(purple.rgba(), QColor::fromRgbF(0.55f, 0.28f, 0.72f).rgba());
    const QRgb none = QColor(Qt::transparent).rgba();
    const PlaceholderVaziverRenderer vaziver;
    const PlaceholderRareduzudeRenderer rareduzude;
    const std::pair<const TinyKaijuRenderer*, QColor> placeholders[] = {{&vaziver, brown}, {&rareduzude, purple}};
    for (const auto& [renderer, colour] : placeholders) {
        const QImage drawn = render(*renderer, shown(State::action));
        EXPECT_EQ(drawn.pixelColor(52, 52).rgba(), colour.rgba());
        EXPECT_EQ(drawn.pixelColor(31, 52).rgba(), colour.rgba());  // inset 0.28 x 104 = 29.1 each side
        EXPECT_EQ(drawn.pixelColor(28, 52).rgba(), none);
        EXPECT_EQ(drawn.pixelColor(72, 52).rgba(), colour.rgba());
        EXPECT_EQ(drawn.pixelColor(76, 52).rgba(), none);
        EXPECT_EQ(drawn.pixelColor(52, 21).rgba(), colour.rgba());  // inset 0.18 x 104 = 18.7 top and bottom
        EXPECT_EQ(drawn.pixelColor(52, 17).rgba(), none);
        EXPECT_EQ(drawn.pixelColor(31, 22).rgba(), none);  // an oval, not a box
        EXPECT_EQ(render(*renderer, shown(State::idle, -1)), drawn.mirrored(true, false));
    }
}

}  // namespace
}  // namespace glimmets
