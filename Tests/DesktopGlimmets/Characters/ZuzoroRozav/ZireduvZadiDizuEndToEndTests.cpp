// Zireduv, Zadi and Dizu as the application makes them, on a real display clock and panel: spawned by
// id from the catalogue each stands on the bottom of the screen in its pixel art (its colours on the
// screen, none of its placeholder's), and "Sleep Here" from Dizu's menu puts him to sleep at once,
// his sleep marks on the screen. Runs only under a virtual X display with fresh data folders
// (Tests/EndToEnd/zuzoro_rozav_trio.sh). GLIMMETS_E2E_SCREENSHOT keeps the last screen capture.

#include "Characters/ZuzoroRozav/DizuView.h"
#include "Characters/ZuzoroRozav/ZadiView.h"
#include "Characters/ZuzoroRozav/ZireduvView.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "TemporaryDirectory.h"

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

// The small poses of the species, whose colours the screen shows.
std::vector<std::string> poses(const std::string& species) {
    std::vector<std::string> stems{species + "-idle", species + "-idle-blink", species + "-grabbed",
                                   species + "-flying", species + "-landing"};
    for (int frame = 0; frame < 6; ++frame) stems.push_back(species + "-walk-0" + std::to_string(frame));
    return stems;
}

struct OnScreen {
    HostLaunch& launch;

    QRect panel() const {
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        const DesktopRect at = launch.frame();
        return QRect(primary.x() + qRound(at.x), primary.bottom() + 1 - qRound(at.y + at.height), qRound(at.width),
                     qRound(at.height));
    }
    // Waits until the panel shows more than `least` pixels of `art` and none of `banned`.
    bool shows(const std::set<QRgb>& art, const std::set<QRgb>& banned, int least, arttest::ColourCount& seen) {
        QImage shown;
        const bool ok = launch.runUntil([&] {
            shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            seen = arttest::countColours(shown, panel(), art, banned);
            return seen.banned == 0 && seen.art > least;
        }, 10000);
        if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) shown.save(QString::fromUtf8(path));
        return ok;
    }
};

struct Case {
    std::string species;
    std::function<std::vector<QColor>()> placeholderColours;
};

TEST(ZireduvZadiDizuEndToEndX11, EachStandsOnTheFloorInItsArt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const Case cases[] = {
        {"zireduv", [] { return PlaceholderZireduvRenderer().colours(); }},
        {"zadi", [] { return PlaceholderZadiRenderer().colours(); }},
        {"dizu", [] { return PlaceholderDizuRenderer().colours(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), c.species);
        auto* view = dynamic_cast<ZuzoroRozavView*>(launch.controller->glimmetContentView());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(dynamic_cast<const ZuzoroRozavPixelArtRenderer*>(&view->renderer()), nullptr);
        auto& model = launch.model<ZuzoroRozavModel>();
        model.setStandStillEnabled(true);  // stays where the screen is read
        model.leaveSupport();
        ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && launch.frame().y == launch.floor(); }));
        EXPECT_EQ(launch.frame().width, 104);
        EXPECT_EQ(launch.frame().height, 80);
        expectServerAgrees(launch.controller->panel());

        std::set<QRgb> placeholder;
        for (const QColor& colour : c.placeholderColours()) placeholder.insert(colour.rgb() & 0xffffff);
        placeholder.erase(0xffffff);
        placeholder.erase(0x000000);
        arttest::ColourCount seen;
        EXPECT_TRUE(OnScreen{launch}.shows(arttest::artColours(poses(c.species)), placeholder, 1000, seen))
            << "art pixels " << seen.art << ", placeholder pixels " << seen.banned;
        launch.controller.reset();
    }
}

TEST(ZireduvZadiDizuEndToEndX11, SleepHereFromDizusMenuPutsHimToSleep) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "dizu");
    auto& model = launch.model<DizuModel>();
    auto& view = dynamic_cast<DizuView&>(*launch.controller->glimmetContentView());
    model.leaveSupport();
    ASSERT_TRUE(launch.runUntil([&] { return !model.isAirborne() && model.state() != DizuState::landing; }, 5000));

    auto menu = GlimmetContextMenu::makeDefaultMenu(*launch.controller);
    QAction* actions = item(*menu, "Actions");
    ASSERT_TRUE(actions && actions->menu());
    QAction* sleep = item(*actions->menu(), "Sleep Here");
    ASSERT_TRUE(sleep && sleep->isEnabled());
    QAction* objects = item(*menu, "Objects");
    ASSERT_TRUE(objects && objects->menu());
    EXPECT_NE(item(*objects->menu(), QStringLiteral("Place Tea\u2026")), nullptr);
    sleep->trigger();
    EXPECT_EQ(model.state(), DizuState::sleeping);
    EXPECT_EQ(model.action(), DizuAction::sleep);
    EXPECT_EQ(view.presentation().state, DizuState::sleeping) << "shown at once";

    // The screen shows the nap: the sleep marks are drawn only there.
    const std::set<QRgb> marks{qRgb(0x9d, 0xbf, 0xe3) & 0xffffff};
    ASSERT_TRUE(arttest::artColours({"dizu-sleep"}).contains(*marks.begin()));
    for (const auto& stem : poses("dizu")) EXPECT_FALSE(arttest::artColours({stem}).contains(*marks.begin())) << stem;
    arttest::ColourCount seen;
    EXPECT_TRUE(OnScreen{launch}.shows(marks, {}, 8, seen)) << "sleep-mark pixels " << seen.art;
    EXPECT_EQ(model.state(), DizuState::sleeping) << "he sleeps 12 to 40 s";
    launch.controller.reset();
}

}  // namespace
}  // namespace glimmets
