// The Grandson's view and renderers: the catalogue's maker, what the view copies from his model and when
// it repaints, the click the host answers by pleasing him, the sprite chains with their stand-ins and
// mirroring, the placeholder's shapes, the image element for assistive technology and the shipped art.

#include "Characters/Grandson/GrandsonView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "World/HarmlessMischiefLog.h"

#include <QAccessible>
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
using Shape = PlaceholderGrandsonRenderer::Shape;
using Kind = PlaceholderGrandsonRenderer::ShapeKind;

// A sprite per stem, each a solid 52 × 40 block of its own colour with one white column on its right.
PixelArtGrandsonRenderer::ReadyImage spritesFor(std::set<std::string> stems,
                                                std::map<std::string, QColor>* colours = nullptr) {
    // Unlike the Ghost's helper, each call builds a new image, so sprites are told apart by drawn
    // colour, not by reference. When a map is passed, the colour of each stem asked for is
    // recorded in it.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        // A stem outside the set yields null, which the renderer takes as a missing sprite.
        if (!stems.contains(stem)) return nullptr;
        QImage image(52, 40, QImage::Format_ARGB32_Premultiplied);
        const std::size_t h = std::hash<std::string>{}(stem);
        // Each channel lies in 20..219, so no sprite colour is pure white and the white column
        // stays distinguishable.
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                            static_cast<int>(h / 40000 % 200) + 20);
        if (colours) (*colours)[stem] = colour;
        image.fill(colour);
        // The white column marks the sprite's right edge. The mirroring test looks for it in the
        // panel's last column.
        for (int y = 0; y < 40; ++y) image.setPixelColor(51, y, Qt::white);
        return PixelArtImage::make(image);
    };
}

