// The Raridoz Ova's view, renderers and menu: its size and pixel scale, what it copies from a model and
// when it repaints, the press that is always a drag, the renderer chosen once, the composite's fallbacks
// down to the placeholder, mirroring, and Split in the menu.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/RezorErarovud/RaridozOvaContextMenu.h"
#include "Characters/RezorErarovud/RaridozOvaInteractionCoordinator.h"
#include "Characters/RezorErarovud/RaridozOvaView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using State = RaridozOvaState;

// Keeps each delegate callback as a word in arrival order so a test can compare the whole sequence
// at once; release velocities go into their own list because only that callback carries one.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> velocities;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint) override { calls.push_back("began"); }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint) override { calls.push_back("dragged"); }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint velocity) override {
        calls.push_back("released");
        velocities.push_back(velocity);
    }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

// Builds a left-button mouse event: a move carries no button, and a release reports no buttons
// still held. The local position is fixed at (5, 5), so the tests move the pointer by changing
// only the global position.
void send(QWidget& view, QEvent::Type type, QPointF global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Records what it was asked to draw.
struct RecordingRenderer final : RaridozOvaRenderer {
    // Mutable because draw is const; each call appends its state, facing and composite flag and
    // drops the target rectangle, so a test can check exactly what the last paint drew.
    mutable std::vector<RaridozOvaPresentation> draws;
    void draw(QPainter&, State state, double facing, bool composite, const QRectF&) const override {
        draws.push_back({state, facing, composite});
    }
};

// Counts paint events.
class CountingView final : public RaridozOvaView {
public:
    using RaridozOvaView::RaridozOvaView;
    int paints = 0;

protected:
    // Counts before delegating, so every paint is counted even if the base class draws nothing.
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        RaridozOvaView::paintEvent(event);
    }
};

// An image whose left half is one colour and right half another, so mirroring shows.
PixelArtImageRef halves(QSize size, QColor left, QColor right) {
    // Columns below width / 2 take the left colour: for a width of 40, columns 0–19 are left and
    // 20–39 are right.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, x < size.width() / 2 ? left : right);
    }
    return PixelArtImage::make(image);
}

// Paints one frame into a transparent canvas sized by default to the kart's 156 × 96, so a pixel
// left at alpha 0 means the renderer drew nothing there.
QImage render(const RaridozOvaRenderer& renderer, State state, double facing, bool composite, QSize size = {156, 96}) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    renderer.draw(painter, state, facing, composite, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting is finished before the canvas is returned, so the caller reads completed pixels.
    painter.end();
    return canvas;
}

struct KartHost : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    RaridozOvaModel* model = nullptr;
    RaridozOvaView* view = nullptr;

    // Wires a kart model and a view with the placeholder renderer into a window controller over
    // the fixture's environment.
    KartHost() {
        auto made = std::make_unique<RaridozOvaModel>();
        auto madeView = std::make_unique<RaridozOvaView>(std::make_unique<PlaceholderRaridozOvaRenderer>());
        // The raw pointers are taken before the unique_ptrs are moved into the controller; after
        // the move the unique_ptrs are empty.
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("raridoz-ova"),
                                                   -135, environment);
    }
};

TEST(RaridozOvaView, Is156By96AndScalesByThirtyFiveTwentySixthsAtTheLargePixelScale) {
    KartHost host;
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{156, 96}));
    EXPECT_TRUE(host.view->usesUniformPixelScale());
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.0);
    GlimmetSettings(host.defaults).setPixelScale(2);
    // At pixel scale 2 the override is 35/26, so the 156-point width scales to 156 × 35 / 26 =
    // 210, as the next line checks.
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.3461538461538463);
    EXPECT_NEAR(host.controller->scaledSize({156, 96}).width, 210, 1e-9);
    GlimmetSettings(host.defaults).setPixelScale(1);
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.0);
    RaridozOvaView alone(std::make_unique<PlaceholderRaridozOvaRenderer>());
    EXPECT_EQ(alone.uniformPixelScaleOverride(), 1.0) << "without a host";
}

