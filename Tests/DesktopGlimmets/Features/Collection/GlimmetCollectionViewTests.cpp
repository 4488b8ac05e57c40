/*
 * Tests of the collection list view, built over models owned by the fixture, with each action
 * wired to append a short text to a call log. Tests publish sections through the shelf model or
 * change the search model, then read the result back from the view. Rows are looked up by shelf id
 * and row key, and their controls by object name. The tests cover which controls each row state
 * gets, rows and stars per shelf, filtering and search, rows built only near the visible list in
 * places sized ahead of time, and Tab focus stepping into rows not yet built.
 */
#include "Features/Collection/GlimmetCollectionView.h"

#include "CollectionWindowTestSupport.h"

#include "Collection/GlimmetCollectionSectionCollapse.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace glimmets {
namespace {

using namespace collectiontest;

// The row key is passed in apart from the id because one species can sit on several shelves. Each
// of its rows needs its own key there, e.g. "favorites:duve" and "all-glimmets:duve". Display name
// and icon stem are derived from the id only.
GlimmetCollectionItem keyedItem(std::string id, std::string rowKey) {
    GlimmetCollectionItem row;
    row.id = std::move(id);
    row.displayName = row.id;
    row.iconStem = row.id + "-collection-icon";
    row.rowKey = std::move(rowKey);
    return row;
}

// The subtitle is never empty; for id "all" it reads "under all".
GlimmetCollectionSection subtitledShelf(std::string id, std::vector<GlimmetCollectionItem> items) {
    GlimmetCollectionSection section;
    section.id = std::move(id);
    section.title = section.id;
    section.subtitle = "under " + section.id;
    section.items = std::move(items);
    return section;
}

// Every test starts from a fresh view over empty models. Tests change shelfModel or search and
// then inspect the view, without rebuilding it.
class CollectionViewTest : public testing::Test {
protected:
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        GlimmetCollectionView::Actions actions;
        // Each action logs its verb and the id, so one vector comparison checks which actions
        // fired, with which ids and in what order.
        actions.onSpawn = [this](const std::string& id) { calls.push_back("spawn " + id); };
        actions.onCuriolog = [this](const std::string& id) { calls.push_back("curiolog " + id); };
        actions.onToggleFavorite = [this](const std::string& id) { calls.push_back("favorite " + id); };
        actions.onContentPackRetry = [this](const std::string& id) { calls.push_back("retry " + id); };
        view = std::make_unique<GlimmetCollectionView>(shelfModel, search, editor, layout, collapse, std::move(actions),
                                                       GlimmetCollectionLocale{});
    }

    // Returns null when the row is missing or has no child of that type and object name. Tests can
    // therefore assert a control's absence with a plain null check. The default type
    // QAbstractButton is there so the result can be clicked.
    template <class Button = QAbstractButton>
    Button* control(const std::string& shelfId, const std::string& rowKey, const char* name) {
        QWidget* row = view->row(shelfId, rowKey);
        return row ? row->findChild<Button*>(QString::fromLatin1(name)) : nullptr;
    }

    GlimmetCollectionShelfModel shelfModel;
    GlimmetCollectionSearchModel search;
    GlimmetDeskSetEditorState editor;
    GlimmetControlCenterLayoutState layout;
    // An in-memory suite, so shelves folded in one test leave no trace in the next.
    GlimmetCollectionSectionCollapseStore collapse{std::make_shared<InMemoryPreferencesSuite>()};
    // Declared after the models it is built over, so it is destroyed before them.
    std::unique_ptr<GlimmetCollectionView> view;
    std::vector<std::string> calls;
};

