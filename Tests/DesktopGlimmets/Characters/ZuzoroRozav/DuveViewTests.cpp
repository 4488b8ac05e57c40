/*
 * Checks DuveView's design size, contact insets and its choice between pixel-art and placeholder
 * renderers, then how applyBehavior and advanceAnimation turn a model into a presentation, blink
 * included. It also covers the placeholder's shapes, the left-facing mirror, the sprite stems each
 * state asks for, the drag threshold and the Actions submenu. RecordingHost captures the delegate
 * calls that mouse events produce. DuveHostFixture wires a model and view into a real window
 * controller so menu enabling can follow model and controller state. Tests that point the bundle
 * root at an empty folder restore the shipped bundle before returning, so later tests still find
 * the sprites.
 */
#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/ZuzoroRozav/DuveView.h"

#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;

// Keeps each delegate callback name in call order. Only begin and drag append a point, so points
// holds just the press and move locations.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> points;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    // The release positions are ignored, so a finished drag adds no third entry to points.
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint) override { calls.push_back("released"); }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

// The local position is fixed at (5, 5) and the global one is read from the cursor. Each test
// therefore moves the cursor with QCursor::setPos before sending, and that is what sets the
// distance the view sees.
void send(QWidget& view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(5, 5), QPointF(QCursor::pos()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// A blink that opens for 0.1 s, so one frame of 0.2 s closes the eyes.
std::unique_ptr<DuveView> quickBlinkView() {
    // The placeholder renderer keeps the blink tests from depending on the sprite bundle.
    return std::make_unique<DuveView>(std::make_unique<PlaceholderDuveRenderer>(),
                                      GlimmetAmbientBlink(ZuzoroRozavView::blinkTuning, [] { return 0.1; }));
}

// Returns the raw premultiplied image, so two renders can be compared pixel for pixel.
QImage render(const ZuzoroRozavRenderer& renderer, const ZuzoroRozavPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    return image;
}

// A random source fixed at 0 keeps the model's idle choices repeatable.
DuveModel idleDuve() { return DuveModel(DuveTuning(), 1, nullptr, [] { return 0.0; }); }

TEST(DuveView, DesignSizeInsetsAndRendererByTheSprites) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    DuveView view;
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    // EXPECT_EQ compares doubles exactly, so the expected inset is written to its last digit.
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{13.600000000000001, 22.88, 0, 22.88}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    // The build ships Duve's sprites: the pixel art draws it.
    EXPECT_NE(dynamic_cast<const PixelArtDuveRenderer*>(&view.renderer()), nullptr);
    // Without them the placeholder does.
    testsupport::TemporaryDirectory empty;
    // With an empty bundle root no sprite is found, so chooseRenderer falls back to the
    // placeholder.
    ModulePNG::useBundleRoot(empty.path());
    EXPECT_NE(dynamic_cast<const PlaceholderDuveRenderer*>(DuveView::chooseRenderer().get()), nullptr);
    arttest::useShippedBundle();
}

TEST(DuveView, BlinksOnlyWhileIdleAndRepaintsOnlyOnChange) {
    ensureWidgetApplication();
    auto view = quickBlinkView();
    DuveModel model = idleDuve();
    view->applyBehavior(model);
    // The first 0.2 s step passes the 0.1 s opening, so the eyes close and the change asks for a
    // redraw.
    EXPECT_TRUE(view->advanceAnimation(0.2));
    EXPECT_TRUE(view->presentation().eyesClosed);
    EXPECT_FALSE(view->advanceAnimation(0.01));  // still closed: nothing to redraw

    // Starting an action takes the model out of idle. The next applyBehavior then forces the eyes
    // open and resets the action frame.
    model.startAction(DuveAction::wayfarer);
    view->applyBehavior(model);
    EXPECT_EQ(view->presentation().state, DuveState::action);
    EXPECT_FALSE(view->presentation().eyesClosed);  // forced open outside idle
    EXPECT_EQ(view->action(), DuveAction::wayfarer);
    EXPECT_EQ(view->presentation().actionFrame, 0);
    const ZuzoroRozavPresentation before = view->presentation();
    // Applying an unchanged model again must leave the presentation equal to before.
    view->applyBehavior(model);
    EXPECT_EQ(view->presentation(), before);
    // Twenty steps of 0.2 s span 4 s, many blink openings, yet the eyes stay open because the
    // state is not idle.
    for (int i = 0; i < 20; ++i) view->advanceAnimation(0.2);
    EXPECT_FALSE(view->presentation().eyesClosed);
}

TEST(DuveView, OtherModelsShowByTheirFlags) {
    ensureWidgetApplication();
    DuveView view;
    // A creature that reports no landing pose, so its motion flags decide.
    struct Faller : testsupport::FallingModel {
        bool settled = false;
        // Reports no landing pose until settled is set, so airborne and walking decide the state
        // first.
        GlimmetPresentation presentation() const override { return {false, settled, settled ? 1.0 : 0.0}; }
    } faller;
    faller.airborne = true;
    view.applyBehavior(faller);
    EXPECT_EQ(view.presentation().state, DuveState::flying);
    faller.airborne = false;
    faller.walking = true;
    view.applyBehavior(faller);
    EXPECT_EQ(view.presentation().state, DuveState::walking);
    // A model with no action of its own leaves the action index at kasaAdjust.
    EXPECT_EQ(view.presentation().action, static_cast<int>(DuveAction::kasaAdjust));
    faller.settled = true;  // the landing flag wins over the motion flags
    view.applyBehavior(faller);
    EXPECT_EQ(view.presentation().state, DuveState::landing);
}

TEST(DuveView, PlaceholderDrawsTheShapesAndClosesTheEyes) {
    ensureWidgetApplication();
    const PlaceholderDuveRenderer renderer;
    ZuzoroRozavPresentation open;
    const QImage drawn = render(renderer, open);
    // Widget y grows downwards: the body spans y 10...70, the kasa sits near its top, the sash near its feet.
    EXPECT_EQ(drawn.pixelColor(52, 40).rgb(), QColor::fromRgbF(0.12f, 0.14f, 0.22f).rgb());
    EXPECT_EQ(drawn.pixelColor(52, 25).rgb(), QColor::fromRgbF(0.75f, 0.62f, 0.35f).rgb());
    EXPECT_EQ(drawn.pixelColor(52, 60).rgb(), QColor::fromRgbF(0.72f, 0.18f, 0.2f).rgb());
    // Sample point inside the left eye: white while open.
    EXPECT_EQ(drawn.pixelColor(46, 37).rgb(), QColor(Qt::white).rgb());
    // The far-left column lies outside every shape, so it stays transparent.
    EXPECT_EQ(drawn.pixelColor(2, 40).alpha(), 0);

    ZuzoroRozavPresentation closed = open;
    closed.eyesClosed = true;
    // A closed eye is painted in body colour.
    EXPECT_EQ(render(renderer, closed).pixelColor(46, 37).rgb(), QColor::fromRgbF(0.12f, 0.14f, 0.22f).rgb());

    // The pixel renderer with no sprites falls back to exactly these shapes. (With none on disk no
    // background decode is left running when the process ends.)
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    // Evicting the shared store drops frames decoded by earlier tests. Without this, the pixel
    // renderer could still draw art here and differ from the placeholder.
    PixelArtStore::shared().evictForMemoryPressure(true);
    const PixelArtDuveRenderer pixels;
    EXPECT_EQ(render(pixels, open), drawn);
    arttest::useShippedBundle();
}

TEST(DuveView, LeftFacingIsMirroredAboutTheMiddle) {
    ensureWidgetApplication();
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // With facing -1 the painter flips about x = 52, so the rectangle at x 0..10 lands at 94..104.
    ZuzoroRozavRenderer::mirrorForFacing(painter, -1, QRectF(0, 0, 104, 80));
    painter.fillRect(QRectF(0, 0, 10, 10), Qt::red);
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 5).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixelColor(3, 5).alpha(), 0);
}

