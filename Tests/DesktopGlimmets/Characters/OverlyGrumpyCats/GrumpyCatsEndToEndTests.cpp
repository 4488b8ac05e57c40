// Grumpy cats on a real display clock and panel under a virtual X display
// (Tests/EndToEnd/grumpy_cats_on_the_desktop.sh): Sir Hissington from the application's catalogue shows its
// art on screen, answers a click on its pad with a late poke, and its menu stores a switch; Rirarez's
// spring is brought out beside a stand-in Rirarez.

#include "App/AppDelegate.h"
#include "App/GlimmetCreaturePresentationHost.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Characters/Booster/BoosterRideSummons.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpStandIn.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>

#include <fstream>
#include <sstream>

namespace glimmets {
namespace {

using namespace testsupport;

const std::vector<std::string> sirStems{"sir-hissington-front", "sir-hissington-blink", "sir-hissington-curious",
                                        "sir-hissington-surprised", "ogc-spring", "ogc-lower-pad"};

// A press and release at a point of the view (Qt coordinates), with the matching global position.
void click(QWidget& view, QPointF local) {
    const QPointF global = view.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
}

TEST(GrumpyCatsEndToEndX11, SirHissingtonShowsItsArtPokesLateAndStoresItsMenuSwitch) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    launch.spawn(GlimmetCatalog::shared(), "sir-hissington");
    GlimmetSpeciesRegistrations::attachCompanions(*launch.controller);
    auto& model = launch.model<SpringLoadedGrumpModel>();
    auto& view = dynamic_cast<SpringLoadedGrumpView&>(*launch.controller->glimmetContentView());

    // The art's design size, scaled by the host as every creature; the view draws at that scale.
    EXPECT_EQ(view.preferredSize(), (DesktopSize{216, 276}));
    const DesktopSize panelSize = launch.controller->scaledSize(view.preferredSize());
    EXPECT_EQ(launch.frame().width, panelSize.width);
    EXPECT_EQ(launch.frame().height, panelSize.height);
    EXPECT_DOUBLE_EQ(view.presentationScale(), panelSize.width / 216);
    ASSERT_TRUE(launch.runUntil([&] { return launch.frame().y >= launch.floor() && model.isQuiet(); }));

    // The screen shows the cat's art where the panel is, and none of the stand-in's colours.
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const auto standIn = SpringLoadedGrumpStandIn::palette(SpringLoadedGrumpIdentity::sirHissington);
    const std::set<QRgb> banned{standIn.accent.rgb() & 0xffffff, standIn.body.rgb() & 0xffffff,
                                standIn.ears.rgb() & 0xffffff};
    const auto art = arttest::artColours(sirStems);
    QImage screen;
    arttest::ColourCount seen;
    int chest = 0;
    const auto look = [&] {
        const DesktopRect frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = arttest::countColours(screen, panel, art, banned);
        // The chest shows once the window's shape follows the art, not the stand-in drawn first.
        chest = arttest::countColours(screen, panel, {qRgb(0xcd, 0xd1, 0xdc) & 0xffffff}, {}).art;
        return seen.art > 3000 && seen.banned == 0 && chest > 100;
    };
    launch.runUntil(look);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) screen.save(QString::fromUtf8(path));
    EXPECT_GT(seen.art, 3000) << "art pixels on screen";
    EXPECT_EQ(seen.banned, 0) << "stand-in pixels on screen";
    EXPECT_GT(chest, 100) << "the cat's chest on screen";

    // A click on the pad pokes about half a second later: it bobs and widens its eyes.
    const double k = view.presentationScale();
    const SpringLoadedGrumpPlacement placement =
        SpringLoadedGrumpPlacement::rest({0, 0, 216, 276}, SpringLoadedGrumpSeat::authored);
    const DesktopPoint pad{placement.padRect.midX(), placement.padRect.maxY() - 4};
    QElapsedTimer timer;
    timer.start();
    click(view, QPointF(pad.x * k, view.height() - pad.y * k));
    EXPECT_TRUE(model.awaitsClickResolution());
    ASSERT_TRUE(launch.runUntil([&] { return model.isPoked(); }, 3000));
    EXPECT_GE(timer.elapsed(), 400);
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_EQ(model.displayedExpression(), SpringLoadedGrumpExpression::curious);
    ASSERT_TRUE(launch.runUntil([&] { return std::abs(model.offset().x) > 2 || std::abs(model.offset().y) > 2; }, 1000));
    EXPECT_EQ(launch.frame().width, panelSize.width) << "the poke moves the cat, not its panel";

    // "Idle Surprise" in its menu turns the switch off and stores it.
    EXPECT_TRUE(model.isIdleSurpriseEnabled());
    auto menu = GlimmetContextMenu::makeDefaultMenu(*launch.controller);
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Idle Surprise") item = action;
    }
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_FALSE(model.isIdleSurpriseEnabled());
    ASSERT_TRUE(launch.defaults->flush());
    std::stringstream written;
    written << std::ifstream(folder / "standard.json").rdbuf();
    EXPECT_NE(written.str().find("\"glimmet.sir-hissington.idle-surprise\": false"), std::string::npos) << written.str();
    launch.runFrames(2);
    EXPECT_FALSE(model.isIdleSurpriseEnabled()) << "the host pushes the stored switch back every frame";
    launch.controller.reset();
}

TEST(GrumpyCatsEndToEndX11, RirarezsSpringComesOutBesideRirarez) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");
    AppDelegate::Dependencies deps;
    deps.defaults = std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), launch.defaults.get());
    deps.environment = {};
    deps.makeHost = GlimmetWindowControllerHost::maker(launch.environment);
    deps.definition = [](std::string_view id) { return GlimmetCatalog::definition(id); };
    deps.debugPreviewDefinition = [](std::string_view) { return std::optional<GlimmetDefinition>(); };
    deps.isContentReady = [](std::string_view) { return true; };
    deps.standardError = [](const std::string&) {};
    AppDelegate delegate(std::move(deps));

    // A stand-in Rirarez: a plain block on the floor.
    const double floor = launch.floor();
    auto rirarez = GlimmetWindowController::make(std::make_unique<FallingModel>(), std::make_unique<BlockView>(),
                                                 std::string("booster"), 0, launch.environment);
    rirarez->applyFrame({700, floor}, {104, 144});
    rirarez->show();

    auto spring = BoosterRideSummons::ensureSpringVisible(*delegate.presentationHost(), *rirarez);
    ASSERT_NE(spring, nullptr);
    auto* model = dynamic_cast<SpringLoadedGrumpModel*>(&spring->behavior());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isBoosterSpring());
    ASSERT_TRUE(launch.runUntil([&] { return spring->isPanelVisible() && serverAgrees(spring->panel()); }));
    const DesktopRect frame = spring->panelFrame();
    EXPECT_LT(frame.maxX(), 700) << "left of Rirarez";
    EXPECT_GT(frame.maxX(), 700 - 40);
    EXPECT_NEAR(frame.y, floor, 1);
    EXPECT_EQ(BoosterRideSummons::ensureSpringVisible(*delegate.presentationHost(), *rirarez), spring)
        << "already out: the same";
    spring->putAway();
    rirarez.reset();
}

}  // namespace
}  // namespace glimmets
