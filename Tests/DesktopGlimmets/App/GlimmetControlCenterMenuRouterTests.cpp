/*
 * Tests the router that opens the control centre on its Marketplace section. openMarketplace calls
 * the given opener at once, and only on a later event-loop turn does it click a Marketplace button
 * inside a window carrying the collection property. FakeWindow builds such windows from a list of
 * names and tags each click with the window's kind, so a test can see exactly which button fired.
 * The tests cover the deferral, the depth-first choice among several matching buttons, windows
 * without the property being ignored, and a router destroyed before that turn clicking nothing.
 */
#include "App/GlimmetControlCenterMenuRouter.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// A window with buttons named as given, each recording its name when clicked; "box:" nests the
// following button one level deeper.
struct FakeWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    // Every widget hangs off the window through layouts, so the window owns them all; clicked is
    // captured by reference and must outlive the window, as the fixture member does.
    FakeWindow(bool isCollection, const std::vector<std::string>& names, std::vector<std::string>& clicked) {
        if (isCollection) window->setProperty(GlimmetControlCenterMenuRouter::collectionWindowProperty, true);
        auto* layout = new QVBoxLayout(window.get());
        for (const std::string& entry : names) {
            // rfind with position 0 is a starts-with test: "box:Marketplace" becomes a Marketplace
            // button wrapped in an extra container, while its tag keeps the full entry, giving
            // "collection/box:Marketplace".
            const bool nested = entry.rfind("box:", 0) == 0;
            const std::string name = nested ? entry.substr(4) : entry;
            auto* button = new QPushButton(QString::fromStdString(name));
            button->setAccessibleName(QString::fromStdString(name));
            const std::string tag = (isCollection ? "collection/" : "other/") + entry;
            // The tag is captured by value so each button records its own string even after this
            // loop iteration ends.
            QObject::connect(button, &QPushButton::clicked, [&clicked, tag] { clicked.push_back(tag); });
            if (nested) {
                auto* box = new QWidget();
                (new QVBoxLayout(box))->addWidget(button);
                layout->addWidget(box);
            } else {
                layout->addWidget(button);
            }
        }
        window->show();
    }
};

class MarketplaceRouteFixture : public ::testing::Test {
protected:
    testsupport::ScopedTestApplication application;
    std::vector<std::string> clicked;
    // Counts how many times an opener ran; the opener is called synchronously, so the count can be
    // checked before any event pump.
    int opened = 0;

    // Pumps twice so that the router's deferred step, and anything that step posts in turn, has a
    // chance to run.
    static void turnEventLoop() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(MarketplaceRouteFixture, OpensTheCollectionThenClicksTheFirstMarketplaceButtonOneTurnLater) {
    // This window has a Marketplace button but lacks the collection property, so it must never be
    // clicked.
    FakeWindow other(false, {"Marketplace"}, clicked);
    std::unique_ptr<FakeWindow> collection;
    GlimmetControlCenterMenuRouter router;
    // The control centre was closed: opening it builds its window.
    router.openMarketplace([&] {
        ++opened;
        // Depth first: the button nested in the first child comes before the later direct child.
        collection = std::make_unique<FakeWindow>(true, std::vector<std::string>{"My Collection", "box:Marketplace",
                                                                                 "Marketplace"},
                                                  clicked);
    });
    // The opener has already run but no click has happened yet, because choosing the section waits
    // for a later turn.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(clicked.empty()) << "the section is chosen after the control centre had its turn";

    turnEventLoop();
    // Only the nested button is clicked: the search goes depth first, so it reaches the first
    // child's button before the later direct one, and the other window is untouched.
    EXPECT_EQ(clicked, std::vector<std::string>{"collection/box:Marketplace"});
    QElapsedTimer timer;
    timer.start();
    // After the click the collection window should become active; activation arrives
    // asynchronously, so events are pumped for up to two seconds.
    while (QApplication::activeWindow() != collection->window.get() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(QApplication::activeWindow(), collection->window.get());
}

TEST_F(MarketplaceRouteFixture, NothingHappensWithoutAMarketplaceButtonOrWhenTheRouterIsGone) {
    FakeWindow other(false, {"Marketplace"}, clicked);
    FakeWindow collection(true, {"My Collection", "Settings"}, clicked);
    GlimmetControlCenterMenuRouter router;
    router.openMarketplace([&] { ++opened; });
    turnEventLoop();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(clicked.empty());
    // Called directly, the selection reports false when no collection window holds a Marketplace
    // button.
    EXPECT_FALSE(GlimmetControlCenterMenuRouter::selectMarketplace());

    // A matching collection window now exists, so only the router's destruction can explain a
    // missing click below.
    FakeWindow withButton(true, {"Marketplace"}, clicked);
    {
        GlimmetControlCenterMenuRouter shortLived;
        shortLived.openMarketplace([&] { ++opened; });
    }
    turnEventLoop();
    // The short-lived router still ran its opener immediately, but its pending click was dropped
    // when it was destroyed.
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace glimmets
