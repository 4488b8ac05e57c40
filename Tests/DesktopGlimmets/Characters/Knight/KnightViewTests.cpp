// The Knight's view and renderers: what it copies from a model and when it repaints, the press that is a
// click or a drag and the click's way through the host, the sprite chains with their stand-ins, mirroring,
// the shared pose canvas of a tall view, and the placeholder's figure.

#include "Characters/Knight/KnightView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QCursor>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

// A sprite per stem, each a solid 52 × 40 block with one bright column on its right, so that mirroring shows.
PixelArtKnightRenderer::ReadyImage spritesFor(std::set<std::string> stems, std::map<std::string, QColor>* colours = nullptr) {
    // A stem outside the set yields null, which forces the renderer further down its chain of
    // stems.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        QImage image(52, 40, QImage::Format_ARGB32_Premultiplied);
        const std::size_t h = std::hash<std::string>{}(stem);
        // Each channel is a slice of the stem's std::hash mapped into 20…219, so a stem always
        // gets the same colour within a run.
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20, static_cast<int>(h / 40000 % 200) + 20);
        if (colours) (*colours)[stem] = colour;
        image.fill(colour);
        // The rightmost column is white, so a mirrored sprite shows it on the left instead.
        for (int y = 0; y < 40; ++y) image.setPixelColor(51, y, Qt::white);
        return PixelArtImage::make(image);
    };
}

// Draws into a transparent canvas, 104 × 80 by default, then converts to unpremultiplied ARGB32 so
// that pixel colours and image equality compare directly.
QImage draw(const KnightRenderer& renderer, KnightState state, double facing, int walkFrame, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, facing, walkFrame, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

constexpr KnightState allStates[] = {KnightState::idle,       KnightState::patrol,     KnightState::investigate,
                                     KnightState::guarding,   KnightState::trainSlash, KnightState::trainBlock,
                                     KnightState::recover,    KnightState::landing,    KnightState::rest,
                                     KnightState::wake,       KnightState::grabbed,    KnightState::flying,
                                     KnightState::victory};

// A behaviour in which only airborne and walking vary; every other member is inert or constant.
struct StandIn : GlimmetBehavior {
    bool airborne = false, walking = false;
    bool isAirborne() const override { return airborne; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return walking; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return {}; }
    void grab() override {}
    void release(DesktopPoint) override {}
    DesktopPoint step(double) override { return {}; }
    void hitHorizontalBoundary() override {}
    void hitCeiling() override {}
    void land() override {}
};

TEST(KnightView, ItCopiesTheModelsTripleAndRepaintsOnlyWhenItChanges) {
    ensureWidgetApplication();
    KnightView view(std::make_unique<PlaceholderKnightRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    KnightModel model(KnightTuning{}, [] { return -1.0; });
    while (model.state() != KnightState::patrol) model.step(0.05);
    for (int i = 0; i < 4; ++i) model.step(0.05);  // 0.2 s in: the second walk frame
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (KnightView::Presentation{KnightState::patrol, -1, 1}));
    // apply reports whether the triple changed; an equal one returns false, and that means no
    // repaint.
    EXPECT_FALSE(view.apply(KnightState::patrol, -1, 1)) << "an equal triple does not repaint";
    EXPECT_TRUE(view.apply(KnightState::patrol, -1, 0));
    // Another creature's model: airborne flies, walking patrols, anything else idles; the facing stays.
    StandIn other;
    other.walking = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), (KnightView::Presentation{KnightState::patrol, -1, 0}));
    other.airborne = true;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), (KnightView::Presentation{KnightState::flying, -1, 0}));
    // For another creature's model, the state follows airborne, then walking, then idle, while the
    // facing of -1 and the walk frame of 0 stay as they were.
    other.airborne = other.walking = false;
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), (KnightView::Presentation{KnightState::idle, -1, 0}));
}

TEST(KnightView, APressMovedThreePointsIsAClickAndFourPointsADragFromThePressPoint) {
    ensureWidgetApplication();
    KnightView view(std::make_unique<PlaceholderKnightRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // The cursor is set beside each synthetic event, because the drag's points are checked against
    // the global pointer location.
    QCursor::setPos(200, 300);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(203, 300));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(203, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));

    // Clears the recorded calls and points before the second press.
    host = {};
    QCursor::setPos(200, 300);
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(204, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(204, 300));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(204, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_FALSE(host.points.empty());
    // The first reported point is where the press began, not where the 4-point threshold was
    // crossed.
    EXPECT_EQ(host.points.front(), pressed);
}

TEST(KnightView, TheHostAnswersAClickWithTheSlashAndVictory) {
    testsupport::HostFixture fixture;
    auto made = std::make_unique<KnightModel>();
    auto madeView = std::make_unique<KnightView>(std::make_unique<PlaceholderKnightRenderer>());
    KnightModel* model = made.get();
    KnightView* view = madeView.get();
    auto controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("knight"), -840,
                                                    fixture.environment);
    // A click is delivered straight to the controller, as the view would deliver it, without
    // synthesising a press.
    controller->glimmetViewDidClickWithoutDrag(*view);
    EXPECT_EQ(model->state(), KnightState::trainSlash);
    EXPECT_EQ(view->presentation().state, KnightState::trainSlash) << "the view is synced at once";
}

