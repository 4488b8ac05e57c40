/*
 * Runs AppDelegate over real GlimmetWindowControllerHost instances and a HostFixture whose clock
 * and time the test advances by hand. Most species are a falling block, "screenwalker" is the real
 * catalog entry, and "unbuilt" has no definition. The tests cover saving places and the roster at
 * termination and restoring them on the next launch, removing put-away creatures from the roster,
 * species that can't be built, and the caterpillar's crawl.
 */
#include "../Runtime/Windowing/WindowingTestSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Hosting/GlimmetPersistSnapshot.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// A species whose model and view are the test's falling block.
GlimmetDefinition blockDefinition(std::string id) {
    GlimmetDefinition definition;
    definition.id = std::move(id);
    definition.makeBehavior = [] { return std::make_unique<FallingModel>(); };
    definition.makeView = [] { return std::make_unique<BlockView>(); };
    return definition;
}

class ShellOverRealHosts : public testing::Test {
protected:
    std::unique_ptr<AppDelegate> makeDelegate() {
        AppDelegate::Dependencies deps;
        // The fixture owns the defaults, so the shared_ptr gets a no-op deleter and never frees
        // them.
        deps.defaults = std::shared_ptr<PreferencesSuite>(&fixture.defaults, [](PreferencesSuite*) {});
        deps.arguments = {"app"};
        // "unbuilt" yields no definition, "screenwalker" comes from the real catalog, and every
        // other id becomes a falling block.
        deps.definition = [](std::string_view id) -> std::optional<GlimmetDefinition> {
            if (id == "unbuilt") return std::nullopt;
            if (id == "screenwalker") return GlimmetCatalog::definition(id);
            return blockDefinition(std::string(id));
        };
        deps.makeHost = GlimmetWindowControllerHost::maker(fixture.environment);
        deps.roster = std::make_shared<GlimmetPersistRosterRecorder>(fixture.defaults);
        deps.standardError = [](const std::string&) {};
        deps.notifications = &fixture.notifications;
        return std::make_unique<AppDelegate>(std::move(deps));
    }

    GlimmetWindowController& controller(AppDelegate& delegate, const std::string& id) {
        // The cast holds because every controller here is made by
        // GlimmetWindowControllerHost::maker.
        return static_cast<GlimmetWindowControllerHost&>(*delegate.controllers().at(id)).controller();
    }

    // Each call loads afresh from the defaults, so it shows what has been persisted so far.
    GlimmetPersistSnapshot roster() { return GlimmetPersistStore(fixture.defaults).load(); }

    // A creature without a saved place drops in from its lifted start: run frames until it has landed.
    void settle(GlimmetWindowController& creature) {
        // Each frame advances time by 1/60 s, and the cap of 600 frames allows ten seconds to land
        // before the assertion fails.
        for (int frame = 0; frame < 600 && creature.behavior().isAirborne(); ++frame) {
            fixture.now += 1.0 / 60.0;
            fixture.clock.fireFrame();
        }
        ASSERT_FALSE(creature.behavior().isAirborne());
    }

    HostFixture fixture;
};

TEST_F(ShellOverRealHosts, TerminationSavesAndTheNextLaunchRestoresTheSamePlace) {
    const DesktopPoint moved{200, 40};
    {
        // The first run sits in its own scope, so its delegate is destroyed before the saved state
        // is read.
        auto delegate = makeDelegate();
        delegate->spawnGrommle("hopper", false);
        QCoreApplication::processEvents();
        GlimmetWindowController& hopper = controller(*delegate, "hopper");
        EXPECT_TRUE(hopper.panel().isPanelVisible());
        settle(hopper);
        hopper.applyFrame(moved, hopper.preferredSize());  // where the user left it
        // Termination hides every panel and writes both the position and the roster.
        delegate->applicationWillTerminate();
        EXPECT_FALSE(hopper.panel().isPanelVisible());
    }
    EXPECT_EQ(GlimmetPositionStore("hopper", fixture.defaults, fixture.screens).load(), moved);
    ASSERT_EQ(roster().instances.size(), 1u);
    // The saved instance records the species, its id, the moved point and the remaining fields at
    // their defaults.
    EXPECT_EQ(roster().instances[0], (GlimmetPersistInstance{"hopper", "hopper", 200, 40, false, {}, {}}));

    auto next = makeDelegate();
    next->spawnGrommle("hopper", false);
    QCoreApplication::processEvents();
    const DesktopRect frame = controller(*next, "hopper").panel().frame();
    // The next launch places hopper at the saved point instead of the lifted start.
    EXPECT_EQ((DesktopPoint{frame.x, frame.y}), moved);
}

TEST_F(ShellOverRealHosts, PuttingACreatureAwayTakesItOffThePersistedRoster) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("hopper", false);
    delegate->spawnGrommle("balloon", false);
    QCoreApplication::processEvents();
    settle(controller(*delegate, "hopper"));
    settle(controller(*delegate, "balloon"));
    delegate->applicationWillTerminate();
    ASSERT_EQ(roster().instances.size(), 2u);

    // A new run: one creature put away by its own host, as its menu does.
    auto next = makeDelegate();
    next->spawnGrommle("hopper", false);
    next->spawnGrommle("balloon", false);
    QCoreApplication::processEvents();
    // The host's own putAway updates the persisted roster at once, without waiting for
    // termination.
    controller(*next, "hopper").putAway();

    ASSERT_EQ(roster().instances.size(), 1u);
    EXPECT_EQ(roster().instances[0].speciesId, "balloon");

    next->putAwayAllFromMenu();
    EXPECT_TRUE(roster().instances.empty());
    // Put Away All empties the roster, but both controllers are still held by the delegate.
    EXPECT_EQ(next->controllers().size(), 2u);
}

TEST_F(ShellOverRealHosts, ASpeciesThatCannotBeBuiltMakesNothing) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("unbuilt", false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delegate->controllers().empty());

    auto maker = GlimmetWindowControllerHost::maker(fixture.environment);
    GlimmetDefinition noView = blockDefinition("half");
    noView.makeView = nullptr;
    // Without a view factory the maker returns null rather than a half-built host.
    EXPECT_EQ(maker(noView), nullptr);
}

// A new caterpillar starts high on the left side and crawls down it at 44 points a second: it does not drop
// in as the creatures that start near the floor do.
TEST_F(ShellOverRealHosts, ANewCaterpillarCrawlsDownTheLeftSideInsteadOfFalling) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("screenwalker", false);
    QCoreApplication::processEvents();
    GlimmetWindowController& walker = controller(*delegate, "screenwalker");
    const DesktopRect start = walker.panel().frame();
    const DesktopRect visible = HostFixture::laptopScreenValue().visibleFrame;
    EXPECT_EQ(start.x, visible.minX());
    // Desktop y grows upward here, so a start above midY means high on the screen.
    EXPECT_GT(start.y, visible.midY()) << "high on the side";
    for (int frame = 0; frame < 120; ++frame) {
        fixture.now += 1.0 / 60.0;
        fixture.clock.fireFrame();
        ASSERT_FALSE(walker.behavior().isAirborne()) << "frame " << frame;
    }
    const DesktopRect after = walker.panel().frame();
    EXPECT_EQ(after.x, start.x);
    // 120 frames at 1/60 s is two seconds, so about 88 points of descent, give or take 3.
    EXPECT_NEAR(start.y - after.y, 2 * 44, 3) << "two seconds at 44 points a second";
}

}  // namespace
