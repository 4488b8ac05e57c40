// The street fight, the dragon's battle and the banana hunt on a real display clock, roster and
// application delegate: Vovad and Razor 200 points apart with an admitting draw close in, play an
// exchange and the fight lands in the progress file; an adult dragon near the knight shows its fire
// window and is unmapped after the knight's third block; a monkey beside a tree ends on its perch at the
// top of the visible frame. Runs only under a virtual X display (Tests/EndToEnd/fights_and_hunts.sh).

#include "App/AppDelegate.h"
#include "App/GlimmetRosterWorldHooks.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Achievements/AchievementCatalog.h"
#include "Characters/BananaTree/BananaTreeModel.h"
#include "Characters/BananaTree/BananaTreeView.h"
#include "Characters/Dragon/DragonModel.h"
#include "Characters/Dragon/DragonFireEffect.h"
#include "Characters/Dragon/DragonView.h"
#include "Characters/Knight/KnightModel.h"
#include "Characters/Knight/KnightView.h"
#include "Characters/Monkey/MonkeyView.h"
#include "Characters/NeonGauntlet/RazorModel.h"
#include "Characters/NeonGauntlet/RazorView.h"
#include "Characters/NeonGauntlet/VovadModel.h"
#include "Characters/NeonGauntlet/VovadView.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Interactions/DragonKnight/DragonKnightBattleCoordinator.h"
#include "Interactions/MonkeyBananaTree/MonkeyBananaTreeInteractionCoordinator.h"
#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../Characters/ShippedArtTestSupport.h"
#include "../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../Runtime/WorldObjects/X11OtherClient.h"
#include "TemporaryDirectory.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;

// The X11OtherClient queries take xcb window ids, so the panel's window number is cast to one.
xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

bool fightRecorded() {
    // Waits for pending recording work first, so the read sees a write that is still in flight.
    AchievementDesktopRecording::waitUntilIdle();
    const auto read = AchievementProgressStore(AchievementDesktopRecording::progressFileURL()).read();
    // False while the store is not ready, as well as when the interaction has no record.
    return read.isReady() && read.state.records.contains(AchievementCatalog::firstEligibleInteractionID);
}

// Members are built in the order they are declared: folder comes before launch, whose settings
// path lies inside it, and fight exists before the constructor body puts it into the roster.
struct Desktop {
    TemporaryDirectory folder;
    HostLaunch launch{folder / "standard.json"};
    std::unique_ptr<AppDelegate> delegate;
    // The fight coordinator's callback returns a fixed 0.0 every time.
    std::shared_ptr<VovadRazorFightCoordinator> fight = std::make_shared<VovadRazorFightCoordinator>([] { return 0.0; });

