// The achievement journal pane over a temporary data folder, offscreen.

#include "Features/Achievements/DesktopAchievementsView.h"

#include "AchievementStoreTestSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Catalog/GlimmetPackCatalog.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Features/Collection/GlimmetCollectionWindowController.h"
#include "ScopedTestApplication.h"
#include "TemporaryDataHome.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <map>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Browse = AchievementJournalBrowse;

// Collects each item's raw achievement id in the group's own order, so a test can compare the
// whole row order as one vector.
std::vector<std::string> rowIds(const AchievementJournalGroup& group) {
    std::vector<std::string> ids;
    for (const auto& item : group.items) ids.push_back(item.achievementID.rawValue);
    return ids;
}

// Gives the ids of the groups the pane shows, in display order, such as "glimmet:paratrooper" or
// "secret".
std::vector<std::string> groupIds(const DesktopAchievementsView& pane) {
    std::vector<std::string> ids;
    for (const auto& group : pane.shownGroups()) ids.push_back(group.id);
    return ids;
}

std::size_t shownRowCount(const DesktopAchievementsView& pane) {
    std::size_t count = 0;
    for (const auto& group : pane.shownGroups()) {
        // Adds one for each listed item that has a built row widget; the bool converts to 0 or 1.
        // An item in a group with no row therefore does not count.
        for (const auto& item : group.items) count += pane.row(item.achievementID.rawValue) != nullptr;
    }
    return count;
}

QString headingText(const DesktopAchievementsView& pane, const std::string& groupId) {
    auto* heading = qobject_cast<QLabel*>(pane.groupHeading(groupId));
    // A missing heading, or one that is not a QLabel, yields a marker text instead of a null
    // dereference, so the comparison fails with a readable value.
    return heading ? heading->text() : QStringLiteral("<no heading>");
}

bool showsMessage(const DesktopAchievementsView& pane, const QString& text) {
    // All four must hold together: the message is visible with exactly this text, the list's
    // scroll area is hidden, and no group is shown. This is how the tests recognise the empty and
    // unavailable states.
    return pane.messageLabel()->isVisible() && pane.messageLabel()->text() == text && !pane.scrollArea()->isVisible() &&
           pane.shownGroups().empty();
}

// The bytes of every file under a folder, by path.
std::map<std::string, std::string> folderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> bytes;
    // A folder that does not exist gives an empty map, the same as an empty folder. So "nothing is
    // written" holds whether or not the data folder was ever created.
    if (!std::filesystem::exists(folder)) return bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Entries are keyed by full path, so comparing two snapshots catches added, removed and
        // changed files alike.
        if (entry.is_regular_file()) bytes[entry.path().string()] = fileText(entry.path());
    }
    return bytes;
}

// Each test gets its own offscreen application and temporary data home. The app is declared first,
// so it exists before any pane is made.
class DesktopAchievementsViewTest : public testing::Test {
protected:
    // These are the paths the default-constructed pane reads. After writePreparedProgress,
    // folderBytes(dataHome.path()) finds two files, so the paths resolve inside the temporary data
    // home.
    DesktopAchievementsView::Files files() const { return DesktopAchievementsView::desktopFiles(); }

    // One unlocked (the first landing, unread), one under way (two of five landings).
    void writePreparedProgress() {
        AchievementProgressState progress;
        // A record with a count and an unlock time is unlocked. Landing twice with no time leaves
        // the repeated landing under way, shown later as "2 / 5".
        progress.records[AchievementCatalog::firstLandingID] = {1, achievementTime(0), {}};
        progress.records[AchievementCatalog::repeatedLandingID] = {2, std::nullopt, {}};
        // The second argument is the document revision. A later read in the sync tests returns the
        // same number that was written.
        AchievementProgressStore(files().progress).write(progress, 3);
        AchievementPresentationState unread;
        unread.unreadAchievementIDs = {AchievementCatalog::firstLandingID};
        // Only the first landing is marked unread, so only its model item should be new.
        AchievementPresentationStore(files().presentation).write(unread, 2);
    }

    std::unique_ptr<DesktopAchievementsView> shownPane() {
        // A fresh pane that is shown reads its files exactly once; the first test checks
        // reloadCount is 1 straight after show. The unique_ptr destroys it at the end of each test
        // or loop pass, before the data home goes.
        auto pane = std::make_unique<DesktopAchievementsView>();
        pane->resize(580, 520);
        pane->show();
        return pane;
    }

