/*
 * Checks PoseInspectGridSession, which decodes a creature's pose stems and shows them in one
 * reusable grid window while the pose inspector setting is on, and also checks
 * PoseInspectGridView's painting. SessionFixture supplies in-memory preferences, a notification
 * center and an optional main screen. Its preload hook records each batch of stems and whether the
 * grid window was visible at that moment. setEnabled writes the setting and posts didChange, and
 * chrome logs each shown or hidden report.
 */
#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "../../Runtime/Rendering/PoseArtBundleTestSupport.h"
#include "Features/PoseInspector/PoseInspectGridSession.h"
#include "Features/PoseInspector/PoseInspectGridWindowController.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct SessionFixture {
    std::shared_ptr<InMemoryPreferencesSuite> defaults = std::make_shared<InMemoryPreferencesSuite>();
    GlimmetNotificationCenter notifications;
    // Reset to mean that no main screen is known.
    std::optional<GlimmetScreen> main;
    std::vector<std::vector<std::string>> preloads;
    std::vector<bool> chrome;
    // Whether the window was on screen when the stems were decoded.
    std::vector<bool> shownWhilePreloading;
    std::unique_ptr<PoseInspectGridSession> session;

    SessionFixture() {
        catalogtest::ensureWidgetApplication();
        PoseInspectGridSession::Environment environment;
        environment.defaults = defaults;
        environment.notifications = &notifications;
        environment.mainScreen = [this] { return main; };
        environment.preload = [this](const std::vector<std::string>& stems) {
            preloads.push_back(stems);
            // Before the first present the session has no controller, so this records false.
            shownWhilePreloading.push_back(session->controller() && session->controller()->window().isVisible());
        };
        session = std::make_unique<PoseInspectGridSession>(std::move(environment));
        session->onChromeChanged = [this](bool shown) { chrome.push_back(shown); };
    }
    void setEnabled(bool on) {
        defaults->set("desktopglimmets.debug.poseInspectorEnabled", on);
        notifications.post(GlimmetSettings::didChange);
    }
    // Null until the session has made its controller.
    PoseInspectGridWindow* window() const {
        return session->controller() ? &session->controller()->window() : nullptr;
    }
    // Qt's coordinates of a desktop rectangle on the offscreen primary screen.
    static QRect qtRect(const DesktopRect& rect) { return QtGlimmetScreenSource::desktopSpace().toQt(rect).toAlignedRect(); }
};

const std::vector<std::string> duveStems{"duve-idle", "duve-walk-00", "duve-walk-01"};

}  // namespace

TEST(PoseInspectGridSession, NothingHappensWhileTheSettingIsOffOrWithoutStems) {
    SessionFixture f;
    // Ignored while the setting is off; then, with the setting on, an empty stem list is ignored
    // too.
    f.session->present(duveStems, "Duve", nullptr);
    f.setEnabled(true);
    f.session->present({}, "Duve", nullptr);
    EXPECT_EQ(f.session->controller(), nullptr);
    EXPECT_TRUE(f.preloads.empty());
    EXPECT_TRUE(f.chrome.empty());
    f.session->dismiss();
    EXPECT_TRUE(f.chrome.empty()) << "nothing to dismiss";
}

TEST(PoseInspectGridSession, PresentingDecodesEveryStemThenShowsOneTitledWindowOverTheScreensVisibleFrame) {
    SessionFixture f;
    f.setEnabled(true);
    // Whole frame, then visible frame; the window takes the visible frame, 800 × 536 from y 40.
    const GlimmetScreen screen{{0, 0, 800, 600}, {0, 40, 800, 536}};
    f.session->present(duveStems, "Duve", &screen);

    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.preloads, std::vector<std::vector<std::string>>{duveStems});
    EXPECT_EQ(f.shownWhilePreloading, std::vector<bool>{false}) << "decoded before the window shows";
    EXPECT_TRUE(f.window()->isVisible());
    // The title counts the stems: 3 here, and "1 poses" for the single stem below.
    EXPECT_EQ(f.window()->windowTitle().toStdString(), "Pose inspect \u2014 Duve \u00B7 3 poses \u00B7 Esc to close");
    EXPECT_EQ(f.window()->geometry(), SessionFixture::qtRect(screen.visibleFrame));
    EXPECT_EQ(f.window()->minimumSize(), QSize(360, 240));
    EXPECT_TRUE(f.window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f.window()->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(f.session->controller()->gridView().stems(), duveStems);
    EXPECT_EQ(f.chrome, std::vector<bool>{true});

    // Another creature: the same window with its stems and title, on the main screen when none is given.
    PoseInspectGridWindow* first = f.window();
    // No screen is passed, so the main screen's visible frame is used.
    f.main = GlimmetScreen{{0, 0, 800, 600}, {0, 0, 700, 500}};
    f.session->present({"dizu-idle"}, "Dizu", nullptr);
    EXPECT_EQ(f.window(), first);
    EXPECT_EQ(f.window()->windowTitle().toStdString(), "Pose inspect \u2014 Dizu \u00B7 1 poses \u00B7 Esc to close");
    // A window already shown may be placed by its frame (the platform then insets its contents).
    const QRect wanted = SessionFixture::qtRect(f.main->visibleFrame);
    EXPECT_TRUE(f.window()->geometry() == wanted || f.window()->frameGeometry() == wanted)
        << f.window()->geometry().x() << "," << f.window()->geometry().y();
    EXPECT_EQ(f.session->controller()->gridView().stems(), std::vector<std::string>{"dizu-idle"});

    // With neither, the window keeps its frame.
    const QRect kept = f.window()->geometry();
    // With neither a screen nor a main screen the geometry stays, and each of the three
    // presentations reported the chrome shown.
    f.main.reset();
    f.session->present(duveStems, "Duve", nullptr);
    EXPECT_EQ(f.window()->geometry(), kept);
    EXPECT_EQ(f.chrome, (std::vector<bool>{true, true, true}));
}

