// Abuela's view and renderers: the catalogue's maker, what the view copies from her model and when it
// repaints, the click the host answers with a gesture, the menu with "Throw sandal", the sprite chains
// with their stand-ins and mirroring, the placeholder's shapes, the image element for assistive
// technology, the sound setting as the gag reads it from her host, and the shipped art.

#include "Characters/Abuela/AbuelaSandalThrowCoordinator.h"
#include "Characters/Abuela/AbuelaView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Accessibility/GlimmetAccessibility.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAccessible>
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;
using Shape = PlaceholderAbuelaRenderer::Shape;
using Kind = PlaceholderAbuelaRenderer::ShapeKind;

// A sprite per stem, each a solid 52 × 40 block of its own colour with one white column on its right.
PixelArtAbuelaRenderer::ReadyImage spritesFor(std::set<std::string> stems, std::map<std::string, QColor>* colours = nullptr) {
    // Stems outside the set yield nullptr, which the renderer treats as a pose that isn't ready.
    // Each channel is the hash reduced mod 200 plus 20, so it lies in 20..219 and can never be
    // white. Within a run the same stem always gets the same colour, and it is stored in `colours`
    // when a map is given.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        QImage image(52, 40, QImage::Format_ARGB32_Premultiplied);
        const std::size_t h = std::hash<std::string>{}(stem);
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20,
                            static_cast<int>(h / 40000 % 200) + 20);
        if (colours) (*colours)[stem] = colour;
        image.fill(colour);
        // The white column at x 51 marks the sprite's right edge. Drawn at 2 points a pixel it
        // lands at x 102–103, which the mirroring test checks.
        for (int y = 0; y < 40; ++y) image.setPixelColor(51, y, Qt::white);
        return PixelArtImage::make(image);
    };
}

QImage draw(const AbuelaRenderer& renderer, const AbuelaFigure& figure, QSize size = {104, 80}) {
    // The image starts fully transparent, so paintedBox measures only what the renderer painted.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, figure, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    // The painter is ended before conversion. Converting from premultiplied lets pixelColor
    // compare against plain QColors.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// All eight states, for loops that must cover every pose.
constexpr AbuelaState allStates[] = {AbuelaState::idle,      AbuelaState::rest,    AbuelaState::wander,
                                     AbuelaState::gesture,   AbuelaState::attention, AbuelaState::grabbed,
                                     AbuelaState::flying,    AbuelaState::landing};

std::vector<std::string> chainOf(const AbuelaFigure& figure) {
    // stems() returns a fixed-size array plus a count; only the first `count` entries belong to
    // the chain.
    const auto chain = PixelArtAbuelaRenderer::stems(figure);
    return {chain.stems.begin(), chain.stems.begin() + chain.count};
}

std::vector<QString> titles(const QMenu& menu) {
    std::vector<QString> out;
    // Separators have no title and are skipped, so the first and last entries are real commands.
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) out.push_back(action->text());
    }
    return out;
}

// The catalogue's definition must be constructible with a -360 default offset. Her model must
// start with default tuning facing right, and her view must prefer 104 × 80. The hosted menu must
// then lead with "Throw sandal" exactly once, with no shortcut, and end with the standard "Put
// Away".
TEST(AbuelaRegistration, TheCatalogueMakesHerWithHerViewAndHerMenuLeadsWithThrowSandal) {
    ensureWidgetApplication();
    auto definition = GlimmetCatalog::shared().constructibleDefinition("abuela");
    ASSERT_TRUE(definition && definition->isConstructible());
    EXPECT_EQ(definition->defaultXOffset, -360);
    auto behavior = definition->makeBehavior();
    auto* model = dynamic_cast<AbuelaModel*>(behavior.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tuning(), AbuelaTuning{});
    EXPECT_EQ(model->facing(), 1);
    auto view = definition->makeView();
    ASSERT_NE(dynamic_cast<AbuelaView*>(view.get()), nullptr);
    EXPECT_EQ(view->preferredSize(), (DesktopSize{104, 80}));

    testsupport::HostFixture fixture;
    auto controller = GlimmetWindowController::make(std::move(behavior), std::move(view), std::string("abuela"), -360,
                                                    fixture.environment);
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
    const auto items = titles(*menu);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), "Throw sandal");
    EXPECT_EQ(std::count(items.begin(), items.end(), QString("Throw sandal")), 1);
    EXPECT_EQ(items.back(), "Put Away") << "the standard tail follows";
    for (const QAction* action : menu->actions()) {
        if (action->text() == "Throw sandal") {
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
    }
    // A view whose host is not a window controller shows no menu.
    AbuelaView loose(std::make_unique<PlaceholderAbuelaRenderer>());
    viewtest::RecordingHost host;
    loose.setGlimmetDelegate(&host);
    EXPECT_EQ(GlimmetContextMenu::presentDefaultMenu(loose, QPoint(10, 10)), nullptr);
}

