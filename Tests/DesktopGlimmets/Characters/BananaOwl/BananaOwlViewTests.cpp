// The Banana Owl's view and renderers: a click pokes the model and shows the result at once, a drag after
// 4 points from the press, what the view copies, the stems with their idle stand-in, one scale for every
// frame, the cake piece at its anchor and the placeholder's shapes; the shipped art.

#include "Characters/BananaOwl/BananaOwlView.h"
#include "Characters/Knight/KnightModel.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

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
using State = BananaOwlState;

// Paints one state into a transparent image the size of the view's preferred 104 × 80 and returns
// it unpremultiplied, so pixelColor and image comparisons see plain colours.
QImage draw(const BananaOwlRenderer& renderer, State state, double facing = 1, int walkFrame = 0,
            const BananaOwlCakePiece& piece = {}, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent lets paintedBox and boxOf count only what the renderer drew.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, facing, walkFrame, piece, QRectF(0, 0, size.width(), size.height()));
    // The painter must be ended before the image is converted; otherwise the copy could miss
    // strokes still held by the painter.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Gives each stem a fixed colour within a run, so a test can tell which sprite was drawn by
// reading one pixel; every channel lies in 20..219, so the colour is never black and never
// transparent.
QColor colourOf(const std::string& stem) {
    const std::size_t h = std::hash<std::string>{}(stem);
    return QColor(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20, static_cast<int>(h / 40000 % 200) + 20);
}

// A solid sprite of the given pixel size per stem, in the stem's own colour; each made once and kept, as
// the loader keeps its frames.
PixelArtBananaOwlRenderer::ReadyImage spritesFor(std::map<std::string, QSize> sizes) {
    // The cache is held by a shared pointer captured by the lambda, so every copy of the returned
    // function hands back the same image for a stem; that lets the firstReady results below be
    // compared by identity.
    auto made = std::make_shared<std::map<std::string, PixelArtImageRef>>();
    return [sizes, made](const std::string& stem) -> PixelArtImageRef {
        const auto found = sizes.find(stem);
        // A stem with no size is reported as not ready (null), which is what makes the renderer
        // fall back.
        if (found == sizes.end()) return nullptr;
        // operator[] inserts an empty reference the first time, and the solid bitmap is made only
        // then.
        auto& image = (*made)[stem];
        if (!image) {
            QImage bitmap(found->second, QImage::Format_ARGB32_Premultiplied);
            bitmap.fill(colourOf(stem));
            image = PixelArtImage::make(bitmap);
        }
        return image;
    };
}

struct BananaOwlViewClick : testing::Test {
    // Before the view: a widget needs the application.
    bool applicationReady = (ensureWidgetApplication(), true);
    BananaOwlView view{std::make_unique<PlaceholderBananaOwlRenderer>()};
    viewtest::RecordingHost host;
    // The ground-beat source always answers walkLeft, so without Stand Still this model would set
    // off walking.
    BananaOwlModel model{{}, [] { return BananaOwlGroundBeat::walkLeft; }};

    // The release is 3 points from the press, under the 4-point drag threshold, so the gesture
    // counts as a click.
    void click(QPointF at = {300, 200}, QPointF releasedAt = {303, 200}) {
        viewtest::send(view, QEvent::MouseButtonPress, at);
        viewtest::send(view, QEvent::MouseMove, releasedAt);
        viewtest::send(view, QEvent::MouseButtonRelease, releasedAt);
    }
};

TEST_F(BananaOwlViewClick, AReleaseWithinFourPointsPokesTheModelAndShowsItAtOnce) {
    view.setGlimmetDelegate(&host);
    // Stand Still keeps the walkLeft beat from moving the owl, so the click finds it idle and the
    // poke is accepted.
    model.setStandStillEnabled(true);
    view.applyBehavior(model);
    click();
    EXPECT_EQ(model.state(), State::blinkSmile);
    EXPECT_EQ(view.presentation().state, State::blinkSmile) << "shown without waiting for a frame";
    EXPECT_TRUE(host.calls.empty()) << "the host's own click reaction is not used";
    while (model.state() == State::blinkSmile) model.step(0.05);
    click();
    EXPECT_EQ(view.presentation().state, State::presentingCake);
}