TEST(PixelArtKnightRenderer, EachStateHasItsSpriteChainEndingInTheIdleSprite) {
    const std::map<KnightState, std::vector<std::string>> chains{
        {KnightState::idle, {"knight-idle"}},
        {KnightState::victory, {"knight-idle"}},
        {KnightState::patrol, {"knight-walk-00", "knight-patrol", "knight-idle"}},
        {KnightState::investigate, {"knight-investigate", "knight-idle"}},
        {KnightState::guarding, {"knight-guard", "knight-idle"}},
        {KnightState::trainSlash, {"knight-train-slash", "knight-idle"}},
        {KnightState::trainBlock, {"knight-train-block", "knight-idle"}},
        {KnightState::recover, {"knight-recover", "knight-idle"}},
        {KnightState::landing, {"knight-landing", "knight-recover", "knight-idle"}},
        {KnightState::rest, {"knight-rest", "knight-idle"}},
        {KnightState::wake, {"knight-wake", "knight-idle"}},
        {KnightState::grabbed, {"knight-grabbed", "knight-idle"}},
        {KnightState::flying, {"knight-flying", "knight-idle"}},
    };
    for (const auto& [state, expected] : chains) {
        // stems returns a fixed array plus a count, so only the first count entries are compared.
        const auto chain = PixelArtKnightRenderer::stems(state, 0);
        EXPECT_EQ(std::vector<std::string>(chain.stems.begin(), chain.stems.begin() + chain.count), expected);
    }
    // Walk frame 1 picks the second walk stem.
    EXPECT_STREQ(PixelArtKnightRenderer::stems(KnightState::patrol, 1).stems[0], "knight-walk-01");
}

TEST(PixelArtKnightRenderer, ALandingWithoutItsSpriteShowsTheRecoveryThenTheIdleAndWithoutAnyThePlaceholder) {
    std::map<std::string, QColor> colours;
    // Point (52, 70) of a 104 × 80 drawing maps, at scale 2, to sprite pixel (26, 35): solid fill,
    // clear of the white column.
    const auto colourAtFeet = [](const QImage& image) { return image.pixelColor(52, 70); };
    const PixelArtKnightRenderer withRecover(spritesFor({"knight-recover", "knight-idle"}, &colours));
    EXPECT_EQ(colourAtFeet(draw(withRecover, KnightState::landing, 1, 0)), colours["knight-recover"]);
    const PixelArtKnightRenderer idleOnly(spritesFor({"knight-idle"}, &colours));
    EXPECT_EQ(colourAtFeet(draw(idleOnly, KnightState::landing, 1, 0)), colours["knight-idle"]);
    EXPECT_EQ(colourAtFeet(draw(idleOnly, KnightState::victory, 1, 0)), colours["knight-idle"]);
    const PixelArtKnightRenderer none(spritesFor({}));
    const PlaceholderKnightRenderer placeholder;
    // With no sprite at all, the output equals the placeholder's drawing pixel for pixel.
    EXPECT_EQ(draw(none, KnightState::guarding, 1, 0), draw(placeholder, KnightState::guarding, 1, 0));
}

TEST(PixelArtKnightRenderer, ALeftFacingKnightIsMirroredInEveryState) {
    std::set<std::string> every;
    for (const auto& stem : PixelArtKnightRenderer::poseStems()) every.insert(stem);
    const PixelArtKnightRenderer renderer(spritesFor(every));
    const PlaceholderKnightRenderer placeholder;
    for (KnightState state : allStates) {
        const QImage right = draw(renderer, state, 1, 0);
        // A left-facing drawing is exactly the right-facing one flipped horizontally.
        EXPECT_EQ(draw(renderer, state, -1, 0), right.mirrored(true, false)) << static_cast<int>(state);
        // Sprite column 51, doubled, covers columns 102–103, so a white pixel at 103 shows the
        // sprite spans the full 104-point width.
        EXPECT_EQ(right.pixelColor(103, 40), QColor(Qt::white)) << "the sprite fills the compact panel";
        // The placeholder's sword lines may land a pixel apart once mirrored; its figure's box mirrors.
        const QRect figure = paintedBox(draw(placeholder, state, 1, 0, {160, 140}));
        const QRect mirrored = paintedBox(draw(placeholder, state, -1, 0, {160, 140}));
        // The mirrored figure's box is the original's reflected about 159, the last column, within
        // one point.
        EXPECT_NEAR(mirrored.left(), 159 - figure.right(), 1) << static_cast<int>(state);
        EXPECT_NEAR(mirrored.right(), 159 - figure.left(), 1) << static_cast<int>(state);
    }
}