// Draws one figure into a transparent 104 × 80 image, the Grandson's panel size. The image is
// returned unpremultiplied so pixel reads give true colours.
QImage draw(const GrandsonRenderer& renderer, const GrandsonFigure& figure, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, figure, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// All twelve states, used wherever a check must hold in every state.
constexpr GrandsonState allStates[] = {
    GrandsonState::idle,     GrandsonState::rest,      GrandsonState::wander,    GrandsonState::observe,
    GrandsonState::play,     GrandsonState::checkNoticed, GrandsonState::pleased, GrandsonState::surprised,
    GrandsonState::attention, GrandsonState::grabbed,  GrandsonState::flying,    GrandsonState::landing};

TEST(GrandsonRegistration, TheCatalogueMakesAFreshGrandsonWhoStartsNoMischiefOfHisOwn) {
    ensureWidgetApplication();
    auto definition = GlimmetCatalog::shared().constructibleDefinition("grandson");
    ASSERT_TRUE(definition && definition->isConstructible());
    EXPECT_EQ(definition->defaultXOffset, -400);
    // Two makes must give two separate models. Each has its own non-nil id and the default tuning,
    // and neither starts rare-life offers by itself.
    auto first = definition->makeBehavior();
    auto second = definition->makeBehavior();
    auto* a = dynamic_cast<GrandsonModel*>(first.get());
    auto* b = dynamic_cast<GrandsonModel*>(second.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->autonomousRareLifeOffersEnabled());
    EXPECT_FALSE(a->instanceID().isNil());
    EXPECT_NE(a->instanceID(), b->instanceID()) << "each Grandson has his own id";
    EXPECT_EQ(a->tuning(), GrandsonTuning{});
    // The maker's view is a GrandsonView of 104 × 80, both preferred and when restored, and it
    // does not use a uniform pixel scale.
    auto view = definition->makeView();
    ASSERT_NE(dynamic_cast<GrandsonView*>(view.get()), nullptr);
    EXPECT_EQ(view->preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view->restorationSize(), (DesktopSize{104, 80}));
    const GlimmetEdgeInsets insets = view->contactFrameInsets();
    EXPECT_DOUBLE_EQ(insets.top, 13.6);
    EXPECT_DOUBLE_EQ(insets.left, 22.88);
    EXPECT_DOUBLE_EQ(insets.bottom, 0);
    EXPECT_DOUBLE_EQ(insets.right, 22.88);
    EXPECT_FALSE(view->usesUniformPixelScale());
}

TEST(GrandsonView, ItCopiesTheModelAndRepaintsOnlyOnAChangeOrWhileHeldOrSurprised) {
    ensureWidgetApplication();
    GrandsonView view(std::make_unique<PlaceholderGrandsonRenderer>());
    EXPECT_EQ(view.figure(), GrandsonFigure{});
    GrandsonModel model(Uuid::random(), GrandsonTuning{}, {}, [] { return 100.0; }, [] { return 0.99; });
    // Facing left and starting a sandal hit makes the copied figure surprised, facing −1, with the
    // scorpion expression.
    model.setFacing(-1);
    model.beginSandalHit({});
    view.applyBehavior(model);
    EXPECT_EQ(view.figure(),
              (GrandsonFigure{GrandsonState::surprised, -1, false, GrandsonSandalHitExpression::scorpion}));

    // Each state is applied right after a blinking idle figure, so the first apply is always a
    // change and returns true.
    for (GrandsonState state : allStates) {
        const GrandsonFigure figure{state, 1, false, std::nullopt};
        view.apply(GrandsonFigure{GrandsonState::idle, 1, true, std::nullopt});
        EXPECT_TRUE(view.apply(figure)) << "a change repaints";
        // Applying the same figure again still returns true only for grabbed and surprised. In
        // every other state an unchanged figure reports no change.
        const bool keepsDrawing = state == GrandsonState::grabbed || state == GrandsonState::surprised;
        EXPECT_EQ(view.apply(figure), keepsDrawing) << static_cast<int>(state);
    }
    // Another creature's model is ignored.
    struct Other : GlimmetBehavior {
        bool isAirborne() const override { return true; }
        bool isHeld() const override { return false; }
        bool wantsGroundMotion() const override { return false; }
        bool isParachuteVisible() const override { return false; }
        GlimmetPresentation presentation() const override { return {}; }
        void grab() override {}
        void release(DesktopPoint) override {}
        DesktopPoint step(double) override { return {}; }
        void hitHorizontalBoundary() override {}
        void hitCeiling() override {}
        void land() override {}
    } other;
    // Other is a bare behaviour that is not a Grandson model. Applying it must leave the copied
    // figure exactly as it was.
    const GrandsonFigure before = view.figure();
    view.applyBehavior(other);
    EXPECT_EQ(view.figure(), before);
}

TEST(GrandsonView, AShortPressIsAClickThatPleasesHimThroughTheHostAndALongerOneADrag) {
    ensureWidgetApplication();
    GrandsonView view(std::make_unique<PlaceholderGrandsonRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // The cursor is placed at each event's point so the global pointer position matches the event
    // being sent.
    QCursor::setPos(200, 300);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(203, 300));
    // A 3-point move ends as a click, which the host hears as a lone "clicked".
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(203, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    // Clears the recorded calls before the second gesture.
    host = {};
    QCursor::setPos(200, 300);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(204, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(204, 300));
    // A 4-point move reaches the threshold, so the host hears began and dragged, then released.
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(204, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));

    // A real window controller is built around a fresh model and view, using the fixture's
    // environment.
    testsupport::HostFixture fixture;
    auto made = std::make_unique<GrandsonModel>();
    auto madeView = std::make_unique<GrandsonView>(std::make_unique<PlaceholderGrandsonRenderer>());
    GrandsonModel* model = made.get();
    GrandsonView* hosted = madeView.get();
    auto controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("grandson"), -400,
                                                    fixture.environment);
    // The controller answers a click by pleasing the model and updating the view within the same
    // call.
    controller->glimmetViewDidClickWithoutDrag(*hosted);
    EXPECT_EQ(model->state(), GrandsonState::pleased);
    EXPECT_EQ(hosted->figure().state, GrandsonState::pleased) << "the view is synced at once";
    // Once a sandal hit has made him surprised, a click leaves him surprised.
    model->beginSandalHit({});
    controller->glimmetViewDidClickWithoutDrag(*hosted);
    EXPECT_EQ(model->state(), GrandsonState::surprised) << "a click during a sandal hit is refused";
}

TEST(GrandsonView, AssistiveTechnologySeesAnImageNamedGrandsonWithItsHelp) {
    ensureWidgetApplication();
    GrandsonView view(std::make_unique<PlaceholderGrandsonRenderer>());
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Grandson");
    EXPECT_EQ(element->text(QAccessible::Description),
              QString::fromUtf8("Draggable desktop Glimmet. Mischief can prompt Abuela\u2019s playful sandal gag."));
}

