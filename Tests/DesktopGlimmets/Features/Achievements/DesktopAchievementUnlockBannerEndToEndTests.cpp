// The unlock banner as the application starts it, on a virtual X display: a first landing recorded on
// the desktop's recording road shows a 280 x 56 window 16 pixels in from the bottom-right corner of
// the screen's free area, which leaves after 3.5 seconds; four unlocks of one batch show one banner;
// a real click of the X pointer on a banner opens the achievement journal and dismisses the banner.
// Runs only from Tests/EndToEnd (fresh data folders), since it records achievements in the data folder
// of the process.

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementSemanticEvent.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "App/DesktopAchievementHooks.h"
#include "App/GlimmetControlCentreBridge.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerController.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "X11/X11Connection.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace glimmets;

namespace {

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

bool runUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// What the X server says: the window is mapped and viewable.
bool mappedOnServer(QWidget& window) {
    xcb_connection_t* connection = X11Connection::application();
    if (!connection) return false;
    const auto cookie = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId()));
    const X11Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(connection, cookie, nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The application in front, as when the user works in one of its windows.
class DesktopAchievementUnlockBannerEndToEndX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs on a virtual X display from Tests/EndToEnd";
        catalogtest::ensureWidgetApplication();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        front = std::make_unique<QWidget>();
        front->setWindowTitle(QStringLiteral("DesktopGlimmets"));
        front->setGeometry(100, 100, 300, 200);
        front->show();
        front->activateWindow();
        ASSERT_TRUE(runUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }))
            << "the application did not become active";
        hooks = std::make_unique<DesktopAchievementHooks>(banner());
        // As the application routes a tap: to the achievement journal.
        hooks->startUnlockBanner([this](const std::optional<std::string>&) {
            ++routes;
            journal.reset(makeDesktopAchievementsPane());
            journal->show();
        });
    }

    void TearDown() override {
        if (hooks) hooks->silenceUnlockBanner();
    }

    static DesktopAchievementUnlockBannerController& banner() { return DesktopAchievementUnlockBannerController::shared(); }
    static GlimmetPanel& panel() { return banner().panel(); }

    // The banner's place on the server, in Qt's global coordinates.
    static void expectInTheCorner() {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&panel());
        ASSERT_TRUE(server);
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(*server, QRect(free.right() + 1 - 16 - 280, free.bottom() + 1 - 16 - 56, 280, 56));
        if (free == QRect(0, 0, 1280, 800)) {
            EXPECT_EQ(server->topLeft(), QPoint(984, 728)) << "the virtual display";
        }
    }

    // Waits for the banner to come to the server and go again; the seconds the app showed it, timed
    // from its show (the server may see it late on a busy machine).
    static double secondsOnScreen(const QElapsedTimer& shown) {
        EXPECT_TRUE(runUntil([] { return mappedOnServer(panel()); })) << "no banner came";
        expectInTheCorner();
        EXPECT_TRUE(runUntil([] { return !panel().isPanelVisible(); }, 8000)) << "the banner stayed";
        const double seconds = shown.elapsed() / 1000.0;
        EXPECT_TRUE(runUntil([] { return !mappedOnServer(panel()); }, 8000)) << "the banner stayed on the server";
        return seconds;
    }

    std::unique_ptr<QWidget> front;
    std::unique_ptr<DesktopAchievementHooks> hooks;
    int routes = 0;
    std::unique_ptr<QWidget> journal;
};

}  // namespace

TEST_F(DesktopAchievementUnlockBannerEndToEndX11, ARecordedFirstLandingShowsInTheCornerForThreeAndAHalfSeconds) {
    AchievementDesktopRecording::road().recordFeat(&AchievementSemanticEvent::paratrooperLanded);
    ASSERT_TRUE(runUntil([] { return panel().isPanelVisible(); })) << "the unlock never reached the banner";
    QElapsedTimer shown;
    shown.start();
    EXPECT_EQ(banner().bannerView().titleText(), "First Landing");
    EXPECT_EQ(banner().bannerView().subtitleText(), "Achievement unlocked");
    EXPECT_EQ(banner().bannerView().accessibilityLabel(), "Achievement unlocked. First Landing");
    const double seconds = secondsOnScreen(shown);
    // Timed from when it is seen shown to when it is seen gone: either look may come late when busy.
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 4.5);
    EXPECT_FALSE(banner().isDraining());
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive) << "the banner took no focus";
}

TEST_F(DesktopAchievementUnlockBannerEndToEndX11, FourUnlocksOfOneBatchShowOneBanner) {
    const auto now = AchievementDesktopRecording::road().now();
    std::vector<AchievementUnlock> batch;
    for (const auto& id : {AchievementCatalog::firstSplatID, AchievementCatalog::repeatedSplatID,
                           AchievementCatalog::dragonHatchedID, AchievementCatalog::ziraMealID}) {
        batch.push_back({id, now});
    }
    // As the recording road and the sync hand unlocks over: from a worker thread.
    std::thread([&batch] { AchievementUnlockPresentationSink::handler.callIfSet(batch); }).join();
    ASSERT_TRUE(runUntil([] { return panel().isPanelVisible(); }));
    QElapsedTimer shown;
    shown.start();
    EXPECT_EQ(banner().bannerView().titleText(), "4 achievements unlocked");
    EXPECT_EQ(banner().bannerView().subtitleText(), "Open Achievements to view them");
    EXPECT_EQ(banner().groupedItemsOnScreen().size(), 4u);
    const double seconds = secondsOnScreen(shown);
    // Timed from when it is seen shown to when it is seen gone: either look may come late when busy.
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 4.5);
    // Nothing is left to show: the four were one banner, not four in turn.
    EXPECT_FALSE(banner().isDraining());
    EXPECT_TRUE(banner().queue().isEmpty());
    EXPECT_FALSE(panel().isPanelVisible());

    // A click of the real pointer on a banner opens the journal and dismisses the banner at once.
    std::thread([&] { AchievementUnlockPresentationSink::handler.callIfSet({{AchievementCatalog::firstCannonFireID, now}}); }).join();
    ASSERT_TRUE(runUntil([] { return mappedOnServer(panel()); }));
    EXPECT_EQ(banner().bannerView().titleText(), "First Cannon Fire");
    const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(&panel());
    ASSERT_TRUE(server);
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(server->center().x()), QString::number(server->center().y()),
                              "click", "1"});
    ASSERT_TRUE(xdotool.waitForStarted()) << "xdotool is not installed";
    // The loop runs meanwhile, so that the banner takes the click.
    ASSERT_TRUE(runUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000));
    EXPECT_EQ(xdotool.exitCode(), 0);
    ASSERT_TRUE(runUntil([this] { return routes == 1; })) << "the banner did not take the real click";
    ASSERT_TRUE(journal);
    EXPECT_TRUE(runUntil([this] { return mappedOnServer(*journal); })) << "the journal did not open";
    EXPECT_TRUE(runUntil([] { return !mappedOnServer(panel()); }, 2000));
}
