// The Marketplace over the real delegate and the application's catalogue and art under a virtual X
// display (Tests/EndToEnd/marketplace.sh, which puts a stand-in xdg-open on the PATH that writes the
// address it is given to GLIMMETS_E2E_BROWSER_LOG). Marketplace… shows both grids with their icons;
// a pack's title typed through the X server keeps its card and its members; its card opens the pack;
// a query that matches nothing shows the empty-search card; an info button hands the species' Curiolog
// page to the browser command. GLIMMETS_E2E_SCREENSHOT keeps captures of the window ("-marketplace",
// "-browse", "-pack" and "-empty" before ".png").

#include "ControlCentreEndToEndSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Collection/CuriologDesktopHandoff.h"
#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetMarketplaceCards.h"
#include "Features/Collection/GlimmetMarketplaceView.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "TemporaryDirectory.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

class MarketplaceEndToEndX11 : public ControlCentreEndToEndCase {
protected:
    GlimmetMarketplaceView* pane() { return dynamic_cast<GlimmetMarketplaceView*>(centre().marketplaceHost()); }
};

TEST_F(MarketplaceEndToEndX11, BrowsesSearchesOpensAPackAndHandsOffToTheCuriolog) {
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(bridge->exists()) << "the launch opens the control centre";
    delegate->mainMenuCommands().openMarketplace();
    ASSERT_TRUE(launch->runUntil([&] {
        return centre().selectedSection() == GlimmetControlCenterSection::marketplace && pane() && pane()->isVisible();
    })) << "Marketplace… shows the pane";
    GlimmetMarketplaceView& view = *pane();

    // Both grids, the pack cards with their icons drawn from the art.
    const auto shown = view.derived();
    ASSERT_GE(shown.packSections.size(), 10u);
    ASSERT_GE(shown.products.size(), 50u);
    const std::string firstPack = shown.packSections.front().id;
    ASSERT_TRUE(launch->runUntil([&] {
        GlimmetMarketplacePackCard* card = view.packCard(firstPack);
        return card && card->icon()->image().has_value();
    })) << "the first pack card shows its icon";
    EXPECT_TRUE(view.packsBlock()->isVisible());
    EXPECT_TRUE(view.browseBlock()->isVisible());
    EXPECT_TRUE(view.productGrid()->realizedKeys().empty()) << "the creature grid starts below the window";
    capture("-marketplace");
    // Scrolled down, the creature cards come with their icons.
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    bar->setValue(std::min(bar->maximum(), view.browseBlock()->y()));
    const std::string firstProduct = shown.products.front().item.id;
    ASSERT_TRUE(launch->runUntil([&] {
        GlimmetMarketplaceProductCard* card = view.productCard(firstProduct);
        return card && card->icon()->image().has_value();
    })) << "the first creature card shows its icon";
    capture("-browse");
    bar->setValue(0);
    capture("-marketplace");

    // A pack's title keeps its card and every member.
    const auto turtles = std::find_if(shown.packSections.begin(), shown.packSections.end(),
                                      [](const auto& section) { return section.id == "pack:silly-turtles"; });
    ASSERT_NE(turtles, shown.packSections.end());
    QLineEdit* field = view.searchRow()->field();
    typeThroughTheServer(field, QString::fromStdString(turtles->title));
    ASSERT_TRUE(launch->runUntil([&] { return view.packGrid()->keys() == std::vector<std::string>{"pack:silly-turtles"}; }));
    const auto& products = view.productGrid()->keys();
    for (const auto& member : turtles->items) {
        EXPECT_NE(std::find(products.begin(), products.end(), member.id), products.end()) << member.id;
    }

    // Its card opens the pack.
    ASSERT_TRUE(launch->runUntil([&] { return view.packCard("pack:silly-turtles") != nullptr; }));
    view.packCard("pack:silly-turtles")->openButton()->click();
    ASSERT_TRUE(launch->runUntil([&] {
        return view.browseTitle()->text().toStdString() == turtles->title &&
               view.browseSubtitle()->text() == "Glimmets in this pack" && view.showAllButton()->isVisible();
    }));
    capture("-pack");

    // Nothing matches.
    typeThroughTheServer(field, QStringLiteral("qqqzzz"));
    ASSERT_TRUE(launch->runUntil([&] { return view.emptyCard()->isVisible(); }));
    EXPECT_EQ(view.emptyCard()->findChild<QLabel*>("title")->text(), "No Marketplace results");
    EXPECT_FALSE(view.packsBlock()->isVisible());
    capture("-empty");

    // Duve's info button hands its Curiolog page to the browser.
    const QString browserLog = qEnvironmentVariable("GLIMMETS_E2E_BROWSER_LOG");
    if (browserLog.isEmpty()) GTEST_SKIP() << "no stand-in browser command";
    view.showAllButton()->click();
    typeThroughTheServer(field, QStringLiteral("Duve"));
    ASSERT_TRUE(launch->runUntil([&] { return view.productCard("duve") && view.productCard("duve")->curiologButton(); }));
    view.productCard("duve")->curiologButton()->click();
    const auto expected = CuriologDesktopHandoff::handoffURL(CuriologDesktopHandoff::Target::speciesDetail("duve"));
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(handedToBrowser(*launch, browserLog).toStdString(), expected->absoluteString());
}

}  // namespace