TEST(PixelArtGrandsonRenderer, EachPoseHasItsStemChainEndingInTheIdleSprite) {
    using E = GrandsonSandalHitExpression;
    struct Case {
        GrandsonFigure figure;
        std::vector<std::string> chain;
    };
    // Each chain lists stems in the order they are tried and ends in grandson-idle. The blink is
    // tried first only in the idle, wander and attention cases shown here. Plain surprise drops
    // the blink, and flying falls back through the grabbed sprite.
    const std::vector<Case> cases{
        {{GrandsonState::idle, 1, false, {}}, {"grandson-idle"}},
        {{GrandsonState::idle, 1, true, {}}, {"grandson-idle-blink", "grandson-idle"}},
        {{GrandsonState::wander, 1, true, {}}, {"grandson-idle-blink", "grandson-idle"}},
        {{GrandsonState::checkNoticed, 1, false, {}}, {"grandson-idle"}},
        {{GrandsonState::attention, 1, true, {}}, {"grandson-idle-blink", "grandson-idle"}},
        {{GrandsonState::surprised, 1, true, {}}, {"grandson-idle"}},
        {{GrandsonState::surprised, 1, false, E::scorpion}, {"grandson-sandal-hit-scorpion", "grandson-idle"}},
        {{GrandsonState::surprised, 1, true, E::prone}, {"grandson-sandal-hit-prone", "grandson-idle"}},
        {{GrandsonState::grabbed, 1, false, {}}, {"grandson-grabbed", "grandson-idle"}},
        {{GrandsonState::flying, 1, false, {}}, {"grandson-flying", "grandson-grabbed", "grandson-idle"}},
        {{GrandsonState::landing, 1, false, {}}, {"grandson-landing", "grandson-idle"}},
        {{GrandsonState::pleased, 1, true, {}}, {"grandson-pleased", "grandson-idle"}},
    };
    for (const Case& c : cases) {
        // stems returns a fixed array with a count, so only the first count entries are compared.
        const auto chain = PixelArtGrandsonRenderer::stems(c.figure);
        EXPECT_EQ(std::vector<std::string>(chain.stems.begin(), chain.stems.begin() + chain.count), c.chain)
            << static_cast<int>(c.figure.state);
    }
    EXPECT_EQ(PixelArtGrandsonRenderer::sandalHitPoseNames(),
              (std::vector<std::string>{"grandson-sandal-hit-scorpion", "grandson-sandal-hit-prone"}));
    // There are eight pose names, with the idle sprite first.
    EXPECT_EQ(PixelArtGrandsonRenderer::poseNames().size(), 8u);
    EXPECT_EQ(PixelArtGrandsonRenderer::poseNames().front(), "grandson-idle");
}

TEST(PixelArtGrandsonRenderer, MissingStandInsFallBackAndWithoutAnySpriteThePlaceholderDraws) {
    std::map<std::string, QColor> colours;
    // Pixel (52, 70) lies on the sprite's body near the feet, away from the white column.
    const auto colourAtFeet = [](const QImage& image) { return image.pixelColor(52, 70); };
    const PixelArtGrandsonRenderer grabbedOnly(spritesFor({"grandson-grabbed", "grandson-idle"}, &colours));
    // With no flying sprite, the flying figure shows the grabbed one, which comes next in its
    // chain.
    EXPECT_EQ(colourAtFeet(draw(grabbedOnly, {GrandsonState::flying, 1, false, {}})), colours["grandson-grabbed"]);
    // A prone sandal hit whose sprite is missing falls back to idle.
    EXPECT_EQ(colourAtFeet(draw(grabbedOnly, {GrandsonState::surprised, 1, false, GrandsonSandalHitExpression::prone})),
              colours["grandson-idle"]);
    const PixelArtGrandsonRenderer withBlink(spritesFor({"grandson-idle", "grandson-idle-blink"}, &colours));
    EXPECT_EQ(colourAtFeet(draw(withBlink, {GrandsonState::surprised, 1, true, {}})), colours["grandson-idle"])
        << "plain surprise never blinks";
    EXPECT_EQ(colourAtFeet(draw(withBlink, {GrandsonState::rest, 1, true, {}})), colours["grandson-idle-blink"]);
    // With no sprites at all, the pixel-art renderer's image equals the placeholder's, pixel for
    // pixel.
    const PixelArtGrandsonRenderer none(spritesFor({}));
    const PlaceholderGrandsonRenderer placeholder;
    EXPECT_EQ(draw(none, {GrandsonState::pleased, 1, false, {}}), draw(placeholder, {GrandsonState::pleased, 1, false, {}}));
}

