// The Dragon's view and renderers: the click that pokes the model and shows the new stage at once, the
// drag from the press point that never pokes, what a held Dragon shows, mirroring (adults only), the
// sprite stems with the egg standing in, the brows over the fire-breathing adult, the placeholder's
// figure, and the shipped art.

#include "Characters/Dragon/DragonView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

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

// Every state, for the mirroring checks, which test each one at both facings.
constexpr DragonState allStates[] = {DragonState::egg,      DragonState::cracked, DragonState::eyes,
                                     DragonState::baby,     DragonState::blinking, DragonState::adult,
                                     DragonState::adultFire, DragonState::grabbed};

// A sprite per stem, each a solid 48 × 29 block in its own colour with one white column on its right, so
// that mirroring shows.
PixelArtDragonRenderer::ReadyImage spritesFor(std::set<std::string> stems, std::map<std::string, QColor>* colours = nullptr) {
    // A stem outside the set gives no image, so the renderer has to fall back. The block's colour
    // comes from the stem's hash, at 20–219 in each channel, and is recorded when a map is given
    // so tests can find whose sprite was drawn.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        QImage image(48, 29, QImage::Format_ARGB32_Premultiplied);
        const std::size_t h = std::hash<std::string>{}(stem);
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                            static_cast<int>(h / 40000 % 200) + 20);
        if (colours) (*colours)[stem] = colour;
        image.fill(colour);
        for (int y = 0; y < 29; ++y) image.setPixelColor(47, y, Qt::white);
        return PixelArtImage::make(image);
    };
}

// Every stem the pixel-art renderer asks for.
std::set<std::string> everyStem() {
    const auto& stems = PixelArtDragonRenderer::stageStems();
    return {stems.begin(), stems.end()};
}

// Draws onto a transparent image, 104 × 80 unless told otherwise. The result is converted to plain
// ARGB32 so whole images and pixel colours compare exactly.
QImage draw(const DragonRenderer& renderer, DragonState state, double facing, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, facing, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The real cursor is moved as well as the events sent, so a view that reads the pointer location
// sees the same points. `to` is reached between press and release.
void press(DragonView& view, QPoint from, QPoint to) {
    QCursor::setPos(from);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(from));
    QCursor::setPos(to);
    viewtest::send(view, QEvent::MouseMove, QPointF(to));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(to));
}

TEST(DragonView, ClicksWithinFourPointsPokeTheModelAndShowEachStageAtOnce) {
    ensureWidgetApplication();
    DragonView view(std::make_unique<PlaceholderDragonRenderer>());
    // The view's size in points.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    DragonModel model;
    view.applyBehavior(model);
    // Each click moves the model one stage: egg to cracked, eyes, baby, then a poke on the baby
    // gives blinking.
    for (DragonState expected : {DragonState::cracked, DragonState::eyes, DragonState::baby, DragonState::blinking}) {
        press(view, {200, 300}, {203, 300});
        EXPECT_EQ(model.state(), expected);
        // The presentation is updated inside the click itself, not on the next tick.
        EXPECT_EQ(view.presentation().state, expected) << "shown without waiting for a tick";
    }
    // The view handles the click itself and calls nothing on the host.
    EXPECT_TRUE(host.calls.empty()) << "the host's click reaction is not used";
}

