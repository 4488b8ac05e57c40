// The Paratrooper as the application makes it, on real panels and a real display clock: it stands on
// the floor, a hard upward throw opens its parachute and it lands where the drift takes it, the
// landing is recorded in the desktop progress file, and the next launch finds it where it was left.
// Runs only from Tests/EndToEnd (a virtual X display, fresh data folders), since it records
// achievements in the data folder of the process.

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "../ShippedArtTestSupport.h"
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "ParatrooperRendererTestSupport.h"
#include "Characters/Paratrooper/GlimmetView.h"
#include "Characters/Paratrooper/ParatrooperModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "TemporaryDirectory.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Landings recorded in the desktop progress file so far.
std::int64_t recordedLandings() {
    AchievementDesktopRecording::waitUntilIdle();
    const auto read = AchievementProgressStore(AchievementDesktopRecording::progressFileURL()).read();
    if (!read.isReady()) return 0;
    const auto found = read.state.records.find(AchievementCatalog::repeatedLandingID);
    return found == read.state.records.end() ? 0 : found->second.count;
}

const std::vector<std::string> shippedFrames{"paratrooper-idle", "paratrooper-grabbed", "paratrooper-airborne",
                                             "paratrooper-landing", "parachute"};

// A screen capture of the panel shows art colours and no placeholder colour; with `frame`, also that
// frame's own colours (the canopy in its top strip). GLIMMETS_E2E_SCREENSHOT keeps the capture.
void expectArtOnScreen(HostLaunch& launch, const std::string& moment, const std::string& frame = {}) {
    // Frames are decoded in the background on first use: wait until the drawing settles on the art.
    const std::set<QRgb> art = arttest::artColours(shippedFrames);
    std::set<QRgb> placeholder;
    for (auto state : {ParatrooperState::idle, ParatrooperState::parachuting, ParatrooperState::grabbed}) {
        for (const auto& piece : PlaceholderParatrooperRenderer::pieces(state, 0)) placeholder.insert(piece.colour.rgb() & 0xffffff);
    }
    placeholder.erase(0x000000);  // the bare root window of the virtual display is black too
    const auto capture = [&] {
        const DesktopRect at = launch.frame();
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        const QRect panel(primary.x() + qRound(at.x), primary.bottom() + 1 - qRound(at.y + at.height),
                          qRound(at.width), qRound(at.height));
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return std::pair{screen, panel};
    };
    const std::set<QRgb> own = frame.empty() ? std::set<QRgb>{} : arttest::artColours({frame});
    arttest::ColourCount seen, inStrip;
    QImage shown;
    const bool settled = launch.runUntil([&] {
        const auto [screen, panel] = capture();
        shown = screen;
        seen = arttest::countColours(screen, panel, art, placeholder);
        if (!frame.empty()) {
            const int body = qRound(launch.controller->scaledSize({104, 80}).height);
            inStrip = arttest::countColours(screen, QRect(panel.x(), panel.y(), panel.width(), panel.height() - body), own, {});
        }
        return seen.banned == 0 && seen.art > 1000 && (frame.empty() || inStrip.art > 500);
    });
    EXPECT_TRUE(settled) << moment << ": art " << seen.art << " placeholder " << seen.banned << " " << frame << " " << inStrip.art;
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        QString name = QString::fromUtf8(path);
        shown.save(name.replace(".png", "-" + QString::fromStdString(moment).replace(' ', '-') + ".png"));
    }
}

}  // namespace

TEST(ParatrooperEndToEndX11, StandsParachutesDownLandsAndComesBackWhereItWasLeft) {
    if (!expectX11()) GTEST_SKIP() << "runs on a virtual X display from Tests/EndToEnd";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // As the application does at launch.
    GlimmetCreatureServices::setAchievementSink(AchievementDesktopRecording::sink());
    TemporaryDirectory folder;
    const auto file = folder / "standard.json";
    const auto onTheFloor = [](HostLaunch& launch) {
        return launch.model<ParatrooperModel>().state() == ParatrooperState::idle && launch.frame().y == launch.floor();
    };

    double leftAtX = 0;
    {
        HostLaunch launch(file);
        launch.spawn(GlimmetCatalog::shared(), "paratrooper");
        auto& model = launch.model<ParatrooperModel>();
        // A first spawn stands a little above the floor; let go there, it drops onto it.
        EXPECT_GT(launch.frame().y, launch.floor());
        model.leaveSupport();
        ASSERT_TRUE(launch.runUntil([&] { return onTheFloor(launch); }));
        ASSERT_TRUE(launch.runFrames(12));
        EXPECT_TRUE(onTheFloor(launch)) << "it stays on the floor";
        EXPECT_TRUE(launch.runUntil([&] { return serverAgrees(launch.controller->panel()); }));
        expectServerAgrees(launch.controller->panel());

        // The view draws the shipped art: its colours on the screen where the panel is, none of the
        // placeholder's.
        auto* view = dynamic_cast<GlimmetView*>(launch.controller->glimmetContentView());
        ASSERT_NE(view, nullptr);
        EXPECT_NE(dynamic_cast<const PixelArtParatrooperRenderer*>(&view->renderer()), nullptr);
        expectArtOnScreen(launch, "standing");

        const std::int64_t landingsBefore = recordedLandings();
        const double startX = launch.frame().x;
        model.grab();
        model.release({150, 900});
        ASSERT_TRUE(launch.runUntil([&] { return model.state() == ParatrooperState::parachuting; }));
        const double canopyHeight = launch.controller->scaledSize({104, 144}).height;
        EXPECT_TRUE(launch.runUntil([&] { return launch.frame().height == canopyHeight; })) << "the canopy shows";
        ASSERT_TRUE(launch.runUntil([&] { return onTheFloor(launch); }, 10000));
        EXPECT_EQ(launch.frame().height, launch.controller->scaledSize({104, 80}).height);
        leftAtX = launch.frame().x;
        EXPECT_GT(leftAtX, startX + 50) << "it drifted with the throw";
        EXPECT_EQ(recordedLandings(), landingsBefore + 1);
        launch.controller->persistPosition();
        launch.controller.reset();
    }

    HostLaunch relaunch(file);
    relaunch.spawn(GlimmetCatalog::shared(), "paratrooper");
    ASSERT_TRUE(relaunch.runUntil([&] { return onTheFloor(relaunch); }));
    EXPECT_EQ(relaunch.frame().x, leftAtX);
    expectServerAgrees(relaunch.controller->panel());
}
