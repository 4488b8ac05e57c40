/*
 * Tests of the control-centre window controller. The fixture builds it from a recording shell's
 * callbacks, a notification centre and an achievements-pane factory that counts its builds.
 * Several effects land only on a later turn of the main queue. Those are selecting My Collection
 * after showWindow, roster reloads and the end of a live resize, so tests call drainMainQueue or
 * runUntil before checking them. The cases cover window and sidebar setup, reloads and model
 * signals, what each shelf pane holds, detail requests, lending the settings view, calls out to
 * the shell and shelf folding stored in preferences.
 */
#include "Features/Collection/GlimmetCollectionWindowController.h"

#include "App/GlimmetControlCenterMenuRouter.h"
#include "CollectionWindowTestSupport.h"
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Features/Collection/GlimmetCollectionSectionHeader.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>

namespace glimmets {
namespace {

using namespace collectiontest;
using Section = GlimmetControlCenterSection;

class CollectionWindowTest : public testing::Test {
protected:
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        // One species on the desktop gives the On Desktop shelf exactly one row, which the folding
        // test counts as "(1)".
        shell.onDesktop = {"duve"};
        environment.notifications = &notifications;
        // The factory returns a new label on every call, so a count above one shows the pane was
        // rebuilt.
        environment.makeAchievementsPane = [this] {
            ++journalsMade;
            return new QLabel("journal");
        };
        controller = std::make_unique<GlimmetCollectionWindowController>(shell.callbacks(), shell.shell(), environment);
    }
    // Released here, ahead of the shell and notification centre it was given.
    void TearDown() override { controller.reset(); }

    // Every model signal of both shelf models and the search model, counted.
    int watchModels() {
        // Only the two shelf models are connected. Each call adds new connections without removing
        // the old ones, so calling it twice would count each signal twice. Returns 0 after
        // clearing the count.
        auto count = [this] { ++modelSignals; };
        QObject::connect(&controller->collectionShelf(), &GlimmetCollectionShelfModel::changed, count);
        QObject::connect(&controller->marketplaceShelf(), &GlimmetCollectionShelfModel::changed, count);
        return modelSignals = 0;
    }

