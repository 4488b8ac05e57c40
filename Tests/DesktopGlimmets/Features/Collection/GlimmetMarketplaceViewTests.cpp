/*
 * Drives the Marketplace view over a small hand-built shelf and checks what its search, pack
 * cards, product cards, column layout and icon loading show. The fixture owns the shelf, search
 * and layout models the view reads. It also holds a Curiolog callback that records ids, and an
 * icon loader whose lookup records each stem and finds no file, with scheduled work held in a
 * queue. Tests set the shelf, build the view with make, and then run settle for posted layout work
 * and runTurns for queued icon work before they check.
 */
#include "Features/Collection/GlimmetMarketplaceView.h"

#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetCollectionIcon.h"
#include "Features/Collection/GlimmetMarketplaceCards.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <fstream>

namespace glimmets::marketplacetest {
namespace {

using Item = GlimmetCollectionItem;
using Section = GlimmetCollectionSection;

// The id doubles as the row key and feeds the display name and icon stem, so item("duve") shows as
// "Name of duve" with the stem duve-collection-icon.
Item item(std::string id, std::optional<std::string> summary = std::nullopt) {
    Item result;
    result.id = id;
    result.rowKey = id;
    result.displayName = "Name of " + id;
    result.summary = std::move(summary);
    result.iconStem = id + "-collection-icon";
    return result;
}

// Builds a pack section with id "pack:<packId>", header icon stem <packId>-pack-icon and the pack
// id again in its fifth field, so pack("four", …) has the id pack:four.
Section pack(std::string packId, std::string title, std::vector<Item> items,
             std::optional<std::string> subtitle = std::nullopt) {
    return {"pack:" + packId, std::move(title), std::move(subtitle), packId + "-pack-icon", packId, std::move(items)};
}

// Numbers the items from 0, so items("n", 9) gives n0 to n8.
std::vector<Item> items(const std::string& prefix, int count) {
    std::vector<Item> result;
    for (int i = 0; i < count; ++i) result.push_back(item(prefix + std::to_string(i)));
    return result;
}

// Real species ids where a card needs a Curiolog link; made-up ones where it must have none.
std::vector<Section> smallShelf() {
    // The coming-soon item is also publication-locked; it is the one card expected to carry a
    // badge.
    Item soon = item("dizu", "Waves a fan at passers-by.");
    soon.publication = GlimmetPublicationStatus::comingSoon;
    soon.isPublicationLocked = true;
    // The nine pack is the only one with more than four members and with a subtitle; the last
    // section is a category with no subtitle, icon or pack id, so it gets no pack card.
    return {
        pack("four", "Four Pack", {item("duve", "Walks under a paper umbrella."), soon, item("nobody"), item("zira")}),
        pack("nine", "Nine Pack", items("n", 9), std::string("A pack with a long subtitle")),
        pack("three", "Three Pack", items("t", 3)),
        {"category:misc", "Misc", std::nullopt, std::nullopt, std::nullopt, {item("stray")}},
    };
}

void settle() {
    // Three rounds are run, so layout requests posted while an earlier round was handled get
    // handled too.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

class MarketplaceViewFixture : public testing::Test {
protected:
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        GlimmetCollectionIcon::Environment environment;
        // Every lookup is recorded and finds no file, so any stem that is asked for ends up
        // missing.
        environment.url = [this](const std::string& stem) -> std::optional<std::filesystem::path> {
            asked.push_back(stem);
            return std::nullopt;
        };
        environment.packGeneration = [] { return std::uint64_t{0}; };
        // Scheduled work ignores its delay and waits in turns until runTurns, so each test decides
        // when icon loading advances.
        environment.schedule = [this](int, std::function<void()> work) { turns.push_back(std::move(work)); };
        loader = std::make_unique<GlimmetCollectionIcon>(std::move(environment));
        shelf.setSections(smallShelf());
    }

    // Builds the view over the fixture's models, so the shelf must be set before this call; a
    // click on a Curiolog button appends the species id to curiologs.
    void make(int width = 660, int height = 900) {
        view = std::make_unique<GlimmetMarketplaceView>(
            shelf, search, layout, [this](const std::string& id) { curiologs.push_back(id); },
            GlimmetCollectionLocale{}, loader.get());
        view->resize(width, height);
        view->show();
        settle();
    }

    void runTurns() {
        while (!turns.empty()) {
            // The work is moved out and erased before it runs, so work it schedules lands at the
            // back without disturbing the running element; the loop then runs that work too.
            auto turn = std::move(turns.front());
            turns.erase(turns.begin());
            turn();
        }
    }

    GlimmetCollectionShelfModel shelf;
    GlimmetCollectionSearchModel search;
    GlimmetControlCenterLayoutState layout;
    std::unique_ptr<GlimmetCollectionIcon> loader;
    std::vector<std::string> asked;
    std::vector<std::function<void()>> turns;
    std::vector<std::string> curiologs;
    std::unique_ptr<GlimmetMarketplaceView> view;
};

// The suite carries the view's name.
using GlimmetMarketplaceView = MarketplaceViewFixture;

TEST_F(GlimmetMarketplaceView, BlocksFollowTheSearch) {
    make();
    struct Case {
        std::string text;
        bool packs, browse, empty, clear;
    };
    // Even whitespace shows the clear button. "stray" lives only in the category, so the packs
    // block hides while browse stays. "Three" still matches a pack. "zzz" matches nothing and
    // leaves only the empty card.
    for (const Case& c : {Case{"", true, true, false, false}, Case{"   ", true, true, false, true},
                          Case{"stray", false, true, false, true}, Case{"Three", true, true, false, true},
                          Case{"zzz", false, false, true, true}}) {
        SCOPED_TRACE("search \"" + c.text + "\"");
        search.setText(c.text);
        settle();
        EXPECT_EQ(view->packsBlock()->isVisible(), c.packs);
        EXPECT_EQ(view->browseBlock()->isVisible(), c.browse);
        EXPECT_EQ(view->emptyCard()->isVisible(), c.empty);
        EXPECT_EQ(view->searchRow()->clearButton()->isVisible(), c.clear);
    }
    // The last case left the empty card up, so its title can be checked here.
    EXPECT_EQ(view->emptyCard()->findChild<QLabel*>("title")->text(), "No Marketplace results");
    // Clearing empties the search model itself, not only the field.
    view->searchRow()->clearButton()->click();
    EXPECT_EQ(search.text(), "");
    EXPECT_EQ(view->searchRow()->field()->placeholderText(), "Search Marketplace");
}

TEST_F(GlimmetMarketplaceView, PackCardsShowTheirMembers) {
    make();
    struct Case {
        std::string id;
        std::size_t members;
        QString overflow;
        QString secondLine;
    };
    // At most four member icons show, so nine members give four icons and a "+5" label. Without a
    // subtitle the second line counts the members, as in "4 Glimmets".
    for (const Case& c : {Case{"pack:four", 4, "", "4 Glimmets"}, Case{"pack:nine", 4, "+5", "A pack with a long subtitle"},
                          Case{"pack:three", 3, "", "3 Glimmets"}}) {
        SCOPED_TRACE(c.id);
        GlimmetMarketplacePackCard* card = view->packCard(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->memberIcons().size(), c.members);
        EXPECT_EQ(card->overflowLabel() ? card->overflowLabel()->text() : QString(), c.overflow);
        ASSERT_NE(card->secondLine(), nullptr);
        EXPECT_EQ(card->secondLine()->text(), c.secondLine);
        EXPECT_GE(card->height(), 118);
        EXPECT_EQ(card->icon()->side(), 42);
        EXPECT_EQ(card->memberIcons().front()->side(), 30);
        EXPECT_EQ(card->openButton()->accessibleDescription(), "Shows the Glimmets in this pack");
    }
    EXPECT_EQ(view->packCard("pack:four")->memberIcons()[0]->toolTip(), "Name of duve");
    EXPECT_EQ(view->packCard("pack:four")->openButton()->accessibleName(), "Four Pack");
    EXPECT_EQ(view->packCard("category:misc"), nullptr) << "a category is no pack card";
}

TEST_F(GlimmetMarketplaceView, ALongSubtitleIsCutAfterTwoLines) {
    const std::string subtitle = "A pack whose subtitle goes on and on about its members, their hobbies, their snacks "
                                 "and the long afternoons they spend on the desk, far past two lines";
    shelf.setSections({pack("long", "Long", items("l", 2), subtitle)});
    // A view only 320 wide makes the subtitle wrap past two lines, so it has to be cut.
    make(320, 600);
    QLabel* line = view->packCard("pack:long")->secondLine();
    ASSERT_NE(line, nullptr);
    const QStringList lines = line->text().split('\n');
    EXPECT_EQ(lines.size(), 2) << line->text().toStdString();
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << "the cut is marked";
    EXPECT_EQ(line->accessibleName().toStdString(), subtitle) << "read out whole";
    EXPECT_EQ(line->toolTip().toStdString(), subtitle);
}

TEST_F(GlimmetMarketplaceView, APackClickFocusesAndScrollsTheBrowseBlockToTheTop) {
    std::vector<Section> sections = smallShelf();
    // Twelve one-member packs make the page tall enough that the browse block starts below the top
    // of a 500-high view.
    for (int i = 0; i < 12; ++i) sections.push_back(pack("extra" + std::to_string(i), "Extra", items("x" + std::to_string(i), 1)));
    shelf.setSections(sections);
    make(660, 500);
    EXPECT_EQ(view->browseTitle()->text(), "Browse Glimmets");
    EXPECT_EQ(view->browseSubtitle()->text(), "Individual companions from every available pack and category");
    EXPECT_FALSE(view->showAllButton()->isVisible());

    view->packCard("pack:nine")->openButton()->click();
    settle();
    // The focused id is the bare pack id, without the "pack:" prefix of the section id.
    EXPECT_EQ(view->focusedPackId(), "nine");
    EXPECT_EQ(view->browseTitle()->text(), "Nine Pack");
    EXPECT_EQ(view->browseSubtitle()->text(), "Glimmets in this pack");
    EXPECT_TRUE(view->showAllButton()->isVisible());
    EXPECT_EQ(view->productGrid()->keys().size(), 9u);
    QPropertyAnimation* scroll = view->scrollAnimation();
    EXPECT_EQ(scroll->duration(), 200);
    EXPECT_EQ(scroll->easingCurve().type(), QEasingCurve::InOutQuad);
    ASSERT_EQ(scroll->state(), QAbstractAnimation::Running);
    // Moving the animation to its end applies the final scroll position without waiting 200 ms.
    scroll->setCurrentTime(scroll->duration());
    settle();
    const int browseTop = view->browseBlock()->mapTo(view->scrollArea()->viewport(), QPoint(0, 0)).y();
    EXPECT_EQ(browseTop, 0) << "the browse block's top edge is at the top of the visible area";

    // The position is read after the pack scroll, so the check below shows that showing all leaves
    // it unchanged.
    const int before = view->scrollArea()->verticalScrollBar()->value();
    view->showAllButton()->click();
    settle();
    EXPECT_EQ(view->focusedPackId(), std::nullopt);
    EXPECT_EQ(view->browseTitle()->text(), "Browse Glimmets");
    EXPECT_NE(scroll->state(), QAbstractAnimation::Running) << "showing all does not scroll";
    EXPECT_EQ(view->scrollArea()->verticalScrollBar()->value(), before);
    EXPECT_FALSE(view->showAllButton()->isVisible());
}

TEST_F(GlimmetMarketplaceView, AFocusedPackRemovedBySearchKeepsShowAllOverAnEmptyGrid) {
    make();
    // The pack is focused and then hidden by a search. The title falls back to the general one,
    // while Show all stays over a grid with no keys.
    view->packCard("pack:three")->openButton()->click();
    search.setText("Nine");
    settle();
    EXPECT_TRUE(view->browseBlock()->isVisible());
    EXPECT_TRUE(view->showAllButton()->isVisible());
    EXPECT_EQ(view->browseTitle()->text(), "Browse Glimmets");
    EXPECT_TRUE(view->productGrid()->keys().empty());
}

TEST_F(GlimmetMarketplaceView, CreatureCardsShowStateLinkAndSummary) {
    make();
    struct Case {
        std::string id;
        bool badge, curiolog, summary;
        std::string group;
    };
    // Only the first two get a Curiolog link, and only dizu, the coming-soon item, gets a badge;
    // nobody also has no summary.
    for (const Case& c : {Case{"duve", false, true, true, "Four Pack"}, Case{"dizu", true, true, true, "Four Pack"},
                          Case{"nobody", false, false, false, "Four Pack"}}) {
        SCOPED_TRACE(c.id);
        GlimmetMarketplaceProductCard* card = view->productCard(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->icon()->side(), 58);
        EXPECT_EQ(card->nameLabel()->text().toStdString(), "Name of " + c.id);
        EXPECT_EQ(card->groupLabel()->text().toStdString(), c.group);
        EXPECT_EQ(card->badge() != nullptr, c.badge);
        if (card->badge()) {
            EXPECT_EQ(card->badge()->title(), "Coming soon");
            EXPECT_EQ(card->badge()->systemImage(), QString("clock"));
            EXPECT_EQ(card->badge()->tone(), GlimmetControlCenterStatusTone::neutral);
        }
        EXPECT_EQ(card->curiologButton() != nullptr, c.curiolog);
        EXPECT_EQ(card->summaryLabel() != nullptr, c.summary);
        EXPECT_GE(card->height(), 158);
    }
    // The click passes the card's id to the callback given to the view.
    view->productCard("dizu")->curiologButton()->click();
    EXPECT_EQ(curiologs, std::vector<std::string>{"dizu"});
    EXPECT_EQ(view->productCard("duve")->curiologButton()->accessibleName(), "Open Curiolog details");
}

TEST_F(GlimmetMarketplaceView, ColumnsFollowTheTrackedWidthAndFreezeDuringALiveResize) {
    // The real view type is named in full because the suite alias hides it. No Curiolog callback
    // is given, and before it is shown the view reports a 640 content width with two columns in
    // each grid.
    view = std::make_unique<glimmets::GlimmetMarketplaceView>(shelf, search, layout, nullptr, GlimmetCollectionLocale{}, loader.get());
    EXPECT_EQ(view->contentWidth(), 640);
    EXPECT_EQ(view->packColumnCount(), 2);
    EXPECT_EQ(view->productColumnCount(), 2);

    view->resize(300, 600);
    view->show();
    settle();
    EXPECT_LT(view->contentWidth(), 312);
    EXPECT_EQ(view->packColumnCount(), 1);
    EXPECT_EQ(view->productColumnCount(), 1);
    EXPECT_EQ(view->packGrid()->columnCount(), 1);

    // While a live resize is on, the column counts come from the frozen 900, while the tracked
    // content width stays where it was before the resize.
    layout.setFrozenContentWidth(900);
    layout.setLiveResizing(true);
    view->resize(1200, 600);
    settle();
    EXPECT_LT(view->contentWidth(), 312) << "the tracked width holds still while resizing";
    EXPECT_EQ(view->packColumnCount(), 3);
    EXPECT_EQ(view->productColumnCount(), 4);
    EXPECT_EQ(view->productGrid()->columnCount(), 4);

    // Ending the resize and dropping the frozen width lets the tracked width catch up with the
    // 1200-wide view.
    layout.setLiveResizing(false);
    layout.setFrozenContentWidth(std::nullopt);
    settle();
    EXPECT_GT(view->contentWidth(), 1100) << "the width the resize ended at is taken";
}

TEST_F(GlimmetMarketplaceView, OnlyCardsOfRowsOnScreenExistAndAskForIcons) {
    std::vector<Section> sections{pack("big", "Big", items("b", 60))};
    shelf.setSections(sections);
    make(660, 500);
    // With 60 items in one pack and a view 500 high, fewer than twelve cards exist, because only
    // the rows on screen are built.
    const auto realized = view->productGrid()->realizedKeys();
    EXPECT_LT(realized.size(), 12u);
    EXPECT_EQ(view->productCard("b59"), nullptr);
    const auto wasAsked = [this](const std::string& stem) { return std::find(asked.begin(), asked.end(), stem) != asked.end(); };
    // Queued icon work runs only now, so the asked list shows what the realized cards requested.
    runTurns();
    EXPECT_TRUE(wasAsked("b0-collection-icon"));
    EXPECT_FALSE(wasAsked("b59-collection-icon")) << "a card off screen asks for nothing";

    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    // After scrolling, the newly built cards queue their own icon work, which runTurns then runs.
    bar->setValue(bar->maximum());
    settle();
    runTurns();
    EXPECT_NE(view->productCard("b59"), nullptr);
    EXPECT_EQ(view->productCard("b0"), nullptr) << "rows scrolled away are dropped";
    EXPECT_TRUE(wasAsked("b59-collection-icon"));
}

TEST_F(GlimmetMarketplaceView, ThumbnailsStandInWithTheSymbolOrTheGreySquare) {
    Item bare = item("bare");
    // Without an icon stem the card draws a symbol at full icon size; with a stem the loader
    // cannot find, it draws the grey placeholder.
    bare.iconStem.reset();
    shelf.setSections({pack("p", "P", {bare, item("gone")})});
    make();
    runTurns();
    GlimmetCollectionThumbnail* noStem = view->productCard("bare")->icon();
    EXPECT_EQ(noStem->look().symbolWithoutStem, QString("dazovovs"));
    EXPECT_EQ(noStem->size(), QSize(58, 58)) << "the symbol takes the icon's room";
    GlimmetCollectionThumbnail* missing = view->productCard("gone")->icon();
    EXPECT_FALSE(missing->image().has_value());
    // The loader remembers the failed stem, which is why painting again below asks for nothing
    // more.
    EXPECT_TRUE(loader->isMissing("gone-collection-icon"));
    EXPECT_EQ(missing->look().placeholderRadius, 5);
    EXPECT_EQ(missing->look().placeholderOpacity, 0.12);
    EXPECT_TRUE(missing->look().placeholderInSecondary);
    // Painting it again asks for nothing more: the stem is known to be missing.
    const std::size_t asks = asked.size();
    missing->repaint();
    runTurns();
    EXPECT_EQ(asked.size(), asks);
}

TEST_F(GlimmetMarketplaceView, EveryTextIsInTheBundleTableWithItsEnglishDefault) {
    // The bundle table is read from the source tree, so the test needs GLIMMETS_SOURCE_DIR defined
    // at build time.
    std::ifstream file(std::string(GLIMMETS_SOURCE_DIR) + "/Resources/GlimmetsFamily_DesktopGlimmets/Localizable.json");
    ASSERT_TRUE(file.good());
    const auto table = nlohmann::json::parse(file);
    // Each text the Marketplace uses must have its key in the table, the table's value must match
    // the English default in code, and the text must carry a non-empty comment.
    for (const GlimmetLocalizedText& text : GlimmetMarketplaceTexts::all()) {
        ASSERT_TRUE(table.contains(text.key)) << text.key;
        EXPECT_EQ(table[text.key].get<std::string>(), text.englishDefault) << text.key;
        EXPECT_FALSE(text.comment.empty()) << text.key;
    }
}

}  // namespace
}  // namespace glimmets::marketplacetest