TEST(AbuelaRegistration, ThrowSandalFromHerMenuStartsAThrowAtNobodyWhenNoGrandsonIsAbout) {
    ensureWidgetApplication();
    std::vector<std::string> spoken;
    // The poster captures what is announced to assistive technology. It captures the local
    // `spoken` by reference, which is why it is cleared before the test returns.
    GlimmetAccessibility::setPoster([&](const std::string& text, int) { spoken.push_back(text); });
    testsupport::HostFixture fixture;
    auto definition = GlimmetCatalog::shared().constructibleDefinition("abuela");
    ASSERT_TRUE(definition);
    auto controller = GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(),
                                                    std::string("abuela"), -360, fixture.environment);
    // Attaching her companions installs the coordinator in the shared roster's slot. dismiss()
    // then clears any throw left behind by an earlier case.
    GlimmetSpeciesRegistrations::attachCompanions(*controller);
    auto* coordinator = AbuelaSandalThrowCoordinator::installed(GlimmetRoster::shared());
    ASSERT_NE(coordinator, nullptr) << "her companions install the gag in the roster's slot";
    coordinator->dismiss();
    controller->show();
    // A cooldown left by another case would refuse the throw.
    for (int i = 0; i < 400 && coordinator->cooldownRemaining() > 0; ++i) {
        coordinator->beginWorldInteractionPass({});
        coordinator->tick({*controller, {}}, 0.05);
    }
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
    for (QAction* action : menu->actions()) {
        // trigger() fires the action at once. The expectations that follow therefore see the throw
        // already requested.
        if (action->text() == "Throw sandal") action->trigger();
    }
    EXPECT_TRUE(coordinator->isWindingUp());
    EXPECT_EQ(coordinator->owner(), controller.get());
    // With no Grandson among the participants, the throw still winds up but has no target.
    EXPECT_EQ(coordinator->target(), nullptr);
    auto& model = dynamic_cast<AbuelaModel&>(controller->behavior());
    EXPECT_EQ(model.state(), AbuelaState::attention);
    auto& view = dynamic_cast<AbuelaView&>(*controller->contentView());
    EXPECT_TRUE(view.figure().isWindUpPresentation) << "her view shows the wind-up at once";
    EXPECT_EQ(spoken, (std::vector<std::string>{"Abuela winds up for a playful sandal toss."}));
    // The frozen playfield is her screen's visible frame.
    EXPECT_EQ(coordinator->frozenPlayfield()->rect, testsupport::HostFixture::laptopScreenValue().visibleFrame);
    coordinator->dismiss();
    EXPECT_FALSE(coordinator->isBusy());
    // The poster is cleared before `spoken` goes out of scope.
    GlimmetAccessibility::setPoster(nullptr);
    controller->putAway();
}