TEST(DuveView, PixelArtStemsFollowTheState) {
    const PixelArtDuveRenderer renderer;
    ZuzoroRozavPresentation p;
    p.eyesClosed = true;
    EXPECT_EQ(renderer.smallStem(p), "duve-idle-blink");
    EXPECT_EQ(renderer.largeStem(p), "duve-400-blink-pixel");
    p.state = DuveState::walking;
    // A walk frame past the shipped range still maps to a shipped frame: 9 picks walk 05.
    p.walkFrame = 9;
    EXPECT_EQ(renderer.smallStem(p), "duve-walk-05");
    EXPECT_EQ(renderer.largeStem(p), "duve-400-walk-05-pixel");
    p.state = DuveState::action;
    // Scan Horizon draws from the wayfarer frames, so the stem names wayfarer, not the action.
    p.action = static_cast<int>(DuveAction::horizonScan);
    p.actionFrame = 2;
    EXPECT_EQ(renderer.smallStem(p), "duve-wayfarer-02");
    EXPECT_EQ(renderer.largeStem(p), "duve-400-wayfarer-02-pixel");
    p.state = DuveState::grabbed;
    EXPECT_EQ(renderer.largeStem(p), "duve-400-grabbed-pixel");
    // Fifteen pose names. The stem sets built from every presentation also hold the names the
    // states ask for.
    EXPECT_EQ(PixelArtDuveRenderer::poseNames().size(), 15u);
    // Another idle stem has no large art and no blink pose.
    const PixelArtDuveRenderer other("duve-other");
    p.state = DuveState::idle;
    EXPECT_EQ(other.smallStem(p), "duve-other");
    p.state = DuveState::walking;
    EXPECT_EQ(other.largeStem(p), "");
}

