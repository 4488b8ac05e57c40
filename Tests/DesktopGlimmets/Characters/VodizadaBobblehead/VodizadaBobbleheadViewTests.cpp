/*
 * Drives the bobblehead view with scripted presses, drags, hovers and frames, and checks what
 * reaches its delegate, its model and its drawing. Presses are sorted into body, head, skirt or no
 * target. A body press becomes a click or a carried panel, depending on whether the pointer moved
 * four points before release. A head press instead works the model's spring, taps, scowl toggles
 * and head pop. Each advanceAnimation call samples the pointer, outside clicks or the dragged
 * panel, and returns whether anything was nudged. The last cases check that applyBehavior redraws
 * only when the presentation changes and binds a renderer once per species.
 */
#include "BobbleheadTestSupport.h"

#include "../ShippedArtTestSupport.h"
#include "Characters/VodizadaBobblehead/LayeredVodizadaBobbleheadRenderer.h"
#include "Characters/VodizadaBobblehead/PlaceholderVodizadaBobbleheadRenderer.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "TemporaryDirectory.h"

#include <QEnterEvent>
#include <QHideEvent>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace bobbleheadtest;

// Logs every delegate callback by name, in order, so a case can compare the whole sequence at
// once.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    // Only the begin and drag callbacks append here, so points[0] is where a drag began and
    // points[1] is its first move; release points are not recorded.
    std::vector<DesktopPoint> points;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint) override { calls.push_back("released"); }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

// A view without a window controller, 236 × 228, reporting to a recording delegate.
struct LooseView {
    ScriptedDesktop desktop;
    RecordingHost host;
    // Declared after desktop and host, so both exist before the view is built and both outlive it,
    // since members are destroyed in reverse order.
    VodizadaBobbleheadView view{desktop.desktop()};
    LooseView() {
        // 236 × 228 is the view's preferred size at scale one, so the hit regions line up with
        // bounds() here.
        view.setGeometry(0, 0, 236, 228);
        view.setGlimmetDelegate(&host);
    }
    DesktopRect bounds() const { return boundsOf(view); }
    // The screen point of a view point (see bobbleheadtest::mouse).
    DesktopPoint screen(DesktopPoint local) const {
        // Expected delegate points are built with this same (300, 200) offset, so they compare
        // exactly with what the event helpers deliver.
        return GlimmetPointerSource::desktopPoint(widgetPoint(view, local) + QPointF(300, 200));
    }
};

// dy defaults to zero, so moved(p, 4) is a purely horizontal move of 4 points.
DesktopPoint moved(DesktopPoint p, double dx, double dy = 0) { return {p.x + dx, p.y + dy}; }

TEST(VodizadaBobbleheadView, SizesAndInsetsAtScaleOne) {
    testsupport::ensureWidgetApplication();
    ScriptedDesktop desktop;
    VodizadaBobbleheadView view(desktop.desktop());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{236, 228}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{236, 228}));
    EXPECT_TRUE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), 1.0);
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 38.76 equals 17% of the 228-point height, and 51.92 equals 22% of the 236-point width.
    EXPECT_DOUBLE_EQ(insets.top, 38.76);
    EXPECT_DOUBLE_EQ(insets.left, 51.92);
    EXPECT_DOUBLE_EQ(insets.right, 51.92);
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_EQ(view.rendererBoundSpeciesID(), "vodizada-bobblehead");
    // Sized by its host's species before the first sync.
    HostedToy toy(BobbleheadDefinition::vaziver());
    // Compared by address: a hosted view uses its model's own definition object, not a copy.
    EXPECT_EQ(&toy.view->activeDefinition(), &toy.model->definition());
}

TEST(VodizadaBobbleheadView, APressOnTheBodyClicksOrCarriesTheToyFromFourPoints) {
    testsupport::ensureWidgetApplication();
    LooseView loose;
    auto& view = loose.view;
    const DesktopPoint body = bodyCentre(loose.bounds());
    press(view, body);
    EXPECT_EQ(view.gestureHitTarget(), BobbleheadHitTarget::body);
    EXPECT_TRUE(loose.host.calls.empty()) << "nothing is told at the press";
    // A 3-point move stays under the drag threshold, so the release reports a plain click.
    drag(view, moved(body, 3));
    release(view, moved(body, 3));
    EXPECT_EQ(loose.host.calls, (std::vector<std::string>{"clicked"}));
    EXPECT_EQ(view.gestureHitTarget(), BobbleheadHitTarget::none);

    loose.host.calls.clear();
    press(view, body);
    // A 3-point vertical move still starts nothing. The next move, 4 points right, crosses the
    // threshold, and "began" and the first "dragged" arrive together.
    drag(view, moved(body, 0, 3));
    EXPECT_TRUE(loose.host.calls.empty());
    drag(view, moved(body, 4));
    EXPECT_EQ(loose.host.calls, (std::vector<std::string>{"began", "dragged"}));
    EXPECT_EQ(loose.host.points[0], loose.screen(body)) << "the drag begins at the press point";
    EXPECT_EQ(loose.host.points[1], loose.screen(moved(body, 4)));
    drag(view, moved(body, 20));
    release(view, moved(body, 20));
    // Each further move adds one "dragged", and the release adds "released".
    EXPECT_EQ(loose.host.calls, (std::vector<std::string>{"began", "dragged", "dragged", "released"}));
}

