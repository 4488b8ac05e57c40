// Zira as the application makes him, on a real display clock and panel: spawned by id from the
// catalogue he stands on the bottom of the screen in his pixel art (its colours on the screen, none of
// the placeholder's), dangles through his four frames while held, and "Eat" from his menu plays the
// 3.2 s meal and records it in the desktop progress file through the recording road. Runs only under
// a virtual X display with fresh data folders (Tests/EndToEnd/zira_on_the_desktop.sh).
// GLIMMETS_E2E_SCREENSHOT keeps the screen capture.

#include "Characters/ZuzoroRozav/ZiraView.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "TemporaryDirectory.h"

#include <QElapsedTimer>
#include <QMenu>

#include <set>

namespace glimmets {
namespace {

using namespace testsupport;

QAction* item(const QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

bool mealRecorded() {
    AchievementDesktopRecording::waitUntilIdle();
    const auto read = AchievementProgressStore(AchievementDesktopRecording::progressFileURL()).read();
    return read.isReady() && read.state.records.contains(AchievementCatalog::ziraMealID);
}

TEST(ZiraEndToEndX11, StandsInHisArtDanglesWhileHeldAndAMealFromHisMenuIsRecorded) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    GlimmetCreatureServices::setAchievementSink(AchievementDesktopRecording::sink());  // as the application does
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "zira");
    auto& model = launch.model<ZiraModel>();
    auto& view = dynamic_cast<ZiraView&>(*launch.controller->glimmetContentView());
    const auto* renderer = dynamic_cast<const PixelArtZiraRenderer*>(&view.renderer());
    ASSERT_NE(renderer, nullptr);

    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 80);
    expectServerAgrees(launch.controller->panel());

    // The screen shows Zira's art where the panel is, once the frames are decoded and drawn.
    std::vector<std::string> stems = PixelArtZiraRenderer::poseNames();
    for (const auto& walk : PixelArtZiraRenderer::walkStems()) stems.push_back(walk);
    const std::set<QRgb> art = arttest::artColours(stems);
    std::set<QRgb> placeholder;
    for (const QColor& colour : PlaceholderZiraRenderer().colours()) placeholder.insert(colour.rgb() & 0xffffff);
    placeholder.erase(0xffffff);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const auto panelOnScreen = [&] {
        const DesktopRect at = launch.frame();
        return QRect(primary.x() + qRound(at.x), primary.bottom() + 1 - qRound(at.y + at.height), qRound(at.width),
                     qRound(at.height));
    };
    arttest::ColourCount seen;
    QImage shown;
    const bool onScreen = launch.runUntil([&] {
        shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(shown, panelOnScreen(), art, placeholder);
        return seen.banned == 0 && seen.art > 1000;
    }, 10000);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) shown.save(QString::fromUtf8(path));
    EXPECT_TRUE(onScreen) << "art pixels " << seen.art << ", placeholder pixels " << seen.banned;

    // Held, he dangles through his four frames (the display clock steps him), and the screen shows them.
    model.grab();
    std::set<int> dangled;
    launch.runUntil([&] {
        dangled.insert(view.grabbedFrame());
        return dangled.size() == 4;
    }, 3000);
    EXPECT_EQ(dangled, (std::set<int>{0, 1, 2, 3}));
    const std::set<QRgb> dangling = arttest::artColours({"zira-grabbed-00", "zira-grabbed-01", "zira-grabbed-02",
                                                         "zira-grabbed-03"});
    EXPECT_TRUE(launch.runUntil([&] {
        return arttest::countColours(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), panelOnScreen(),
                                     dangling, placeholder).art > 1000;
    }, 5000));
    model.release({0, 0});
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && model.state() != ZiraState::landing; }, 5000));

    // "Eat" from the Actions submenu of his context menu: the meal shows at once and, 3.2 s later,
    // zira.finishedMeal is in progress.json.
    ASSERT_TRUE(launch.runUntil([&] { return model.canBeginAction(); }));
    EXPECT_FALSE(mealRecorded());
    auto menu = GlimmetContextMenu::makeDefaultMenu(*launch.controller);
    QAction* actions = item(*menu, "Actions");
    ASSERT_TRUE(actions && actions->menu());
    QAction* eat = item(*actions->menu(), "Eat");
    ASSERT_TRUE(eat && eat->isEnabled());
    QAction* objects = item(*menu, "Objects");
    ASSERT_TRUE(objects && objects->menu());
    EXPECT_NE(item(*objects->menu(), "Place Food"), nullptr);
    QElapsedTimer beat;
    beat.start();
    eat->trigger();
    EXPECT_EQ(model.action(), ZiraAction::eating);
    EXPECT_EQ(view.presentation().state, ZiraState::action);
    EXPECT_FALSE(mealRecorded());
    ASSERT_TRUE(launch.runUntil([&] { return model.state() != ZiraState::action; }, 8000));
    EXPECT_GE(beat.elapsed(), 3100) << "the meal lasts its 3.2 s";
    EXPECT_TRUE(launch.runUntil([&] { return mealRecorded(); }, 5000)) << "zira.finishedMeal in progress.json";
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
