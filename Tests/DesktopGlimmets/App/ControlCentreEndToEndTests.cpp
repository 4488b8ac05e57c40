// The control centre over the real delegate, the application's catalogue, real creature windows and
// the desktop's browser command, under a virtual X display (Tests/EndToEnd/control_centre.sh, which
// puts a stand-in xdg-open on the PATH that writes the address it is given to
// GLIMMETS_E2E_BROWSER_LOG). GLIMMETS_E2E_SCREENSHOT keeps a capture of the window at launch, and one
// of the achievement journal beside it ("-achievements" before ".png").

#include "ControlCentreEndToEndSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Achievements/AchievementCatalog.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Features/Achievements/DesktopAchievementsView.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "TemporaryDataHome.h"
#include "TemporaryDirectory.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

class ControlCentreEndToEndX11 : public ControlCentreEndToEndCase {
protected:
    void adjust(AppDelegate::Dependencies& deps) override {
        deps.makeSettingsWindowController = [this] {
            GlimmetSettingsWindowController::Dependencies settings;
            settings.standardSuite = launch->defaults;
            settings.settings = [this] { return GlimmetSettings(*launch->defaults); };
            settings.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
            settings.presentInControlCentre = [this](QWidget* view) { return bridge->presentSettings(view); };
            settings.openControlCentre = [this] { delegate->openCollection(); };
            return std::make_unique<GlimmetSettingsWindowController>(std::move(settings));
        };
    }

    GlimmetCollectionView& pane() { return *centre().collectionHost(); }
    bool stands(const std::string& id) {
        const auto& hosts = delegate->controllers();
        const auto found = hosts.find(id);
        return found != hosts.end() && found->second->isVisible();
    }
    bool shown(const std::string& shelf, const std::string& id) {
        const auto keys = pane().shownRowKeys(shelf);
        return std::find(keys.begin(), keys.end(), shelf + ":" + id) != keys.end();
    }
};

TEST_F(ControlCentreEndToEndX11, TheWindowSummonsCreaturesAndReachesEveryPane) {
    using Section = GlimmetControlCenterSection;
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(bridge->exists()) << "the launch opens the control centre";
    QMainWindow* window = centre().window();
    ASSERT_TRUE(launch->runUntil([&] {
        return window->isVisible() && centre().selectedSection() == Section::collection && stands("duve") &&
               shown("on-desktop", "duve");
    })) << "the launch creature stands on the desktop and on the On Desktop shelf";
    EXPECT_EQ(window->size(), QSize(820, 680));

    launch->runFrames(18);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));

    // Show on the Paratrooper row of All Glimmets.
    QWidget* row = pane().row("all-glimmets", "all-glimmets:paratrooper");
    ASSERT_NE(row, nullptr);
    auto* show = row->findChild<QPushButton*>("show");
    ASSERT_NE(show, nullptr);
    show->click();
    ASSERT_TRUE(launch->runUntil([&] { return stands("paratrooper") && shown("on-desktop", "paratrooper"); }));
    EXPECT_TRUE(shown("recent", "paratrooper"));

    // Closed, then opened again from the menus.
    window->close();
    ASSERT_TRUE(launch->runUntil([&] { return !window->isVisible(); }));
    delegate->mainMenuCommands().openCollection();
    ASSERT_TRUE(launch->runUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(bridge->controller(), &centre()) << "the same control centre";

    // Settings… fills the Settings pane; no settings window of its own.
    delegate->mainMenuCommands().openSettings();
    ASSERT_TRUE(launch->runUntil([&] { return centre().selectedSection() == Section::settings; }));
    auto* settings = delegate->settingsWindowController();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(centre().currentPane(), settings->settingsContentView());
    EXPECT_TRUE(settings->settingsContentView()->isVisible());
    EXPECT_FALSE(settings->window()->isVisible());

    // Marketplace… selects the Marketplace.
    delegate->mainMenuCommands().openMarketplace();
    ASSERT_TRUE(launch->runUntil([&] { return centre().selectedSection() == Section::marketplace; }));
    EXPECT_EQ(centre().pageTitle()->text(), "Marketplace");

    // The Achievements item shows the journal under its heading, over the progress in the data folder:
    // one landing earned, two of five repeated landings.
    {
        TemporaryDataHome data;
        AchievementProgressState progress;
        progress.records[AchievementCatalog::firstLandingID] = {1, AchievementDate{} + std::chrono::hours(480'000), {}};
        progress.records[AchievementCatalog::repeatedLandingID] = {2, std::nullopt, {}};
        AchievementProgressStore(DesktopAchievementsView::desktopFiles().progress).write(progress, 1);

        centre().sidebarButton(Section::achievements)->click();
        auto* journal = dynamic_cast<DesktopAchievementsView*>(centre().achievementsPane());
        ASSERT_NE(journal, nullptr) << "the application's journal pane";
        EXPECT_EQ(centre().currentPane(), journal);
        EXPECT_EQ(centre().pageTitle()->text(), "Achievements");
        ASSERT_TRUE(launch->runUntil([&] {
            const auto* row = journal->row("paratrooper.repeatedLanding");
            return journal->isVisible() && row && row->isVisible() && row->height() > 0;
        }));
        EXPECT_EQ(qobject_cast<QLabel*>(journal->groupHeading("glimmet:paratrooper"))->text(), "Paratrooper");
        EXPECT_EQ(journal->row("paratrooper.firstLanding")->accessibleName(), "First Landing");
        EXPECT_EQ(journal->row("paratrooper.repeatedLanding")->accessibleName(), "Repeated Landing, 2 / 5");
        if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
            launch->runFrames(6);
            QString file = QString::fromUtf8(path);
            if (file.endsWith(".png")) file.chop(4);
            window->grab().save(file + "-achievements.png");
        }
    }

    // Put Away All hides every creature and keeps where they stood (once they stand: the Paratrooper
    // drops in).
    ASSERT_TRUE(launch->runUntil([&] { return !delegate->controllers().at("paratrooper")->isAirborne(); }, 20000));
    centre().putAwayAllButton()->click();
    ASSERT_TRUE(launch->runUntil([&] { return !stands("duve") && !stands("paratrooper"); }));
    EXPECT_TRUE(launch->defaults->contains("desktopglimmets.duve.origin.x"));
    EXPECT_TRUE(launch->defaults->contains("desktopglimmets.paratrooper.origin.x"));

    // Browse Curiolog… hands the browse page to the desktop's browser command.
    const QString browserLog = qEnvironmentVariable("GLIMMETS_E2E_BROWSER_LOG");
    if (browserLog.isEmpty()) GTEST_SKIP() << "no stand-in browser command";
    centre().browseCuriologButton()->click();
    EXPECT_EQ(handedToBrowser(*launch, browserLog), "https://www.zentrova.com/glimmets/dex/");
}

}  // namespace