TEST(VodizadaBobbleheadView, EmptyCanvasAndTheHeadOfAnOrdinaryToyCarryNothing) {
    testsupport::ensureWidgetApplication();
    LooseView loose;
    auto& view = loose.view;
    // A point near the bottom-left corner lies outside every hit region, so the press and drag
    // that follow reach no one.
    press(view, {3, 225});
    EXPECT_EQ(view.gestureHitTarget(), BobbleheadHitTarget::none);
    drag(view, {40, 180});
    release(view, {40, 180});
    press(view, headCentre(loose.bounds()));
    EXPECT_EQ(view.gestureHitTarget(), BobbleheadHitTarget::head);
    drag(view, moved(headCentre(loose.bounds()), 30));
    release(view, moved(headCentre(loose.bounds()), 30));
    EXPECT_TRUE(loose.host.calls.empty()) << "a head works the spring, never the panel";
}

TEST(VodizadaBobbleheadView, AToyWhoseHeadCarriesItDragsByTheHeadAndWorksTheSkirt) {
    testsupport::ensureWidgetApplication();
    LooseView loose;
    auto& view = loose.view;
    const VodizadaBobbleheadModel hula(BobbleheadDefinition::hulaLani());
    // Applying another species' model rebinds the view to that species before any press.
    view.applyBehavior(hula);
    EXPECT_EQ(view.rendererBoundSpeciesID(), "hula-lani-bobblehead");
    // For this species a head press carries the panel, and 5 points is past the threshold.
    press(view, headCentre(loose.bounds()));
    drag(view, moved(headCentre(loose.bounds()), 5));
    release(view, moved(headCentre(loose.bounds()), 5));
    EXPECT_EQ(loose.host.calls, (std::vector<std::string>{"began", "dragged", "released"}));

    loose.host.calls.clear();
    // The skirt press is taken at the middle of the skirt region, scaled to the view's bounds.
    const DesktopRect skirt = HulaLaniIdentity::skirtHitRegion.rect(loose.bounds());
    const DesktopPoint inSkirt{skirt.midX(), skirt.midY()};
    press(view, inSkirt);
    EXPECT_EQ(view.gestureHitTarget(), BobbleheadHitTarget::skirt);
    drag(view, moved(inSkirt, 8));
    release(view, moved(inSkirt, 8));
    // Working the skirt sends nothing to the delegate.
    EXPECT_TRUE(loose.host.calls.empty());

    const DesktopRect body = VodizadaBobbleheadModel::defaultGeometry().bodyHitRegion.rect(loose.bounds());
    // Placed 2 points inside the body region's minY edge, outside the skirt, so it hits the body
    // rather than the skirt.
    const DesktopPoint belowSkirt{body.midX(), body.minY() + 2};
    press(view, belowSkirt);
    EXPECT_EQ(view.gestureHitTarget(), BobbleheadHitTarget::body);
    drag(view, moved(belowSkirt, 6));
    EXPECT_EQ(loose.host.calls, (std::vector<std::string>{"began", "dragged"}));
    release(view, moved(belowSkirt, 6));
}