TEST(AbuelaSandalThrowSound, TheSettingIsReadFromHerHostAndCountsAsOffWhenAbsent) {
    ensureWidgetApplication();
    testsupport::HostFixture fixture;
    auto controller = GlimmetWindowController::make(std::make_unique<AbuelaModel>(),
                                                    std::make_unique<AbuelaView>(std::make_unique<PlaceholderAbuelaRenderer>()),
                                                    std::string("abuela"), -360, fixture.environment);
    controller->show();
    std::vector<std::string> cues;
    AbuelaSandalThrowCoordinator::Services services;
    // Only cues passed with `on` true are recorded, so an empty list means the coordinator judged
    // sound off. These Services leave soundEnabled unset; the outcome depends only on the stored
    // setting.
    services.playCue = [&](const std::string& stem, bool on) {
        if (on) cues.push_back(stem);
    };
    services.announce = [](std::string_view) {};
    services.reducedMotion = [] { return false; };
    services.sandalImage = [](const std::string&) { return PixelArtImageRef(); };
    GlimmetInteractionParticipant* const participants[] = {controller.get()};
    {
        // Each coordinator lives in its own block, so the first is destroyed before the setting
        // changes.
        AbuelaSandalThrowCoordinator coordinator(services);
        ASSERT_TRUE(coordinator.requestThrow(*controller, participants, std::nullopt));
        EXPECT_TRUE(cues.empty()) << "no sound setting stored: off";
        coordinator.dismiss();
    }
    GlimmetSettings(fixture.defaults).setSoundEnabled(true);
    {
        AbuelaSandalThrowCoordinator coordinator(services);
        ASSERT_TRUE(coordinator.requestThrow(*controller, participants, std::nullopt));
        EXPECT_EQ(cues, (std::vector<std::string>{"abuela-sandal-wind-up"}));
        coordinator.dismiss();
        // Dismissing a wind-up plays the cancel cue after the wind-up cue.
        EXPECT_EQ(cues.back(), "abuela-sandal-cancel");
    }
    controller->putAway();
}

TEST(AbuelaView, ItCopiesTheModelAndRepaintsWhileHeldWindingUpCatchingOrHugging) {
    ensureWidgetApplication();
    AbuelaView view(std::make_unique<PlaceholderAbuelaRenderer>());
    EXPECT_EQ(view.figure(), AbuelaFigure{});
    AbuelaModel model(AbuelaTuning{}, {}, [] { return 100.0; }, [] { return 0.9; });
    // A wind-up facing left becomes attention with facing -1 and the seventh figure field set, the
    // one read as isWindUpPresentation.
    model.beginWindUp(-1);
    view.applyBehavior(model);
    EXPECT_EQ(view.figure(), (AbuelaFigure{AbuelaState::attention, -1, false, AbuelaGrabbedExpression::standard, false,
                                           false, true}));
    model.grab();
    view.applyBehavior(model);
    // A grab made during the wind-up gives the intensity expression, not the standard one.
    EXPECT_EQ(view.figure().grabbedExpression, AbuelaGrabbedExpression::intensity);

    struct Case {
        AbuelaFigure figure;
        bool keepsDrawing;
    };
    using S = AbuelaState;
    const auto E = AbuelaGrabbedExpression::standard;
    const std::vector<Case> cases{
        {{S::grabbed, 1, false, E, false, false, false}, true},
        {{S::attention, 1, false, E, false, false, true}, true},
        {{S::attention, 1, false, E, false, false, false}, false},
        {{S::gesture, 1, false, E, true, false, false}, true},
        {{S::gesture, 1, false, E, false, true, false}, true},
        {{S::gesture, 1, false, E, false, false, false}, false},
        {{S::flying, 1, false, E, false, false, false}, false},
        {{S::idle, 1, false, E, false, false, false}, false},
        {{S::wander, 1, false, E, false, false, false}, false},
        {{S::landing, 1, false, E, false, false, false}, false},
    };
    // Applying a rest figure first makes each case's first apply a change, so it must return true.
    // The second, identical apply returns true only for figures that keep animating. Those are a
    // grab, attention with the wind-up flag, and a gesture with the fifth (catch) or sixth (hug)
    // field set.
    for (const Case& c : cases) {
        view.apply(AbuelaFigure{AbuelaState::rest, 1, true});
        EXPECT_TRUE(view.apply(c.figure)) << "a change repaints";
        EXPECT_EQ(view.apply(c.figure), c.keepsDrawing) << static_cast<int>(c.figure.state);
    }
    // Another creature's model is ignored.
    testsupport::FallingModel other;
    const AbuelaFigure before = view.figure();
    // FallingModel is not an AbuelaModel, so applyBehavior leaves the figure as it was.
    view.applyBehavior(other);
    EXPECT_EQ(view.figure(), before);
}