TEST(RaridozOvaView, CopiesTheKartAndRepaintsOnlyWhenSomethingChanged) {
    ensureWidgetApplication();
    CountingView view(std::make_unique<RecordingRenderer>());
    view.resize(156, 96);
    view.show();
    QCoreApplication::processEvents();
    // The paint count after the first show is the baseline; later checks count only the repaints
    // caused by applying the model.
    const int shown = view.paints;
    EXPECT_EQ(view.presentation(), (RaridozOvaPresentation{State::idle, -1, false}));

    RaridozOvaModel kart;
    // After release, carrying and grab, the view reports grabbed, facing 1 and the composite,
    // where its default was idle, facing -1 and no composite.
    kart.release({120, 40});
    kart.beginCarrying();
    kart.grab();
    view.applyBehavior(kart);
    view.applyBehavior(kart);
    // Processing events lets any requested repaint run before the count is read; two identical
    // applies must yield exactly one paint.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.presentation(), (RaridozOvaPresentation{State::grabbed, 1, true}));
    EXPECT_EQ(view.paints, shown + 1) << "the same values twice repaint once";
    // Applying values equal to the current presentation must not request another paint.
    view.apply(State::grabbed, 1, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.paints, shown + 1);
    // The view hands back the RecordingRenderer it was built with, so its draw list shows what the
    // paint actually drew.
    const auto& draws = dynamic_cast<const RecordingRenderer&>(view.renderer()).draws;
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back(), (RaridozOvaPresentation{State::grabbed, 1, true}));

    // Another model: its flags give the state, the facing stays and there is no passenger.
    testsupport::FallingModel other;
    // The falling model has no facing or passenger: release gives flying and land gives landing,
    // the facing of 1 stays from the kart, and the composite flag is false.
    other.release({0, 0});
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation(), (RaridozOvaPresentation{State::flying, 1, false}));
    other.land();
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, State::landing);
}