    ScopedTestApplication app;
    TemporaryDataHome dataHome;
};

TEST_F(DesktopAchievementsViewTest, ACleanInstallHasNothingEarnedUntilShowLockedListsTheCatalogue) {
    const auto pane = shownPane();
    // The first read happens on show, not on construction or on later toggles.
    EXPECT_EQ(pane->reloadCount(), 1) << "read once as it comes on screen";
    EXPECT_FALSE(pane->unavailable());
    EXPECT_FALSE(pane->includeLocked());
    EXPECT_EQ(pane->browse(), Browse::glimmet);
    EXPECT_TRUE(pane->browseButton(Browse::glimmet)->isChecked());
    EXPECT_FALSE(pane->showLockedCheckBox()->isChecked());
    EXPECT_EQ(pane->showLockedCheckBox()->text(), "Show locked");
    EXPECT_EQ(pane->browseButton(Browse::glimmet)->text(), "Glimmet");
    EXPECT_EQ(pane->browseButton(Browse::pack)->text(), "Pack");
    EXPECT_TRUE(showsMessage(*pane, "Nothing earned yet."));

    // Showing locked rows redraws from what was already read; the reload count stays at 1 at the
    // end of the test.
    pane->showLockedCheckBox()->click();
    EXPECT_TRUE(pane->includeLocked());
    ASSERT_TRUE(pane->scrollArea()->isVisible());
    EXPECT_FALSE(pane->messageLabel()->isVisible());
    EXPECT_EQ(shownRowCount(*pane), AchievementCatalog::definitions().size()) << "the whole catalogue";
    // A group id joins its species ids with "|" after "glimmet:", while the heading joins their
    // display names with ", ".
    EXPECT_EQ(headingText(*pane, "glimmet:peanut-butter|jelly"), "Peanut Butter, Jelly");
    auto* cannon = pane->row(AchievementCatalog::firstCannonFireID.rawValue);
    ASSERT_NE(cannon, nullptr);
    // The title is built from the words of the title key when no localised text is used, so
    // "firstCannonFire" becomes three words.
    EXPECT_EQ(cannon->title(), "First Cannon Fire") << "the title key's words, not one run-together word";
    EXPECT_TRUE(cannon->isDimmed()) << "a locked row is in the secondary style";
    auto* repeated = pane->row(AchievementCatalog::repeatedLandingID.rawValue);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->progress(), std::nullopt) << "a locked counted row shows no progress";
    EXPECT_EQ(repeated->accessibleName(), "Repeated Landing");

    // Unchecking goes back to the message without reading again.
    pane->showLockedCheckBox()->click();
    EXPECT_TRUE(showsMessage(*pane, "Nothing earned yet."));
    EXPECT_EQ(pane->reloadCount(), 1);
    EXPECT_TRUE(folderBytes(dataHome.path()).empty()) << "nothing is written";
}

