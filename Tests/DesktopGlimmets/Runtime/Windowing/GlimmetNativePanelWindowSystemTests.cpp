#include "Runtime/Windowing/GlimmetNativePanelWindowSystem.h"

#include "FakePanelWindowServer.h"
#include "WindowingTestSupport.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

class GlimmetNativePanelWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(40, 30);
        system.registerPanel(&window);
        id = static_cast<std::uint64_t>(window.winId());
    }

    QPoint device(QPoint logical) const {
        const qreal ratio = window.devicePixelRatioF();
        return {qRound(logical.x() * ratio), qRound(logical.y() * ratio)};
    }

    // Before the window: a widget needs the application.
    bool applicationReady = (testsupport::ensureWidgetApplication(), true);
    FakePanelWindowServer server;
    GlimmetNativePanelWindowSystem system{server};
    QWidget window;
    std::uint64_t id = 0;
};

// A move is one request on the panel's native window in device pixels; it reaches the server with the
// frame's flush, and only once per frame however many requests wait.
TEST_F(GlimmetNativePanelWindowSystemTest, MovesLeaveInDevicePixelsWithOneFlush) {
    ASSERT_TRUE(server.panels.contains(id));
    system.move(&window, {10, 20});
    system.move(&window, {15, 25});
    system.restack(&window, 77, GlimmetWindowOrdering::below);
    EXPECT_EQ(server.panels[id].position, QPoint()) << "nothing before the flush";
    system.flushPending();
    system.flushPending();
    EXPECT_EQ(server.panels[id].position, device({15, 25}));
    EXPECT_EQ(system.sentMoveCount(), 2u);
    EXPECT_EQ(system.sentRestackCount(), 1u);
    EXPECT_EQ(server.restacks, (std::vector<std::string>{"below " + std::to_string(id) + " 77"}));
    EXPECT_EQ(system.flushCount(), 1u);
    const auto geometry = system.serverGeometry(&window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->topLeft(), QPoint(15, 25)) << "back in Qt's coordinates";
}

// The server learns of a new size only when the size changes; a resize to the same size is a move.
TEST_F(GlimmetNativePanelWindowSystemTest, AResizeNamesTheNewSizeOnlyWhenItChanges) {
    window.show();
    const QSize current = window.windowHandle()->geometry().size();
    system.prepareForResize(&window, {5, 6}, current);
    EXPECT_EQ(server.panels[id].size, QSize()) << "no size to wait for";
    system.prepareForResize(&window, {5, 6}, current + QSize(10, 0));
    const qreal ratio = window.devicePixelRatioF();
    EXPECT_EQ(server.panels[id].size, QSize(qRound((current.width() + 10) * ratio), qRound(current.height() * ratio)));
    EXPECT_EQ(server.panels[id].position, device({5, 6}));
}

// The server asks about the panel through its queries: visible while the widget is shown; a notified
// geometry of the size Qt knows is a plain move Qt need not hear of.
TEST_F(GlimmetNativePanelWindowSystemTest, TheServersQueriesAnswerFromTheWidget) {
    const auto& queries = server.panels[id].queries;
    EXPECT_FALSE(queries.isVisible());
    window.show();
    EXPECT_TRUE(queries.isVisible());
    const QRect known(device(window.windowHandle()->geometry().topLeft()),
                      window.windowHandle()->geometry().size() * window.windowHandle()->devicePixelRatio());
    EXPECT_TRUE(queries.isPureMove(known.translated(3, 4)));
    EXPECT_FALSE(queries.isPureMove(QRect(known.topLeft(), known.size() + QSize(1, 0))));
    system.setWorkspace(&window, 99);
    EXPECT_EQ(server.panels[id].workspaceOf, std::optional<std::uint64_t>(99));
    system.applySilhouette(&window, {QRect(0, 0, 4, 4)}, false);
    EXPECT_EQ(system.serverInputShape(&window), std::optional<std::vector<QRect>>(std::vector<QRect>{}))
        << "a panel that ignores the mouse lets every click through";
    system.unregisterPanel(&window);
    EXPECT_FALSE(server.panels.contains(id));
}

}  // namespace
}  // namespace glimmets