TEST(AbuelaView, AShortPressIsAClickThatGesturesThroughTheHostAndALongerOneADrag) {
    ensureWidgetApplication();
    AbuelaView view(std::make_unique<PlaceholderAbuelaRenderer>());
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    QCursor::setPos(200, 300);
    // A 3-point move is still a click: the host hears only "clicked". The 4-point press below
    // crosses into a drag and yields began, dragged and released. The cursor position is moved
    // together with each event's position.
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(203, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(203, 300));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(203, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    // Clears the recorded calls before the drag case.
    host = {};
    QCursor::setPos(200, 300);
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(200, 300));
    QCursor::setPos(204, 300);
    viewtest::send(view, QEvent::MouseMove, QPointF(204, 300));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(204, 300));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));

    testsupport::HostFixture fixture;
    auto made = std::make_unique<AbuelaModel>();
    auto madeView = std::make_unique<AbuelaView>(std::make_unique<PlaceholderAbuelaRenderer>());
    AbuelaModel* model = made.get();
    AbuelaView* hosted = madeView.get();
    auto controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("abuela"), -360,
                                                    fixture.environment);
    // Calling the controller's click hook directly puts the model into gesture and updates the
    // hosted view in the same call.
    controller->glimmetViewDidClickWithoutDrag(*hosted);
    EXPECT_EQ(model->state(), AbuelaState::gesture);
    EXPECT_EQ(hosted->figure().state, AbuelaState::gesture) << "the view is synced at once";
}

TEST(AbuelaView, AssistiveTechnologySeesAnImageNamedAbuelaWithItsHelp) {
    ensureWidgetApplication();
    AbuelaView view(std::make_unique<PlaceholderAbuelaRenderer>());
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Graphic);
    EXPECT_EQ(element->text(QAccessible::Name), "Abuela");
    EXPECT_EQ(element->text(QAccessible::Description),
              "Draggable desktop Glimmet. Right-click and choose Throw sandal for a playful cartoon slapstick gag "
              "with Grandson.");
}

