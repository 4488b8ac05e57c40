// The My Collection pane's controls above and between the shelves, offscreen: shelf headers that fold
// shelves through the collapse store, the search field, the pickers, Surprise Me and its caption, the
// account banner, the empty state and the desk-set card.

#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetCollectionIcon.h"
#include "Features/Collection/GlimmetCollectionSectionHeader.h"
#include "Features/Collection/GlimmetCollectionView.h"
#include "Features/Collection/GlimmetDeskSetCard.h"

#include "CollectionWindowTestSupport.h"

#include "Collection/GlimmetCollectionSectionCollapse.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace glimmets {
namespace {

using Store = GlimmetCollectionSectionCollapseStore;

// rowKey is set equal to id, so tests can look rows up by id through view->row and shownRowKeys.
GlimmetCollectionItem item(std::string id, std::string displayName) {
    GlimmetCollectionItem row;
    row.id = std::move(id);
    row.displayName = std::move(displayName);
    row.rowKey = row.id;
    return row;
}

// The title is derived from the id, so "pack:starter" gives the header text "Shelf pack:starter".
GlimmetCollectionSection titledShelf(std::string id, std::vector<GlimmetCollectionItem> items) {
    GlimmetCollectionSection section;
    section.id = std::move(id);
    section.title = "Shelf " + section.id;
    section.items = std::move(items);
    return section;
}

GlimmetDeskSet deskSet(std::string id, std::string name, std::vector<std::string> members) {
    GlimmetDeskSet set;
    set.id = std::move(id);
    set.name = std::move(name);
    set.memberSpeciesIds = std::move(members);
    return set;
}

// Types the text into the widget key by key, as the keyboard would.
void type(QWidget* widget, const QString& text) {
    // One KeyPress per character, with key code 0 and the character as its text. The line edit
    // inserts each one separately, so every keystroke produces its own change, for example p, pa,
    // par, para.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
    }
}

class CollectionPaneControlsTest : public testing::Test {
protected:
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        makeView();
    }

    // Callable again mid-test: reassigning view destroys the old pane and builds a new one over
    // the same store and models, with fresh actions.
    void makeView() {
        GlimmetCollectionView::Actions actions;
        // Every action records one string in calls. Names are wrapped in brackets, so leading and
        // trailing spaces stay visible in expectations such as "create [   Work ]".
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        actions.onSpawn = [note](const std::string& id) { note("spawn " + id); };
        actions.onCreateDeskSet = [note](const std::string& name) { note("create [" + name + "]"); };
        actions.onRenameDeskSet = [note](const std::string& id, const std::string& name) {
            note("rename " + id + " [" + name + "]");
        };
        actions.onReplaceDeskSetMembers = [note](const std::string& id) { note("update " + id); };
        // The shelf model is changed before the action returns, so the pane redraws synchronously
        // and the row count drops at once.
        actions.onDeleteDeskSet = [this, note](const std::string& id) {
            note("delete " + id);
            // The shell refreshes the pane before the call returns.
            auto sets = shelfModel.deskSets();
            std::erase_if(sets, [&](const GlimmetDeskSet& set) { return set.id == id; });
            shelfModel.setDeskSets(sets);
        };
        // Whatever restoreReply holds is returned. An empty string stands for a restore with
        // nothing to report, which hides the report label.
        actions.onRestoreDeskSet = [this, note](const std::string& id) {
            note("restore " + id);
            return restoreReply;
        };
        actions.onSurpriseMe = [this, note] {
            note("surprise");
            // Replies are cycled with a modulo. With two replies, calls 0, 1 and 2 return the
            // first, the second, then the first again; with none, an empty string comes back.
            return surpriseReplies.empty() ? std::string() : surpriseReplies[surpriseCount++ % surpriseReplies.size()];
        };
        actions.onSignIn = [note] { note("signIn"); };
        actions.onSignOut = [note] { note("signOut"); };
        // view is declared after the models and the store, so it is built after them and destroyed
        // before them.
        view = std::make_unique<GlimmetCollectionView>(shelfModel, search, editor, layout, collapse, std::move(actions),
                                                       GlimmetCollectionLocale{});
    }

    GlimmetCollectionSectionHeader* header(const std::string& shelfId) { return view->sectionHeader(shelfId); }
    QWidget* emptyState() { return view->slot(GlimmetCollectionView::Slot::emptyState); }
    GlimmetDeskSetCard& card() { return *view->deskSetBlock(); }

    // The collapse store writes through this suite, so the tests can read the stored array
    // directly under collapsedIdsKey.
    std::shared_ptr<InMemoryPreferencesSuite> suite = std::make_shared<InMemoryPreferencesSuite>();
    Store collapse{suite};
    GlimmetCollectionShelfModel shelfModel;
    GlimmetCollectionSearchModel search;
    GlimmetDeskSetEditorState editor;
    GlimmetControlCenterLayoutState layout;
    std::unique_ptr<GlimmetCollectionView> view;
    std::vector<std::string> calls;
    std::string restoreReply = "Restored 2 Glimmets";
    std::vector<std::string> surpriseReplies;
    std::size_t surpriseCount = 0;
};