// One shelf holds five rows, one per state, and a table gives each row's expected buttons, caption
// and badge.
TEST_F(CollectionViewTest, EachRowShowsExactlyTheControlsOfItsState) {
    // "paratrooper" has a web entry; "zz-none" is no catalogue species, so no Curiolog link either.
    GlimmetCollectionItem ready = keyedItem("paratrooper", "all-glimmets:paratrooper");
    GlimmetCollectionItem noEntry = keyedItem("zz-none", "all-glimmets:zz-none");
    GlimmetCollectionItem installing = keyedItem("duve", "all-glimmets:duve");
    installing.contentPackAction = GlimmetContentPackShelfAction::installing;
    GlimmetCollectionItem failed = keyedItem("c130", "all-glimmets:c130");
    failed.contentPackAction = GlimmetContentPackShelfAction::retry;
    GlimmetCollectionItem locked = keyedItem("balloon", "all-glimmets:balloon");
    locked.isPublicationLocked = true;
    // These asserts pin the items' own Curiolog eligibility. A false in the table's curiolog
    // column then shows the view hiding the button: failed may open Curiolog, yet its row has no
    // such button.
    ASSERT_TRUE(ready.canOpenCuriolog());
    ASSERT_TRUE(failed.canOpenCuriolog()) << "Retry hides the Curiolog button all the same";
    ASSERT_FALSE(noEntry.canOpenCuriolog());
    shelfModel.setSections({subtitledShelf("all-glimmets", {ready, noEntry, installing, failed, locked})});

    // show, curiolog and retry say whether a button of that name exists. caption is the label's
    // text, and badge is the badge's accessible name. A missing label or badge compares as an
    // empty string.
    const struct {
        std::string rowKey;
        bool show, curiolog, retry;
        QString caption, badge;
    } cases[] = {
        {ready.rowKey, true, true, false, "", ""},
        {noEntry.rowKey, true, false, false, "", ""},
        {installing.rowKey, false, false, false, "Installing content…", "Installing"},
        {failed.rowKey, false, false, true, "", "Needs Attention"},
        {locked.rowKey, false, false, false, "Coming soon", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowKey);
        EXPECT_EQ(control("all-glimmets", c.rowKey, "show") != nullptr, c.show);
        EXPECT_EQ(control("all-glimmets", c.rowKey, "curiolog") != nullptr, c.curiolog);
        EXPECT_EQ(control("all-glimmets", c.rowKey, "retry") != nullptr, c.retry);
        auto* caption = control<QLabel>("all-glimmets", c.rowKey, "caption");
        EXPECT_EQ(caption ? caption->text() : QString(), c.caption);
        auto* badge = control<QWidget>("all-glimmets", c.rowKey, "badge");
        EXPECT_EQ(badge ? badge->accessibleName() : QString(), c.badge);
        // Whatever its state, a row always keeps its details control.
        EXPECT_NE(control("all-glimmets", c.rowKey, "details"), nullptr);
    }

    control("all-glimmets", ready.rowKey, "show")->click();
    control("all-glimmets", ready.rowKey, "curiolog")->click();
    control("all-glimmets", failed.rowKey, "retry")->click();
    // The clicks reach the actions synchronously and in click order.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn paratrooper", "curiolog paratrooper", "retry c130"}));
    EXPECT_EQ(control("all-glimmets", ready.rowKey, "curiolog")->accessibleDescription(),
              "Opens this Glimmet’s encyclopedia page in your browser.");
}

// The same species is placed on three shelves, each with its own row key.
TEST_F(CollectionViewTest, OneSpeciesOnThreeShelvesHasThreeRowsEachWithItsOwnStar) {
    shelfModel.setSections({subtitledShelf("on-desktop", {keyedItem("duve", "on-desktop:duve")}),
                            subtitledShelf("favorites", {keyedItem("duve", "favorites:duve")}),
                            subtitledShelf("all-glimmets", {keyedItem("duve", "all-glimmets:duve"),
                                                            keyedItem("paratrooper", "all-glimmets:paratrooper")})});
    // Shelves appear in the order the model gives them.
    EXPECT_EQ(view->shownShelfIds(), (std::vector<std::string>{"on-desktop", "favorites", "all-glimmets"}));
    QWidget* keptRow = view->row("all-glimmets", "all-glimmets:duve");
    ASSERT_NE(keptRow, nullptr);
    // The same species on another shelf gets a different row widget.
    EXPECT_NE(view->row("on-desktop", "on-desktop:duve"), keptRow);

    control("favorites", "favorites:duve", "favorite")->click();
    EXPECT_EQ(calls, std::vector<std::string>{"favorite duve"});
    // Clicking only reports the action. The star is redrawn from the model's favourite set, which
    // has not changed yet.
    EXPECT_EQ(control("on-desktop", "on-desktop:duve", "favorite")->accessibleName(), "Favorite")
        << "the star changes only when the window republishes the favourites";

    // One favourite set flips the star on every row of that species, whatever the shelf.
    shelfModel.setFavoriteSpeciesIds({"duve"});
    for (const char* shelfId : {"on-desktop", "favorites", "all-glimmets"}) {
        EXPECT_EQ(control(shelfId, std::string(shelfId) + ":duve", "favorite")->accessibleName(), "Unfavorite") << shelfId;
    }
    // After a re-render, the same pointer comes back under the same shelf and key, so the widget
    // was reused rather than rebuilt.
    EXPECT_EQ(view->row("all-glimmets", "all-glimmets:duve"), keptRow) << "rows are kept by their key across renders";
}