// Every chain ends with "abuela-idle". Flying and the grabbed expressions fall back through
// "abuela-grabbed". The blink stem leads only in idle, rest and a gesture without catch or hug.
// Attention shows the wind-up stem only with the seventh field set and ignores the catch and hug
// fields. poseNames lists ten stems in a fixed order.
TEST(PixelArtAbuelaRenderer, EachPoseHasItsStemChainEndingInTheIdleSprite) {
    using S = AbuelaState;
    using E = AbuelaGrabbedExpression;
    struct Case {
        AbuelaFigure figure;
        std::vector<std::string> chain;
    };
    const std::vector<Case> cases{
        {{S::idle, 1, false}, {"abuela-idle"}},
        {{S::idle, 1, true}, {"abuela-idle-blink", "abuela-idle"}},
        {{S::rest, 1, true}, {"abuela-idle-blink", "abuela-idle"}},
        {{S::wander, 1, false}, {"abuela-idle"}},
        {{S::grabbed, 1, true, E::standard}, {"abuela-grabbed", "abuela-idle"}},
        {{S::grabbed, 1, false, E::deadpan}, {"abuela-grabbed-deadpan-1", "abuela-grabbed", "abuela-idle"}},
        {{S::grabbed, 1, false, E::intensity},
         {"abuela-grabbed-expression-intensity-3", "abuela-grabbed", "abuela-idle"}},
        {{S::flying, 1, true}, {"abuela-flying", "abuela-grabbed", "abuela-idle"}},
        {{S::landing, 1, true}, {"abuela-landing", "abuela-idle"}},
        {{S::gesture, 1, true, E::standard, true, true, false}, {"abuela-catch", "abuela-idle"}},
        {{S::gesture, 1, true, E::standard, false, true, false}, {"abuela-hug", "abuela-idle"}},
        {{S::gesture, 1, true}, {"abuela-idle-blink", "abuela-idle"}},
        {{S::gesture, 1, false, E::standard, false, false, true}, {"abuela-idle"}},
        {{S::attention, 1, true, E::standard, false, false, true}, {"abuela-wind-up", "abuela-idle"}},
        {{S::attention, 1, false, E::standard, true, true, false}, {"abuela-idle"}},
    };
    for (const Case& c : cases) EXPECT_EQ(chainOf(c.figure), c.chain) << static_cast<int>(c.figure.state);
    EXPECT_EQ(PixelArtAbuelaRenderer::poseNames(),
              (std::vector<std::string>{"abuela-idle", "abuela-idle-blink", "abuela-grabbed", "abuela-grabbed-deadpan-1",
                                        "abuela-grabbed-expression-intensity-3", "abuela-flying", "abuela-landing",
                                        "abuela-catch", "abuela-hug", "abuela-wind-up"}));
}

TEST(PixelArtAbuelaRenderer, MissingPosesFallBackAndWithoutAnySpriteThePlaceholderDraws) {
    std::map<std::string, QColor> colours;
    // (52, 70) is the middle column, 10 points above the bottom, where a sprite filling the 104 ×
    // 80 panel always paints.
    const auto colourAtFeet = [](const QImage& image) { return image.pixelColor(52, 70); };
    const PixelArtAbuelaRenderer grabbedOnly(spritesFor({"abuela-grabbed", "abuela-idle", "abuela-idle-blink"}, &colours));
    // With no flying sprite, flying falls back to the grabbed sprite.
    EXPECT_EQ(colourAtFeet(draw(grabbedOnly, {AbuelaState::flying, 1, false})), colours["abuela-grabbed"]);
    // The figure has blink set and the blink sprite is ready. Even so, a catch whose pose is
    // missing falls back to idle.
    EXPECT_EQ(colourAtFeet(draw(grabbedOnly, {AbuelaState::gesture, 1, true, AbuelaGrabbedExpression::standard, true})),
              colours["abuela-idle"])
        << "a catch whose pose is not ready shows the idle pose, not the blink";
    const PixelArtAbuelaRenderer idleOnly(spritesFor({"abuela-idle"}, &colours));
    EXPECT_EQ(colourAtFeet(draw(idleOnly, {AbuelaState::flying, 1, false})), colours["abuela-idle"]);
    const PixelArtAbuelaRenderer none(spritesFor({}));
    const PlaceholderAbuelaRenderer placeholder;
    // With no sprite at all, the output matches the placeholder pixel for pixel.
    EXPECT_EQ(draw(none, {AbuelaState::landing, 1, false}), draw(placeholder, {AbuelaState::landing, 1, false}));
}