    Desktop() {
        // The sink is set before the world is connected and before the delegate and creatures
        // exist, so the fight's achievement reaches the progress file.
        GlimmetCreatureServices::setAchievementSink(AchievementDesktopRecording::sink());  // as the application does
        connectToSharedWorld(launch.environment);
        GlimmetRoster& roster = GlimmetRoster::shared();
        // Vovad and Razor's fight is supplied by the test so it can watch the stage; the dragon
        // and monkey coordinators are installed as usual.
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::vovadRazorFight, fight);
        DragonKnightBattleCoordinator::installIn(roster);
        MonkeyBananaTreeInteractionCoordinator::installIn(roster);
        AppDelegate::Dependencies deps;
        deps.defaults = launch.defaults;
        deps.environment = {{"GLIMMETS_SHOW_UNPUBLISHED", "1"}};
        deps.makeHost = GlimmetWindowControllerHost::maker(launch.environment);
        // Only these six ids yield a definition; any other id gets nullopt, so the delegate cannot
        // make it.
        deps.definition = [](std::string_view id) -> std::optional<GlimmetDefinition> {
            GlimmetDefinition definition;
            definition.id = std::string(id);
            if (id == "vovad") {
                definition.makeBehavior = [] {
                    VovadTuning tuning = VovadTuning::standard();
                    tuning.idleDuration = 600;  // stands where it is put
                    return std::make_unique<VovadModel>(tuning, [] { return 1.0; });
                };
                definition.makeView = [] { return std::make_unique<VovadView>(); };
            } else if (id == "razor") {
                definition.makeBehavior = [] {
                    RazorTuning tuning = RazorTuning::standard();
                    tuning.idleDuration = 600;
                    return std::make_unique<RazorModel>(tuning, [] { return -1.0; });
                };
                definition.makeView = [] { return std::make_unique<RazorView>(); };
            } else if (id == "dragon") {
                definition.makeBehavior = [] {
                    DragonTuning tuning;
                    // The dragon uses the same land-and-three-pokes start as the unit tests, with
                    // a 0.5 growDuration so it becomes adult soon after spawning.
                    tuning.growDuration = 0.5;
                    auto model = std::make_unique<DragonModel>(tuning, [] { return std::string("hatch"); },
                                                               [] { return std::string("adult"); });
                    model->land();
                    for (int i = 0; i < 3; ++i) model->poke();
                    return model;
                };
                definition.makeView = [] { return std::make_unique<DragonView>(); };
            } else if (id == "knight") {
                definition.makeBehavior = [] {
                    KnightTuning tuning;
                    tuning.idleDuration = 600;
                    return std::make_unique<KnightModel>(tuning, [] { return 1.0; });
                };
                definition.makeView = [] { return std::make_unique<KnightView>(); };
            } else if (id == "monkey") {
                definition.makeBehavior = [] { return std::make_unique<MonkeyModel>(MonkeyTuning{}, [] { return 1.0; }); };
                definition.makeView = [] { return std::make_unique<MonkeyView>(); };
            } else if (id == "banana-tree") {
                definition.makeBehavior = [] { return std::make_unique<BananaTreeModel>(); };
                definition.makeView = [] { return std::make_unique<BananaTreeView>(); };
            } else {
                return std::nullopt;
            }
            return definition;
        };
        // Content always counts as ready, and error output is thrown away.
        deps.isContentReady = [](std::string_view) { return true; };
        deps.standardError = [](const std::string&) {};
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        // The roster's host slots can only be filled once the delegate exists, because its
        // presentation host is what they point to.
        fillRosterHostSlots(GlimmetRoster::shared(), delegate->presentationHost());
    }
    ~Desktop() {
        // Every creature is put away and all interactions are dismissed before decodes are
        // awaited, so the shared roster does not carry this desktop into the next test.
        for (const auto& [id, host] : delegate->controllers()) {
            if (GlimmetWindowController* c = host->windowController()) c->putAway();
        }
        GlimmetRoster::shared().dismissAllInteractions();
        arttest::waitForAllBackgroundDecodes();
    }

    GlimmetWindowController* controller(const std::string& id) const {
        const auto found = delegate->controllers().find(id);
        // Returns nullptr when no controller has that id.
        return found == delegate->controllers().end() ? nullptr : found->second->windowController();
    }
    // Made at once with its bottom centre at x on the floor.
    GlimmetWindowController& spawn(const std::string& id, double x) {
        delegate->spawnAtOnce(id);
        GlimmetWindowController& made = *controller(id);
        // The width used for centring is the scaled size, but applyFrame takes the unscaled
        // preferred size.
        const DesktopSize size = made.scaledSize(made.preferredSize());
        made.applyFrame({x - size.width / 2, launch.floor()}, made.preferredSize());
        return made;
    }
};