TEST_F(BananaOwlViewClick, ARefusedPokeChangesNothingAndDoesNotRedraw) {
    view.setGlimmetDelegate(&host);
    model.setStandStillEnabled(true);
    // The poke before applyBehavior puts the model in blinkSmile, and the click that follows
    // during the blink is refused.
    model.poke();
    view.applyBehavior(model);
    const auto shown = view.presentation();
    click();
    EXPECT_EQ(model.state(), State::blinkSmile);
    EXPECT_EQ(view.presentation(), shown);
    // apply reports whether anything changed; an equal presentation returns false and schedules no
    // repaint.
    EXPECT_FALSE(view.apply(shown)) << "an equal presentation does not repaint";
}

TEST_F(BananaOwlViewClick, AFourPointDragStartsAtThePressPoint) {
    view.setGlimmetDelegate(&host);
    view.applyBehavior(model);
    // (303, 201) is under 4 points from the press; (304, 200) is exactly 4, which starts the drag.
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    viewtest::send(view, QEvent::MouseMove, QPointF(303, 201));
    EXPECT_TRUE(host.calls.empty()) << "under 4 points";
    viewtest::send(view, QEvent::MouseMove, QPointF(304, 200));
    ASSERT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"}));
    // The drag is reported as beginning at the press point, not where the threshold was crossed.
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(300, 200)));
    EXPECT_EQ(host.points.back(), GlimmetPointerSource::desktopPoint(QPointF(304, 200)));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(304, 200));
    EXPECT_EQ(host.calls.back(), "released");
    EXPECT_EQ(model.state(), State::idle) << "a drag is no click";
}

TEST(BananaOwlView, ItCopiesAnOwlsStateFacingWalkFrameAndCakePieceOnly) {
    ensureWidgetApplication();
    BananaOwlView view(std::make_unique<PlaceholderBananaOwlRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    BananaOwlModel model({}, [] { return BananaOwlGroundBeat::walkLeft; });
    // Four steps of 0.05 s with the walkLeft beat set the owl walking, facing −1 on walk frame 1
    // with no cake piece.
    for (int i = 0; i < 4; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (BananaOwlView::Presentation{State::walking, -1, 1, {}}));
    KnightModel other;
    // A grabbed Knight is not a Banana Owl model; the view keeps its last owl presentation.
    other.grab();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::walking) << "another creature's model changes nothing";
}