TEST(DuveView, DragStartsAfterFourPointsAndAPressAloneClicks) {
    ensureWidgetApplication();
    DuveView view;
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    QCursor::setPos(200, 300);
    send(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // A move of 3 points stays under the threshold, so the release reports only a click.
    QCursor::setPos(203, 300);
    send(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));

    host.calls.clear();
    QCursor::setPos(200, 300);
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    send(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // A move of 5 points crosses it. The host sees began at the press point, dragged at the new
    // point, then released.
    QCursor::setPos(205, 300);
    const DesktopPoint moved = QtGlimmetScreenSource::pointerLocation();
    send(view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    EXPECT_EQ(host.points, (std::vector<DesktopPoint>{pressed, moved}));
}

// The controller owns the model and view. The raw pointers stay valid only while controller is
// alive.
struct DuveHostFixture : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    DuveModel* model = nullptr;
    DuveView* view = nullptr;

    DuveHostFixture() {
        auto made = std::make_unique<DuveModel>(DuveTuning(), 1, nullptr, [] { return 0.0; });
        auto madeView = std::make_unique<DuveView>();
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("duve"), -95,
                                                   environment);
    }

    // Builds the items under a temporary owner that deletes them on return, and reports each
    // enabled flag in roster order.
    std::vector<bool> enabledItems() {
        QObject owner;
        std::vector<bool> enabled;
        for (QAction* item : view->actionMenuItems(&owner)) enabled.push_back(item->isEnabled());
        return enabled;
    }
};

TEST(DuveView, ActionsSubmenuListsTheRosterAndEnablesItByState) {
    DuveHostFixture fixture;
    QWidget parent;
    QMenu* menu = fixture.view->actionsMenu(&parent);
    EXPECT_EQ(menu->title(), "Actions");
    std::vector<std::string> titles;
    for (QAction* item : menu->actions()) titles.push_back(item->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Adjust Kasa", "Scan Horizon", "Hand Near Hilt", "Dignity Pause",
                                                "Wayfarer"}));
    // All five actions are offered while the model stands idle.
    EXPECT_EQ(fixture.enabledItems(), std::vector<bool>(5, true));

    fixture.model->grab();
    EXPECT_EQ(fixture.enabledItems(), std::vector<bool>(5, false));
    // After release the model is airborne, so actions stay disabled.
    fixture.model->release({0, 0});
    EXPECT_EQ(fixture.enabledItems(), std::vector<bool>(5, false));
    fixture.model->land();
    // Ten steps of 0.05 s, 0.5 s in all, carry the model from landing back to idle.
    for (int i = 0; i < 10; ++i) fixture.model->step(0.05);
    ASSERT_EQ(fixture.model->state(), DuveState::idle);
    fixture.controller->setUserDragging(true);  // the user drags an idle model
    EXPECT_EQ(fixture.enabledItems(), std::vector<bool>(5, false));
    fixture.controller->setUserDragging(false);
    // Being held by a magnet also disables every action, even when idle and not dragged.
    MagnetHoldCompanion::of(*fixture.controller).setHeldByMagnet(true);
    EXPECT_EQ(fixture.enabledItems(), std::vector<bool>(5, false));
}

TEST(DuveView, TheDefaultMenuCarriesTheActionsSubmenu) {
    DuveHostFixture fixture;
    // The default context menu puts Actions first, holding all five roster items.
    auto menu = GlimmetContextMenu::makeDefaultMenu(*fixture.controller);
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction* first = menu->actions().front();
    EXPECT_EQ(first->text(), "Actions");
    ASSERT_NE(first->menu(), nullptr);
    EXPECT_EQ(first->menu()->actions().size(), 5);
}

TEST(DuveView, ChoosingWayfarerShowsItsFirstFrameAtOnce) {
    DuveHostFixture fixture;
    // Index 4 is Wayfarer, the last roster item. The model enters the action and the view shows
    // frame 0 without waiting for a step.
    fixture.view->actionFromContextMenu(4);
    EXPECT_EQ(fixture.model->state(), DuveState::action);
    EXPECT_EQ(fixture.view->presentation().state, DuveState::action);
    EXPECT_EQ(fixture.view->action(), DuveAction::wayfarer);
    EXPECT_EQ(fixture.view->presentation().actionFrame, 0);
    // Indexes outside 0 to 4 are ignored: the current action stays wayfarer.
    fixture.view->actionFromContextMenu(5);  // not a roster index
    fixture.view->actionFromContextMenu(-1);
    EXPECT_EQ(fixture.view->action(), DuveAction::wayfarer);
}

}  // namespace
}  // namespace glimmets