TEST_F(CollectionViewTest, FilterSearchAndSummariesShapeWhatIsShown) {
    // Row keys here are bare ids with no shelf prefix; the view treats them as opaque strings.
    GlimmetCollectionItem withSummary = keyedItem("duve", "duve");
    withSummary.summary = "A wandering traveller";
    GlimmetCollectionItem failed = keyedItem("c130", "c130");
    failed.contentPackAction = GlimmetContentPackShelfAction::retry;
    shelfModel.setSections({subtitledShelf("pack:starter", {withSummary, failed})});
    auto* summary = control<QLabel>("pack:starter", "duve", "summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->isHidden());
    EXPECT_TRUE(summary->wordWrap());
    // A row without a summary still has the label, only hidden.
    EXPECT_TRUE(control<QLabel>("pack:starter", "c130", "summary")->isHidden()) << "no summary, no second line";

    // Of these two rows, the locked filter keeps only c130, the one with the retry action.
    search.setFilter(GlimmetCollectionShelfFilter::locked);
    EXPECT_EQ(view->shownRowKeys("pack:starter"), std::vector<std::string>{"c130"});
    search.setFilter(GlimmetCollectionShelfFilter::all);
    // The search matches words in the summary ("A wandering traveller"), not just the id.
    search.setText("wandering");
    EXPECT_EQ(view->shownRowKeys("pack:starter"), std::vector<std::string>{"duve"});
    search.setText("nothing matches this");
    // A shelf with no matching row leaves shownShelfIds altogether.
    EXPECT_TRUE(view->shownShelfIds().empty()) << "no shelf left: the empty state's turn";
}

TEST_F(CollectionViewTest, RowsAreBuiltAsTheyComeNearTheVisibleListInPlacesOfTheirOwnHeight) {
    constexpr int count = 60;
    std::vector<GlimmetCollectionItem> items;
    for (int i = 0; i < count; ++i) {
        GlimmetCollectionItem item = keyedItem("zz-" + std::to_string(i), "all:" + std::to_string(i));
        // Rows 0, 6, 12… get a long summary, rows 3, 9… a short one and the rest none. This gives
        // three row heights, and each place must be sized to its own.
        if (i % 3 == 0) item.summary = "Walks the desk, naps on windows and wakes for a snack now and then (" + std::to_string(i) + ").";
        if (i % 6 == 0) *item.summary += " Longer than one line in a window this narrow, so the place must allow for a second.";
        items.push_back(std::move(item));
    }
    shelfModel.setSections({subtitledShelf("all", items)});
    view->resize(640, 600);
    view->show();
    QApplication::processEvents();
    // A built row is a widget whose object name is its row key.
    const auto built = [&](int i) { return view->findChild<QWidget*>(QString("all:%1").arg(i)) != nullptr; };
    const auto builtCount = [&] {
        int n = 0;
        for (int i = 0; i < count; ++i) n += built(i);
        return n;
    };
    const int first = builtCount();
    EXPECT_TRUE(built(0));
    EXPECT_GT(first, 2);
    // With 60 rows in a 600-point window, only the first screenful and a margin are built: more
    // than 2 rows, fewer than 30.
    EXPECT_LT(first, count / 2) << "rows far below the visible list wait";

    QLayout* rows = view->shelfBlock("all")->findChild<QWidget*>("body")->layout();
    // The body layout holds one entry per item, built or not, so the list has its full height from
    // the start.
    ASSERT_EQ(rows->count(), count);
    std::vector<int> guessed;
    // These are the heights of the places before most of their rows exist.
    for (int i = 0; i < count; ++i) guessed.push_back(rows->itemAt(i)->widget()->height());

    QScrollBar* scroll = view->scrollArea()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(built(count - 1)) << "scrolling to the end builds the last rows";
    // Row 30 lies between the first screenful and the end, so neither layout pass reached it.
    EXPECT_FALSE(built(count / 2)) << "and not the ones scrolled past";

    // Asking the view for a row builds it on demand.
    for (int i = 0; i < count; ++i) ASSERT_NE(view->row("all", "all:" + std::to_string(i)), nullptr) << "asked for, built";
    QApplication::processEvents();
    EXPECT_EQ(builtCount(), count);
    for (int i = 0; i < count; ++i) {
        // Each built row must fit the place sized for it within 2 points, or the list would shift
        // under the scroll position.
        EXPECT_NEAR(rows->itemAt(i)->widget()->height(), guessed[i], 2) << "row " << i << " took another height than its place";
    }
}

TEST_F(CollectionViewTest, TabWalksIntoRowsNotBuiltYet) {
    std::vector<GlimmetCollectionItem> items;
    for (int i = 0; i < 40; ++i) items.push_back(keyedItem("zz-" + std::to_string(i), "all:" + std::to_string(i)));
    shelfModel.setSections({subtitledShelf("all", items)});
    view->resize(420, 400);
    view->show();
    QApplication::setActiveWindow(view.get());
    QApplication::processEvents();
    // Counts consecutive built rows from 0 to find the last one built, which must come before row
    // 39.
    int last = 0;
    while (view->findChild<QWidget*>(QString("all:%1").arg(last + 1))) ++last;
    ASSERT_LT(last, 39) << "a row must be left to build";

    // The row holding the focus, by its key's number.
    const auto focusedRow = [] {
        // Walks up from the focused widget to its row, named "all:N", and returns N. Returns -1
        // when the focus is outside every row.
        for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
            if (widget->objectName().startsWith("all:")) return widget->objectName().mid(4).toInt();
        }
        return -1;
    };
    view->findChild<QWidget*>(QString("all:%1").arg(last))->findChild<QWidget*>("favorite")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focusedRow(), last);
    // A row has several focusable controls, so several Tabs may be needed to leave it. The cap of
    // eight stops the loop if focus never moves on.
    for (int press = 0; press < 8 && focusedRow() == last; ++press) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
    }
    EXPECT_EQ(focusedRow(), last + 1) << "Tab went on to the next row, built on the way";
    // Backtab from the newly built row's first control goes back into the row before it.
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &backtab);
    EXPECT_EQ(focusedRow(), last) << "and back";
}

}  // namespace
}  // namespace glimmets