// MARK: Headers

TEST_F(CollectionPaneControlsTest, AHeaderFoldsItsShelfAndCountsTheRowsLeftAfterSearch) {
    // The shelf's three items let the header count show both the filtered total and the full
    // total.
    GlimmetCollectionSection pack =
        titledShelf("pack:starter", {item("duve", "Duve"), item("dedaz", "Dedaz"), item("zira", "Zira")});
    pack.subtitle = "Three to start with";
    pack.headerIconStem = "starter-pack-icon";
    shelfModel.setSections({pack, titledShelf("recent", {item("zira", "Zira")})});

    GlimmetCollectionSectionHeader* packHeader = header("pack:starter");
    ASSERT_NE(packHeader, nullptr);
    EXPECT_EQ(packHeader->titleLabel()->text(), "Shelf pack:starter");
    EXPECT_EQ(packHeader->subtitleLabel()->text(), "Three to start with");
    EXPECT_FALSE(packHeader->subtitleLabel()->isHidden());
    EXPECT_TRUE(header("recent")->subtitleLabel()->isHidden()) << "no subtitle, no second line";
    ASSERT_NE(packHeader->icon(), nullptr);
    EXPECT_EQ(packHeader->icon()->side(), 22);
    EXPECT_EQ(packHeader->icon()->stem(), std::optional<std::string>("starter-pack-icon"));
    EXPECT_EQ(header("recent")->icon()->stem(), std::nullopt);
    EXPECT_TRUE(packHeader->countLabel()->isHidden()) << "no count while expanded";
    EXPECT_EQ(packHeader->toggle()->accessibleName(), "Shelf pack:starter");
    EXPECT_EQ(packHeader->toggle()->accessibleDescription(), "Shows or hides this Collection section.");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(packHeader->toggle());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), "Expanded");
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_NE(view->row("pack:starter", "dedaz"), nullptr);

    // "d" matches Duve and Dedaz but not Zira, so the folded header shows a count of (2). Clearing
    // the search brings it back to (3).
    search.setText("d");  // Duve and Dedaz
    packHeader->toggle()->click();
    EXPECT_EQ(collapse.collapsedSectionIds(), (std::set<std::string, std::less<>>{"pack:starter"}));
    EXPECT_EQ(suite->object(Store::collapsedIdsKey()),
              PreferenceValue(PreferenceValue::Array{"pack:starter"})) << "written on the toggle";
    EXPECT_FALSE(packHeader->isExpanded());
    EXPECT_FALSE(packHeader->countLabel()->isHidden());
    EXPECT_EQ(packHeader->countLabel()->text(), "(2)") << "the rows the search left";
    EXPECT_EQ(accessible->text(QAccessible::Value), "Collapsed");
    EXPECT_EQ(view->row("pack:starter", "dedaz"), nullptr) << "a folded shelf shows only its header";
    EXPECT_TRUE(view->shelfBlock("pack:starter")->findChild<QWidget*>("body")->isHidden());
    search.setText("");
    EXPECT_EQ(packHeader->countLabel()->text(), "(3)");

    // Another pane over the same store shows the shelf folded too.
    GlimmetCollectionView second(shelfModel, search, editor, layout, collapse, {}, GlimmetCollectionLocale{});
    EXPECT_FALSE(second.sectionHeader("pack:starter")->isExpanded());

    // This expands through the accessibility press action rather than a click. Both panes follow,
    // because each listens to the shared store.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(packHeader->isExpanded());
    EXPECT_TRUE(second.sectionHeader("pack:starter")->isExpanded()) << "every pane hears the store";
    EXPECT_NE(view->row("pack:starter", "dedaz"), nullptr);
    EXPECT_TRUE(collapse.collapsedSectionIds().empty());
}