TEST(RaridozOvaView, APressStartsTheDragAtOnceAndIsNeverAClick) {
    ensureWidgetApplication();
    RaridozOvaView view(std::make_unique<PlaceholderRaridozOvaRenderer>());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    // A press alone must report "began" with no movement first, and a release in place reports
    // "released" with zero velocity rather than "clicked".
    send(view, QEvent::MouseButtonPress, {200, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began"}));
    send(view, QEvent::MouseButtonRelease, {200, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    EXPECT_EQ(host.velocities.back(), (DesktopPoint{}));

    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {200, 300});
    // A move of a single point is enough to be reported as "dragged".
    send(view, QEvent::MouseMove, {201, 300});
    send(view, QEvent::MouseButtonRelease, {201, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
}

TEST(RaridozOvaView, TheRendererIsChosenOnceByTheFourStateSprites) {
    ensureWidgetApplication();
    std::vector<std::string> asked;
    // The "none" predicate records which stems it was asked about and says none are ready, which
    // makes the factory return the placeholder; only the four state sprites are asked about, not
    // the ride sprite.
    const auto none = [&](std::initializer_list<std::string> stems) {
        asked.assign(stems.begin(), stems.end());
        return false;
    };
    const auto all = [](std::initializer_list<std::string>) { return true; };
    EXPECT_NE(dynamic_cast<PlaceholderRaridozOvaRenderer*>(RaridozOvaView::makeRenderer(none).get()), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"raridoz-ova-idle", "raridoz-ova-grabbed", "raridoz-ova-flying",
                                               "raridoz-ova-landing"}));
    EXPECT_NE(dynamic_cast<PixelArtRaridozOvaRenderer*>(RaridozOvaView::makeRenderer(all).get()), nullptr);

    // A view made with the placeholder keeps it whatever sprites appear later.
    RaridozOvaView view(RaridozOvaView::makeRenderer(none));
    // Applying a new state later does not replace the renderer the view was built with.
    view.apply(State::flying, 1, true);
    EXPECT_NE(dynamic_cast<const PlaceholderRaridozOvaRenderer*>(&view.renderer()), nullptr);
}

TEST(RaridozOvaRenderer, TheCompositeFallsBackToTheIdleImageThenToThePlaceholder) {
    ensureWidgetApplication();
    std::map<std::string, PixelArtImageRef> ready;
    std::vector<std::string> asked;
    // The lookup records each stem requested and returns null for any stem not in the map, so a
    // test can remove images to force each fallback.
    PixelArtRaridozOvaRenderer renderer([&](const std::string& stem) {
        asked.push_back(stem);
        const auto found = ready.find(stem);
        return found == ready.end() ? nullptr : found->second;
    });
    const QColor rideColour(10, 200, 30), idleColour(200, 30, 200), flyingColour(30, 30, 200);
    // A 78 × 48 image fits the 156 × 96 canvas at scale 2, filling it, so pixel (78, 60) always
    // falls inside whichever image was drawn.
    ready["raridoz-ova-ride"] = halves({78, 48}, rideColour, rideColour);
    ready["raridoz-ova-idle"] = halves({78, 48}, idleColour, idleColour);
    ready["raridoz-ova-flying"] = halves({78, 48}, flyingColour, flyingColour);

    EXPECT_EQ(render(renderer, State::flying, 1, true).pixelColor(78, 60), rideColour) << "the composite in any state";
    EXPECT_EQ(render(renderer, State::flying, 1, false).pixelColor(78, 60), flyingColour);
    asked.clear();
    // With no landing image the renderer asks for landing first, then idle, and draws the idle
    // image.
    EXPECT_EQ(render(renderer, State::landing, 1, false).pixelColor(78, 60), idleColour);
    EXPECT_EQ(asked, (std::vector<std::string>{"raridoz-ova-landing", "raridoz-ova-idle"}));
    ready.erase("raridoz-ova-ride");
    EXPECT_EQ(render(renderer, State::idle, 1, true).pixelColor(78, 60), idleColour);

    // Nothing ready: the placeholder's kart with the passenger's head.
    ready.clear();
    // With the lookup finding nothing, the output must match the placeholder renderer pixel for
    // pixel, including the passenger's head, which is drawn only when the composite is requested.
    const QImage fallback = render(renderer, State::idle, 1, true);
    EXPECT_EQ(fallback, render(PlaceholderRaridozOvaRenderer(), State::idle, 1, true));
    const auto palette = PlaceholderRaridozOvaRenderer::palette();
    EXPECT_EQ(fallback.pixelColor(30, 50).rgb(), palette.body.rgb());
    EXPECT_EQ(fallback.pixelColor(72, 30).rgb(), palette.passengerHead.rgb());
    EXPECT_NE(render(PlaceholderRaridozOvaRenderer(), State::idle, 1, false).pixelColor(72, 30).rgb(),
              palette.passengerHead.rgb());
}

TEST(RaridozOvaRenderer, ThePlaceholderDrawsTheBodyWheelsAndHeadWhereTheyBelong) {
    ensureWidgetApplication();
    const auto palette = PlaceholderRaridozOvaRenderer::palette();
    const QImage idle = render(PlaceholderRaridozOvaRenderer(), State::idle, 1, true);
    // Body: x 12.48 … 143.52, y 21.12 … 74.88 (y down); wheels of diameter 29.6 down to 2 points above the
    // bottom, the rear at x 16.48, the front ending 4 points inside the body's right edge.
    EXPECT_EQ(idle.pixelColor(78, 60).rgb(), palette.body.rgb());
    // Wheels span y 64.4 to 94 (96 − 2 − 29.6 to 96 − 2). The rear wheel covers x 16.48 to 46.08
    // and the front covers 109.92 to 139.52, so x 31 and x 124 at y 80 fall inside them.
    EXPECT_EQ(idle.pixelColor(31, 80).rgb(), palette.wheels.rgb());
    EXPECT_EQ(idle.pixelColor(124, 80).rgb(), palette.wheels.rgb());
    // (78, 95) lies in the 2-point gap under the wheels, and (5, 40) lies left of the body's edge
    // at 12.48.
    EXPECT_EQ(idle.pixelColor(78, 95).alpha(), 0);
    EXPECT_EQ(idle.pixelColor(5, 40).alpha(), 0);
    // The head's left edge is 0.12 of the body's width left of its middle: facing left mirrors it.
    EXPECT_EQ(idle.pixelColor(70, 40).rgb(), palette.passengerHead.rgb());
    const QImage left = render(PlaceholderRaridozOvaRenderer(), State::idle, -1, true);
    const QImage mirrored = idle.mirrored(true, false);
    int differing = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 156; ++x) differing += left.pixel(x, y) != mirrored.pixel(x, y);
    }
    // The limit is 156 × 96 / 50 = 299 pixels in integer division, enough for the antialiased
    // edges only.
    EXPECT_LT(differing, 156 * 96 / 50) << "only antialiased edges may differ";
    // Landing squashes toward the bottom edge.
    const QImage landing = render(PlaceholderRaridozOvaRenderer(), State::landing, 1, false);
    // At landing the squashed body no longer reaches y 25, but still covers y 40.
    EXPECT_EQ(landing.pixelColor(78, 25).alpha(), 0);
    EXPECT_EQ(landing.pixelColor(78, 40).rgb(), palette.body.rgb());
    EXPECT_DOUBLE_EQ(PlaceholderRaridozOvaRenderer::squash(State::grabbed), 0.92);
    EXPECT_DOUBLE_EQ(PlaceholderRaridozOvaRenderer::squash(State::flying), 0.94);
}

TEST(RaridozOvaRenderer, ArtIsFittedCentredOnTheBottomEdgeAndMirroredFacingLeft) {
    ensureWidgetApplication();
    const QColor back(200, 40, 40), front(40, 40, 200);
    const PixelArtImageRef image = halves({40, 48}, back, front);
    PixelArtRaridozOvaRenderer renderer([&](const std::string&) { return image; });
    // 40 × 48 in 156 × 96: scale 2, 80 wide, centred from x 38.
    EXPECT_EQ(PixelArtRaridozOvaRenderer::fittedRect({40, 48}, {0, 0, 156, 96}), QRectF(38, 0, 80, 96));
    EXPECT_EQ(PixelArtRaridozOvaRenderer::fittedRect({78, 24}, {0, 0, 156, 96}), QRectF(0, 48, 156, 48));
    EXPECT_EQ(PixelArtRaridozOvaRenderer::fittedRect({0, 0}, {0, 0, 156, 96}), QRectF(0, 0, 156, 96));
    const QImage right = render(renderer, State::idle, 1, false);
    // x 37 is just left of the image, x 40 lies in its left half (38 to 78) and x 115 in its right
    // half (78 to 118); facing −1 swaps the two colours.
    EXPECT_EQ(right.pixelColor(37, 50).alpha(), 0);
    EXPECT_EQ(right.pixelColor(40, 50), back);
    EXPECT_EQ(right.pixelColor(115, 50), front);
    const QImage left = render(renderer, State::idle, -1, false);
    EXPECT_EQ(left.pixelColor(40, 50), front);
    EXPECT_EQ(left.pixelColor(115, 50), back);
}

TEST(RaridozOvaContextMenu, SplitOnlyWhileCarryingAndOnlyForAFreeKart) {
    KartHost host;
    const auto titles = [&] {
        QMenu menu;
        RaridozOvaContextMenu::presentRaridozOvaMenu(menu, *host.controller);
        std::vector<std::pair<std::string, bool>> items;
        for (QAction* action : menu.actions()) items.emplace_back(action->text().toStdString(), action->isEnabled());
        return items;
    };
    using Items = std::vector<std::pair<std::string, bool>>;
    // An empty kart adds no items. Carrying adds Split, which stays listed but disabled while a
    // magnet holds the kart or the user drags it.
    EXPECT_EQ(titles(), Items{});
    host.model->beginCarrying();
    EXPECT_EQ(titles(), (Items{{"Split", true}}));
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    EXPECT_EQ(titles(), (Items{{"Split", false}}));
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
    host.controller->setUserDragging(true);
    EXPECT_EQ(titles(), (Items{{"Split", false}}));
    host.controller->setUserDragging(false);

    // The command goes to the roster's ride, which does not hold this kart: nothing happens.
    GlimmetWorldObservationHub hub;
    // A roster with minimal stub hooks, used only as the place where a ride coordinator may be
    // installed.
    GlimmetRoster roster({{[] { return DesktopPoint{}; }, [] { return 0.0; }, [] { return std::uint64_t{1}; }},
                          [] { return 0.0; }},
                         hub);
    // With no coordinator installed, and then with one that does not hold this kart, the split
    // request leaves the passenger on board.
    RaridozOvaContextMenu::requestRaridozOvaSplitFromContextMenu(*host.controller, &roster);
    EXPECT_TRUE(host.model->isCarryingPassenger());
    RaridozOvaInteractionCoordinator::installIn(roster);
    RaridozOvaContextMenu::requestRaridozOvaSplitFromContextMenu(*host.controller, &roster);
    EXPECT_TRUE(host.model->isCarryingPassenger());
}

}  // namespace
}  // namespace glimmets