TEST(PixelArtGrandsonRenderer, ALeftFacingGrandsonIsMirroredAndSpritesFillTheCompactPanel) {
    std::set<std::string> every(PixelArtGrandsonRenderer::poseNames().begin(), PixelArtGrandsonRenderer::poseNames().end());
    const PixelArtGrandsonRenderer renderer(spritesFor(every));
    const PlaceholderGrandsonRenderer placeholder;
    for (GrandsonState state : allStates) {
        if (state == GrandsonState::wander) continue;  // the placeholder's stepping foot follows the clock
        const GrandsonFigure right{state, 1, false, {}};
        const GrandsonFigure left{state, -1, false, {}};
        const QImage drawn = draw(renderer, right);
        // A left-facing figure is the right-facing image flipped across its vertical axis.
        EXPECT_EQ(draw(renderer, left), drawn.mirrored(true, false)) << static_cast<int>(state);
        // The sprite's white column lands on column 103. So the 52-pixel-wide sprite spans the
        // full 104-point width at 2 points a pixel.
        EXPECT_EQ(drawn.pixelColor(103, 40), QColor(Qt::white));
        const QRect figure = paintedBox(draw(placeholder, right));
        const QRect mirrored = paintedBox(draw(placeholder, left));
        // The placeholder mirrors about the panel's centre: a box from left to right becomes 103 −
        // right to 103 − left, within a point.
        EXPECT_NEAR(mirrored.left(), 103 - figure.right(), 1) << static_cast<int>(state);
        EXPECT_NEAR(mirrored.right(), 103 - figure.left(), 1) << static_cast<int>(state);
    }
}