TEST_F(DesktopAchievementsViewTest, PreparedProgressShowsTheUnlockedAndTheUnderWayRowsUnderTheirHeadings) {
    writePreparedProgress();
    const auto before = folderBytes(dataHome.path());
    // The two files are the progress document and the unread (presentation) document.
    ASSERT_EQ(before.size(), 2u);
    const auto pane = shownPane();
    ASSERT_TRUE(pane->scrollArea()->isVisible());

    // Both earned or started rows belong to the paratrooper, so exactly one group is shown. The
    // first landing comes before the repeated one.
    ASSERT_EQ(groupIds(*pane), (std::vector<std::string>{"glimmet:paratrooper"}));
    EXPECT_EQ(headingText(*pane, "glimmet:paratrooper"), "Paratrooper");
    EXPECT_EQ(rowIds(pane->shownGroups()[0]),
              (std::vector<std::string>{"paratrooper.firstLanding", "paratrooper.repeatedLanding"}));

    auto* landed = pane->row("paratrooper.firstLanding");
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(landed->isVisible());
    EXPECT_EQ(landed->title(), "First Landing");
    EXPECT_EQ(landed->progress(), std::nullopt) << "unlocked rows show no progress";
    EXPECT_FALSE(landed->isDimmed());
    EXPECT_EQ(landed->accessibleName(), "First Landing");
    // This relies on items[0] being the first landing, the only id in the unread file.
    EXPECT_TRUE(pane->model().items[0].isNew) << "read from the unread file";

    auto* underWay = pane->row("paratrooper.repeatedLanding");
    ASSERT_NE(underWay, nullptr);
    EXPECT_EQ(underWay->title(), "Repeated Landing");
    // Progress reads "current / target": two landings of five.
    EXPECT_EQ(underWay->progress(), QString("2 / 5"));
    EXPECT_FALSE(underWay->isDimmed());
    // The accessible name adds the progress after a comma, so a screen reader hears both.
    EXPECT_EQ(underWay->accessibleName(), "Repeated Landing, 2 / 5");

    // Changes on disk reach the pane at its next visit, not while it is shown: the picker and the
    // checkbox redraw what was read.
    AchievementProgressStore(files().progress).write(AchievementProgressState::empty, 4);
    // This snapshot is taken after the disk change, so the later comparison shows that browsing
    // and toggling wrote nothing.
    const auto changed = folderBytes(dataHome.path());
    pane->browseButton(Browse::pack)->click();
    EXPECT_EQ(pane->browse(), Browse::pack);
    std::string packGroup = "pack:";
    std::string packTitle;
    for (const std::string& id : GlimmetPackCatalog::packIds("paratrooper")) {
        // The "pack:" prefix is five characters, so a "|" goes in only from the second pack id on.
        // Pack ids a and b give "pack:a|b", and their names give "A, B".
        packGroup += (packGroup.size() > 5 ? "|" : "") + id;
        packTitle += (packTitle.empty() ? "" : ", ") + GlimmetPackCatalog::listing(id)->displayName;
    }
    EXPECT_EQ(groupIds(*pane), (std::vector<std::string>{packGroup}));
    EXPECT_EQ(headingText(*pane, packGroup), QString::fromStdString(packTitle));
    EXPECT_TRUE(headingText(*pane, packGroup).contains("Starter Pack"));
    pane->showLockedCheckBox()->click();
    // Still "2 / 5" although the file now holds empty progress: the redraw uses the state read on
    // show.
    EXPECT_EQ(pane->row("paratrooper.repeatedLanding")->progress(), QString("2 / 5"));
    pane->browseButton(Browse::glimmet)->click();
    EXPECT_EQ(pane->row("paratrooper.repeatedLanding")->progress(), QString("2 / 5"));
    EXPECT_EQ(pane->reloadCount(), 1);
    EXPECT_EQ(folderBytes(dataHome.path()), changed) << "the pane never writes";

    pane->reload();
    // An explicit reload picks up the emptied file. With locked rows still on, the row stays but
    // shows no progress.
    EXPECT_EQ(pane->row("paratrooper.repeatedLanding")->progress(), std::nullopt);
}

TEST_F(DesktopAchievementsViewTest, AnUnreadableOrNewerProgressFileShowsTheUnavailableTextAndNoList) {
    // Two unreadable cases: bytes that are not JSON, and a schema version newer than the pane
    // knows.
    for (const std::string& bytes : {std::string("{not json"), std::string(R"({"schemaVersion":99,"revision":1})")}) {
        SCOPED_TRACE(bytes);
        std::filesystem::create_directories(files().progress.parent_path());
        // AtomicFile::write puts the raw bytes in place, bypassing the store's own formatting.
        ASSERT_TRUE(AtomicFile::write(files().progress, bytes));
        AchievementPresentationState unread;
        unread.unreadAchievementIDs = {AchievementCatalog::firstLandingID};
        AchievementPresentationStore(files().presentation).write(unread, 1);
        const auto before = folderBytes(dataHome.path());

        const auto pane = shownPane();
        EXPECT_TRUE(pane->unavailable());
        // The same message holds after each control is used, because an unavailable state ignores
        // the checkbox and the picker.
        EXPECT_TRUE(showsMessage(*pane, "Achievements could not be read."));
        pane->showLockedCheckBox()->click();
        EXPECT_TRUE(showsMessage(*pane, "Achievements could not be read.")) << "whatever the checkbox says";
        pane->browseButton(Browse::pack)->click();
        EXPECT_TRUE(showsMessage(*pane, "Achievements could not be read."));
        EXPECT_TRUE(pane->header()->isVisible());
        // The model still carries one item per definition, but none counts as earned. The unread
        // list is empty even though the unread file names the first landing.
        EXPECT_EQ(pane->model().items.size(), AchievementCatalog::definitions().size());
        EXPECT_TRUE(pane->model().listed(false).empty()) << "behind it, nothing earned";
        EXPECT_TRUE(pane->model().unread().empty());
        // A bad file is neither replaced nor moved aside, so a newer app can still read it later.
        EXPECT_EQ(folderBytes(dataHome.path()), before) << "not moved aside, not rewritten";
    }
}