TEST(PoseInspectGridSession, TheFirstWindowIs800By600WhenNoScreenIsKnown) {
    SessionFixture f;
    f.setEnabled(true);
    f.session->present(duveStems, "Duve", nullptr);
    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.window()->size(), QSize(800, 600));
}

TEST(PoseInspectGridSession, EscapeClosesTheWindowAndReportsItOnce) {
    SessionFixture f;
    f.setEnabled(true);
    f.session->present(duveStems, "Duve", nullptr);
    ASSERT_NE(f.window(), nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.window(), &escape);
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_EQ(f.chrome, (std::vector<bool>{true, false}));
    f.session->dismiss();
    EXPECT_EQ(f.chrome, (std::vector<bool>{true, false})) << "a hidden grid is not dismissed again";

    // Shown again by the next presentation, the same window.
    PoseInspectGridWindow* first = f.window();
    // The window is kept after it is hidden, so the next present shows the same object.
    f.session->present(duveStems, "Duve", nullptr);
    EXPECT_EQ(f.window(), first);
    EXPECT_TRUE(f.window()->isVisible());
}

TEST(PoseInspectGridSession, TurningTheSettingOffHidesAShownGridOnly) {
    SessionFixture f;
    f.setEnabled(true);
    f.session->present(duveStems, "Duve", nullptr);
    ASSERT_NE(f.window(), nullptr);
    int closes = 0;
    // The delegate counts closes, to show that switching the setting off hides the window without
    // closing it.
    f.session->controller()->setDelegate(std::make_shared<PoseInspectGridWindowDelegate>(
        PoseInspectGridWindowDelegate{[&closes] { ++closes; }}));

    f.setEnabled(true);
    EXPECT_TRUE(f.window()->isVisible()) << "a change that leaves it on keeps the grid";
    f.setEnabled(false);
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_EQ(closes, 0) << "ordered out, not closed";
    EXPECT_EQ(f.chrome, (std::vector<bool>{true, false}));
    f.setEnabled(false);
    EXPECT_EQ(f.chrome, (std::vector<bool>{true, false})) << "turned off while hidden: nothing";
    f.setEnabled(true);
    EXPECT_FALSE(f.window()->isVisible()) << "turning it on shows nothing by itself";
}

TEST(PoseInspectGridSession, TheGridDrawsEveryDecodedPoseInItsCellsAndNoneWhenTooSmall) {
    catalogtest::ensureWidgetApplication();
    PoseArtBundle bundle;
    // Two solid 10 × 10 poses, one red and one blue, are decoded before painting so the view has
    // images to draw.
    bundle.add("kite-a", QSize(10, 10), QColor(200, 20, 30)).add("kite-b", QSize(10, 10), QColor(20, 30, 200)).use();
    PixelArt::preload({"kite-a", "kite-b"});
    PoseInspectGridView view;
    view.setStems({"kite-a", "kite-b"});
    // Resizes the view and renders it over a black ARGB image; any pixel not painted stays black.
    const auto paint = [&view](QSize size) {
        view.resize(size);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::black);
        view.render(&image);
        return image;
    };
    // These tell the two poses apart by their strong channel.
    const auto isRed = [](QRgb p) { return qRed(p) > 150 && qBlue(p) < 80; };
    const auto isBlue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 80; };

    // 400 × 300: inner 360 × 260; two columns of 174 points win over one row each.
    const QImage grid = paint(QSize(400, 300));
    const QRgb background = view.palette().color(QPalette::Window).rgb();
    // This point lies inside the 20-point padding, so only the view's window colour is there.
    EXPECT_EQ(grid.pixel(5, 5), background);
    // Cell 0 from x 20, cell 1 from x 206; images from the top padding down to the label (22 points).
    EXPECT_TRUE(isRed(grid.pixel(20 + 87, 20 + 119)));
    EXPECT_TRUE(isBlue(grid.pixel(206 + 87, 20 + 119)));
    // The checkerboard behind cell 0 shows a light square at x 21 and a dark one at x 29, on row
    // 257.
    EXPECT_NEAR(qRed(grid.pixel(21, 257)), 245, 1) << "the checkerboard's light square at the cell's bottom left";
    EXPECT_NEAR(qRed(grid.pixel(29, 257)), 219, 1) << "and the dark one beside it";

    // Too small for the label: nothing but the background.
    const QImage tiny = paint(QSize(360, 60));
    for (int y = 0; y < tiny.height(); ++y) {
        for (int x = 0; x < tiny.width(); ++x) ASSERT_EQ(tiny.pixel(x, y), background) << x << "," << y;
    }
}
