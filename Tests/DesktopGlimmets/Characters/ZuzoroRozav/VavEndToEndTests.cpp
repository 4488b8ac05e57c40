// Vav as the application makes her, on a real display clock and panel: spawned by id from the catalogue
// she stands on the bottom of the screen in her pixel art (its colours on the screen, none of the
// placeholder's), and "Extended Sword" from her menu plays the beat and records the achievement in the
// desktop progress file. Runs only under a virtual X display with fresh data folders
// (Tests/EndToEnd/vav_on_the_desktop.sh). GLIMMETS_E2E_SCREENSHOT keeps the screen capture.

#include "Characters/ZuzoroRozav/AmeView.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "TemporaryDirectory.h"

#include <QMenu>

namespace glimmets {
namespace {

using namespace testsupport;

QAction* item(const QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

bool swordRecorded() {
    AchievementDesktopRecording::waitUntilIdle();
    const auto read = AchievementProgressStore(AchievementDesktopRecording::progressFileURL()).read();
    return read.isReady() && read.state.records.contains(AchievementCatalog::ameExtendedSwordID);
}

TEST(VavEndToEndX11, StandsInHerArtAndTheExtendedSwordFromHerMenuIsRecorded) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    GlimmetCreatureServices::setAchievementSink(AchievementDesktopRecording::sink());  // as the application does
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "ame");
    auto& model = launch.model<AmeModel>();
    auto& view = dynamic_cast<AmeView&>(*launch.controller->glimmetContentView());
    EXPECT_NE(dynamic_cast<const PixelArtAmeRenderer*>(&view.renderer()), nullptr);

    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
    EXPECT_EQ(launch.frame().width, 104);
    EXPECT_EQ(launch.frame().height, 80);
    expectServerAgrees(launch.controller->panel());

    // The screen shows Vav's art where the panel is: frames decode in the background, so wait for it.
    std::set<QRgb> art;
    for (const auto& stem : AmeActions::allFrameStems()) art.merge(arttest::artColours({stem}));
    art.merge(arttest::artColours({"ame-idle", "ame-idle-blink", "ame-walk-00", "ame-walk-01", "ame-walk-02",
                                   "ame-walk-03", "ame-grabbed", "ame-flying", "ame-landing"}));
    std::set<QRgb> placeholder;
    for (const QColor& colour : PlaceholderAmeRenderer().colours()) placeholder.insert(colour.rgb() & 0xffffff);
    placeholder.erase(0xffffff);
    arttest::ColourCount seen;
    QImage shown;
    const bool onScreen = launch.runUntil([&] {
        const DesktopRect at = launch.frame();
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        const QRect panel(primary.x() + qRound(at.x), primary.bottom() + 1 - qRound(at.y + at.height),
                          qRound(at.width), qRound(at.height));
        shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(shown, panel, art, placeholder);
        return seen.banned == 0 && seen.art > 1200;
    }, 10000);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) shown.save(QString::fromUtf8(path));
    EXPECT_TRUE(onScreen) << "art pixels " << seen.art << ", placeholder pixels " << seen.banned;

    // "Extended Sword" from the Actions submenu of her context menu.
    ASSERT_TRUE(launch.runUntil([&] { return model.canBeginAction(); }));
    EXPECT_FALSE(swordRecorded());
    auto menu = GlimmetContextMenu::makeDefaultMenu(*launch.controller);
    QAction* actions = item(*menu, "Actions");
    ASSERT_TRUE(actions && actions->menu());
    QAction* sword = item(*actions->menu(), "Extended Sword");
    ASSERT_TRUE(sword && sword->isEnabled());
    ASSERT_NE(item(*menu, "Objects"), nullptr);
    sword->trigger();
    EXPECT_EQ(model.action(), AmeAction::extendedSword);
    EXPECT_EQ(view.presentation().state, AmeState::action);
    ASSERT_TRUE(launch.runUntil([&] { return model.state() != AmeState::action; }, 6000));
    EXPECT_TRUE(launch.runUntil([&] { return swordRecorded(); }, 5000)) << "ame.finishedExtendedSword in progress.json";
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