    RecordingShell shell;
    GlimmetNotificationCenter notifications;
    GlimmetCollectionWindowController::Environment environment;
    std::unique_ptr<GlimmetCollectionWindowController> controller;
    int journalsMade = 0;
    int modelSignals = 0;
};

TEST_F(CollectionWindowTest, OneWindowOfTheGivenSizeWithPlainSidebarNamesAndTheRouterMark) {
    QMainWindow* window = controller->window();
    EXPECT_EQ(window->size(), QSize(820, 680));
    EXPECT_EQ(window->minimumSize(), QSize(680, 600));
    EXPECT_EQ(window->windowTitle(), "DesktopGlimmets");
    EXPECT_TRUE(window->property(GlimmetControlCenterMenuRouter::collectionWindowProperty).toBool());
    // The static active pointer follows this controller's life: set while it exists, null once it
    // is destroyed.
    EXPECT_EQ(GlimmetCollectionWindowController::activeControlCenter(), controller.get());

    const std::pair<Section, QString> items[] = {{Section::collection, "My Collection"},
                                                 {Section::marketplace, "Marketplace"},
                                                 {Section::settings, "Settings"},
                                                 {Section::achievements, "Achievements"}};
    for (const auto& [section, title] : items) {
        auto* button = controller->sidebarButton(section);
        // The accessible name is the plain title, with no subtitle appended.
        EXPECT_EQ(button->accessibleName(), title) << "plain title, though it shows a second line";
        EXPECT_FALSE(button->subtitle().isEmpty());
        EXPECT_EQ(button->height(), 48);
    }
    EXPECT_EQ(controller->browseCuriologButton()->accessibleName(), "Browse Curiolog…");
    EXPECT_EQ(controller->putAwayAllButton()->accessibleName(), "Put Away All");
    // The menus' Marketplace route finds the button by the same title.
    EXPECT_EQ(GlimmetControlCenterMenuRouter::findButton(window, "Marketplace"),
              controller->sidebarButton(Section::marketplace));

    controller.reset();
    EXPECT_EQ(GlimmetCollectionWindowController::activeControlCenter(), nullptr);
}

TEST_F(CollectionWindowTest, ShowWindowEndsOnMyCollectionATurnLaterAndClosingHides) {
    int presented = 0;
    controller->onChromePresented = [&] { ++presented; };
    // Achievements is picked first so the later switch to My Collection can be seen.
    controller->select(Section::achievements);
    controller->showWindow();
    EXPECT_EQ(controller->selectedSection(), Section::achievements) << "not before the next turn";
    EXPECT_TRUE(controller->window()->isVisible());
    // The chrome callback fires during showWindow itself, not on the later turn.
    EXPECT_EQ(presented, 1);
    drainMainQueue();
    EXPECT_EQ(controller->selectedSection(), Section::collection);
    EXPECT_EQ(controller->currentPane(), controller->collectionHost());
    EXPECT_EQ(controller->pageTitle()->text(), "My Collection");
    EXPECT_TRUE(controller->sidebarButton(Section::collection)->visuallySelected());
    EXPECT_FALSE(controller->sidebarButton(Section::achievements)->visuallySelected());

    // A section chosen before that turn (the Settings that opened the window) stays.
    controller->showWindow();
    // A section chosen between showWindow and its deferred turn is kept; the turn does not replace
    // it with My Collection.
    controller->select(Section::settings);
    drainMainQueue();
    EXPECT_EQ(controller->selectedSection(), Section::settings);

    controller->window()->close();
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(GlimmetCollectionWindowController::activeControlCenter(), controller.get()) << "closing only hides";
}

TEST_F(CollectionWindowTest, ABurstOfRosterChangesReloadsTheShownShelfPaneOnce) {
    controller->select(Section::collection);
    const int before = shell.contextReads;
    // Ten posts within one turn schedule a single reload. None of them reads the shell context
    // while posting.
    for (int i = 0; i < 10; ++i) notifications.post(glimmetDesktopRosterDidChange);
    EXPECT_TRUE(controller->rosterReloadScheduled());
    EXPECT_EQ(shell.contextReads, before) << "never inside the poster's call";
    drainMainQueue();
    EXPECT_EQ(shell.contextReads, before + 1);
    EXPECT_FALSE(controller->rosterReloadScheduled());

    // With a non-shelf pane showing, a roster change schedules nothing that reads the context.
    for (Section quiet : {Section::settings, Section::achievements}) {
        controller->select(quiet);
        const int reads = shell.contextReads;
        notifications.post(glimmetDesktopRosterDidChange);
        drainMainQueue();
        EXPECT_EQ(shell.contextReads, reads) << "no reload while a non-shelf pane shows";
    }
}

TEST_F(CollectionWindowTest, AnUnchangedReloadEmitsNoModelSignalAndAChangeOnlyItsField) {
    // Both shelf panes are loaded once before counting, so the refreshes below compare against
    // filled models.
    controller->select(Section::collection);
    controller->select(Section::marketplace);
    watchModels();
    controller->refresh();
    controller->select(Section::collection);
    controller->refresh();
    EXPECT_EQ(modelSignals, 0);

    shell.favorites = {"duve"};
    controller->refresh();
    // Adding a favourite changes the sections, since a Favorites shelf appears, and the favourite
    // set, one signal each.
    EXPECT_EQ(modelSignals, 2) << "the shelves (a Favorites shelf appears) and the favourite set";
    EXPECT_TRUE(controller->collectionShelf().favoriteSpeciesIds().contains("duve"));
}

TEST_F(CollectionWindowTest, MyCollectionHasTheHomeShelvesAndTheMarketplaceNever) {
    shell.favorites = {"paratrooper"};
    shell.recents = {"duve"};
    controller->select(Section::collection);
    std::vector<std::string> ids;
    for (const auto& section : controller->collectionShelf().sections()) ids.push_back(section.id);
    // On Desktop leads, All Glimmets closes, and Favorites appears because a favourite exists.
    EXPECT_EQ(ids.front(), "on-desktop");
    EXPECT_NE(std::find(ids.begin(), ids.end(), "favorites"), ids.end());
    EXPECT_EQ(ids.back(), "all-glimmets");

    controller->select(Section::marketplace);
    EXPECT_EQ(controller->currentPane(), controller->marketplaceHost());
    ASSERT_FALSE(controller->marketplaceShelf().sections().empty()) << "the marketplace slot is fed all the same";
    for (const auto& section : controller->marketplaceShelf().sections()) {
        // None of the home shelf ids may appear on the Marketplace pane.
        for (std::string_view home : {"on-desktop", "favorites", "recent", "owner-wip", "local-guide"}) {
            EXPECT_NE(section.id, home);
        }
    }
}

TEST_F(CollectionWindowTest, ShowDetailsHandsTheTrimmedIdToMyCollection) {
    controller->showWindow();
    drainMainQueue();
    std::vector<std::string> opened;
    controller->collectionHost()->openRequestedDetail = [&](const std::string& id) { opened.push_back(id); };
    controller->select(Section::achievements);

    // Surrounding whitespace is trimmed from the id, and an id with nothing left selects nothing
    // and opens nothing.
    controller->showDetails("   \n");
    EXPECT_EQ(controller->selectedSection(), Section::achievements) << "an id of blanks does nothing";
    controller->showDetails("  paratrooper\n");
    EXPECT_EQ(controller->selectedSection(), Section::collection);
    EXPECT_EQ(opened, std::vector<std::string>{"paratrooper"});
    // After the pane takes the request, neither the controller nor the shelf model still holds an
    // id.
    EXPECT_FALSE(controller->collectionShelf().requestedDetailSpeciesId()) << "a one-shot request, taken by the pane";
    EXPECT_FALSE(controller->requestedDetailSpeciesId());

    // Written while the pane is not on screen: taken as soon as it shows again.
    controller->window()->hide();
    // With the window hidden, the request still reaches the pane, a second time.
    controller->showDetails("paratrooper");
    EXPECT_EQ(opened.size(), 2u);
}

TEST(GlimmetCollectionWindowController, TheCatalogShelvesHoldTheSpeciesTheLaunchShows) {
    using Controller = GlimmetCollectionWindowController;
    // With the first flag false, hidden listings are left out. Setting the second flag to false
    // also lets local-guide companions in. With the first flag true, every listing is included.
    const std::set<std::string> packaged = Controller::catalogShelfSpeciesIds(false, true);
    const std::set<std::string> local = Controller::catalogShelfSpeciesIds(false, false);
    const std::set<std::string> unpublished = Controller::catalogShelfSpeciesIds(true, true);
    EXPECT_TRUE(packaged.contains("paratrooper"));
    bool anyHidden = false;
    for (const GlimmetSpeciesListing& listing : GlimmetSpeciesCatalog::all()) {
        SCOPED_TRACE(listing.id);
        const bool hidden = listing.publication == GlimmetPublicationStatus::hidden;
        anyHidden = anyHidden || hidden;
        EXPECT_EQ(packaged.contains(listing.id), !hidden);
        EXPECT_EQ(local.contains(listing.id), !hidden || GlimmetPublicationPolicy::isLocalGuideCompanion(listing.id));
        EXPECT_TRUE(unpublished.contains(listing.id)) << "the owner's shelf shows the hidden ones";
    }
    // The catalogue must hold a hidden listing, or the checks above would prove nothing about
    // hiding.
    EXPECT_TRUE(anyHidden);
}

TEST_F(CollectionWindowTest, ABurstOfResizesFreezesTheWidthAndRelayoutsOnceAfterIt) {
    controller->showWindow();
    drainMainQueue();
    QMainWindow* window = controller->window();
    // This width is the one the burst must freeze at.
    const double width = controller->contentContainer()->width();
    for (int i = 1; i <= 5; ++i) {
        // Five resize events, 830 to 870 points wide, are sent straight to the window, each
        // following the last.
        QResizeEvent resize(QSize(820 + i * 10, 680), QSize(820 + (i - 1) * 10, 680));
        QCoreApplication::sendEvent(window, &resize);
    }
    EXPECT_TRUE(controller->layoutState().isLiveResizing());
    EXPECT_EQ(controller->layoutState().frozenContentWidth(), width);
    EXPECT_EQ(controller->liveResizeRelayoutCount(), 0);
    // Nothing ever satisfies the condition, so this simply runs the event loop for 100 ms.
    runUntil([] { return false; }, 100);
    EXPECT_TRUE(controller->layoutState().isLiveResizing()) << "not over before 150 ms without resizes";
    // Once the resizes stop long enough, the freeze ends, the width is released and exactly one
    // relayout follows the whole burst.
    EXPECT_TRUE(runUntil([&] { return !controller->layoutState().isLiveResizing(); }, 1000));
    EXPECT_FALSE(controller->layoutState().frozenContentWidth());
    EXPECT_EQ(controller->liveResizeRelayoutCount(), 1);

    // A container without width freezes at 1.
    controller->contentContainer()->resize(0, 0);
    controller->controlCenterWillStartLiveResize();
    EXPECT_EQ(controller->layoutState().frozenContentWidth(), 1.0);
    // Ends the resize this test started, leaving the layout state unfrozen.
    controller->controlCenterDidEndLiveResize();
}

TEST_F(CollectionWindowTest, SettingsAreLentToTheSettingsPaneAndAchievementsBuiltAnewEachTime) {
    controller->select(Section::achievements);
    QWidget* firstJournal = controller->achievementsPane();
    controller->select(Section::collection);
    controller->select(Section::achievements);
    // Two visits to Achievements built two panes, and the first is not reused.
    EXPECT_EQ(journalsMade, 2);
    EXPECT_NE(controller->achievementsPane(), firstJournal);
    EXPECT_EQ(controller->currentPane(), controller->achievementsPane());

    // The settings window's view leaves its window for the pane.
    QWidget settingsWindow;
    // The view belongs to another window. Lending it moves it into the content container, and the
    // hidden window is shown.
    auto* view = new QLabel("settings", &settingsWindow);
    controller->window()->hide();
    EXPECT_TRUE(GlimmetCollectionWindowController::presentSettings(view));
    EXPECT_EQ(controller->selectedSection(), Section::settings);
    EXPECT_EQ(controller->currentPane(), view);
    EXPECT_TRUE(controller->contentContainer()->isAncestorOf(view));
    EXPECT_TRUE(controller->window()->isVisible());
    EXPECT_EQ(controller->pageTitle()->text(), "Settings");

    // Released by its owner: Settings changes the heading only.
    controller->select(Section::collection);
    // The owner deletes the view while another section shows. Settings then keeps the collection
    // pane and changes only the heading.
    delete view;
    controller->select(Section::settings);
    EXPECT_EQ(controller->currentPane(), controller->collectionHost());
    EXPECT_EQ(controller->pageSubtitle()->text(), "Account first. Desktop behavior and privacy below.");

    controller.reset();
    // When no controller exists, nothing is lent. The label is still parented to settingsWindow,
    // which deletes it.
    EXPECT_FALSE(GlimmetCollectionWindowController::presentSettings(new QLabel("orphan", &settingsWindow)))
        << "no control centre, no lending";
}

TEST_F(CollectionWindowTest, TheBorrowedSettingsViewOutlivesTheControlCentre) {
    // The QPointer turns null if anything deletes the view. Here it has no parent, so the test
    // must delete it itself.
    QPointer<QWidget> view = new QLabel("settings");
    ASSERT_TRUE(GlimmetCollectionWindowController::presentSettings(view));
    controller.reset();
    ASSERT_TRUE(view) << "its owner deletes it, not the control centre";
    delete view.data();
}

TEST_F(CollectionWindowTest, SidebarFootAndSettingsReachTheShell) {
    controller->browseCuriologButton()->click();
    controller->putAwayAllButton()->click();
    controller->sidebarButton(Section::settings)->click();
    controller->sidebarButton(Section::marketplace)->click();
    // Settings is opened through the shell, while Marketplace only switches the pane and logs no
    // shell call.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"browseCuriolog", "putAwayAll", "openSettings"}));
    EXPECT_EQ(controller->selectedSection(), Section::marketplace);
}

TEST_F(CollectionWindowTest, MyCollectionFoldsShelvesInTheSharedStoreOverTheStandardSuite) {
    using Store = GlimmetCollectionSectionCollapseStore;
    auto standard = std::make_shared<InMemoryPreferencesSuite>();
    // The suite already holds On Desktop as folded, as left by an earlier run.
    standard->set(Store::collapsedIdsKey(), PreferenceValue(PreferenceValue::Array{"on-desktop"}));
    Store::installStandardSuite(standard);
    controller->select(Section::collection);
    GlimmetCollectionView* pane = controller->collectionHost();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(&pane->sectionCollapse(), &Store::shared());
    GlimmetCollectionSectionHeader* onDesktop = pane->sectionHeader("on-desktop");
    ASSERT_NE(onDesktop, nullptr);
    EXPECT_FALSE(onDesktop->isExpanded()) << "folded in an earlier run";
    EXPECT_EQ(onDesktop->countLabel()->text(), "(1)");
    // A folded shelf still counts its row, in shownRowKeys and in the header, but does not build
    // it.
    EXPECT_TRUE(pane->shownRowKeys("on-desktop").size() == 1 && !pane->row("on-desktop", "on-desktop:duve"));

    onDesktop->toggle()->click();
    EXPECT_TRUE(onDesktop->isExpanded());
    EXPECT_NE(pane->row("on-desktop", "on-desktop:duve"), nullptr);
    // Unfolding writes the now empty folded list back to the suite, and the legacy-recent
    // migration flag is set there too.
    EXPECT_EQ(standard->object(Store::collapsedIdsKey()), PreferenceValue(PreferenceValue::Array{}));
    EXPECT_TRUE(standard->boolValue(Store::legacyRecentMigratedKey()));

    // The pane goes before the store it watches.
    controller.reset();
    // Uninstalling the suite keeps it from reaching later tests through the shared store.
    Store::installStandardSuite(nullptr);
}

}  // namespace
}  // namespace glimmets
