#include "Runtime/Input/GlimmetPointerSource.h"

#include "../Windowing/WindowingTestSupport.h"
#include "FakeRawPointerMotionSource.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

class GlimmetPointerSourceTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureWidgetApplication(); }

    // Root pixels of a point in Qt's global coordinates.
    static QPointF root(QPointF qtGlobal) { return qtGlobal * qGuiApp->devicePixelRatio(); }
};

// Raw motion only says that the pointer moved: one query goes out, its answer is the position, and no
// second query leaves while one is in flight, however often the frame reads.
TEST_F(GlimmetPointerSourceTest, RawMotionSendsOneQueryAndItsAnswerIsThePosition) {
    FakeRawPointerMotionSource raw;
    GlimmetPointerSource source(raw);
    ASSERT_TRUE(source.listensToRawMotion());
    const QPointF at(120, 80);
    raw.move(root(at).x(), root(at).y(), true);
    EXPECT_TRUE(std::isnan(source.position().x)) << "nothing known before the first answer";
    EXPECT_EQ(source.pointerQueriesSent(), 1);
    raw.move(root(at).x(), root(at).y(), true);
    source.position();
    EXPECT_EQ(source.pointerQueriesSent(), 1) << "one query in flight at a time";
    raw.answer();
    const DesktopPoint expected = GlimmetPointerSource::desktopPoint(at);
    const DesktopPoint read = source.position();
    EXPECT_DOUBLE_EQ(read.x, expected.x);
    EXPECT_DOUBLE_EQ(read.y, expected.y);
    EXPECT_EQ(source.primaryButtonDown(), std::optional<bool>(true));
    EXPECT_EQ(source.pointerQueriesSent(), 2) << "the motion heard meanwhile asks again";
    source.position();
    EXPECT_EQ(source.cursorPositionReads(), 0) << "never the blocking cursor read";
}

// A mouse event of one of our windows that arrives while a query is in flight is newer than its answer.
TEST_F(GlimmetPointerSourceTest, AQtEventNewerThanTheQueryWins) {
    FakeRawPointerMotionSource raw;
    GlimmetPointerSource source(raw);
    raw.move(0, 0);
    source.position();
    QWidget window;
    window.show();
    const QPointF global(300, 200);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &move);
    raw.answer();
    const DesktopPoint read = source.position();
    EXPECT_DOUBLE_EQ(read.x, GlimmetPointerSource::desktopPoint(global).x);
    EXPECT_DOUBLE_EQ(read.y, GlimmetPointerSource::desktopPoint(global).y);
}

TEST_F(GlimmetPointerSourceTest, WithoutRawMotionEachReadAsksForTheCursor) {
    FakeRawPointerMotionSource raw;
    raw.available = false;
    GlimmetPointerSource source(raw);
    EXPECT_FALSE(source.listensToRawMotion());
    source.position();
    source.position();
    EXPECT_EQ(source.cursorPositionReads(), 2);
    EXPECT_EQ(source.primaryButtonDown(), std::nullopt);
}

}  // namespace
}  // namespace glimmets
