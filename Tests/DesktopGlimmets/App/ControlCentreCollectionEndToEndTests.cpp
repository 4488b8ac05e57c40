// My Collection's controls over the real delegate, the application's catalogue and real creature
// windows under a virtual X display (Tests/EndToEnd/control_centre_collection.sh). Two launches over one
// preferences file, GLIMMETS_E2E_PREFERENCES: the first types a search through the X server, asks for a
// surprise, saves, puts away and restores a desk set and folds Recent; the second, a later process,
// finds Recent still folded and the desk set kept. GLIMMETS_E2E_SCREENSHOT keeps captures of the window
// ("-search", "-desksets" and "-restart" before ".png").

#include "ControlCentreEndToEndSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Collection/GlimmetDeskSetLibrary.h"
#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetCollectionSectionHeader.h"
#include "Features/Collection/GlimmetDeskSetCard.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Lower-cases a copy byte by byte, passing each byte through unsigned char so std::tolower is
// never handed a negative value for bytes above 127. For example, "Paratrooper" becomes
// "paratrooper".
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Case-insensitive substring test that is false when the optional is empty, so a shelf without a
// subtitle or an item without a summary never counts as matching.
bool mentions(const std::optional<std::string>& text, const std::string& word) {
    return text && lowered(*text).find(word) != std::string::npos;
}