TEST_F(DesktopAchievementsViewTest, AnUnreadFileThatIsNotReadyCountsAsEmpty) {
    writePreparedProgress();
    const struct {
        const char* name;
        std::optional<std::string> bytes;
    } cases[] = {{"missing", std::nullopt}, {"corrupt", "[]"}, {"newer", R"({"schemaVersion":7})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first makes every case start without the file; in the "missing" case it stays
        // absent.
        std::filesystem::remove(files().presentation);
        if (c.bytes) {
            ASSERT_TRUE(AtomicFile::write(files().presentation, *c.bytes));
        }
        const auto before = folderBytes(dataHome.path());
        const auto pane = shownPane();
        // A bad unread file does not make the pane unavailable: progress still reads, and rows
        // still draw.
        EXPECT_FALSE(pane->unavailable());
        EXPECT_TRUE(pane->model().unread().empty());
        EXPECT_EQ(pane->row("paratrooper.firstLanding")->title(), "First Landing");
        // The bad unread file is not repaired or rewritten.
        EXPECT_EQ(folderBytes(dataHome.path()), before);
    }
}

TEST_F(DesktopAchievementsViewTest, LockedSecretsComeLastUnderSecretAsQuestionMarks) {
    // Builds a minimal definition whose title and description keys follow the
    // "achievement.<id>.title" pattern, so titles derive from the id's last segment.
    auto definition = [](const std::string& id, std::vector<std::string> species, AchievementDisclosure disclosure,
                         AchievementProgressionRule rule) {
        AchievementDefinition d;
        d.id = AchievementID{id};
        d.category = AchievementCategory::core;
        d.speciesIDs = std::move(species);
        d.disclosure = disclosure;
        d.progression = std::move(rule);
        d.titleKey = LocalizedContentID{"achievement." + id + ".title"};
        d.descriptionKey = LocalizedContentID{"achievement." + id + ".description"};
        return d;
    };
    const AchievementEventType landed{"paratrooper.landed"};
    const std::vector<AchievementDefinition> definitions{
        definition("zira.hidden-snack", {"zira"}, AchievementDisclosure::secret, AchievementProgressionRule::count(landed, 4)),
        definition("zira.bigMeal", {"zira"}, AchievementDisclosure::visible, AchievementProgressionRule::boolean(landed)),
        definition("duve.found", {"duve"}, AchievementDisclosure::secret, AchievementProgressionRule::boolean(landed)),
        definition("lone.stray", {"no-such-species"}, AchievementDisclosure::visible,
                   AchievementProgressionRule::boolean(landed)),
    };
    AchievementProgressState progress;
    // Three of four counted landings with no unlock time keep the hidden snack locked. The duve
    // secret has a time and is unlocked.
    progress.records[AchievementID{"zira.hidden-snack"}] = {3, std::nullopt, {}};
    progress.records[AchievementID{"duve.found"}] = {1, achievementTime(9), {}};
    AchievementProgressStore(files().progress).write(progress, 1);

    // Passing the definitions replaces the real catalogue, so only these four rows exist.
    DesktopAchievementsView pane(files(), definitions);
    pane.resize(580, 520);
    pane.show();
    // Without locked rows, only the unlocked secret shows, and it sits under its species, not
    // under "secret".
    EXPECT_EQ(groupIds(pane), (std::vector<std::string>{"glimmet:duve"})) << "an unlocked secret is listed by its creature";
    EXPECT_EQ(pane.row("duve.found")->title(), "Found");

    pane.showLockedCheckBox()->click();
    // Locked secrets gather in a last "secret" group. The stray row keeps a group of its own
    // although its species is unknown.
    EXPECT_EQ(groupIds(pane), (std::vector<std::string>{"glimmet:duve", "glimmet:no-such-species", "glimmet:zira", "secret"}));
    EXPECT_EQ(headingText(pane, "secret"), "Secret");
    // An unknown species has no display name, so its heading is the raw id.
    EXPECT_EQ(headingText(pane, "glimmet:no-such-species"), "no-such-species");
    auto* hidden = pane.row("zira.hidden-snack");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->title(), "???");
    EXPECT_EQ(hidden->progress(), std::nullopt) << "a counted secret shows no progress";
    EXPECT_EQ(hidden->accessibleName(), "???");
    EXPECT_EQ(pane.row("zira.bigMeal")->title(), "Big Meal");

    pane.browseButton(Browse::pack)->click();
    EXPECT_EQ(groupIds(pane).back(), "secret");
    // In pack view, a species in no pack gets an "unpackaged:" group headed by its own name, and
    // "secret" still comes last.
    EXPECT_EQ(headingText(pane, "unpackaged:no-such-species"), "no-such-species")
        << "a creature in no pack is listed under its own name";
}