TEST(DragonView, AFourPointDragStartsAtThePressPointAndNeverPokes) {
    ensureWidgetApplication();
    DragonView view(std::make_unique<PlaceholderDragonRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    DragonModel model;
    view.applyBehavior(model);
    // The press point is read in desktop coordinates before the move. The drag must begin there,
    // not at the point where the 4-point move was noticed.
    QCursor::setPos(200, 300);
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    press(view, {200, 300}, {204, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_FALSE(host.points.empty());
    EXPECT_EQ(host.points.front(), pressed);
    // A drag leaves the egg unpoked.
    EXPECT_EQ(model.state(), DragonState::egg);
}

TEST(DragonView, AHeldDragonShowsItsRestingStageAndOtherModelsAreIgnored) {
    ensureWidgetApplication();
    DragonView view(std::make_unique<PlaceholderDragonRenderer>());
    DragonModel model(DragonTuning{}, nullptr, nullptr, nullptr, nullptr, [] { return 0.1; });
    for (int i = 0; i < 3; ++i) model.poke();
    while (model.state() != DragonState::adult) model.step(0.05);
    // Held and turned toward −3, the Dragon shows its resting adult stage rather than grabbed,
    // with facing −1.
    model.grab();
    model.faceToward(-3);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (DragonView::Presentation{DragonState::adult, -1}));
    testsupport::HostFixture fixture;
    auto other = fixture.make();
    // A behaviour that is not a DragonModel leaves the presentation as it was.
    view.applyBehavior(other.controller->behavior());
    EXPECT_EQ(view.presentation(), (DragonView::Presentation{DragonState::adult, -1}));
}

TEST(PixelArtDragonRenderer, EachStageDrawsItsStemWithTheEggStandingInAndThePlaceholderLast) {
    // Grabbed shares the egg's stem and the fire-breathing adult the adult's. The brows are drawn
    // on top of the adult sprite.
    const std::map<DragonState, std::string> stems{
        {DragonState::egg, "dragon-egg"},           {DragonState::grabbed, "dragon-egg"},
        {DragonState::cracked, "dragon-egg-cracked"}, {DragonState::eyes, "dragon-egg-eyes"},
        {DragonState::baby, "dragon-baby"},         {DragonState::blinking, "dragon-baby-blink"},
        {DragonState::adult, "dragon-adult"},       {DragonState::adultFire, "dragon-adult"},
    };
    std::map<std::string, QColor> colours;
    const PixelArtDragonRenderer all(spritesFor(everyStem(), &colours));
    // A 48 × 29 sprite fills (4, 18, 96, 58) in the panel, so (40, 60) falls inside the block and
    // reads its colour.
    const auto middle = [](const QImage& image) { return image.pixelColor(40, 60); };
    for (const auto& [state, stem] : stems) {
        EXPECT_STREQ(PixelArtDragonRenderer::stem(state), stem.c_str());
        EXPECT_EQ(middle(draw(all, state, 1)), colours[stem]) << stem;
    }
    // With only the egg sprite present, a missing stage draws the egg.
    const PixelArtDragonRenderer eggOnly(spritesFor({"dragon-egg"}, &colours));
    EXPECT_EQ(middle(draw(eggOnly, DragonState::adult, 1)), colours["dragon-egg"]);
    const PixelArtDragonRenderer none(spritesFor({}));
    // With no sprites at all, the output is pixel for pixel the placeholder's.
    EXPECT_EQ(draw(none, DragonState::baby, 1), draw(PlaceholderDragonRenderer(), DragonState::baby, 1));
}

TEST(PixelArtDragonRenderer, OnlyAdultsAreMirroredAndTheBrowsTurnWithTheFiringAdult) {
    const PixelArtDragonRenderer renderer(spritesFor(everyStem()));
    const PlaceholderDragonRenderer placeholder;
    for (DragonState state : allStates) {
        // Every state except the two adult ones must draw the same at facing −1 as at +1. The
        // white right-hand column makes any mirroring visible.
        const bool turns = state == DragonState::adult || state == DragonState::adultFire;
        for (const DragonRenderer* r : {static_cast<const DragonRenderer*>(&renderer),
                                        static_cast<const DragonRenderer*>(&placeholder)}) {
            const QImage right = draw(*r, state, 1);
            EXPECT_EQ(draw(*r, state, -1), turns ? right.mirrored(true, false) : right) << static_cast<int>(state);
        }
    }
    // The brows: only over the fire-breathing adult, in their own dark colour.
    const QImage calm = draw(renderer, DragonState::adult, 1);
    const QImage angry = draw(renderer, DragonState::adultFire, 1);
    // The brows' box in their own colour: left near 69.7, right near 91.5, and top near 80 − 50.4
    // = 29.6.
    const QRect brows = rendertest::boxOf(angry, PixelArtDragonRenderer::browColour());
    EXPECT_TRUE(rendertest::boxOf(calm, PixelArtDragonRenderer::browColour()).isEmpty());
    ASSERT_FALSE(brows.isEmpty());
    EXPECT_NEAR(brows.left(), 0.67 * 104, 2);
    EXPECT_NEAR(brows.right(), 0.88 * 104, 2);
    EXPECT_NEAR(brows.top(), 80 - 0.63 * 80, 2);
}

TEST(PixelArtDragonRenderer, SpritesStandCentredOnTheBottomBelowTheHeadroom) {
    const QRectF panel(0, 0, 104, 80);
    // Sprites scale up and stand centred on the floor 4 points above the bottom. 48 × 29 doubles
    // to 96 × 58 at x (104 − 96) / 2 = 4, with its bottom at 18 + 58 = 76. 96 × 29 cannot double
    // within the 96 points of width, so it stays 96 × 29 with y 76 − 29 = 47. An 8 × 10 panel
    // leaves no size at all.
    EXPECT_EQ(PixelArtDragonRenderer::spriteRect({48, 29}, panel), QRectF(4, 18, 96, 58));
    EXPECT_EQ(PixelArtDragonRenderer::spriteRect({24, 29}, panel), QRectF(28, 18, 48, 58));
    EXPECT_EQ(PixelArtDragonRenderer::spriteRect({96, 29}, panel), QRectF(4, 47, 96, 29));
    EXPECT_EQ(PixelArtDragonRenderer::spriteRect({48, 29}, QRectF(0, 0, 8, 10)).size(), QSizeF(0, 0));
}

// The placeholder's stages as a table of their first shapes and what each adds.
TEST(PlaceholderDragonRenderer, TheFigureIsTheStagesTable) {
    using Kind = PlaceholderDragonRenderer::Shape::Kind;
    const DesktopSize size{104, 80};
    // The egg is a body oval 0.44 of the width wide, centred at x 52, and 0.62 of the height tall
    // from y 8. Its 20 × 28 spot is centred at x 42 + 10 = 52, with y 8 + 24.8.
    const auto egg = PlaceholderDragonRenderer::figure(DragonState::egg, size);
    ASSERT_EQ(egg.size(), 2u);
    EXPECT_EQ(egg[0].rect, (DesktopRect{52 - 0.22 * 104, 8, 0.44 * 104, 0.62 * 80}));
    EXPECT_EQ(egg[0].colour, PlaceholderDragonRenderer::body());
    EXPECT_EQ(egg[1].rect, (DesktopRect{42, 8 + 0.31 * 80, 20, 28}));
    // A held Dragon's figure has the egg's two shapes.
    EXPECT_EQ(PlaceholderDragonRenderer::figure(DragonState::grabbed, size).size(), 2u);
    const struct {
        DragonState state;
        std::size_t shapes;
        Kind last;
        DesktopRect firstRect;
    } rows[] = {
        {DragonState::cracked, 3, Kind::polyline, egg[0].rect},
        {DragonState::eyes, 7, Kind::oval, egg[0].rect},
        {DragonState::baby, 4, Kind::oval, {24, 6, 56, 52}},
        {DragonState::blinking, 4, Kind::polyline, {24, 6, 56, 52}},
        {DragonState::adult, 4, Kind::oval, {16, 10, 72, 44}},
        {DragonState::adultFire, 5, Kind::polyline, {16, 10, 72, 44}},
    };
    // Each stage's shape count, its first rect and the kind of its last shape.
    for (const auto& row : rows) {
        const auto shapes = PlaceholderDragonRenderer::figure(row.state, size);
        ASSERT_EQ(shapes.size(), row.shapes) << static_cast<int>(row.state);
        EXPECT_EQ(shapes.front().rect, row.firstRect);
        EXPECT_EQ(shapes.back().kind, row.last);
    }
    const auto adult = PlaceholderDragonRenderer::figure(DragonState::adultFire, size);
    // The fire-breathing adult's third shape is its head. The last is a 3-point-wide polyline from
    // (78, 49) to (89, 44), the brow.
    EXPECT_EQ(adult[2].rect, (DesktopRect{70, 32, 28, 22}));
    EXPECT_EQ(adult[2].colour, PlaceholderDragonRenderer::adultHead());
    EXPECT_EQ(adult[4].points[0], (DesktopPoint{78, 49}));
    EXPECT_EQ(adult[4].points[1], (DesktopPoint{89, 44}));
    EXPECT_EQ(adult[4].lineWidth, 3);
}

// The shipped art: every stage decodes with its own silhouette, each frame stands at two points an art
// pixel, and the view chooses the pixel art only while all six stems are there.
TEST(DragonArt, EveryStageShipsAndDrawsAtTheSameScale) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    // The distinct painted masks, so the stages can be told apart by outline alone.
    std::set<std::vector<bool>> silhouettes;
    for (const auto& stem : PixelArtDragonRenderer::stageStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        // Trimmed on loading with the grid's width kept (and the rows below the flying adult dropped), so
        // every stage draws at 2 points an art pixel.
        EXPECT_EQ(image->width(), 48) << stem;
        EXPECT_LE(image->height(), 29) << stem;
        silhouettes.insert(arttest::silhouette(image->bitmap()).painted);
        if (stem == "dragon-adult") continue;
        // A renderer that returns this image for every stem draws it as the egg stage. The painted
        // box must then end on row 75, just above the 76-point floor.
        const PixelArtDragonRenderer renderer([image](const std::string&) { return image; });
        EXPECT_EQ(paintedBox(draw(renderer, DragonState::egg, 1)).bottom(), 75) << stem << " stands on the floor";
    }
    EXPECT_GE(silhouettes.size(), 4u) << "egg, opened egg, baby and adult each have their outline";
    EXPECT_TRUE(PixelArt::image("dragon-collection-icon"));
    // With every stage shipped, the default view picks the pixel-art renderer.
    EXPECT_NE(dynamic_cast<const PixelArtDragonRenderer*>(&DragonView().renderer()), nullptr);
}

TEST(DragonArt, WithoutOneStageTheViewKeepsThePlaceholder) {
    ensureWidgetApplication();
    // The shipped art minus one stem: the view then keeps the placeholder rather than mixing the
    // two renderers.
    arttest::ShippedBundleWithout bundle({"dragon-baby-blink"});
    EXPECT_NE(dynamic_cast<const PlaceholderDragonRenderer*>(&DragonView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