// Every member is rebuilt for each test, so the preferences file is the only state the first test
// hands to the second.
class ControlCentreCollectionEndToEndX11 : public testing::Test {
protected:
    // The collapse store's suite is installed before the delegate is made, so it is already in
    // place for anything the delegate builds.
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
        preferences = qEnvironmentVariable("GLIMMETS_E2E_PREFERENCES").toStdString();
        if (preferences.empty()) GTEST_SKIP() << "no preferences file shared by the two launches";
        ensureWidgetApplication();
        // Asserting xcb rules out the offscreen or other platforms, because typing goes through
        // xdotool to the X server.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        launch = std::make_unique<HostLaunch>(preferences);
        // As the application does: the folded shelves live in the standard suite.
        GlimmetCollectionSectionCollapseStore::installStandardSuite(launch->defaults);
        AppDelegate::Dependencies deps =
            realDelegateDependencies(*launch, bridge, {"DesktopGlimmets", "--glimmet", "duve"});
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        bridge->attach(*delegate);
    }

    // Teardown runs in reverse: the delegate goes while the bridge and launch still exist. The
    // suite is reset to null so it stops pointing at this launch's defaults. flushAll writes
    // pending preferences to disk before the launch is released, and that write is what the second
    // test reads.
    void TearDown() override {
        delegate.reset();
        bridge.reset();
        GlimmetCollectionSectionCollapseStore::installStandardSuite(nullptr);
        JsonFilePreferencesSuite::flushAll();
        launch.reset();
    }

    // Neither accessor checks for null. They are only valid after launchApp has confirmed exists()
    // and collectionHost().
    GlimmetCollectionWindowController& centre() { return *bridge->controller(); }
    GlimmetCollectionView& pane() { return *centre().collectionHost(); }
    // A creature that has a host that is not visible counts as put away, not standing.
    bool stands(const std::string& id) {
        const auto& hosts = delegate->controllers();
        const auto found = hosts.find(id);
        return found != hosts.end() && found->second->isVisible();
    }
    // Collects the ids of all visible hosts into a set, so comparisons ignore map order.
    std::set<std::string> standing() {
        std::set<std::string> ids;
        for (const auto& [id, host] : delegate->controllers()) {
            if (host->isVisible()) ids.insert(id);
        }
        return ids;
    }

    // Launches the app as at login and waits for the window on My Collection beside Duve.
    void launchApp() {
        // All four conditions must hold in the same poll, or runUntil keeps waiting.
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(bridge->exists()) << "the launch opens the control centre";
        ASSERT_TRUE(launch->runUntil([&] {
            return centre().window()->isVisible() && centre().selectedSection() == GlimmetControlCenterSection::collection &&
                   centre().collectionHost() && stands("duve");
        }));
    }

    void typeThroughTheServer(QLineEdit* field, const QString& text) {
        testsupport::typeThroughTheServer(*launch, centre().window(), field, text);
    }
    void capture(const char* suffix) { captureWindow(*launch, centre().window(), suffix); }

    std::string preferences;
    std::unique_ptr<HostLaunch> launch;
    std::shared_ptr<GlimmetControlCentreBridge> bridge = std::make_shared<GlimmetControlCentreBridge>();
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(ControlCentreCollectionEndToEndX11, FirstRunSearchesSurprisesKeepsADeskSetAndFoldsRecent) {
    launchApp();
    GlimmetCollectionView& view = pane();
    // The unfiltered shelf ids, in order; clearing the search must give back exactly this list.
    const std::vector<std::string> before = view.shownShelfIds();
    ASSERT_FALSE(before.empty());

    // Typing "para" keeps only the shelves that match it, by their own title or by their rows.
    typeThroughTheServer(view.searchField()->field(), QStringLiteral("para"));
    EXPECT_EQ(centre().collectionSearch().text(), "para");
    const std::vector<GlimmetCollectionSection> matching = view.filteredSections();
    ASSERT_FALSE(matching.empty());
    // Searching must drop at least one shelf and show one block per filtered section.
    EXPECT_LT(view.shownShelfIds().size(), before.size());
    EXPECT_EQ(view.shownShelfIds().size(), matching.size());
    bool paratrooperShown = false;
    for (const GlimmetCollectionSection& shelf : matching) {
        SCOPED_TRACE(shelf.id);
        // When a shelf's own title or subtitle matches, all its rows stay. Otherwise every
        // remaining row must mention "para" in its name or summary.
        const bool shelfMatches = mentions(shelf.title, "para") || mentions(shelf.subtitle, "para");
        for (const GlimmetCollectionItem& item : shelf.items) {
            if (!shelfMatches) {
                EXPECT_TRUE(mentions(item.displayName, "para") || mentions(item.summary, "para")) << item.id;
            }
            // Only counts when the Paratrooper's row widget really exists, not merely its item in
            // the data.
            if (item.id == "paratrooper" && view.row(shelf.id, item.rowKey)) paratrooperShown = true;
        }
    }
    EXPECT_TRUE(paratrooperShown);
    EXPECT_EQ(view.shelfBlock("on-desktop"), nullptr) << "Duve's shelf does not match";
    capture("-search");
    view.searchField()->clearButton()->click();
    EXPECT_EQ(view.shownShelfIds(), before);

    // Duve and the Paratrooper out, saved as "Work".
    QWidget* row = view.row("all-glimmets", "all-glimmets:paratrooper");
    ASSERT_NE(row, nullptr);
    row->findChild<QPushButton*>("show")->click();
    // Exactly these two must stand; a third creature would fail the comparison.
    ASSERT_TRUE(launch->runUntil([&] { return standing() == std::set<std::string>{"duve", "paratrooper"}; }));
    GlimmetDeskSetCard& card = *view.deskSetBlock();
    typeThroughTheServer(card.nameField(), QStringLiteral("Work"));
    card.saveButton()->click();
    // Reads and decodes what the library stored under its v1 key, checking the saved data rather
    // than the card.
    const auto stored = launch->defaults->object("desktopglimmets.collection.deskSets.v1");
    ASSERT_TRUE(stored && stored->data());
    const GlimmetDeskSetLibrary library = GlimmetDeskSetLibrary::decode(*stored->data());
    ASSERT_EQ(library.sets().size(), 1u);
    EXPECT_EQ(library.sets()[0].name, "Work");
    // Compared as sets because the order of members is not checked.
    EXPECT_EQ(std::set<std::string>(library.sets()[0].memberSpeciesIds.begin(), library.sets()[0].memberSpeciesIds.end()),
              (std::set<std::string>{"duve", "paratrooper"}));
    // Saving empties the name field, and the card then lists only the new set, under its stored
    // id.
    EXPECT_EQ(card.nameField()->text(), "");
    ASSERT_EQ(card.rowIds(), std::vector<std::string>{library.sets()[0].id});
    GlimmetDeskSetRow* work = card.row(library.sets()[0].id);
    EXPECT_EQ(work->countLabel()->text(), "2 Glimmets");

    // Put Away All, then Restore brings both back.
    centre().putAwayAllButton()->click();
    // Waits until no host is visible.
    ASSERT_TRUE(launch->runUntil([&] { return standing().empty(); }));
    work->restoreButton()->click();
    ASSERT_TRUE(launch->runUntil([&] { return standing() == std::set<std::string>{"duve", "paratrooper"}; }));
    EXPECT_EQ(card.restoreReport()->text(), "Restored 2 Glimmets");
    EXPECT_FALSE(card.restoreReport()->isHidden());
    capture("-desksets");

    // Surprise Me names the creature it brought out, and that creature appears.
    view.shelfControls()->surpriseButton()->click();
    const std::string caption = view.surpriseCaption()->text().toStdString();
    // rfind starting at position 0 can only match at index 0, so this is a prefix test.
    ASSERT_EQ(caption.rfind("Showing ", 0), 0u) << caption;
    // By the id Surprise Me remembered, not by the name: two listings may share a display name.
    const std::vector<std::string> picks = delegate->surpriseRingStore().ring().speciesIds();
    ASSERT_FALSE(picks.empty()) << "Surprise Me remembered no pick";
    const std::string surprised = picks.front();
    const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(surprised);
    ASSERT_NE(listing, nullptr) << surprised;
    EXPECT_EQ(caption, "Showing " + listing->displayName);
    // Allows 8000 ms for the picked creature's window to appear.
    EXPECT_TRUE(launch->runUntil([&] { return stands(surprised); }, 8000)) << surprised << " did not appear";
    EXPECT_FALSE(view.slot(GlimmetCollectionView::Slot::surpriseCaption)->isHidden());

    // Recent folded, and written at once.
    ASSERT_TRUE(launch->runUntil([&] { return view.sectionHeader("recent") != nullptr; }));
    view.sectionHeader("recent")->toggle()->click();
    EXPECT_FALSE(view.sectionHeader("recent")->isExpanded());
    // While folded, the header remains but Duve's Recent row has no widget.
    EXPECT_EQ(view.row("recent", "recent:duve"), nullptr);
    // Flushes, then parses the file itself, so both assertions check what is on disk rather than
    // the in-memory defaults. The second test relies on both keys being there.
    JsonFilePreferencesSuite::flushAll();
    QFile file(QString::fromStdString(preferences));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(document.value("desktopglimmets.collection.collapsedSectionIds").toArray(), QJsonArray{"recent"});
    EXPECT_TRUE(document.contains("desktopglimmets.collection.deskSets.v1"));
}

