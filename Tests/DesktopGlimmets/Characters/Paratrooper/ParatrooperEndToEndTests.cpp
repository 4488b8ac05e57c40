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

}  // namespace

TEST(ParatrooperEndToEnd, StandsParachutesDownLandsAndComesBackWhereItWasLeft) {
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
        launch.runFor(200);
        EXPECT_TRUE(onTheFloor(launch));
        expectServerAgrees(launch.controller->panel());

        // Without art the view draws the placeholder figure.
        auto* view = dynamic_cast<GlimmetView*>(launch.controller->glimmetContentView());
        ASSERT_NE(view, nullptr);
        EXPECT_NE(dynamic_cast<const PlaceholderParatrooperRenderer*>(&view->renderer()), nullptr);
        const QImage shown = view->grab().toImage();
        const double scale = shown.width() / 104.0;
        EXPECT_EQ(paratroopertest::pixelFromBottomLeft(shown, int(52 * scale), int(52 * scale)), QColor(162, 132, 94));

        const std::int64_t landingsBefore = recordedLandings();
        const double startX = launch.frame().x;
        model.grab();
        model.release({150, 900});
        ASSERT_TRUE(launch.runUntil([&] { return model.state() == ParatrooperState::parachuting; }));
        launch.runFor(100);
        EXPECT_EQ(launch.frame().height, launch.controller->scaledSize({104, 144}).height) << "the canopy shows";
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