TEST(VodizadaBobbleheadView, TapsDoubleAndTripleClicksOnTheHead) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    const DesktopPoint side = headRightSide(toy.bounds());
    press(view, side);
    release(view, moved(side, 2));  // released elsewhere: the tap is at the press point
    // A tap on the head's right side pushes the spring with positive x velocity and no y velocity.
    EXPECT_GT(model.bobbleRig().velocityX(), 0) << "tapped on its right side";
    EXPECT_EQ(model.bobbleRig().velocityY(), 0);
    EXPECT_FALSE(model.isScowlSelected());

    // 0.2 s is inside the double-click interval, so this press counts as the second click.
    toy.desktop.time += 0.2;
    press(view, side);
    release(view, side);
    EXPECT_TRUE(model.isScowlSelected()) << "the second click of a double click scowls";
    EXPECT_EQ(view.presentation().expression, VodizadaBobbleheadExpression::angry);
    toy.desktop.time += 0.2;
    press(view, side);
    release(view, side);
    EXPECT_FALSE(model.isScowlSelected()) << "a triple click toggles it again";

    // After the double-click interval the count starts again: a tap.
    toy.desktop.time += 1;
    const double before = model.bobbleRig().velocityX();
    press(view, side);
    release(view, side);
    EXPECT_FALSE(model.isScowlSelected());
    // Once the count has restarted, the click is a tap again and adds more x velocity.
    EXPECT_GT(model.bobbleRig().velocityX(), before);
}

TEST(VodizadaBobbleheadView, AHeadDragBeginsFourPointsOutAtTheCurrentPoint) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    // The hosted view may be drawn larger than 236 points wide. sx converts view points into the
    // model's unscaled offsets.
    const double sx = toy.bounds().width / 236;
    const DesktopPoint head = headCentre(toy.bounds());
    press(view, head);
    drag(view, moved(head, 3));
    EXPECT_FALSE(model.isHeadHeld());
    EXPECT_FALSE(model.isBobbleAwake()) << "nothing reached the model";
    // The drag starts at the point where the threshold is crossed, not at the press point, so the
    // offset here is still zero.
    drag(view, moved(head, 4));
    EXPECT_TRUE(model.isHeadHeld());
    EXPECT_EQ(model.bobblePose().offset, DesktopPoint{});
    EXPECT_EQ(view.presentation().expression, VodizadaBobbleheadExpression::surprised);
    drag(view, moved(head, 14));
    // head+14 is 10 points past the start point at head+4, so the offset is 10/sx in model units.
    EXPECT_DOUBLE_EQ(model.bobblePose().offset.x, 10 / sx);
    EXPECT_EQ(view.presentation().pose, model.bobblePose());
    release(view, moved(head, 14));
    EXPECT_FALSE(model.isHeadHeld());
    EXPECT_TRUE(model.isBobbleAwake());
}

TEST(VodizadaBobbleheadView, AHeadPulledHalfAScreenWidthAwayComesOffAndIsDrawnLoose) {
    HostedToy toy(BobbleheadDefinition::vodizada());
    auto& view = *toy.view;
    auto& model = *toy.model;
    const DesktopPoint head = headCentre(toy.bounds());
    press(view, head);
    drag(view, moved(head, 5));
    ASSERT_TRUE(model.isHeadHeld());
    // Holds the drag's screen start point while the head is held, and is cleared on release.
    EXPECT_TRUE(view.headDragScreenStart());
    // The screen is 1280 points wide: the head comes off 640 points from where the drag began.
    drag(view, moved(head, 600));
    EXPECT_FALSE(model.isHeadPopActive());
    // At head+646 the head is 641 points from where the drag began, past half the screen width, so
    // the head pops.
    drag(view, moved(head, 646));
    ASSERT_TRUE(model.isHeadPopActive());
    ASSERT_TRUE(view.presentation().looseHead);
    EXPECT_EQ(view.presentation().looseHead, model.looseHeadPose());
    EXPECT_EQ(view.presentation().expression, VodizadaBobbleheadExpression::surprised);
    release(view, moved(head, 646));
    EXPECT_FALSE(view.headDragScreenStart());
    EXPECT_TRUE(model.isHeadPopActive()) << "letting go does not put it back";

    // Sitting on the floor beside the body, the head is drawn there and not on its spring.
    for (int frame = 0; frame < 90; ++frame) {
        toy.desktop.time += 1.0 / 60;
        model.step(1.0 / 60);
    }
    ASSERT_EQ(model.headPopPhase(), VodizadaBobbleheadModel::HeadPopPhase::sitting);
    // The stepped model is handed to the view again so that its presentation shows the sitting
    // phase before the grab.
    view.applyBehavior(model);
    const QSize size = view.size();
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The same frame drawn with the head on its spring, to find where the seated head would
    // appear.
    const QImage onSpring = renderFrame(view.renderer(), model.definition(), model.expression(), 1,
                                        model.bobblePose(), size);
    const DesktopPoint restHead = headCentre(toy.bounds());
    ASSERT_NE(qAlpha(at(onSpring, restHead)), 0) << "the head on its spring would be drawn here";
    EXPECT_EQ(qAlpha(at(shown, restHead)), 0) << "the loose head left its seat";

    // Any other toy keeps its head however far it is pulled.
    HostedToy ruzara;
    press(*ruzara.view, headCentre(ruzara.bounds()));
    drag(*ruzara.view, moved(headCentre(ruzara.bounds()), 5));
    drag(*ruzara.view, moved(headCentre(ruzara.bounds()), 900));
    EXPECT_FALSE(ruzara.model->isHeadPopActive());
    EXPECT_TRUE(ruzara.model->isHeadHeld());
}

