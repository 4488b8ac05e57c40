// The C130's art drawing, its parked view's click and the flyby's course, fired by hand.

#include "Characters/C130/C130Art.h"
#include "Characters/C130/C130Flyby.h"
#include "Characters/C130/C130Model.h"
#include "Characters/C130/C130View.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;

// A single-colour ARGB32 image, by default 20 × 10: half the 40 × 20 target, so drawing into the
// target shows stretching.
QImage solid(QColor colour, QSize size = {20, 10}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The art drawn into a 40 × 20 transparent image.
QImage drawn(bool banked, double facing, const QImage& level, const QImage& bankedArt) {
    QImage target(40, 20, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    // The art is drawn to fill the whole 40 × 20 target.
    C130Art::draw(painter, banked, facing, QRectF(0, 0, 40, 20), level, bankedArt);
    painter.end();
    return target;
}

// The banked flag picks the banked or level picture; when the chosen one is empty the other is
// drawn. Green at (39, 19) shows the 20 × 10 picture stretched to the target's far corner.
TEST(C130Art, DrawsTheChosenPictureStretchedFallsBackToTheOtherAndMirrorsForARightFacing) {
    ensureWidgetApplication();
    const QImage level = solid(Qt::green);
    const QImage bank = solid(Qt::blue);
    EXPECT_EQ(drawn(false, -1, level, bank).pixelColor(20, 10), QColor(Qt::green));
    EXPECT_EQ(drawn(true, -1, level, bank).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(drawn(true, -1, level, QImage()).pixelColor(39, 19), QColor(Qt::green)) << "only the level picture";
    EXPECT_EQ(drawn(false, -1, QImage(), bank).pixelColor(5, 5), QColor(Qt::blue));

    // A picture whose left half is red: facing right puts the red on the right.
    QImage halves = solid(Qt::white);
    // Red covers columns 0 to 9 of 20, the left half; stretched, it spans x 0 to 19.
    QPainter(&halves).fillRect(0, 0, 10, 10, Qt::red);
    EXPECT_EQ(drawn(false, -1, halves, {}).pixelColor(5, 10), QColor(Qt::red));
    // Facing 1 mirrors the picture, so the red moves to x 20 to 39 and x 5 shows white.
    EXPECT_EQ(drawn(false, 1, halves, {}).pixelColor(34, 10), QColor(Qt::red));
    EXPECT_EQ(drawn(false, 1, halves, {}).pixelColor(5, 10), QColor(Qt::white));

    // Without either picture a plane shape still stands in, so the plane can be seen and taken.
    const QImage standIn = drawn(false, -1, {}, {});
    int painted = 0;
    for (int y = 0; y < standIn.height(); ++y) {
        for (int x = 0; x < standIn.width(); ++x) painted += qAlpha(standIn.pixel(x, y)) > 0;
    }
    EXPECT_GT(painted, 80);
}

// A press and release moving (1, 2) is still a click and toggles the bank, yet the host hears
// nothing of it.
TEST(C130View, AClickBanksOrLevelsTheWingsAndTheHostHearsNothingWhileADragIsReported) {
    ensureWidgetApplication();
    C130View view;
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{374, 204}));
    EXPECT_TRUE(view.usesUniformPixelScale());
    EXPECT_EQ(view.uniformPixelScaleOverride(), 1.0);

    viewtest::send(view, QEvent::MouseButtonPress, {100, 100});
    viewtest::send(view, QEvent::MouseButtonRelease, {101, 102});
    EXPECT_TRUE(view.banked());
    viewtest::send(view, QEvent::MouseButtonPress, {100, 100});
    viewtest::send(view, QEvent::MouseButtonRelease, {100, 100});
    EXPECT_FALSE(view.banked());
    EXPECT_TRUE(host.calls.empty());

    viewtest::send(view, QEvent::MouseButtonPress, {100, 100});
    viewtest::send(view, QEvent::MouseMove, {103, 100});
    EXPECT_TRUE(host.calls.empty()) << "3 points are no drag yet";
    // Only this 10-point move passes the threshold; the drag is reported from then on.
    viewtest::send(view, QEvent::MouseMove, {110, 100});
    viewtest::send(view, QEvent::MouseButtonRelease, {120, 100});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    ASSERT_FALSE(host.points.empty());
    // The first reported point is the press itself, converted to desktop coordinates.
    EXPECT_EQ(host.points.front(), GlimmetPointerSource::desktopPoint(QPointF(100, 100))) << "the drag starts at the press";
    // The drag did not toggle the bank.
    EXPECT_FALSE(view.banked());

    C130Model plane;
    // A release with a rightward velocity of 30 makes the model face 1; toggleBank banks it.
    plane.release({30, 0});
    plane.toggleBank();
    view.applyBehavior(plane);
    EXPECT_EQ(view.facing(), 1);
    EXPECT_TRUE(view.banked());
    // The host is declared after the view and so destroyed first; the delegate is cleared before
    // that.
    view.setGlimmetDelegate(nullptr);
}

// Answers the low end of every range.
double lowest(double low, double) { return low; }

// Built with lowest, so every random range the flyby asks for takes its low end and each run flies
// the same course.
struct FlybyFixture {
    int finished = 0;
    std::vector<DesktopPoint> drops;
    C130Flyby flyby{lowest};

    // Records each drop point and counts each finish; visible defaults to 1280 × 800.
    void start(DesktopPoint origin, bool fromLeft = false, DesktopRect visible = {0, 0, 1280, 800}) {
        flyby.start(fromLeft, visible, origin, 1, [this](DesktopPoint at) { drops.push_back(at); },
                    [this] { ++finished; });
    }
    // Fires by hand until the flight ends, capped at 5000 fires so a flight that never ends fails
    // rather than hangs.
    int fireUntilDone() {
        int fires = 0;
        while (flyby.isFlying() && fires < 5000) {
            flyby.advanceOneFire();
            ++fires;
        }
        return fires;
    }
};

// Started from the right (fromLeft false) at (500, 40): the window is 374 × 204, faces -1, and
// fires every 1000 / 60 = 16 ms.
TEST(C130Flyby, CrossesAFixedStepPerFireDropsOnceAndFinishesOnce) {
    ensureWidgetApplication();
    FlybyFixture f;
    f.start({500, 40});
    EXPECT_TRUE(f.flyby.isFlying());
    EXPECT_TRUE(f.flyby.panel().isPanelVisible());
    EXPECT_EQ(f.flyby.panel().frame(), (DesktopRect{500, 40, 374, 204}));
    EXPECT_EQ(f.flyby.facing(), -1);
    EXPECT_EQ(f.flyby.timer().interval(), 1000 / 60);
    EXPECT_TRUE(f.flyby.timer().isActive());
    f.flyby.advanceOneFire();
    // One fire moves it 130 / 60, about 2.17 points, to the left.
    EXPECT_NEAR(f.flyby.flight()->origin().x, 500 - 130.0 / 60, 1e-9);

    // A click on the flying plane banks it.
    viewtest::send(*f.flyby.panel().contentView(), QEvent::MouseButtonPress, {600, 600});
    EXPECT_TRUE(f.flyby.banked());

    f.fireUntilDone();
    EXPECT_FALSE(f.flyby.isFlying());
    EXPECT_FALSE(f.flyby.panel().isPanelVisible());
    EXPECT_FALSE(f.flyby.timer().isActive());
    ASSERT_EQ(f.drops.size(), 1u);
    // With lowest answering every range, the single drop comes at y 48.
    EXPECT_NEAR(f.drops[0].y, 48, 1e-9);
    EXPECT_EQ(f.finished, 1);
    f.flyby.dismiss();
    EXPECT_EQ(f.finished, 1) << "a dismissal after the end calls nothing";

    // A new start finishes the flight under way; a double dismissal finishes once.
    f.start({500, 40});
    EXPECT_FALSE(f.flyby.banked()) << "every flight starts level";
    // Starting while a flight is under way finishes that one first (finished becomes 2), and the
    // new one from the left faces 1.
    f.start({300, 40}, true);
    EXPECT_EQ(f.finished, 2);
    EXPECT_EQ(f.flyby.facing(), 1);
    f.flyby.dismiss();
    f.flyby.dismiss();
    // Two dismissals count a single finish.
    EXPECT_EQ(f.finished, 3);
    EXPECT_EQ(f.drops.size(), 1u) << "a dismissed flight drops nobody";
}

// Dismissing from inside the drop callback still ends the flight with exactly one finish.
TEST(C130Flyby, TheDropCallbackMayDismissTheFlight) {
    ensureWidgetApplication();
    FlybyFixture f;
    f.flyby.start(false, {0, 0, 1280, 800}, DesktopPoint{500, 40}, 2,
                  [&](DesktopPoint) { f.flyby.dismiss(); }, [&] { ++f.finished; });
    // This flight is started with 2 instead of 1 and its window is about 374 × 35 / 26 wide,
    // within 1 point.
    EXPECT_NEAR(f.flyby.panel().frame().width, 374 * 35.0 / 26.0, 1);
    f.fireUntilDone();
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(f.flyby.isFlying());
}

}  // namespace
}  // namespace glimmets
