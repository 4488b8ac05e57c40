// The creature detail card of My Collection over a fixture shelf model and a progress document in a
// temporary data folder: how it opens (from a row, on request, through related links), Back and
// closing, what it shows and when it reads the document.

#include "Features/Collection/GlimmetCollectionDetail.h"
#include "Features/Collection/GlimmetCollectionDetailSheet.h"
#include "Features/Collection/GlimmetCollectionView.h"

#include "CollectionWindowTestSupport.h"
#include "TemporaryDirectory.h"

#include "Achievements/AchievementCatalog.h"
#include "Collection/DesktopGlimmetRelatedLinks.h"
#include "Collection/Curiolog/CuriologCatalog.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <fstream>
#include <map>

namespace glimmets {
namespace {

using namespace collectiontest;
using Selection = GlimmetCollectionDetailSelection;

GlimmetCollectionItem row(std::string id, std::string rowKey, std::string name = {}) {
    GlimmetCollectionItem item;
    item.id = std::move(id);
    // Only an empty name falls back to the id; a blank name such as " \n" is kept as given.
    item.displayName = name.empty() ? item.id : std::move(name);
    item.iconStem = item.id + "-collection-icon";
    item.rowKey = std::move(rowKey);
    return item;
}

// A pack or category shelf keys its rows by species id; a home shelf by "<shelf>:<species>".
GlimmetCollectionItem packRow(std::string id, std::string name = {}) {
    // The key is copied before `id` is moved, because the order in which the arguments are
    // evaluated is unspecified.
    std::string key = id;
    return row(std::move(id), std::move(key), std::move(name));
}
GlimmetCollectionItem homeRow(const std::string& shelfId, std::string id, std::string name = {}) {
    // For example, shelf "favorites" and species "paratrooper" give the key
    // "favorites:paratrooper".
    std::string key = shelfId + ":" + id;
    return row(std::move(id), std::move(key), std::move(name));
}

GlimmetCollectionSection shelf(std::string id, std::vector<GlimmetCollectionItem> items,
                               std::optional<std::string> packId = std::nullopt, std::string title = {}) {
    GlimmetCollectionSection section;
    section.id = std::move(id);
    section.title = title.empty() ? section.id : std::move(title);
    section.packId = std::move(packId);
    section.items = std::move(items);
    return section;
}

AchievementDefinition definition(const AchievementID& id, std::string species, AchievementProgressionRule rule,
                                 std::string titleKey,
                                 AchievementDisclosure disclosure = AchievementDisclosure::visible) {
    AchievementDefinition made;
    made.id = id;
    made.category = AchievementCategory("core");
    made.speciesIDs = {std::move(species)};
    made.disclosure = disclosure;
    made.progression = rule;
    made.titleKey = LocalizedContentID(std::move(titleKey));
    // The description key is derived from the id, for example "achievement.x.description" for id
    // "x".
    made.descriptionKey = LocalizedContentID("achievement." + id.rawValue + ".description");
    return made;
}

AchievementProgressRecord unlockedRecord() {
    AchievementProgressRecord record;
    record.count = 1;
    // A count of 1 with an unlock time, so the record counts as unlocked.
    record.unlockedAt = AchievementDate(std::chrono::microseconds(1'700'000'000'000'000));
    return record;
}

AchievementProgressRecord countedRecord(std::int64_t count) {
    // No unlock time, so a count below a counting rule's target reads as in progress.
    AchievementProgressRecord record;
    record.count = count;
    return record;
}

class CollectionDetailTest : public testing::Test {
protected:
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        GlimmetCollectionView::Actions actions;
        actions.onSpawn = [this](const std::string& id) {
            // The suffix records whether the sheet was still visible when the spawn arrived, which
            // shows the order of closing and spawning.
            calls.push_back("spawn " + id + (sheet().isVisible() ? " (sheet open)" : ""));
        };
        GlimmetCollectionLocale locale;
        // The lookup reads `translations` at lookup time, so filling the map later changes the
        // texts that follow.
        locale.lookup = [this](const GlimmetLocalizedText& text) {
            const auto found = translations.find(text.key);
            return found == translations.end() ? text.englishDefault : found->second;
        };
        view = std::make_unique<GlimmetCollectionView>(shelfModel, search, editor, layout, collapse, std::move(actions),
                                                       std::move(locale));
        GlimmetCollectionDetail::Environment environment;
        environment.progressFile = [this] { return progressFile(); };
        // The definitions are empty at this point; tests that need definitions fill them and call
        // `setEnvironment` again.
        environment.definitions = definitions;
        view->detail().setEnvironment(environment);
        view->resize(600, 500);
        view->show();
    }

    void TearDown() override {
        view.reset();
        // Destroys widgets scheduled with `deleteLater` before the next test builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::filesystem::path progressFile() const { return data.path() / "Achievements" / "progress.json"; }
    void writeProgress(std::map<AchievementID, AchievementProgressRecord> records) {
        AchievementProgressState state;
        state.records = std::move(records);
        // Writes the records as a whole document at revision 1, replacing what was there before.
        AchievementProgressStore(progressFile()).write(state, 1);
    }

    GlimmetCollectionDetail& detail() { return view->detail(); }
    GlimmetCollectionDetailSheet& sheet() { return *view->detailSheet(); }
    QString shown(const char* part) {
        QLabel* label = sheet().label(QString::fromLatin1(part));
        return label ? label->text() : QStringLiteral("<none>");
    }
    std::vector<std::string> relatedIds() {
        std::vector<std::string> ids;
        QWidget* list = sheet().part(QStringLiteral("related"));
        if (!list) return ids;
        for (auto* button : list->findChildren<QAbstractButton*>()) {
            // Related buttons are named "related:<species id>"; the prefix is cut off to leave the
            // id.
            ids.push_back(button->objectName().mid(QStringLiteral("related:").size()).toStdString());
        }
        return ids;
    }
    // Clicks the detail button of a row on screen.
    void clickDetails(const std::string& shelfId, const std::string& rowKey) {
        QWidget* shown = view->row(shelfId, rowKey);
        ASSERT_NE(shown, nullptr) << rowKey;
        // Each row carries a tool button named "details" that opens its card.
        shown->findChild<QToolButton*>(QStringLiteral("details"))->click();
    }
    std::string selectedKey() { return detail().selection() ? detail().selection()->item.rowKey : "<none>"; }

    testsupport::TemporaryDirectory data;
    std::vector<AchievementDefinition> definitions;
    std::map<std::string, std::string> translations;
    GlimmetCollectionShelfModel shelfModel;
    GlimmetCollectionSearchModel search;
    GlimmetDeskSetEditorState editor;
    GlimmetControlCenterLayoutState layout;
    // The collapse store is backed by in-memory preferences, so no real settings are read or
    // written.
    GlimmetCollectionSectionCollapseStore collapse{std::make_shared<InMemoryPreferencesSuite>()};
    std::unique_ptr<GlimmetCollectionView> view;
    std::vector<std::string> calls;
};

TEST_F(CollectionDetailTest, FromARowThePackLineIsThePackShelfsTitleElseTheCataloguesFirstPack) {
    // The name is non-empty, so `row` keeps it, but it is blank as a display name; this row is
    // expected not to open.
    GlimmetCollectionItem nameless = packRow("nameless", " \n");
    shelfModel.setSections({
        shelf("favorites", {homeRow("favorites", "paratrooper")}),
        shelf("pack:zuzoro-rozav", {packRow("duve")}, "zuzoro-rozav", "Zuzoro Rozav (shelf)"),
        shelf("all-glimmets", {homeRow("all-glimmets", "paratrooper"), homeRow("all-glimmets", "zz-unpacked"), nameless}),
    });

    clickDetails("pack:zuzoro-rozav", "duve");
    EXPECT_TRUE(sheet().isVisible());
    // The sheet is modal to its window only, not to the whole application.
    EXPECT_TRUE(sheet().isModal());
    EXPECT_EQ(sheet().windowModality(), Qt::WindowModal);
    EXPECT_EQ(shown("title"), "duve");
    EXPECT_EQ(shown("packName"), "Zuzoro Rozav (shelf)");

    // Favorites and All Glimmets give the same card: the first catalogue pack that lists the species.
    for (const char* shelfId : {"favorites", "all-glimmets"}) {
        clickDetails(shelfId, std::string(shelfId) + ":paratrooper");
        // Home shelves have no `packId`, so the pack name comes from the catalogue.
        EXPECT_EQ(detail().selection()->packName, "Starter Pack") << shelfId;
        EXPECT_EQ(shown("packName"), "Starter Pack") << shelfId;
    }
    clickDetails("all-glimmets", "all-glimmets:zz-unpacked");
    EXPECT_FALSE(detail().selection()->packName);
    EXPECT_EQ(sheet().label(QStringLiteral("packName")), nullptr) << "no pack lists it: no pack line";

    // A row the card cannot be made for does not open: the card shown stays.
    detail().close();
    clickDetails("all-glimmets", "nameless");
    EXPECT_FALSE(detail().selection());
    EXPECT_FALSE(sheet().isVisible());
}

TEST_F(CollectionDetailTest, ARequestIsTakenOnceAndOpensTheFirstRowOfItsSpeciesOnThePublishedShelves) {
    shelfModel.setSections({
        shelf("on-desktop", {homeRow("on-desktop", "paratrooper")}),
        shelf("all-glimmets", {homeRow("all-glimmets", "paratrooper"), homeRow("all-glimmets", "duve")}),
    });
    // The search hides every shelf on screen; the request goes by the shelves as published.
    search.setText("nothing matches this");
    ASSERT_TRUE(view->shownShelfIds().empty());

    // Setting the request consumes it at once. The first matching row in shelf order, "on-desktop"
    // before "all-glimmets", is opened.
    shelfModel.setRequestedDetailSpeciesId("paratrooper");
    EXPECT_FALSE(shelfModel.requestedDetailSpeciesId()) << "taken";
    EXPECT_EQ(selectedKey(), "on-desktop:paratrooper");
    EXPECT_EQ(detail().selection()->packName, "Starter Pack");
    EXPECT_TRUE(sheet().isVisible());
    EXPECT_EQ(shown("onDesktop"), "On Desktop");

    // Blank, off the shelves, or not exactly a row's id: taken all the same, and nothing changes.
    for (const char* id : {"", "   ", "clown", "  duve"}) {
        shelfModel.setRequestedDetailSpeciesId(std::string(id));
        EXPECT_FALSE(shelfModel.requestedDetailSpeciesId()) << id;
        EXPECT_EQ(selectedKey(), "on-desktop:paratrooper") << id;
    }
    detail().close();
    // An unmatched request after closing leaves the sheet hidden.
    shelfModel.setRequestedDetailSpeciesId("clown");
    EXPECT_FALSE(sheet().isVisible());

    // Made while the pane is hidden: it waits, and opens as the pane shows.
    view->hide();
    // While the view is hidden the request stays pending, and showing the view consumes it.
    shelfModel.setRequestedDetailSpeciesId("duve");
    EXPECT_EQ(shelfModel.requestedDetailSpeciesId(), "duve");
    EXPECT_FALSE(detail().selection());
    view->show();
    EXPECT_FALSE(shelfModel.requestedDetailSpeciesId());
    EXPECT_EQ(selectedKey(), "all-glimmets:duve");

    // A request clears the way back of an earlier visit.
    ASSERT_TRUE(detail().openFromRow(shelfModel.sections()[0].items[0], shelfModel.sections()[0]));
    ASSERT_TRUE(detail().openRelated("duve"));
    ASSERT_EQ(detail().history().size(), 1u);
    shelfModel.setRequestedDetailSpeciesId("paratrooper");
    EXPECT_TRUE(detail().history().empty());
    EXPECT_EQ(sheet().button(QStringLiteral("back")), nullptr);
}

TEST_F(CollectionDetailTest, RelatedLinksOpenTheirCardsBackReturnsAndClosingForgetsTheWay) {
    // Duve's related creatures as the card lists them; the shelves offer only some of them.
    const std::vector<DesktopGlimmetRelatedLink> links = DesktopGlimmetRelatedLinks::links(
        "duve", GlimmetSpeciesCatalog::all(), GlimmetPackCatalog::all(), CuriologCatalog::allInteractions());
    // At least three links are needed: one offered on a shelf, one only hidden, and one on no
    // shelf.
    ASSERT_GE(links.size(), 3u);
    const std::string offered = links[0].speciesId;
    const std::string hidden = links[1].speciesId;
    // links[2] stands on no shelf; links[1] only as a hidden species, here and on the owner's shelf.
    GlimmetCollectionItem hiddenRow = packRow(hidden);
    hiddenRow.publication = GlimmetPublicationStatus::hidden;
    GlimmetCollectionItem ownerCopy = homeRow("owner-wip", hidden);
    ownerCopy.publication = GlimmetPublicationStatus::hidden;
    shelfModel.setSections({
        shelf("pack:zuzoro-rozav", {packRow("duve", "Duve"), packRow(offered, "Offered"), hiddenRow}, "zuzoro-rozav",
              "Zuzoro Rozav"),
        shelf("owner-wip", {ownerCopy}),
    });

    clickDetails("pack:zuzoro-rozav", "duve");
    // Only a visible row on the current shelves produces a link button.
    EXPECT_EQ(relatedIds(), std::vector<std::string>{offered}) << "neither a hidden nor an off-shelf creature";
    // The button takes the row's display name, not the species id.
    EXPECT_EQ(sheet().button(QString::fromStdString("related:" + offered))->text(), "Offered")
        << "titled with the row's name";
    EXPECT_EQ(sheet().button(QStringLiteral("back")), nullptr);

    // First link, then the link back to Duve from there: two steps, two Backs.
    sheet().button(QString::fromStdString("related:" + offered))->click();
    EXPECT_EQ(selectedKey(), offered);
    EXPECT_EQ(detail().history().size(), 1u);
    ASSERT_NE(sheet().button(QStringLiteral("back")), nullptr);
    QAbstractButton* toDuve = sheet().button(QStringLiteral("related:duve"));
    ASSERT_NE(toDuve, nullptr) << "a pack mate links back";
    toDuve->click();
    EXPECT_EQ(selectedKey(), "duve");
    EXPECT_EQ(detail().history().size(), 2u);
    // Each Back pops one entry, so two links give two Backs, in reverse order.
    sheet().button(QStringLiteral("back"))->click();
    EXPECT_EQ(selectedKey(), offered);
    sheet().button(QStringLiteral("back"))->click();
    EXPECT_EQ(selectedKey(), "duve");
    EXPECT_EQ(sheet().button(QStringLiteral("back")), nullptr) << "no third Back";
    // `back()` reports false once the history is empty.
    EXPECT_FALSE(detail().back());

    // A link drawn before the shelves changed and tapped after does nothing.
    QPointer<QAbstractButton> stale = sheet().button(QString::fromStdString("related:" + offered));
    ASSERT_TRUE(stale);
    // New sections rebuild the open card and drop the history; the old button stays alive until
    // deferred deletion runs.
    shelfModel.setSections({shelf("pack:zuzoro-rozav", {packRow("duve", "Duve")}, "zuzoro-rozav", "Zuzoro Rozav")});
    EXPECT_TRUE(relatedIds().empty()) << "the open card follows the shelves";
    ASSERT_TRUE(stale) << "still on screen until the event loop turns";
    // Clicking the stale button leaves the selection and the empty history untouched.
    stale->click();
    EXPECT_EQ(selectedKey(), "duve");
    EXPECT_TRUE(detail().history().empty());

    // Closing with Escape after following a link: a card opened later offers no Back.
    shelfModel.setSections({shelf("pack:zuzoro-rozav", {packRow("duve", "Duve"), packRow(offered, "Offered")},
                                  "zuzoro-rozav", "Zuzoro Rozav")});
    sheet().button(QString::fromStdString("related:" + offered))->click();
    ASSERT_EQ(detail().history().size(), 1u);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the sheet and clears both the selection and the history.
    QCoreApplication::sendEvent(&sheet(), &escape);
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_FALSE(detail().selection());
    EXPECT_TRUE(detail().history().empty());
    clickDetails("pack:zuzoro-rozav", offered);
    EXPECT_EQ(sheet().button(QStringLiteral("back")), nullptr);
}

TEST_F(CollectionDetailTest, TheCardShowsHeaderSummaryDiscoveriesAndTheUsersAchievements) {
    // Two definitions belong to duve and a secret one to zira, so each card lists only its own
    // species' achievements.
    definitions = {
        definition(AchievementCatalog::firstSplatID, "duve", AchievementProgressionRule::boolean(AchievementEventType("a")),
                   "achievement.slime.firstSplat.title"),
        definition(AchievementCatalog::firstCombinationID, "duve",
                   AchievementProgressionRule::count(AchievementEventType("b"), 5),
                   "achievement.pbj.firstCombination.title"),
        definition(AchievementID("duve.quietBow"), "zira", AchievementProgressionRule::boolean(AchievementEventType("c")),
                   "achievement.duve.quietBow.title", AchievementDisclosure::secret),
    };
    GlimmetCollectionDetail::Environment environment;
    environment.progressFile = [this] { return progressFile(); };
    environment.definitions = definitions;
    // The definitions were filled after SetUp, so the environment is set again to pass them in.
    detail().setEnvironment(environment);
    // firstSplat is unlocked and firstCombination stands at 2 of its 5, which gives one unlocked
    // and one in progress.
    writeProgress({{AchievementCatalog::firstSplatID, unlockedRecord()},
                   {AchievementCatalog::firstCombinationID, countedRecord(2)}});

    // The padding in the name and the summary is trimmed on the card.
    GlimmetCollectionItem duve = packRow("duve", "  Duve ");
    duve.summary = "  A kimono and a kasa.  ";
    GlimmetDiscoveryMetadata metadata;
    metadata.personalityContentID = LocalizedContentID("duve.personality");
    metadata.futureInteractionContentIDs = {LocalizedContentID("duve.interaction.one")};
    duve.discoveryMetadata = metadata;
    GlimmetCollectionItem zira = packRow("zira", "Zira");
    zira.publication = GlimmetPublicationStatus::comingSoon;
    zira.isPublicationLocked = true;
    shelfModel.setSections({
        shelf("on-desktop", {homeRow("on-desktop", "duve", "Duve")}),
        shelf("pack:zuzoro-rozav", {duve, zira}, "zuzoro-rozav", "Zuzoro Rozav"),
    });

    clickDetails("pack:zuzoro-rozav", "duve");
    EXPECT_EQ(shown("title"), "Duve");
    EXPECT_EQ(shown("packName"), "Zuzoro Rozav");
    EXPECT_EQ(shown("onDesktop"), "On Desktop");
    EXPECT_EQ(sheet().label(QStringLiteral("onDesktop"))->accessibleName(), "On Desktop");
    EXPECT_EQ(sheet().label(QStringLiteral("comingSoon")), nullptr);
    EXPECT_EQ(shown("summary"), "A kimono and a kasa.");
    // No discovery texts yet: one row for the interaction still to discover.
    EXPECT_EQ(shown("discovery:hidden-secret"), "???");
    EXPECT_EQ(shown("unlockedCount"), "1 unlocked");
    EXPECT_EQ(sheet().label(QStringLiteral("unlockedCount"))->accessibleName(), "1 unlocked");
    EXPECT_EQ(shown("inProgressCount"), "1 in progress");
    EXPECT_EQ(sheet().label(QStringLiteral("inProgressCount"))->accessibleName(), "1 in progress");
    // Under way first, then unlocked; untranslated titles fall back to the shared English titles.
    QLabel* combination = sheet().label(QStringLiteral("achievement:pbj.firstCombination"));
    ASSERT_NE(combination, nullptr);
    // The title and the count are separated by two spaces, as in the format "%@  %lld / %lld".
    EXPECT_EQ(combination->text(), "First Combination  2 / 5");
    EXPECT_EQ(combination->accessibleName(), "First Combination, 2 of 5");
    EXPECT_EQ(shown("achievement:slime.firstSplat"), "First Splat");
    const QWidget* section = sheet().part(QStringLiteral("achievements"));
    const auto lines = section->findChildren<QLabel*>();
    // Five labels: the heading, the two counts, then the in-progress row at index 3 and the
    // unlocked row at index 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]->text(), "Achievements");
    EXPECT_EQ(lines[3], combination) << "rows in the summary's order";

    // A coming-soon species, not on the desktop, with only a locked secret: nothing in progress.
    writeProgress({});
    clickDetails("pack:zuzoro-rozav", "zira");
    EXPECT_EQ(shown("comingSoon"), "Coming soon");
    EXPECT_EQ(sheet().label(QStringLiteral("onDesktop")), nullptr);
    EXPECT_EQ(sheet().label(QStringLiteral("summary")), nullptr);
    EXPECT_EQ(sheet().part(QStringLiteral("discoveries")), nullptr);
    EXPECT_EQ(shown("unlockedCount"), "0 unlocked");
    EXPECT_EQ(sheet().label(QStringLiteral("inProgressCount")), nullptr);
    EXPECT_EQ(shown("achievement:duve.quietBow"), "???");

    // Translations replace the lines and keep the numbers; a translated title is used as it is.
    translations = {{"collection.detail.achievements.unlockedCount", "%lld freigeschaltet"},
                    {"collection.detail.achievements.inProgressCount", "%lld laufend"},
                    {"%@  %lld / %lld", "%@: %lld von %lld"},
                    {"%@, %lld of %lld", "%1$@, %2$lld von %3$lld"},
                    {"achievement.pbj.firstCombination.title", "Erste Kombination"}};
    GlimmetCollectionView::Actions none;
    GlimmetCollectionLocale german;
    german.lookup = [this](const GlimmetLocalizedText& text) {
        const auto found = translations.find(text.key);
        return found == translations.end() ? text.englishDefault : found->second;
    };
    // A second sheet over the same detail, built with the German locale; `sync()` rebuilds it from
    // the detail's current selection.
    GlimmetCollectionDetailSheet translated(detail(), german, {}, nullptr);
    // The progress is rewritten before opening, so the read made when the card is built sees 3 of
    // 5.
    writeProgress({{AchievementCatalog::firstSplatID, unlockedRecord()},
                   {AchievementCatalog::firstCombinationID, countedRecord(3)}});
    detail().openRequested("duve");
    translated.sync();
    EXPECT_EQ(translated.label(QStringLiteral("unlockedCount"))->text(), "1 freigeschaltet");
    EXPECT_EQ(translated.label(QStringLiteral("inProgressCount"))->text(), "1 laufend");
    EXPECT_EQ(translated.label(QStringLiteral("achievement:pbj.firstCombination"))->text(), "Erste Kombination: 3 von 5");
    EXPECT_EQ(translated.label(QStringLiteral("achievement:pbj.firstCombination"))->accessibleName(),
              "Erste Kombination, 3 von 5");
    detail().close();
}

TEST_F(CollectionDetailTest, EveryFixedTitleAndTheDerivedOnesComeFromTheSharedTitles) {
    // For these ids the title is fixed, whatever the key, as the "any.key" passed below shows.
    const std::map<AchievementID, std::string> fixed{
        {AchievementCatalog::firstLandingID, "First Landing"},
        {AchievementCatalog::repeatedLandingID, "Repeated Landing"},
        {AchievementCatalog::firstSplatID, "First Splat"},
        {AchievementCatalog::repeatedSplatID, "Repeated Splat"},
        {AchievementCatalog::firstSleeperLandingID, "First Sleeper Landing"},
        {AchievementCatalog::repeatedSleeperLandingID, "Repeated Sleeper Landing"},
        {AchievementCatalog::dragonHatchedID, "Hatched"},
        {AchievementCatalog::dragonReachedAdultID, "Reached Adult"},
        {AchievementCatalog::dididaTrexFledID, "T-Rex Fled"},
        {AchievementCatalog::ziraMealID, "Finished Meal"},
        {AchievementCatalog::ameExtendedSwordID, "Extended Sword"},
    };
    for (const auto& [id, title] : fixed) {
        EXPECT_EQ(GlimmetCollectionDetailSheet::achievementTitleFallback(LocalizedContentID("any.key"), id), title)
            << id.rawValue;
    }
    const struct {
        const char* key;
        const char* id;
        const char* title;
    } derived[] = {
        {"achievement.pbj.firstCombination.title", "pbj.firstCombination", "First Combination"},
        {"achievement.zira.snack-time.title", "zira.snackTime", "Snack Time"},
        {"achievement..title", "odd.id", "odd.id"},
    };
    for (const auto& c : derived) {
        EXPECT_EQ(GlimmetCollectionDetailSheet::achievementTitleFallback(LocalizedContentID(c.key), AchievementID(c.id)),
                  c.title)
            << c.key;
    }
}

TEST_F(CollectionDetailTest, ActionsFollowTheContentAndShowClosesTheSheetBeforeTheCreatureComes) {
    GlimmetCollectionItem installing = packRow("zira");
    installing.contentPackAction = GlimmetContentPackShelfAction::installing;
    GlimmetCollectionItem failed = packRow("zadi");
    failed.contentPackAction = GlimmetContentPackShelfAction::retry;
    GlimmetCollectionItem soon = packRow("dizu");
    soon.publication = GlimmetPublicationStatus::comingSoon;
    soon.isPublicationLocked = true;
    shelfModel.setSections({shelf("pack:zuzoro-rozav", {packRow("duve"), installing, failed, soon}, "zuzoro-rozav",
                                  "Zuzoro Rozav")});

    const struct {
        const char* key;
        bool installingLine;
        bool actions;
        bool show;
    } cases[] = {
        {"zira", true, false, false},  // "Installing content…" and no button
        {"zadi", false, true, false},  // a failed download: no action at all
        {"dizu", false, true, false},  // coming soon: the actions stay empty
        {"duve", false, true, true},
    };
    for (const auto& c : cases) {
        clickDetails("pack:zuzoro-rozav", c.key);
        ASSERT_EQ(selectedKey(), c.key);
        EXPECT_EQ(sheet().label(QStringLiteral("installing")) != nullptr, c.installingLine) << c.key;
        if (c.installingLine) {
            EXPECT_EQ(shown("installing"), "Installing content…");
        }
        EXPECT_EQ(sheet().part(QStringLiteral("actions")) != nullptr, c.actions) << c.key;
        EXPECT_EQ(sheet().button(QStringLiteral("show")) != nullptr, c.show) << c.key;
    }

    // A history is built first, so the test can check that Show also clears it.
    ASSERT_TRUE(detail().openRelated("zira"));
    ASSERT_FALSE(detail().history().empty());
    clickDetails("pack:zuzoro-rozav", "duve");
    // The spawn is logged without " (sheet open)", so the sheet was hidden by the time the spawn
    // callback ran.
    sheet().button(QStringLiteral("show"))->click();
    EXPECT_EQ(calls, std::vector<std::string>{"spawn duve"}) << "the sheet was closed before the creature came";
    EXPECT_FALSE(detail().selection());
    EXPECT_TRUE(detail().history().empty());
    EXPECT_FALSE(sheet().isVisible());
}

TEST_F(CollectionDetailTest, TheProgressDocumentIsReadWhenTheCardIsBuiltNeverWhenItIsPainted) {
    definitions = {definition(AchievementCatalog::firstLandingID, "paratrooper",
                              AchievementProgressionRule::boolean(AchievementEventType("landed")),
                              "achievement.paratrooper.firstLanding.title")};
    GlimmetCollectionDetail::Environment environment;
    environment.progressFile = [this] { return progressFile(); };
    environment.definitions = definitions;
    detail().setEnvironment(environment);
    writeProgress({{AchievementCatalog::firstLandingID, unlockedRecord()}});
    shelfModel.setSections({shelf("all-glimmets", {homeRow("all-glimmets", "paratrooper")})});

    // `progressReadCount` counts document reads; building the card adds exactly one.
    const std::size_t before = detail().progressReadCount();
    clickDetails("all-glimmets", "all-glimmets:paratrooper");
    EXPECT_EQ(detail().progressReadCount(), before + 1);
    EXPECT_EQ(shown("unlockedCount"), "1 unlocked");
    // Grabbing and repainting redraw the sheet but must not read the document again.
    for (int i = 0; i < 3; ++i) (void)sheet().grab();
    sheet().repaint();
    EXPECT_EQ(detail().progressReadCount(), before + 1) << "painting reads nothing";

    // New shelves are new inputs: the card is built again, with a fresh read.
    shelfModel.setSections({shelf("on-desktop", {homeRow("on-desktop", "paratrooper")}),
                            shelf("all-glimmets", {homeRow("all-glimmets", "paratrooper")})});
    // Replacing the sections rebuilds the open card, and that rebuild reads the document again.
    EXPECT_EQ(detail().progressReadCount(), before + 2);
    EXPECT_EQ(shown("onDesktop"), "On Desktop");

    // Missing, newer or corrupt: no achievement block, the rest of the card as usual.
    const struct {
        const char* name;
        std::function<void()> make;
    } unreadable[] = {
        {"missing", [this] { std::filesystem::remove(progressFile()); }},
        {"newer schema",
         [this] {
             // A well-formed document with schema version 99 tests the unsupported-version path.
             std::ofstream(progressFile()) << R"({"acceptedOccurrenceIDs":[],"records":[],"revision":3,"schemaVersion":99})";
         }},
        {"corrupt", [this] { std::ofstream(progressFile()) << "{ not json"; }},
    };
    for (const auto& c : unreadable) {
        c.make();
        // Closing before reopening makes each case build a new card with a fresh read.
        detail().close();
        clickDetails("all-glimmets", "all-glimmets:paratrooper");
        EXPECT_EQ(sheet().part(QStringLiteral("achievements")), nullptr) << c.name;
        EXPECT_EQ(shown("title"), "paratrooper") << c.name;
    }
    // The corrupt case runs last, so the file is still the corrupt one; the detail only reads it
    // and leaves it in place.
    EXPECT_TRUE(std::filesystem::exists(progressFile())) << "a corrupt document is only read, never moved or replaced";
}

TEST_F(CollectionDetailTest, TheDocumentIsTheDesktopProgressFileInTheUsersDataFolder) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Points the data folder at the temporary directory; the old value is put back before the
    // checks run.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path().string()));
    const std::filesystem::path file = GlimmetCollectionDetail(shelfModel).progressFile();
    const std::filesystem::path written = AchievementDesktopRecording::progressFileURL();
    // A null value means the variable was unset before, so it is unset again rather than set to
    // empty.
    if (saved.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", saved);

    // The path sits under the application's folder inside the data home, followed by
    // "Achievements/progress.json".
    EXPECT_EQ(file, data.path() / "com.zentrova.DesktopGlimmets" / "Achievements" / "progress.json");
    EXPECT_EQ(file, written) << "the file the recording road writes";
}

TEST(GlimmetCollectionDetailSheetFormat, FillsTextsAndNumbersInOrderOrByPosition) {
    using Sheet = GlimmetCollectionDetailSheet;
    // The arguments are one text and two 64-bit numbers, so both sequential and positional
    // placeholders can be checked.
    const std::vector<Sheet::FormatArgument> arguments{QStringLiteral("Landing"), 2LL, 5LL};
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%@  %lld / %lld", "Landing  2 / 5"},
        {"%@, %lld of %lld", "Landing, 2 of 5"},
        {"%3$lld / %2$lld: %1$@", "5 / 2: Landing"},
        {"%d%% of %ld", "Landing% of 2"},
        {"%s stays %", "%s stays %"},
        {"%@ %@ %@ %@", "Landing 2 5 "},
        {"%0$@", "%0$@"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sheet::formatted(QString::fromUtf8(c.format), arguments), QString::fromUtf8(c.expected)) << c.format;
    }
}

}  // namespace
}  // namespace glimmets