TEST(VodizadaBobbleheadView, HoverNudgesOnlyWithoutAPress) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    // The press lands on empty canvas. Dragging onto the head while the button is down must not
    // count as a hover.
    press(view, {3, 3});
    drag(view, headRightSide(toy.bounds()));
    EXPECT_FALSE(model.isBobbleAwake()) << "no hover while pressed";
    release(view, headRightSide(toy.bounds()));

    // Hovering on the right side latches the direction (1, 0) and wakes the spring.
    hover(view, headRightSide(toy.bounds()));
    EXPECT_EQ(model.latchedHoverDirection(), (DesktopPoint{1, 0}));
    EXPECT_TRUE(model.isBobbleAwake());
    EXPECT_EQ(view.presentation().pose, model.bobblePose());

    // Leaving keeps the latch while "Track mouse" follows the pointer, and clears it otherwise.
    model.setScreenPointerBobbleEnabled(true);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_TRUE(model.latchedHoverDirection());
    model.setScreenPointerBobbleEnabled(false);
    hover(view, headRightSide(toy.bounds()));
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(model.latchedHoverDirection());
    // Taken off the screen, it forgets the hover even while tracking the pointer.
    model.setScreenPointerBobbleEnabled(true);
    // A second hover point off the head's centre line, which still latches a direction.
    hover(view, {headRightSide(toy.bounds()).x, headCentre(toy.bounds()).y + 60});
    EXPECT_TRUE(model.latchedHoverDirection());
    QHideEvent hide;
    QCoreApplication::sendEvent(&view, &hide);
    EXPECT_FALSE(model.latchedHoverDirection());
}

TEST(VodizadaBobbleheadView, EachFrameFollowsThePointerWhenTrackMouseIsOn) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    const DesktopRect frame = toy.controller->panelFrame();
    // The pointer is 400 points right of the panel, level with its middle.
    toy.desktop.pointer = {frame.maxX() + 400, frame.midY()};
    // With tracking off, no sample is taken and the call reports no change.
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60)) << "off: no sample";
    model.setScreenPointerBobbleEnabled(true);
    EXPECT_TRUE(view.advanceAnimation(1.0 / 60));
    EXPECT_EQ(model.latchedHoverDirection(), (DesktopPoint{1, 0}));
    // The latched side is unchanged, so this frame does not nudge the head again.
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60)) << "the same side nudges once";
    // Inside the dead zone the latch becomes (0, -1), not a sideways direction.
    toy.desktop.pointer = {frame.midX() + 3, frame.midY() + 3};  // inside the dead zone
    EXPECT_TRUE(view.advanceAnimation(1.0 / 60));
    EXPECT_EQ(model.latchedHoverDirection(), (DesktopPoint{0, -1}));
    toy.desktop.pointer = {std::nan(""), std::nan("")};  // not known yet
    // With the latch cleared and the pointer position unknown (NaN), the frame has nothing to act
    // on.
    model.endHeadHover();
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60));
}

TEST(VodizadaBobbleheadView, ClickTrackAnswersPressesOutsideTheWindowOncePerPress) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    const DesktopRect frame = toy.controller->panelFrame();
    model.setClickTrackEnabled(true);
    toy.desktop.pointer = frame.centre();
    toy.desktop.button = true;
    // A press inside the toy's own panel is ignored by click tracking.
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60)) << "a press on the toy's own window";
    toy.desktop.button = false;
    view.advanceAnimation(1.0 / 60);
    EXPECT_FALSE(model.isBobbleAwake());

    toy.desktop.pointer = {frame.maxX() + 50, frame.minY()};
    toy.desktop.button = true;
    // A press outside the window kicks the spring once, at a speed of 130.
    EXPECT_TRUE(view.advanceAnimation(1.0 / 60));
    const double speed = std::hypot(model.bobbleRig().velocityX(), model.bobbleRig().velocityY());
    EXPECT_NEAR(speed, 130, 1e-9);
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60)) << "held down: still the same press";
    // An unreadable button state (nullopt) ends the held press.
    toy.desktop.button = std::nullopt;
    view.advanceAnimation(1.0 / 60);
    toy.desktop.button = std::nullopt;
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60)) << "a button nobody can read never counts";
    toy.desktop.button = true;
    // Once click tracking is turned off, a pressed button no longer reports anything.
    model.setClickTrackEnabled(false);
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60));
}