TEST(PixelArtBananaOwlRenderer, EveryStateDrawsItsStemAndAMissingOneShowsIdle) {
    std::map<std::string, QSize> every;
    // Every sprite is 26 × 40, the same as the pose canvas, so each one drawn at 2 points a pixel
    // fills 52 × 80 and covers the bottom-centre pixel (52, 79) read below.
    for (const auto& stem : PixelArtBananaOwlRenderer::allStems()) every[stem] = {26, 40};
    const PixelArtBananaOwlRenderer renderer(spritesFor(every), QSizeF(26, 40));
    struct Case {
        State state;
        int walkFrame;
        const char* stem;
    };
    // Several states share a sprite: cakePieceAirborne shows face-in-cake, and cakeOnHead shows
    // covered-sad; walk frame 9 resolves to walk-3.
    const Case cases[] = {
        {State::idle, 0, "banana-owl-idle"},
        {State::walking, 2, "banana-owl-walk-2"},
        {State::walking, 9, "banana-owl-walk-3"},
        {State::blinkSmile, 0, "banana-owl-blink-smile"},
        {State::presentingCake, 0, "banana-owl-birthday-cake-present"},
        {State::cakeImpact, 0, "banana-owl-birthday-cake-impact"},
        {State::faceInCake, 0, "banana-owl-birthday-face-in-cake"},
        {State::cakePieceAirborne, 0, "banana-owl-birthday-face-in-cake"},
        {State::cakeOnHead, 0, "banana-owl-birthday-cake-covered-sad"},
        {State::cakeCoveredSad, 0, "banana-owl-birthday-cake-covered-sad"},
        {State::cleaning, 0, "banana-owl-birthday-cleaning"},
        {State::grabbed, 0, "banana-owl-grabbed"},
        {State::airborne, 0, "banana-owl-flying"},
        {State::landing, 0, "banana-owl-landing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(draw(renderer, c.state, 1, c.walkFrame).pixelColor(52, 79), colourOf(c.stem)) << c.stem;
    }
    // Without "banana-owl-walk-2" that walk frame takes the idle frame.
    every.erase("banana-owl-walk-2");
    const auto gap = spritesFor(every);
    // stems lists candidate frames in order and firstReady takes the first one the source has;
    // with walk-2 gone, frame 2 falls through to idle while frame 1 still finds its own sprite.
    EXPECT_EQ(PixelArtBananaOwlRenderer::stems(State::walking, 2).firstReady(gap), gap("banana-owl-idle"));
    EXPECT_EQ(PixelArtBananaOwlRenderer::stems(State::walking, 1).firstReady(gap), gap("banana-owl-walk-1"));
    // With no sprites at all the pixel-art renderer draws exactly what the placeholder draws, owl
    // and landed piece together, both facing left.
    const PixelArtBananaOwlRenderer none(spritesFor({}), QSizeF(26, 40));
    const BananaOwlCakePiece piece{BananaOwlCakePiecePhase::landed, {84, 4}, {}};
    EXPECT_EQ(draw(none, State::cakeOnHead, -1, 0, piece), draw(PlaceholderBananaOwlRenderer(), State::cakeOnHead, -1, 0, piece))
        << "without the idle frame the placeholder draws owl and piece";
}

TEST(PixelArtBananaOwlRenderer, EveryFrameIsDrawnAtThePoseCanvasScaleOnTheFloorMirroredForALeftFacing) {
    const PixelArtBananaOwlRenderer renderer(spritesFor({{"banana-owl-idle", {26, 40}}, {"banana-owl-landing", {30, 20}}}),
                                             QSizeF(26, 40));
    // Scale is min(104/26, 80/40) = 2, so the 26 × 40 idle frame becomes 52 × 80 at x = (104 −
    // 52)/2 = 26.
    EXPECT_EQ(paintedBox(draw(renderer, State::idle)), QRect(26, 0, 52, 80));
    // The 30 × 20 landing frame at the same scale is 60 × 40, centred at x = 22 and standing on
    // the floor at y = 80 − 40.
    EXPECT_EQ(paintedBox(draw(renderer, State::landing)), QRect(22, 40, 60, 40)) << "at 2 points a pixel too";
    const QImage wide = draw(renderer, State::idle, 1, 0, {}, {208, 80});
    // In 208 × 80 the scale is still 80/40 = 2, and the 52-wide frame centres at (208 − 52)/2 =
    // 78.
    EXPECT_EQ(paintedBox(wide), QRect(78, 0, 52, 80)) << "the smaller side sets the scale";
    // 104 × 80 when no art resolved, and a frame without size fills the rectangle.
    EXPECT_EQ(PixelArtBananaOwlRenderer::frameRect({52, 40}, QRectF(0, 0, 104, 80), {104, 80}), QRectF(26, 40, 52, 40));
    EXPECT_EQ(PixelArtBananaOwlRenderer::frameRect({0, 40}, QRectF(0, 0, 104, 80), {26, 40}), QRectF(0, 0, 104, 80));
    // A canvas of zero width gives an empty rectangle at the bottom centre (52, 80).
    EXPECT_EQ(PixelArtBananaOwlRenderer::frameRect({26, 40}, QRectF(0, 0, 104, 80), {0, 40}), QRectF(52, 80, 0, 0));
    const PixelArtBananaOwlRenderer lopsided(spritesFor({{"banana-owl-idle", {10, 40}}}), QSizeF(26, 40));
    // Facing −1 draws the horizontal mirror image of facing 1.
    EXPECT_EQ(draw(lopsided, State::idle, -1), draw(lopsided, State::idle, 1).mirrored(true, false));
}

TEST(PixelArtBananaOwlRenderer, TheCakePieceSitsAtItsAnchorSizedForFlightOrFloor) {
    const QRectF r(0, 0, 104, 80);
    // Landed: side 0.28 × 80 = 22.4, standing with its bottom centre on (84, 80 - 4).
    const QRectF landed = PixelArtBananaOwlRenderer::cakePieceRect({11, 11}, {BananaOwlCakePiecePhase::landed, {84, 4}, {}}, r);
    EXPECT_NEAR(landed.width(), 22.4, 1e-9);
    EXPECT_NEAR(landed.center().x(), 84, 1e-9);
    EXPECT_NEAR(landed.bottom(), 76, 1e-9);
    // In flight: side 0.22 × 80 = 17.6 for the longer side, centred on the anchor.
    const QRectF flying = PixelArtBananaOwlRenderer::cakePieceRect({10, 5}, {BananaOwlCakePiecePhase::airborne, {52, 40}, {}}, r);
    EXPECT_NEAR(flying.width(), 17.6, 1e-9);
    EXPECT_NEAR(flying.height(), 8.8, 1e-9);
    EXPECT_EQ(flying.center(), QPointF(52, 40));
    const PixelArtBananaOwlRenderer renderer(
        spritesFor({{"banana-owl-idle", {26, 40}}, {"banana-owl-birthday-cake-piece-head", {11, 11}}}), QSizeF(26, 40));
    // A landed piece on cakeOnHead draws the head-piece sprite, so its colour appears in the
    // image.
    const QImage image = draw(renderer, State::cakeOnHead, 1, 0, {BananaOwlCakePiecePhase::landed, {84, 4}, {}});
    EXPECT_FALSE(boxOf(image, colourOf("banana-owl-birthday-cake-piece-head")).isEmpty());
    // No airborne-piece sprite is given, so the piece is left out and the image matches one drawn
    // with no piece.
    const QImage noFlightArt = draw(renderer, State::cakeOnHead, 1, 0, {BananaOwlCakePiecePhase::airborne, {84, 40}, {}});
    EXPECT_EQ(noFlightArt, draw(renderer, State::cakeOnHead)) << "a piece without its frame is left out";
}

// Whether a drawn box is the given rectangle to within a pixel on every side.
bool near(const QRect& box, const QRectF& expected) {
    // QRect's right and bottom are inclusive, so 1 is added before comparing them with the real
    // rectangle's edges.
    return std::abs(box.left() - expected.left()) <= 1 && std::abs(box.top() - expected.top()) <= 1 &&
           std::abs(box.right() + 1 - expected.right()) <= 1 && std::abs(box.bottom() + 1 - expected.bottom()) <= 1;
}

TEST(PlaceholderBananaOwlRenderer, BodyEyeCakeAndPiece) {
    // For 104 × 80 these are 0.12 × 104, 0.08 × 80, 0.76 × 104 and 0.72 × 80.
    const DesktopRect body = PlaceholderBananaOwlRenderer::bodyRect({104, 80});
    EXPECT_NEAR(body.x, 12.48, 1e-9);
    EXPECT_NEAR(body.y, 6.4, 1e-9);
    EXPECT_NEAR(body.width, 79.04, 1e-9);
    EXPECT_NEAR(body.height, 57.6, 1e-9);
    const PlaceholderBananaOwlRenderer renderer;
    const QColor cake = PlaceholderBananaOwlRenderer::cake();
    // The idle pose shows no cake colour anywhere.
    EXPECT_TRUE(boxOf(draw(renderer, State::idle), cake).isEmpty());
    // 20 × 14 at (body.midX − 10, body.minY + 0.35 × body height), y up: top at 80 − 26.56 − 14.
    for (State state : {State::presentingCake, State::cakeImpact, State::faceInCake}) {
        // The 26.56 is 6.4 + 0.35 × 57.6; the cake box is the same in all three cake states.
        const QRect box = boxOf(draw(renderer, state), cake);
        EXPECT_TRUE(near(box, QRectF(42, 39.44, 20, 14))) << static_cast<int>(state) << " at " << box.x() << "," << box.y();
    }
    const QRect eye = boxOf(draw(renderer, State::idle), Qt::black);
    const QRect slit = boxOf(draw(renderer, State::blinkSmile), Qt::black);
    // The open eye is an 8 × 8 black box whose left is at body.x + 0.28 × body width and whose top
    // is 0.58 × body height above the body's base, less its own 8.
    EXPECT_TRUE(near(eye, QRectF(12.48 + 0.28 * 79.04, 80 - 6.4 - 0.58 * 57.6 - 8, 8, 8)));
    // The blink turns it into a 10 × 2 slit at the same left edge.
    EXPECT_TRUE(near(slit, QRectF(12.48 + 0.28 * 79.04, 80 - 6.4 - 0.58 * 57.6 - 2, 10, 2)));
    // The landed piece: 12 × 10 centred on (84, 80 − 4), cut by the bottom edge.
    const QImage piece = draw(renderer, State::cakeOnHead, 1, 0, {BananaOwlCakePiecePhase::landed, {84, 4}, {}});
    // Centred on (84, 76), the 12 × 10 piece spans x 78..90 and y 71..81, and the image ends at
    // 80, leaving 9 rows.
    EXPECT_TRUE(near(boxOf(piece, cake), QRectF(78, 71, 12, 9)));
    // Facing left mirrors the piece with the owl, so its left edge moves to 104 − 90 = 14.
    EXPECT_TRUE(near(boxOf(draw(renderer, State::cakeOnHead, -1, 0, {BananaOwlCakePiecePhase::landed, {84, 4}, {}}), cake),
                     QRectF(14, 71, 12, 9)))
        << "mirrored with the owl";
}

// The shipped art: every pose drawn at 2 points an art pixel on the floor, the view takes the pixel-art
// renderer, and without the idle frame the placeholder.
TEST(BananaOwlArt, EveryPoseIsDrawnAtOneScaleOnTheFloor) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    // The shared pose canvas takes the idle art's width and a height of 40.
    EXPECT_EQ(PixelArtBananaOwlRenderer::sharedPoseCanvas(), QSizeF(PixelArt::image("banana-owl-idle")->width(), 40));
    for (const auto& stem : PixelArtBananaOwlRenderer::allStems()) {
        // Every stem the renderer can ask for has a bundled resource and decodes whole.
        ASSERT_TRUE(ModulePNG::url(stem)) << stem;
        arttest::expectDecodesIntact(stem);
    }
    for (const auto& stem : PixelArtBananaOwlRenderer::poseStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        // Every stem resolves to this one image, so drawing idle shows it at the shared scale.
        const PixelArtBananaOwlRenderer renderer([image](const std::string&) { return image; });
        const QRect box = paintedBox(draw(renderer, State::idle));
        EXPECT_EQ(box.width(), 2 * image->width()) << stem;
        EXPECT_EQ(box.height(), 2 * image->height()) << stem;
        // Row 79 is the last of 80, so every pose stands on the floor.
        EXPECT_EQ(box.bottom(), 79) << stem;
    }
    // Poses differ in outline (the walk's in-between frames aside).
    std::set<std::vector<bool>> outlines;
    for (const char* stem : {"banana-owl-idle", "banana-owl-grabbed", "banana-owl-flying", "banana-owl-landing",
                             "banana-owl-birthday-cake-impact", "banana-owl-birthday-face-in-cake",
                             "banana-owl-birthday-cake-covered-sad", "banana-owl-birthday-cleaning"}) {
        // insert returns false for an outline already seen, which flags two poses that share a
        // silhouette.
        EXPECT_TRUE(outlines.insert(arttest::silhouette(arttest::fileImage(stem)).painted).second) << stem;
    }
    EXPECT_NE(dynamic_cast<const PixelArtBananaOwlRenderer*>(&BananaOwlView().renderer()), nullptr);
    // Decodes started by the full bundle finish before the bundle is changed.
    arttest::waitForAllBackgroundDecodes();
    // For the lifetime of this object the bundle lacks the idle frame, so a newly made view falls
    // back to the placeholder.
    arttest::ShippedBundleWithout bundle({"banana-owl-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderBananaOwlRenderer*>(&BananaOwlView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