TEST(PlaceholderGrandsonRenderer, ShapesColoursAndStateFactors) {
    // The scale each state applies to the placeholder figure. At 1 the figure is unchanged, and
    // landing, at 0.84, shrinks it the most.
    const std::map<GrandsonState, double> factors{
        {GrandsonState::idle, 1},        {GrandsonState::rest, 0.94},     {GrandsonState::wander, 1},
        {GrandsonState::observe, 1},     {GrandsonState::play, 1},        {GrandsonState::checkNoticed, 0.97},
        {GrandsonState::pleased, 0.97},  {GrandsonState::surprised, 0.97}, {GrandsonState::attention, 1},
        {GrandsonState::grabbed, 0.88},  {GrandsonState::flying, 0.92},   {GrandsonState::landing, 0.84}};
    for (const auto& [state, factor] : factors) {
        EXPECT_EQ(PlaceholderGrandsonRenderer::stateFactor(state), factor) << static_cast<int>(state);
    }
    using P = PlaceholderGrandsonRenderer;
    const QColor white12 = QColor::fromRgbF(0.12f, 0.12f, 0.12f);
    // The ten shapes in drawing order. The state checks below rely on entries 6 and 7 being the
    // eyes and entry 8 being the one play and attention replace.
    const std::vector<Shape> idle{
        {Kind::roundedRect, QColor::fromRgbF(0.18f, 0.22f, 0.38f), {-14, 10, 28, 16}, 4},
        {Kind::roundedRect, QColor::fromRgbF(0.14f, 0.40f, 0.44f), {-18, 11, 40, 34}, 10},
        {Kind::roundedRect, QColor::fromRgbF(0.20f, 0.55f, 0.58f), {-20, 12, 40, 34}, 10},
        {Kind::oval, QColor::fromRgbF(0.22f, 0.14f, 0.10f), {-19, 44, 38, 36}, 0},
        {Kind::oval, QColor::fromRgbF(0.72f, 0.52f, 0.38f), {-16, 42, 32, 32}, 0},
        {Kind::oval, P::hair(), {-10, 66, 20, 12}, 0},
        {Kind::oval, white12, {-8, 59, 4, 4}, 0},
        {Kind::oval, white12, {4, 59, 4, 4}, 0},
        {Kind::oval, QColor::fromRgbF(0.92f, 0.92f, 0.92f), {-16, 8, 12, 8}, 0},
        {Kind::oval, P::shoe(), {4, 8, 12, 8}, 0},
    };
    EXPECT_EQ(P::shapes(GrandsonState::idle, false, 0), idle);

    // Closed eyes (or rest) are bars; play raises a hand, attention lights the accent, a wander lifts a foot.
    const auto closed = P::shapes(GrandsonState::rest, false, 0);
    // Rest turns entries 6 and 7 into bars 1.5 points high, and a blink does the same in idle.
    EXPECT_EQ(closed[6], (Shape{Kind::roundedRect, white12, {-8, 60, 5, 1.5}, 0}));
    EXPECT_EQ(closed[7], (Shape{Kind::roundedRect, white12, {3, 60, 5, 1.5}, 0}));
    EXPECT_EQ(P::shapes(GrandsonState::idle, true, 0)[6], closed[6]);
    // Play replaces entry 8 with an oval in the face colour, and attention replaces it with an
    // amber oval.
    EXPECT_EQ(P::shapes(GrandsonState::play, false, 0)[8], (Shape{Kind::oval, P::face(), {16, 33, 12, 10}, 0}));
    EXPECT_EQ(P::shapes(GrandsonState::attention, false, 0)[8],
              (Shape{Kind::oval, QColor::fromRgbF(0.95f, 0.75f, 0.25f), {18, 70, 8, 10}, 0}));
    // At t = π/16, 8t is π/2, so sin(8t) = 1. The last shoe moves to x −16 and is lifted from y 8
    // to 10.
    const double quarterTurn = std::acos(-1.0) / 16;  // sin(8 t) = 1
    EXPECT_EQ(P::shapes(GrandsonState::wander, false, quarterTurn).back(), (Shape{Kind::oval, P::shoe(), {-16, 10, 12, 8}, 0}));
    // At t = 3π/16, sin(8t) = −1. The lift is clamped at 0, so the foot stays at y 8.
    EXPECT_EQ(P::shapes(GrandsonState::wander, false, 3 * quarterTurn).back().rect.y, 8) << "a lift is never negative";
    // Observe draws the same number of shapes as idle.
    EXPECT_EQ(P::shapes(GrandsonState::observe, false, 0).size(), idle.size());

    // Drawn: the shirt's colour at its middle, squashed toward the floor while landing.
    const PlaceholderGrandsonRenderer renderer;
    const QImage standing = draw(renderer, {GrandsonState::idle, 1, false, {}});
    // Row 80 − 29 = 51 lies inside the shirt, so the centre pixel on that row has the shirt's
    // colour.
    EXPECT_EQ(standing.pixel(52, 80 - 29), P::shirt().rgb());
    EXPECT_NEAR(paintedBox(standing).bottom(), 71, 1) << "his shoes 8 points above the bottom edge";
    // The landing factor 0.84 makes the drawn figure shorter than the standing one.
    EXPECT_LT(paintedBox(draw(renderer, {GrandsonState::landing, 1, false, {}})).height(), paintedBox(standing).height());
}

// The shipped art: every pose decodes and the view picks the pixel-art renderer; without the idle sprite
// it keeps the placeholder.
TEST(GrandsonArt, EveryPoseShipsAndTheViewDrawsTheArt) {
    ensureWidgetApplication();
    // Switches art lookup to the shipped bundle.
    arttest::useShippedBundle();
    for (const auto& stem : PixelArtGrandsonRenderer::poseNames()) EXPECT_TRUE(PixelArt::image(stem)) << stem;
    EXPECT_NE(dynamic_cast<const PixelArtGrandsonRenderer*>(&GrandsonView().renderer()), nullptr);
    const auto idle = PixelArt::image("grandson-idle");
    ASSERT_TRUE(idle);
    // The idle sprite alone is given for every stem, so the drawn box measures that one sprite.
    const PixelArtGrandsonRenderer renderer([idle](const std::string&) { return idle; });
    const QRect box = paintedBox(draw(renderer, {GrandsonState::idle, 1, false, {}}));
    // Row 79 is the last row of the 80-point panel.
    EXPECT_EQ(box.bottom(), 79) << "he stands on the floor";
    EXPECT_GT(box.height(), 60);
}

TEST(GrandsonArt, WithoutTheIdleSpriteTheViewKeepsThePlaceholder) {
    ensureWidgetApplication();
    // Builds the shipped bundle minus only the idle sprite. Its absence alone keeps the view on
    // the placeholder.
    arttest::ShippedBundleWithout bundle({"grandson-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderGrandsonRenderer*>(&GrandsonView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