TEST(PixelArtAbuelaRenderer, ALeftFacingAbuelaIsMirroredAndSpritesFillTheCompactPanel) {
    // Every pose is ready here, so no fallback hides a mirroring fault.
    std::set<std::string> every(PixelArtAbuelaRenderer::poseNames().begin(), PixelArtAbuelaRenderer::poseNames().end());
    const PixelArtAbuelaRenderer renderer(spritesFor(every));
    const PlaceholderAbuelaRenderer placeholder;
    for (AbuelaState state : allStates) {
        // Wander is skipped because the placeholder's stepping shoe follows the clock, so two
        // draws can differ.
        if (state == AbuelaState::wander) continue;  // the placeholder's stepping shoe follows the clock
        const AbuelaFigure right{state, 1};
        const AbuelaFigure left{state, -1};
        const QImage drawn = draw(renderer, right);
        EXPECT_EQ(draw(renderer, left), drawn.mirrored(true, false)) << static_cast<int>(state);
        // The sprite's white right-edge column reaches x 103, so it fills the full 104-point
        // width.
        EXPECT_EQ(drawn.pixelColor(103, 40), QColor(Qt::white));
        const QRect figure = paintedBox(draw(placeholder, right));
        const QRect mirrored = paintedBox(draw(placeholder, left));
        // The placeholder is compared within 1 point. A box spanning l to r facing right must span
        // 103 − r to 103 − l facing left.
        EXPECT_NEAR(mirrored.left(), 103 - figure.right(), 1) << static_cast<int>(state);
        EXPECT_NEAR(mirrored.right(), 103 - figure.left(), 1) << static_cast<int>(state);
    }
}

TEST(PlaceholderAbuelaRenderer, ShapesColoursAndStateFactors) {
    using P = PlaceholderAbuelaRenderer;
    const std::map<AbuelaState, double> factors{
        {AbuelaState::idle, 1},       {AbuelaState::rest, 0.94},    {AbuelaState::wander, 1},
        {AbuelaState::gesture, 1},    {AbuelaState::attention, 1},  {AbuelaState::grabbed, 0.88},
        {AbuelaState::flying, 0.92},  {AbuelaState::landing, 0.84}};
    // Exact equality holds because the factors are compared against the same double literals.
    for (const auto& [state, factor] : factors) EXPECT_EQ(P::stateFactor(state), factor) << static_cast<int>(state);

    const QColor eyes = QColor::fromRgbF(0.12f, 0.12f, 0.12f);
    const QColor hair = QColor::fromRgbF(0.72f, 0.72f, 0.72f);
    const QColor skin = QColor::fromRgbF(0.94f, 0.80f, 0.72f);
    const QColor shoes = QColor::fromRgbF(0.22f, 0.22f, 0.22f);
    // The table, in points from the bottom centre (cx = 0, by = 0), y up.
    const std::vector<Shape> idle{
        {Kind::roundedRect, QColor::fromRgbF(0.42f, 0.45f, 0.52f), {-20, 9, 44, 36}, 10},
        {Kind::roundedRect, QColor::fromRgbF(0.55f, 0.58f, 0.66f), {-22, 10, 44, 36}, 10},
        {Kind::oval, hair, {-19, 42, 38, 38}, 0},
        {Kind::oval, skin, {-17, 40, 34, 34}, 0},
        {Kind::oval, hair, {-8, 68, 16, 14}, 0},
        {Kind::oval, eyes, {-8, 58, 4, 4}, 0},
        {Kind::oval, eyes, {4, 58, 4, 4}, 0},
        {Kind::oval, shoes, {-18, 6, 12, 8}, 0},
        {Kind::oval, shoes, {6, 6, 12, 8}, 0},
    };
    EXPECT_EQ(P::shapes(AbuelaState::idle, false, 0), idle);
    const auto closed = P::shapes(AbuelaState::rest, false, 0);
    // In rest, the two eye ovals at indices 5 and 6 become thin rounded rects 1.5 points high. A
    // blink in idle gives the same shapes.
    EXPECT_EQ(closed[5], (Shape{Kind::roundedRect, eyes, {-8, 59, 5, 1.5}, 0}));
    EXPECT_EQ(closed[6], (Shape{Kind::roundedRect, eyes, {3, 59, 5, 1.5}, 0}));
    EXPECT_EQ(P::shapes(AbuelaState::idle, true, 0)[5], closed[5]);
    // A gesture and attention each replace shape 7 with their own oval, in place of the first
    // shoe.
    EXPECT_EQ(P::shapes(AbuelaState::gesture, false, 0)[7], (Shape{Kind::oval, skin, {18, 32, 12, 10}, 0}));
    EXPECT_EQ(P::shapes(AbuelaState::attention, false, 0)[7],
              (Shape{Kind::oval, QColor::fromRgbF(0.95f, 0.75f, 0.25f), {19, 70, 8, 10}, 0}));
    // At t = π/16, 8t = π/2, so the sine is 1. The last shoe then rises from y 6 to 8, a lift of 2
    // points per unit of sine.
    const double quarterTurn = std::acos(-1.0) / 16;  // sin(8 t) = 1
    EXPECT_EQ(P::shapes(AbuelaState::wander, false, quarterTurn).back(), (Shape{Kind::oval, shoes, {-18, 8, 12, 8}, 0}));
    // At 3π/16, 8t = 3π/2 and the sine is -1. The lift is clamped at zero, so y stays 6.
    EXPECT_EQ(P::shapes(AbuelaState::wander, false, 3 * quarterTurn).back().rect.y, 6) << "a lift is never negative";
    // Landing squashes the shapes but keeps their count.
    EXPECT_EQ(P::shapes(AbuelaState::landing, false, 0).size(), idle.size());

    // Drawn: the dress's colour at its middle, squashed toward the floor while landing.
    const PlaceholderAbuelaRenderer renderer;
    const QImage standing = draw(renderer, {AbuelaState::idle, 1});
    // Row 55 is 25 points above the floor, inside the second shape's span of y 10–46, where the
    // dress colour shows.
    EXPECT_EQ(standing.pixel(52, 80 - 25), P::dress().rgb());
    // Landing's factor of 0.84 makes the painted figure shorter than standing at 1.
    EXPECT_LT(paintedBox(draw(renderer, {AbuelaState::landing, 1})).height(), paintedBox(standing).height());
    QPainter inactive;
    // The painter has no device, so the renderer must draw nothing and not crash.
    renderer.draw(inactive, {}, QRectF(0, 0, 104, 80));  // no device: draws nothing and does not crash
}