TEST(FightsAndHuntsEndToEndX11, VovadAndRazorFightAndTheFightIsRecorded) {
    // Skips without a virtual X display; the platform check makes sure the windows are real xcb
    // windows.
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Desktop desktop;
    GlimmetWindowController& vovad = desktop.spawn("vovad", 300);
    GlimmetWindowController& razor = desktop.spawn("razor", 500);
    // The fighters start 200 points apart; the test first waits for any stage other than idle,
    // then for the faceoff.
    ASSERT_TRUE(desktop.launch.runUntil([&] { return desktop.fight->stage() != VovadRazorFightCoordinator::Stage::idle; },
                                        20000))
        << "no fight began";
    ASSERT_TRUE(desktop.launch.runUntil(
        [&] { return desktop.fight->stage() == VovadRazorFightCoordinator::Stage::faceoff; }, 10000))
        << "the fighters did not close in";
    // At the faceoff the centres are the preferred fight distance apart, within the geometry's
    // staging slop.
    EXPECT_NEAR(std::abs(razor.panelFrame().midX() - vovad.panelFrame().midX()),
                VovadRazorFightGeometry(vovad.panelFrame(), razor.panelFrame()).preferredFightDistance,
                VovadRazorFightGeometry(vovad.panelFrame(), razor.panelFrame()).stagingSlop);
    ASSERT_TRUE(desktop.launch.runUntil([&] { return desktop.fight->lastTeardownReason().has_value(); }, 30000))
        << "the exchange did not end";
    // A completed exchange, not an interruption, is what should end in the progress file.
    EXPECT_EQ(desktop.fight->lastTeardownReason(), VovadRazorFightTeardownReason::completed);
    EXPECT_TRUE(desktop.launch.runUntil([] { return fightRecorded(); }, 5000)) << "the fight is in progress.json";
}

TEST(FightsAndHuntsEndToEndX11, TheDragonBreathesFireAtTheKnightAndIsPutAwayAfterTheThirdBlock) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    // A second X connection sees mapping from the server's side rather than from the app's own
    // state.
    X11OtherClient server;
    ASSERT_TRUE(server.connected());
    Desktop desktop;
    GlimmetWindowController& knight = desktop.spawn("knight", 700);
    GlimmetWindowController& dragon = desktop.spawn("dragon", 400);
    auto* battle = DragonKnightBattleCoordinator::installed(GlimmetRoster::shared());
    ASSERT_NE(battle, nullptr);
    DragonFireEffect* fire = battle->fire().effect();
    ASSERT_NE(fire, nullptr);
    // The fire must be both shown by the effect and mapped on the server.
    ASSERT_TRUE(desktop.launch.runUntil([&] { return fire->isShown() && server.isMapped(idOf(fire->panel())); }, 20000))
        << "the fire's window was not mapped";
    // Putting the dragon away ends the battle and clears its count, so the count is watched on the way.
    int blocks = 0;
    ASSERT_TRUE(desktop.launch.runUntil(
        [&] {
            // The largest count seen before the dragon's window is unmapped should be 3.
            blocks = std::max(blocks, battle->blocksLanded());
            return !server.isMapped(idOf(dragon.panel()));
        },
        40000))
        << "the dragon was not put away";
    EXPECT_EQ(blocks, 3);
    EXPECT_EQ(dynamic_cast<KnightModel&>(knight.behavior()).state(), KnightState::victory);
    // The fire window is gone once the dragon is put away.
    EXPECT_FALSE(server.isMapped(idOf(fire->panel())));
}

TEST(FightsAndHuntsEndToEndX11, AMonkeyBesideATreeEndsOnItsPerch) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    Desktop desktop;
    desktop.spawn("banana-tree", 360);
    GlimmetWindowController& monkey = desktop.spawn("monkey", 300);
    auto& model = dynamic_cast<MonkeyModel&>(monkey.behavior());
    ASSERT_TRUE(desktop.launch.runUntil([&] { return model.isEating(); }, 90000)) << "the monkey did not perch";
    const DesktopRect visible = desktop.launch.screens.mainScreen()->visibleFrame;
    const DesktopRect frame = monkey.panelFrame();
    // The perch puts the panel's left edge 8 points in from the visible frame's left edge.
    EXPECT_NEAR(frame.minX(), visible.minX() + 8, 1);
    // For a panel taller than 16 points the min gives visible.maxY, so the panel's top sits at the
    // top of the visible frame; an 80-point panel ends with maxY equal to visible.maxY.
    EXPECT_NEAR(frame.maxY(), std::min(visible.maxY(), visible.maxY() - 16 + frame.height), 1);
    // Checks that the X server reports the same geometry as the panel.
    expectServerAgrees(monkey.panel());
}

}  // namespace
}  // namespace glimmets