// Starts over the file the first test left, without folding or saving anything itself.
TEST_F(ControlCentreCollectionEndToEndX11, AfterARestartRecentIsStillFoldedAndTheDeskSetKept) {
    launchApp();
    GlimmetCollectionView& view = pane();
    ASSERT_TRUE(launch->runUntil([&] { return view.sectionHeader("recent") != nullptr; }));
    GlimmetCollectionSectionHeader* recent = view.sectionHeader("recent");
    EXPECT_FALSE(recent->isExpanded());
    EXPECT_FALSE(recent->countLabel()->isHidden());
    // A key is still listed for the folded shelf, yet its first row has no widget.
    EXPECT_EQ(view.row("recent", view.shownRowKeys("recent").front()), nullptr) << "only its header shows";
    ASSERT_NE(view.sectionHeader("on-desktop"), nullptr);
    // On Desktop stays open, so the fold was kept for Recent alone.
    EXPECT_TRUE(view.sectionHeader("on-desktop")->isExpanded());
    // Exactly the one desk set from the first run, still named "Work".
    ASSERT_EQ(view.deskSetBlock()->rowIds().size(), 1u);
    EXPECT_EQ(view.deskSetBlock()->row(view.deskSetBlock()->rowIds()[0])->nameLabel()->text(), "Work");
    capture("-restart");
}

}  // namespace