TEST_F(CollectionPaneControlsTest, ASectionWithABlankIdAlwaysShowsItsRows) {
    // The blank id is put in the store as collapsed first. Even so, the header stays expanded, and
    // a click does not fold it either.
    collapse.toggle(" ");
    shelfModel.setSections({titledShelf(" ", {item("duve", "Duve")})});
    header(" ")->toggle()->click();
    EXPECT_TRUE(header(" ")->isExpanded());
    EXPECT_NE(view->row(" ", "duve"), nullptr);
}

// MARK: Search, pickers, Surprise Me

TEST_F(CollectionPaneControlsTest, EveryKeystrokeSearchesAndTheClearButtonFollowsTheUntrimmedText) {
    shelfModel.setSections({titledShelf("all-glimmets", {item("paratrooper", "Paratrooper"), item("duve", "Duve")})});
    // A non-default filter and sort are set so the test can check later that clearing the search
    // leaves them alone.
    search.setFilter(GlimmetCollectionShelfFilter::accessible);
    search.setSort(GlimmetCollectionShelfSort::name);
    QLineEdit* field = view->searchField()->field();
    QToolButton* clear = view->searchField()->clearButton();
    EXPECT_EQ(field->placeholderText(), "Search Glimmets");
    EXPECT_EQ(field->accessibleName(), "Search Glimmets");
    EXPECT_EQ(clear->accessibleName(), "Clear search");
    EXPECT_TRUE(clear->isHidden());

    std::vector<std::string> seen;
    // Every emission of changed is recorded with the text at that moment, which proves there is
    // one search per keystroke.
    QObject::connect(&search, &GlimmetCollectionSearchModel::changed, [&] { seen.push_back(search.text()); });
    type(field, "para");
    EXPECT_EQ(seen, (std::vector<std::string>{"p", "pa", "par", "para"}));
    EXPECT_EQ(view->shownRowKeys("all-glimmets"), std::vector<std::string>{"paratrooper"});
    EXPECT_FALSE(clear->isHidden());

    // Three spaces: the clear button follows the untrimmed text and stays visible, while filtering
    // uses the trimmed text and hides nothing. Both rows show, sorted by name.
    search.setText("   ");
    EXPECT_EQ(field->text(), "   ");
    EXPECT_FALSE(clear->isHidden()) << "blanks still show the clear button";
    EXPECT_EQ(view->shownRowKeys("all-glimmets"), (std::vector<std::string>{"duve", "paratrooper"}))
        << "blanks filter nothing";

    clear->click();
    EXPECT_EQ(search.text(), "");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(clear->isHidden());
    EXPECT_EQ(search.filter(), GlimmetCollectionShelfFilter::accessible) << "clearing leaves the filter";
    EXPECT_EQ(search.sort(), GlimmetCollectionShelfSort::name) << "and the sort";
}