TEST_F(DesktopAchievementsViewTest, EachVisitOfTheSectionBuildsAFreshPaneThatReadsAgain) {
    using Section = GlimmetControlCenterSection;
    GlimmetNotificationCenter notifications;
    GlimmetCollectionWindowController::Environment environment;
    environment.notifications = &notifications;
    // The controller calls this factory on each visit, and the assertions below show that each
    // visit gets a new pane.
    environment.makeAchievementsPane = [] { return new DesktopAchievementsView(); };
    GlimmetCollectionWindowController centre({}, {}, environment);
    centre.present();

    centre.select(Section::achievements);
    auto* first = dynamic_cast<DesktopAchievementsView*>(centre.achievementsPane());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->reloadCount(), 1);
    EXPECT_TRUE(showsMessage(*first, "Nothing earned yet."));
    first->browseButton(Browse::pack)->click();
    first->showLockedCheckBox()->click();

    // Progress written while the collection section is shown must appear on the next visit to
    // achievements.
    writePreparedProgress();
    centre.select(Section::collection);
    centre.select(Section::achievements);
    auto* second = dynamic_cast<DesktopAchievementsView*>(centre.achievementsPane());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->reloadCount(), 1);
    // The pack view and locked rows chosen on the first pane do not carry over; the new pane
    // starts at the defaults.
    EXPECT_EQ(second->browse(), Browse::glimmet);
    EXPECT_FALSE(second->includeLocked());
    EXPECT_FALSE(second->showLockedCheckBox()->isChecked());
    EXPECT_TRUE(second->browseButton(Browse::glimmet)->isChecked());
    EXPECT_EQ(groupIds(*second), (std::vector<std::string>{"glimmet:paratrooper"}));
    EXPECT_EQ(centre.pageTitle()->text(), "Achievements");
}

TEST(DesktopAchievementsView, TitlesAndProgressTexts) {
    AchievementJournalItem item;
    item.achievementID = AchievementID{"circus.firstCannonFire"};
    // Only the inProgress section with a target produces progress text; the case below changes one
    // of them at a time.
    item.disclosureState = AchievementJournalDisclosureState::visibleInProgress;
    item.section = AchievementJournalSection::inProgress;
    item.presentation.titleKey = LocalizedContentID{"achievement.circus.firstCannonFire.title"};
    item.currentValue = 12;
    item.targetValue = 40;
    EXPECT_EQ(DesktopAchievementsView::title(item), "First Cannon Fire");
    EXPECT_EQ(DesktopAchievementsView::progressText(item), QString("12 / 40"));

    item.targetValue.reset();
    // Without a target there is no "x / y", even while in progress.
    EXPECT_EQ(DesktopAchievementsView::progressText(item), std::nullopt);
    item.targetValue = 40;
    item.section = AchievementJournalSection::unlocked;
    EXPECT_EQ(DesktopAchievementsView::progressText(item), std::nullopt) << "only rows under way";

    item.disclosureState = AchievementJournalDisclosureState::secretLocked;
    EXPECT_EQ(DesktopAchievementsView::title(item), "???") << "a locked secret whatever its keys";
    item.disclosureState = AchievementJournalDisclosureState::unlocked;
    item.presentation.titleKey.reset();
    EXPECT_EQ(DesktopAchievementsView::title(item), "???");

    // fallbackTitle also takes the achievement id. "trexFled" comes out as "T-Rex Fled", not a
    // plain word split, while "firstEligible" becomes "First Eligible".
    EXPECT_EQ(DesktopAchievementsView::fallbackTitle(AchievementCatalog::dididaTrexFledID,
                                                     LocalizedContentID{"achievement.didida.trexFled.title"}),
              "T-Rex Fled");
    EXPECT_EQ(DesktopAchievementsView::fallbackTitle(AchievementCatalog::firstEligibleInteractionID,
                                                     LocalizedContentID{"achievement.interaction.firstEligible.title"}),
              "First Eligible");
}

}  // namespace