TEST(VodizadaBobbleheadView, TheDraggedPanelShakesTheHeadEachFrame) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    EXPECT_FALSE(view.advanceAnimation(1.0 / 60)) << "not grabbed: no panel samples";
    // Grabbing the model is what makes advanceAnimation sample the panel's motion.
    model.grab();
    const DesktopSize size = toy.view->preferredSize();
    const double t0 = toy.desktop.time;
    int x = 100;
    // The panel moves to x = 100, 110 and 130 at 0.0625 s apart, so its speed rises from 160 to
    // 320 points per second.
    for (int frame = 0; frame < 3; ++frame) {
        toy.controller->applyFrame({double(x), 200}, size);
        toy.desktop.time = t0 + frame * 0.0625;
        view.advanceAnimation(0.0625);
        x += 10 * (frame + 1);
    }
    EXPECT_LT(model.bobbleRig().velocityX(), 0) << "the head lags behind a panel that speeds up to the right";
    EXPECT_EQ(view.presentation().pose, model.bobblePose());
}

TEST(VodizadaBobbleheadView, RedrawsOnlyWhenThePresentationChanges) {
    HostedToy toy;
    auto& view = *toy.view;
    auto& model = *toy.model;
    view.applyBehavior(model);
    // Baseline count after the first apply, which may itself redraw.
    const int afterFirst = view.redrawRequests();
    view.applyBehavior(model);
    view.applyBehavior(model);
    EXPECT_EQ(view.redrawRequests(), afterFirst);
    // Toggling the scowl changes the expression, so exactly one more redraw follows.
    model.toggleScowlHead();
    view.applyBehavior(model);
    EXPECT_EQ(view.redrawRequests(), afterFirst + 1);
    EXPECT_EQ(view.presentation().expression, VodizadaBobbleheadExpression::angry);
    // A behaviour of another kind is not drawn.
    testsupport::FallingModel other;
    // A model of another kind leaves the presentation and the redraw count unchanged.
    view.applyBehavior(other);
    EXPECT_EQ(view.redrawRequests(), afterFirst + 1);
}

TEST(VodizadaBobbleheadView, TheRendererIsChosenOncePerSpecies) {
    testsupport::ensureWidgetApplication();
    // Pointing the art bundle at an empty folder leaves no assets, so the first binding chooses
    // the placeholder renderer.
    testsupport::TemporaryDirectory empty;
    ModulePNG::useBundleRoot(empty.path());
    ScriptedDesktop desktop;
    const VodizadaBobbleheadModel ruzara(BobbleheadDefinition::ruzara());
    VodizadaBobbleheadView early(desktop.desktop());
    early.applyBehavior(ruzara);
    EXPECT_EQ(early.rendererBoundSpeciesID(), "ruzara-bobblehead");
    EXPECT_NE(dynamic_cast<const PlaceholderVodizadaBobbleheadRenderer*>(&early.renderer()), nullptr);

    // The art arrives: a view made before keeps its placeholder, a new one draws the art.
    arttest::useShippedBundle();
    ASSERT_TRUE(LayeredVodizadaBobbleheadRenderer::assetsAvailable(BobbleheadDefinition::ruzara()));
    VodizadaBobbleheadModel changed(BobbleheadDefinition::ruzara());
    changed.toggleScowlHead();
    // Same species: even after the art appears and the model's state changes, the renderer is not
    // chosen again.
    early.applyBehavior(changed);
    EXPECT_NE(dynamic_cast<const PlaceholderVodizadaBobbleheadRenderer*>(&early.renderer()), nullptr);
    VodizadaBobbleheadView later(desktop.desktop());
    later.applyBehavior(ruzara);
    EXPECT_NE(dynamic_cast<const LayeredVodizadaBobbleheadRenderer*>(&later.renderer()), nullptr);
    // Another species binds again.
    later.applyBehavior(VodizadaBobbleheadModel(BobbleheadDefinition::ghostie()));
    EXPECT_EQ(later.rendererBoundSpeciesID(), "ghostie-bobblehead");
    // The view holds its own definition, equal in value to the shared one but not the same object.
    EXPECT_EQ(&later.definition() == &BobbleheadDefinition::ghostie(), false);
    EXPECT_EQ(later.definition(), BobbleheadDefinition::ghostie());
}

}  // namespace
}  // namespace glimmets