TEST_F(CollectionPaneControlsTest, ThePickersListEveryCaseInOrderAndChangeOnlyTheirOwnValue) {
    GlimmetCollectionShelfControls& controls = *view->shelfControls();
    // Each picker's expected display texts and raw item data are listed by index. The first entry
    // must be the one selected at start.
    const struct {
        QComboBox* box;
        QString title;
        std::vector<QString> items;
        std::vector<QString> raw;
    } pickers[] = {
        {controls.filterPicker(), "Show", {"All", "Playable", "Needs Attention", "Favorites"},
         {"all", "accessible", "locked", "favorites"}},
        {controls.sortPicker(), "Sort", {"Default", "Name", "Recent", "Favorites first"},
         {"catalog", "name", "recent", "favoritesFirst"}},
    };
    for (const auto& picker : pickers) {
        SCOPED_TRACE(picker.title.toStdString());
        EXPECT_EQ(picker.box->accessibleName(), picker.title);
        ASSERT_EQ(picker.box->count(), static_cast<int>(picker.items.size()));
        for (int i = 0; i < picker.box->count(); ++i) {
            EXPECT_EQ(picker.box->itemText(i), picker.items[static_cast<std::size_t>(i)]);
            EXPECT_EQ(picker.box->itemData(i).toString(), picker.raw[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(picker.box->currentIndex(), 0);
    }

    search.setText(" duve ");
    // Emitting activated directly stands in for a user choice. Index 2 of the filter picker is
    // locked, and index 3 of the sort picker is favoritesFirst.
    emit controls.filterPicker()->activated(2);
    EXPECT_EQ(search.filter(), GlimmetCollectionShelfFilter::locked);
    emit controls.sortPicker()->activated(3);
    EXPECT_EQ(search.sort(), GlimmetCollectionShelfSort::favoritesFirst);
    EXPECT_EQ(search.filter(), GlimmetCollectionShelfFilter::locked) << "the sort leaves the filter";
    EXPECT_EQ(search.text(), " duve ") << "the pickers leave the search text";

    // The model-to-picker direction: favorites sits at index 3, so the combo box moves there
    // without any user input.
    search.setFilter(GlimmetCollectionShelfFilter::favorites);
    EXPECT_EQ(controls.filterPicker()->currentIndex(), 3) << "the picker follows the model";
}

TEST_F(CollectionPaneControlsTest, SurpriseMesCaptionIsReplacedAndNeverCleared) {
    QWidget* captionSlot = view->slot(GlimmetCollectionView::Slot::surpriseCaption);
    QPushButton* surprise = view->shelfControls()->surpriseButton();
    EXPECT_EQ(surprise->text(), "Surprise Me");
    EXPECT_EQ(surprise->accessibleDescription(), "Shows one Glimmet you can spawn.");
    EXPECT_TRUE(captionSlot->isHidden()) << "no caption before the first Surprise Me";

    // The two clicks use the replies in order, and each new caption replaces the previous one.
    surpriseReplies = {"Showing Duve", "Showing Zira"};
    surprise->click();
    EXPECT_FALSE(captionSlot->isHidden());
    EXPECT_EQ(view->surpriseCaption()->text(), "Showing Duve");
    EXPECT_EQ(view->surpriseCaption()->accessibleName(), "Showing Duve");
    surprise->click();
    EXPECT_EQ(view->surpriseCaption()->text(), "Showing Zira");

    // Changing the search text, the filter or the shelves does not clear or hide the caption.
    search.setText("anything");
    search.setFilter(GlimmetCollectionShelfFilter::favorites);
    shelfModel.setSections({});
    EXPECT_EQ(view->surpriseCaption()->text(), "Showing Zira") << "nothing else clears it";
    EXPECT_FALSE(captionSlot->isHidden());
    EXPECT_EQ(calls, (std::vector<std::string>{"surprise", "surprise"}));
}

TEST_F(CollectionPaneControlsTest, TheEmptyStateExplainsTheSearchOrTheFilter) {
    GlimmetCollectionItem installing = item("c130", "C-130");
    // An item that is still installing; with the accessible filter, no rows are left in the second
    // case.
    installing.contentPackAction = GlimmetContentPackShelfAction::installing;
    const struct {
        const char* name;
        std::vector<GlimmetCollectionSection> sections;
        std::string text;
        GlimmetCollectionShelfFilter filter;
        bool empty;
        QString title, subtitle;
    } cases[] = {
        {"no rows at all", {}, "", GlimmetCollectionShelfFilter::all, true, "Nothing in this filter",
         "Try All, or choose a different status."},
        {"blanks, filter empties", {titledShelf("all-glimmets", {installing})}, "   ",
         GlimmetCollectionShelfFilter::accessible, true, "Nothing in this filter", "Try All, or choose a different status."},
        {"no match, typed as is", {titledShelf("all-glimmets", {item("duve", "Duve")})}, "  zzz ",
         GlimmetCollectionShelfFilter::all, true, "No Glimmets match", "Nothing matched “  zzz ”. Try another name."},
        {"a match", {titledShelf("all-glimmets", {item("duve", "Duve")})}, "du", GlimmetCollectionShelfFilter::all, false,
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shelfModel.setSections(c.sections);
        search.setFilter(c.filter);
        search.setText(c.text);
        // The empty state and the shelf list are shown exclusively: exactly one of them is visible
        // in each case.
        EXPECT_EQ(!emptyState()->isHidden(), c.empty);
        EXPECT_EQ(view->findChild<QWidget*>("shelfList")->isHidden(), c.empty);
        // A matching case shows the shelf list and has no empty-state texts to check.
        if (!c.empty) continue;
        EXPECT_EQ(view->emptySearchState()->titleLabel()->text(), c.title);
        EXPECT_EQ(view->emptySearchState()->subtitleLabel()->text(), c.subtitle);
    }
}

// MARK: Account banner

TEST_F(CollectionPaneControlsTest, TheBannerFollowsTheSignedInFlag) {
    GlimmetCollectionAccountBanner& banner = *view->accountChromeBanner();
    EXPECT_EQ(banner.statusLabel()->text(), "Not signed in");
    EXPECT_FALSE(banner.signInButton()->isHidden());
    EXPECT_TRUE(banner.signOutButton()->isHidden());
    EXPECT_EQ(banner.signInButton()->text(), "Sign in");
    // The click only records signIn; the status text changes only when the shelf model's signed-in
    // flag changes.
    banner.signInButton()->click();
    EXPECT_EQ(banner.statusLabel()->text(), "Not signed in") << "the shell decides; the banner waits for the flag";

    // Setting the flag swaps the visible button and the status text, and only then can Sign out be
    // pressed.
    shelfModel.setSignedIn(true);
    EXPECT_EQ(banner.statusLabel()->text(), "Signed in");
    EXPECT_TRUE(banner.signInButton()->isHidden());
    EXPECT_FALSE(banner.signOutButton()->isHidden());
    EXPECT_EQ(banner.signOutButton()->text(), "Sign out");
    EXPECT_EQ(banner.signOutButton()->accessibleName(), "Sign out");
    banner.signOutButton()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"signIn", "signOut"}));
}

// MARK: Desk sets

TEST_F(CollectionPaneControlsTest, SaveTakesTheNameAsTypedAndEmptiesTheField) {
    EXPECT_EQ(card().captionLabel()->text(), "Save your current desktop as a Desk Set.");
    EXPECT_TRUE(card().rowIds().empty());
    EXPECT_TRUE(card().findChildren<QWidget*>("divider").isEmpty()) << "no rows, no dividers";
    EXPECT_EQ(card().nameField()->placeholderText(), "Desk Set name");
    QPushButton* save = card().saveButton();
    EXPECT_FALSE(save->isEnabled());
    // The draft keeps the spaces as typed, but a name that is only blanks leaves Save disabled.
    type(card().nameField(), "   ");
    EXPECT_EQ(editor.draftName(), "   ");
    EXPECT_FALSE(save->isEnabled()) << "blanks only";
    // The field already holds three spaces, so it now reads "   Work ", and that untrimmed string
    // is what the create action receives.
    type(card().nameField(), "Work ");
    EXPECT_TRUE(save->isEnabled());
    save->click();
    EXPECT_EQ(calls, std::vector<std::string>{"create [   Work ]"}) << "the shell trims";
    EXPECT_EQ(editor.draftName(), "");
    // The field and the draft are emptied after Save even though this fake shell never adds the
    // set to the model.
    EXPECT_EQ(card().nameField()->text(), "") << "emptied even though this shell made no set";
    EXPECT_FALSE(save->isEnabled());

    type(card().nameField(), "Home");
    // A Return key press with no text saves the name that was typed.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(card().nameField(), &enter);
    EXPECT_EQ(calls.back(), "create [Home]") << "Return saves";
}

TEST_F(CollectionPaneControlsTest, TwentySetsDisableSaveUntilOneIsDeleted) {
    std::vector<GlimmetDeskSet> sets;
    // Exactly 20 sets, the limit at which Save is disabled whatever draft name is set.
    for (int i = 0; i < 20; ++i) sets.push_back(deskSet("id-" + std::to_string(i), "Set " + std::to_string(i), {"duve"}));
    shelfModel.setDeskSets(sets);
    EXPECT_EQ(card().captionLabel()->text(), "Saved on this computer.");
    EXPECT_EQ(card().rowIds().size(), 20u);
    editor.setDraftName("More");
    EXPECT_FALSE(card().saveButton()->isEnabled()) << "the library keeps 20";
    // The delete action updates the shelf model synchronously, so the card drops to 19 rows and
    // Save becomes enabled without any further step.
    card().row("id-7")->deleteButton()->click();
    EXPECT_EQ(card().rowIds().size(), 19u) << "deleted at once";
    EXPECT_TRUE(card().saveButton()->isEnabled());
}

TEST_F(CollectionPaneControlsTest, OneRowAtATimeIsRenamedAndDeletingAnotherLeavesItOpen) {
    shelfModel.setDeskSets({deskSet("a", "Morning", {"duve", "zira"}), deskSet("b", "Evening", {}),
                            deskSet("c", "Night", {"duve"})});
    EXPECT_EQ(card().rowIds(), (std::vector<std::string>{"a", "b", "c"}));
    GlimmetDeskSetRow* a = card().row("a");
    GlimmetDeskSetRow* b = card().row("b");
    EXPECT_EQ(a->nameLabel()->text(), "Morning");
    EXPECT_EQ(a->countLabel()->text(), "2 Glimmets");
    EXPECT_EQ(b->countLabel()->text(), "0 Glimmets");
    // The count label has no singular form, so one member reads "1 Glimmets".
    EXPECT_EQ(card().row("c")->countLabel()->text(), "1 Glimmets");
    for (QPushButton* button : {a->restoreButton(), a->renameButton(), a->updateButton(), a->deleteButton()}) {
        EXPECT_FALSE(button->isHidden());
    }

    a->renameButton()->click();
    EXPECT_TRUE(a->isRenaming());
    EXPECT_EQ(a->renameField()->text(), "Morning");
    EXPECT_EQ(a->renameField()->placeholderText(), "New name");
    // The rename field starts with the current name and the cursor at its end, so typing " typed"
    // gives "Morning typed".
    type(a->renameField(), " typed");
    EXPECT_EQ(editor.renameDraft(), "Morning typed");

    // Opening B's rename closes A's and throws away its draft. B's field starts from B's own name.
    b->renameButton()->click();
    EXPECT_FALSE(a->isRenaming()) << "at most one row renames";
    EXPECT_TRUE(b->isRenaming());
    EXPECT_EQ(b->renameField()->text(), "Evening") << "B's own name; what was typed on A is gone";

    b->renameField()->clear();
    // After clearing, the field holds two spaces, so Apply stays disabled for a name that is only
    // blanks.
    type(b->renameField(), "  ");
    EXPECT_FALSE(b->applyRenameButton()->isEnabled());

    card().row("c")->deleteButton()->click();
    EXPECT_EQ(card().rowIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(b->isRenaming()) << "another row's delete leaves the rename open";
    EXPECT_EQ(editor.renamingId(), std::optional<std::string>("b"));

    // Appending to the two spaces gives "  Late ", which is passed on untrimmed.
    type(b->renameField(), "Late ");
    b->applyRenameButton()->click();
    EXPECT_EQ(calls.back(), "rename b [  Late ]") << "as typed; the shell trims";
    EXPECT_FALSE(b->isRenaming());
    EXPECT_EQ(editor.renamingId(), std::nullopt);
    EXPECT_EQ(editor.renameDraft(), "");

    // Update reports the set's id alone; no name is sent.
    a->updateButton()->click();
    EXPECT_EQ(calls.back(), "update a");
}

TEST_F(CollectionPaneControlsTest, TheRestoreReportStaysUntilTheNextRestore) {
    shelfModel.setDeskSets({deskSet("a", "Morning", {"duve", "zira"}), deskSet("b", "Evening", {"wip"})});
    QLabel* report = card().restoreReport();
    EXPECT_TRUE(report->isHidden());
    // The reply has two lines and is shown verbatim, newline included.
    restoreReply = "Restored 1 Glimmets\n1 unavailable";
    card().row("b")->restoreButton()->click();
    EXPECT_FALSE(report->isHidden());
    EXPECT_EQ(report->text(), "Restored 1 Glimmets\n1 unavailable") << "two lines, verbatim";

    card().row("a")->updateButton()->click();
    card().row("a")->renameButton()->click();
    // Applying a rename with the name left unchanged still calls the action, as "rename a
    // [Morning]".
    card().row("a")->applyRenameButton()->click();
    card().row("b")->deleteButton()->click();
    EXPECT_EQ(report->text(), "Restored 1 Glimmets\n1 unavailable") << "Update, Rename and Delete leave it";

    restoreReply = "Restored 2 Glimmets";
    card().row("a")->restoreButton()->click();
    EXPECT_EQ(report->text(), "Restored 2 Glimmets");
    // An empty reply hides the report instead of showing an empty line.
    restoreReply = "";
    card().row("a")->restoreButton()->click();
    EXPECT_TRUE(report->isHidden()) << "a set that is gone reports nothing";
    EXPECT_EQ(calls, (std::vector<std::string>{"restore b", "update a", "rename a [Morning]", "delete b", "restore a",
                                               "restore a"}));
}

TEST_F(CollectionPaneControlsTest, WhatIsTypedSurvivesANewPaneOverTheSameModels) {
    shelfModel.setDeskSets({deskSet("a", "Morning", {"duve"})});
    // Four pieces of state are set before the pane is rebuilt: search text, draft name, an open
    // rename and a surprise caption.
    type(view->searchField()->field(), "du");
    type(card().nameField(), "Half");
    card().row("a")->renameButton()->click();
    surpriseReplies = {"Showing Duve"};
    view->shelfControls()->surpriseButton()->click();
    // The old pane is destroyed here. The new one must show all four without the user typing or
    // clicking again.
    makeView();
    EXPECT_EQ(view->searchField()->field()->text(), "du");
    EXPECT_EQ(card().nameField()->text(), "Half");
    EXPECT_TRUE(card().row("a")->isRenaming());
    EXPECT_EQ(view->surpriseCaption()->text(), "Showing Duve");
}

// MARK: Every button

// Nothing the user can press is silent: each enabled button of a filled pane, clicked, calls an action,
// changes the search, folds a shelf, opens an editor or changes a text.
TEST_F(CollectionPaneControlsTest, EveryEnabledButtonDoesSomething) {
    GlimmetCollectionSection pack = titledShelf("pack:starter", {item("duve", "Duve"), item("zira", "Zira")});
    pack.subtitle = "Two to start with";
    // Two shelves, two desk sets, a search and a draft name, so every kind of button is present
    // and enabled.
    shelfModel.setSections({pack, titledShelf("recent", {item("zira", "Zira")})});
    shelfModel.setDeskSets({deskSet("a", "Morning", {"duve", "zira"}), deskSet("b", "Evening", {"zira"})});
    surpriseReplies = {"Showing Duve", "Showing Zira"};
    type(view->searchField()->field(), "z");
    type(card().nameField(), "Noon");
    view->resize(900, 2000);

    // A fingerprint of visible effects: the number of calls, the search text, the number of stored
    // preferences, and each widget's visibility together with any label or field text. A click
    // that changes none of these counts as doing nothing.
    const auto look = [&] {
        std::string seen = std::to_string(calls.size()) + "|" + view->searchField()->field()->text().toStdString() +
                           "|" + std::to_string(suite->dictionaryRepresentation().size());
        for (const QWidget* widget : view->findChildren<QWidget*>()) {
            seen += widget->isVisibleTo(view.get()) ? "1" : "0";
            if (const auto* label = qobject_cast<const QLabel*>(widget)) seen += label->text().toStdString();
            if (const auto* field = qobject_cast<const QLineEdit*>(widget)) seen += field->text().toStdString();
        }
        return seen;
    };
    // The buttons are collected before any press. QPointer turns a button destroyed by an earlier
    // press into null, and buttons created later are not tested.
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) buttons.emplace_back(button);
    int pressed = 0;
    for (const QPointer<QAbstractButton>& button : buttons) {
        // A row deleted by an earlier press takes its buttons with it.
        if (!button || !button->isEnabled() || !button->isVisibleTo(view.get())) continue;
        // Buttons that show only an icon are named by their accessible name in failure messages.
        const std::string name = (button->text().isEmpty() ? button->accessibleName() : button->text()).toStdString();
        const std::string before = look();
        button->click();
        EXPECT_NE(before, look()) << "\"" << name << "\" did nothing";
        ++pressed;
    }
    // A lower bound on presses, so the test cannot pass just because no buttons were found.
    EXPECT_GE(pressed, 8) << "the pane's buttons were not found";
}

}  // namespace
}  // namespace glimmets
