/*
 * Tests for the paratrooper's view: one checks how its preferred size and contact insets change
 * once the applied model reports a parachute, and the other feeds synthetic mouse presses and
 * releases to the view and checks which delegate calls follow. RecordingHost logs each delegate
 * call by name, with the last point and velocity. ParachuteModel supplies the presentation that
 * applyBehavior reads. send builds each event at the real cursor position.
 */
#include "Characters/Paratrooper/GlimmetView.h"

#include "Runtime/Core/GlimmetViewDelegate.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Each callback appends its name, so a test can check both which calls happened and their order.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    DesktopPoint lastPoint;
    DesktopPoint lastVelocity;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        lastPoint = at;
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        lastPoint = point;
    }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint at, DesktopPoint velocity) override {
        calls.push_back("released");
        lastPoint = at;
        lastVelocity = velocity;
    }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

struct ParachuteModel : FallingModel {
    bool parachute = false;
    // Only the first presentation field follows the flag; the other two stay false and 0.
    GlimmetPresentation presentation() const override { return {parachute, false, 0}; }
};

void send(QWidget& view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The local position is fixed at (5, 5). The global position is the live cursor, so
    // QCursor::setPos before sending decides where the drag is reported.
    QMouseEvent event(type, QPointF(5, 5), QPointF(QCursor::pos()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

}  // namespace

TEST(GlimmetView, SizesAndBodyFollowTheParachute) {
    ensureWidgetApplication();
    GlimmetView view;
    ParachuteModel model;
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{13.6, 22.88, 0, 22.88}));
    // The restoration size already equals the parachute size, even before any parachute is shown.
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 144}));
    model.parachute = true;
    view.applyBehavior(model);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 144}));
    EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{24.48, 22.88, 0, 22.88}));
}

TEST(GlimmetView, APressStartsTheDragAtOnceAndAStillReleaseThrowsWithZeroVelocity) {
    ensureWidgetApplication();
    GlimmetView view;
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    QCursor::setPos(200, 300);
    // The expected point comes from the screen source rather than the raw (200, 300) passed to
    // setPos.
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    send(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // There is no "dragged" because no move event is sent, and no "clicked" because the press
    // already began a drag.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    EXPECT_EQ(host.lastPoint, pressed);
    EXPECT_EQ(host.lastVelocity, (DesktopPoint{0, 0}));
    // Without a host nothing is reported, and nothing breaks.
    view.setGlimmetDelegate(nullptr);
    send(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // The count is still two, because the second press and release reached no host.
    EXPECT_EQ(host.calls.size(), 2u);
}