// The shipped art: every pose and the sandal decode, and the view picks the pixel-art renderer; without the
// idle sprite it keeps the placeholder.
TEST(AbuelaArt, EveryPoseShipsAndTheViewDrawsTheArt) {
    ensureWidgetApplication();
    // Points the art lookup at the shipped bundle, so PixelArt::image and the view's renderer
    // choice use the real files.
    arttest::useShippedBundle();
    for (const auto& stem : PixelArtAbuelaRenderer::poseNames()) EXPECT_TRUE(PixelArt::image(stem)) << stem;
    EXPECT_TRUE(PixelArt::image("abuela-sandal-flying"));
    EXPECT_TRUE(PixelArt::image("abuela-collection-icon"));
    // A default-constructed view chooses the pixel-art renderer when the shipped idle sprite is
    // present.
    EXPECT_NE(dynamic_cast<const PixelArtAbuelaRenderer*>(&AbuelaView().renderer()), nullptr);
    const auto idle = PixelArt::image("abuela-idle");
    ASSERT_TRUE(idle);
    // 40 rows at 2 points a pixel give 80 points, the full view height, which the checks below
    // confirm.
    EXPECT_EQ(idle->height(), 40) << "trimmed to her figure, 40 rows: drawn at 2 points a pixel";
    const PixelArtAbuelaRenderer renderer([idle](const std::string&) { return idle; });
    // Every stem maps to the idle sprite, so any pose draws it.
    const QRect box = paintedBox(draw(renderer, {AbuelaState::idle, 1}));
    EXPECT_EQ(box.bottom(), 79) << "she stands on the floor";
    EXPECT_EQ(box.height(), 80);
}

TEST(AbuelaArt, WithoutTheIdleSpriteTheViewKeepsThePlaceholder) {
    ensureWidgetApplication();
    // The bundle hides only the idle sprite; that alone is enough for the view to keep the
    // placeholder.
    arttest::ShippedBundleWithout bundle({"abuela-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderAbuelaRenderer*>(&AbuelaView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