TEST(PixelArtKnightRenderer, SpritesStandCentredOnTheBottomEdgeInCompactAndTallViews) {
    const QRectF compact(0, 0, 104, 80), tall(0, 0, 140, 168);
    const QSizeF canvas(52, 40);
    // Each sprite keeps its proportions, centred and standing on the bottom edge; in a tall view the
    // pose canvas sets the scale (a canvas-sized pose fills the width, not the 168 points of height).
    EXPECT_EQ(PixelArtKnightRenderer::spriteRect({52, 40}, compact, canvas), QRectF(0, 0, 104, 80));
    // A 20 × 40 sprite at the canvas scale of 2 becomes 40 × 80, centred at x = (104 − 40) / 2 =
    // 32.
    EXPECT_EQ(PixelArtKnightRenderer::spriteRect({20, 40}, compact, canvas), QRectF(32, 0, 40, 80));
    // In the 140 × 168 view the scale is 140 / 52, so the height is about 107.7 and the sprite
    // stands with its bottom at 168.
    const QRectF full = PixelArtKnightRenderer::spriteRect({52, 40}, tall, canvas);
    EXPECT_NEAR(full.width(), 140, 1e-9);
    EXPECT_NEAR(full.height(), 140.0 * 40 / 52, 1e-9);
    EXPECT_NEAR(full.bottom(), 168, 1e-9);
    const QRectF narrow = PixelArtKnightRenderer::spriteRect({20, 40}, tall, canvas);
    EXPECT_NEAR(narrow.bottom(), 168, 1e-9);
    EXPECT_NEAR(narrow.center().x(), 70, 1e-9);
    // A sprite of zero width still gets the canvas-scaled width of 140.
    EXPECT_NEAR(PixelArtKnightRenderer::spriteRect({0, 40}, tall, canvas).width(), 140, 1e-9) << "an empty sprite fills";
}

TEST(PlaceholderKnightRenderer, TheFigureStandsInTheRectangleWithTheSwordTipTellingTheState) {
    const DesktopSize size{104, 80};
    const DesktopRect body = PlaceholderKnightRenderer::body(KnightState::idle, size);
    // The patrol body sits two points lower than the idle one.
    EXPECT_EQ(body, (DesktopRect{30, 14, 44, 46}));
    EXPECT_EQ(PlaceholderKnightRenderer::body(KnightState::patrol, size), (DesktopRect{30, 16, 44, 46}));
    const std::map<KnightState, DesktopPoint> tips{
        {KnightState::guarding, {101, 102}}, {KnightState::trainSlash, {120, 18}}, {KnightState::trainBlock, {56, 88}},
        {KnightState::rest, {112, 16}},      {KnightState::wake, {106, 78}},       {KnightState::victory, {116, 96}},
        {KnightState::idle, {112, 88}},      {KnightState::flying, {112, 88}},
    };
    // Each listed state has its own sword tip; idle and flying share one.
    for (const auto& [state, tip] : tips) EXPECT_EQ(PlaceholderKnightRenderer::swordTip(state, body), tip);
    // The shield rides up in front only while blocking, and beside him on guard.
    const auto shieldOf = [&](KnightState state) {
        const auto pieces = PlaceholderKnightRenderer::figure(state, size).pieces;
        // The shield is read as the fifth piece from the end of the figure, so the figure's piece
        // order matters here.
        return pieces[pieces.size() - 5].rect;
    };
    EXPECT_EQ(shieldOf(KnightState::idle), (DesktopRect{17, 19, 25, 31}));
    EXPECT_EQ(shieldOf(KnightState::guarding), (DesktopRect{10, 33, 25, 31}));
    EXPECT_EQ(shieldOf(KnightState::trainBlock), (DesktopRect{70, 33, 25, 31}));
}

// The shipped art: every pose decodes, and the landing crouch, trimmed and padded on loading, is drawn at the
// figure's usual two points an art pixel, standing on the floor.
TEST(KnightArt, TheLandingCrouchKeepsTheStandingScale) {
    ensureWidgetApplication();
    // Uses the shipped art bundle, so every pose stem must decode from it.
    arttest::useShippedBundle();
    for (const auto& stem : PixelArtKnightRenderer::poseStems()) EXPECT_TRUE(PixelArt::image(stem)) << stem;
    const auto landing = PixelArt::image("knight-landing");
    ASSERT_TRUE(landing);
    // Every stem resolves to the landing image, so whatever chain the renderer walks, it draws the
    // crouch.
    const PixelArtKnightRenderer renderer([landing](const std::string&) { return landing; });
    const QImage drawn = draw(renderer, KnightState::landing, 1, 0);
    const QRect box = paintedBox(drawn);
    // 68 points is 34 art rows at two points a row, and the last painted row is 79, the bottom of
    // the 80-point view.
    EXPECT_EQ(box.height(), 68) << "34 art rows at 2 points";
    EXPECT_EQ(box.bottom(), 79);
    // With the shipped bundle present, a default KnightView picks the pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtKnightRenderer*>(&KnightView().renderer()), nullptr);
}

TEST(KnightArt, WithoutTheIdleSpriteTheViewKeepsThePlaceholder) {
    ensureWidgetApplication();
    // The shipped bundle minus knight-idle makes a default KnightView fall back to the
    // placeholder.
    arttest::ShippedBundleWithout bundle({"knight-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderKnightRenderer*>(&KnightView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
