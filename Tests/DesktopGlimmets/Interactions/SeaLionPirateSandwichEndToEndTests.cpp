// The sea lion's ball act, the octopus robbing the pirate and the sandwiches combining, with the
// application's delegate, catalogue, art, roster and display clock: a ball let go over the sea lion's
// nose stays pinned to it and a click knocks it off, falling; the pirate beside the octopus plays the hat
// theft; "Combine" on Jelly brings Peanut Butter and 1.45 s later one combined window replaces both;
// "Separate" maps two halves that fly apart. Runs only under a virtual X display
// (Tests/EndToEnd/sea_lion_pirate_sandwich.sh), where the windows are read back from the server.

#include "App/AppDelegate.h"
#include "App/GlimmetRosterWorldHooks.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Characters/Octopus/OctopusModel.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyActivityLog.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyCombinedModel.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyStandaloneModel.h"
#include "Characters/Pirate/PirateModel.h"
#include "Characters/SeaLion/SeaLionBallAct.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Interactions/PeanutButterJelly/PeanutButterJellyInteractionCoordinator.h"
#include "Interactions/PirateOctopus/PirateOctopusInteractionCoordinator.h"
#include "Interactions/SeaLionBall/SeaLionBallInteractionCoordinator.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../Characters/ShippedArtTestSupport.h"
#include "../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../Runtime/WorldObjects/X11OtherClient.h"
#include "TemporaryDirectory.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;

xcb_window_t windowIdOf(GlimmetWindowController& c) { return static_cast<xcb_window_t>(c.panel().windowNumber()); }

// The application's delegate over the real catalogue, its hosts in the roster's slots, as at launch.
struct SandwichDesktop {
    TemporaryDirectory folder;
    HostLaunch launch{folder / "standard.json"};
    std::unique_ptr<AppDelegate> delegate;
    X11OtherClient server;

    SandwichDesktop() {
        arttest::useShippedBundle();
        connectToSharedWorld(launch.environment);
        AppDelegate::Dependencies deps;
        deps.defaults = launch.defaults;
        deps.environment = {{"GLIMMETS_SHOW_UNPUBLISHED", "1"}};
        deps.makeHost = GlimmetWindowControllerHost::maker(launch.environment);
        deps.definition = [](std::string_view id) { return GlimmetCatalog::definition(id); };
        deps.debugPreviewDefinition = [](std::string_view) { return std::optional<GlimmetDefinition>(); };
        deps.isContentReady = [](std::string_view) { return true; };
        deps.standardError = [](const std::string&) {};
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        fillRosterHostSlots(GlimmetRoster::shared(), delegate->presentationHost());
    }
    ~SandwichDesktop() {
        GlimmetRoster::shared().dismissAllInteractions();
        for (const auto& [id, host] : delegate->controllers()) {
            if (GlimmetWindowController* c = host->windowController()) c->putAway();
        }
        arttest::waitForAllBackgroundDecodes();
    }

    GlimmetWindowController* controller(std::string_view id) const {
        const auto found = delegate->controllers().find(std::string(id));
        return found == delegate->controllers().end() ? nullptr : found->second->windowController();
    }
    // Made at once with its bottom centre at x on the floor.
    GlimmetWindowController& spawn(const std::string& id, double x) {
        EXPECT_NE(delegate->spawnAtOnce(id), nullptr) << id;
        GlimmetWindowController& made = *controller(id);
        const DesktopSize size = made.scaledSize(made.preferredSize());
        made.applyFrame({x - size.width / 2, launch.floor()}, made.preferredSize());
        return made;
    }
    bool mapped(GlimmetWindowController* c) { return c && c->isPanelVisible() && server.isMapped(windowIdOf(*c)); }
    bool runUntil(const std::function<bool()>& condition, int milliseconds) {
        return launch.runUntil(condition, milliseconds);
    }
};

// The item of the creature's context menu, as the user finds it.
QAction* menuItem(QMenu& menu, std::string_view title) {
    for (QAction* action : menu.actions()) {
        if (action->text().toStdString() == title) return action;
    }
    return nullptr;
}

class SeaLionPirateSandwichEndToEndX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
        ensureWidgetApplication();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        desktop.emplace();
        ASSERT_TRUE(desktop->server.connected());
    }
    void TearDown() override { desktop.reset(); }

    std::optional<SandwichDesktop> desktop;
};

bool isStoolState(SeaLionState s) {
    return s == SeaLionState::stoolIdle || s == SeaLionState::stoolBlink || s == SeaLionState::stoolWatch ||
           s == SeaLionState::stoolReady;
}

// Where the coordinator pins the ball for the sea lion's current pose.
DesktopPoint pinnedOrigin(const GlimmetWindowController& seaLion, const SeaLionModel& model, const DesktopRect& ball) {
    const SeaLionPresentation p = model.stagePresentation();
    const DesktopRect s = seaLion.panelFrame();
    const double k = s.height / SeaLionNoseAnchor::designPanelHeight;
    const DesktopPoint c = p.noseAnchor.catchCenter(s);
    return {c.x + p.ballOffsetFromNose.x * k - ball.width / 2, c.y + p.ballOffsetFromNose.y * k};
}

TEST_F(SeaLionPirateSandwichEndToEndX11, ABallLetGoOverTheNoseStaysPinnedThereAndAClickSendsItFalling) {
    SandwichDesktop& d = *desktop;
    GlimmetWindowController& seaLion = d.spawn("sea-lion", 400);
    GlimmetWindowController& ball = d.spawn("ball", 800);
    auto* coordinator = SeaLionBallInteractionCoordinator::installed(GlimmetRoster::shared());
    ASSERT_NE(coordinator, nullptr) << "the sea lion brings its ball act";
    auto& model = dynamic_cast<SeaLionModel&>(seaLion.behavior());
    ASSERT_TRUE(d.runUntil([&] { return d.mapped(&seaLion) && d.mapped(&ball) && isStoolState(model.state()); }, 20000))
        << "the sea lion never sat on its stool";

    // Carried over the nose and let go there, as the pointer does.
    const DesktopPoint nose = model.noseAnchor().catchCenter(seaLion.panelFrame());
    const DesktopRect from = ball.panelFrame();
    const DesktopPoint press{from.midX(), from.midY()};
    ball.beginUserDrag(press);
    ball.continueUserDrag({(press.x + nose.x) / 2, (press.y + nose.y) / 2 + 40});
    ball.continueUserDrag(nose);
    ball.endUserDrag(nose, {0, 0});
    ASSERT_EQ(coordinator->activeBall(), &ball) << "the sea lion did not catch the ball";
    ASSERT_EQ(coordinator->activeSeaLion(), &seaLion);

    // For a second from the catch the ball stays on the nose, frame by frame: centred over it by the act's sway, its
    // bottom between the nose and the top of a bounce (the act's pose may be a frame ahead of the pin).
    QElapsedTimer held;
    held.start();
    int looks = 0;
    double worstX = 0;
    double lowest = 0;
    double highest = 0;
    while (held.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_EQ(coordinator->activeBall(), &ball) << "the act ended after " << held.elapsed() << " ms";
        const DesktopRect b = ball.panelFrame();
        const DesktopRect s = seaLion.panelFrame();
        const DesktopPoint pin = pinnedOrigin(seaLion, model, b);
        const double k = s.height / SeaLionNoseAnchor::designPanelHeight;
        worstX = std::max(worstX, std::abs(b.x - pin.x));
        const double aboveNose = (b.y - model.noseAnchor().catchCenter(s).y) / k;
        lowest = looks == 0 ? aboveNose : std::min(lowest, aboveNose);
        highest = looks == 0 ? aboveNose : std::max(highest, aboveNose);
        ++looks;
    }
    EXPECT_LE(worstX, 1.0) << "the ball strayed sideways from the nose over " << looks << " looks";
    EXPECT_GE(lowest, -1) << "the ball sank below the nose";
    EXPECT_LE(highest, SeaLionBallActTuning{}.bounceHeight + 1) << "the ball left the nose";
    EXPECT_TRUE(d.runUntil([&] { return serverAgrees(ball.panel()); }, 5000)) << "the server has the ball elsewhere";
    const DesktopRect onNose = ball.panelFrame();
    EXPECT_GT(onNose.y, d.launch.floor() + 20) << "held up on the nose, above the floor";

    // A click knocks it off: it falls to the floor and the sea lion loses its act.
    ball.glimmetViewDidClickWithoutDrag(*ball.glimmetContentView());
    EXPECT_TRUE(coordinator->lastTeardownReason() == SeaLionBallTeardownReason::partnerClickedOff);
    EXPECT_EQ(coordinator->activeBall(), nullptr);
    EXPECT_FALSE(dynamic_cast<GlimmetInteractionControlled&>(ball.behavior()).isInteractionControlled());
    EXPECT_TRUE(model.state() == SeaLionState::ballLost || isStoolState(model.state()));
    ASSERT_TRUE(d.runUntil([&] { return ball.panelFrame().y <= d.launch.floor() + 1; }, 10000))
        << "the ball did not fall (at y " << ball.panelFrame().y << ")";
    EXPECT_TRUE(d.runUntil([&] { return serverAgrees(ball.panel()); }, 5000));
}

TEST_F(SeaLionPirateSandwichEndToEndX11, ThePirateBesideTheOctopusPlaysTheHatTheft) {
    SandwichDesktop& d = *desktop;
    // A fresh coordinator: the rotation starts at the hat theft.
    auto gags = std::make_shared<PirateOctopusInteractionCoordinator>();
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::pirateOctopus, gags);
    GlimmetWindowController& pirate = d.spawn("pirate", 400);
    GlimmetWindowController& octopus = d.spawn("octopus", 620);
    auto& pirateModel = dynamic_cast<PirateModel&>(pirate.behavior());
    auto& octopusModel = dynamic_cast<OctopusModel&>(octopus.behavior());
    ASSERT_EQ(PirateOctopusInteractionCoordinator::installed(GlimmetRoster::shared()), gags.get());
    ASSERT_TRUE(d.runUntil([&] { return d.mapped(&pirate) && d.mapped(&octopus); }, 20000));

    using Gag = PirateOctopusInteractionCoordinator::Interaction;
    ASSERT_TRUE(d.runUntil([&] { return gags->interaction() != Gag::none; }, 30000)) << "no gag began";
    EXPECT_EQ(gags->interaction(), Gag::hatTheft);
    EXPECT_EQ(gags->activePirate(), &pirate);
    EXPECT_EQ(gags->activeOctopus(), &octopus);

    // The pirate's and the octopus's states in the order they came, until the gag is over.
    std::vector<PirateState> pirateStates;
    std::vector<OctopusState> octopusStates;
    const double octopusStart = octopus.panelFrame().midX();
    double farthest = 0;
    ASSERT_TRUE(d.runUntil(
        [&] {
            if (pirateStates.empty() || pirateStates.back() != pirateModel.state()) pirateStates.push_back(pirateModel.state());
            if (octopusStates.empty() || octopusStates.back() != octopusModel.state()) {
                octopusStates.push_back(octopusModel.state());
            }
            farthest = std::max(farthest, std::abs(octopus.panelFrame().midX() - octopusStart));
            return gags->interaction() == Gag::none;
        },
        30000))
        << "the hat theft never ended";
    const auto seen = [](const auto& states, auto state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    const auto before = [](const auto& states, auto a, auto b) {
        const auto first = std::find(states.begin(), states.end(), a);
        return first != states.end() && std::find(first, states.end(), b) != states.end();
    };
    EXPECT_TRUE(before(pirateStates, PirateState::hatStolen, PirateState::chasing)) << "the pirate reacts, then gives chase";
    EXPECT_EQ(pirateModel.state(), PirateState::celebrating) << "the theft ends in the pirate's success";
    EXPECT_TRUE(before(octopusStates, OctopusState::tentacleReach, OctopusState::wearingHat))
        << "the octopus reaches, then wears the hat";
    EXPECT_FALSE(seen(octopusStates, OctopusState::holdingMap));
    EXPECT_GT(farthest, 10) << "the octopus fled";
    EXPECT_EQ(gags->sequenceIndex(), 1);
    EXPECT_TRUE(d.runUntil([&] { return serverAgrees(octopus.panel()); }, 5000));
}

TEST_F(SeaLionPirateSandwichEndToEndX11, CombineOnJellyBringsPeanutButterAndOneCombinedWindowReplacesBothThenSeparates) {
    SandwichDesktop& d = *desktop;
    using namespace PeanutButterJellyIdentity;
    PeanutButterJellyActivityLog::reset();
    GlimmetWindowController& jelly = d.spawn(std::string(jellySpeciesID), 640);
    auto& jellyModel = dynamic_cast<PeanutButterJellyStandaloneModel&>(jelly.behavior());
    const auto standing = [](const PeanutButterJellyStandaloneModel& m) {
        return m.state() == PeanutButterJellyStandaloneState::idle || m.state() == PeanutButterJellyStandaloneState::walking;
    };
    ASSERT_TRUE(d.runUntil([&] { return d.mapped(&jelly) && standing(jellyModel); }, 20000)) << "Jelly never stood";
    ASSERT_EQ(d.controller(peanutButterSpeciesID), nullptr) << "no Peanut Butter on the desktop yet";

    // "Combine" from Jelly's menu, as the user picks it.
    auto menu = GlimmetContextMenu::makeDefaultMenu(jelly);
    QAction* combine = menuItem(*menu, combineContextMenuTitle);
    ASSERT_NE(combine, nullptr);
    ASSERT_TRUE(combine->isEnabled()) << "\"Combine\" is offered with a Peanut Butter to summon";
    const DesktopRect jellyAtRequest = jelly.panelFrame();
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    combine->trigger();

    // Peanut Butter comes out beside her, on her left, at once.
    GlimmetWindowController* peanutButter = d.controller(peanutButterSpeciesID);
    ASSERT_NE(peanutButter, nullptr) << "Peanut Butter was not summoned";
    auto* coordinator = dynamic_cast<PeanutButterJellyInteractionCoordinator*>(
        GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::peanutButterJelly));
    ASSERT_NE(coordinator, nullptr);
    ASSERT_TRUE(coordinator->sessionMode().has_value())
        << "the reunion did not start; log " << PeanutButterJellyActivityLog::recordedEvents().size() << " events";
    EXPECT_EQ(coordinator->sessionPeanutButter(), peanutButter);
    EXPECT_EQ(coordinator->sessionJelly(), &jelly);
    const DesktopRect summoned = peanutButter->panelFrame();
    EXPECT_NEAR(summoned.x, jellyAtRequest.midX() - 94 - 52, 1);
    EXPECT_NEAR(summoned.y, jellyAtRequest.y, 1);
    const double meetingX = coordinator->meetingX();

    // One combined window replaces both halves once the run together is over.
    GlimmetWindowController* combined = nullptr;
    ASSERT_TRUE(d.runUntil(
        [&] {
            combined = d.controller(combinedFormID);
            return d.mapped(combined) && !d.mapped(peanutButter) && !d.mapped(&jelly);
        },
        20000))
        << "no combined window replaced the halves; sandwich log of "
        << PeanutButterJellyActivityLog::recordedEvents().size() << " events";
    const qint64 reunionMs = sinceRequest.elapsed();
    // The first step may carry up to a frame from before the request.
    EXPECT_GE(reunionMs, 1300) << "the reunion lasts 0.7 + 0.4 + 0.35 s";
    EXPECT_LE(reunionMs, 8000);
    std::cout << "[          ] the combined window was mapped " << reunionMs << " ms after \"Combine\"\n";
    const auto events = PeanutButterJellyActivityLog::recordedEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), PeanutButterJellyActivityEvent::pairCancelledBeforeTransform), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), PeanutButterJellyActivityEvent::transformCommitted), 1);
    EXPECT_TRUE(coordinator->sessionMode() == PeanutButterJellyInteractionCoordinator::SessionMode::combined);
    EXPECT_NEAR(combined->panelFrame().x, meetingX - 52, 8) << "it may have waddled a little since";

    // "Separate" once the combined sandwich is free to split: two halves are mapped and fly apart.
    auto& combinedModel = dynamic_cast<PeanutButterJellyCombinedModel&>(combined->behavior());
    QAction* separate = nullptr;
    std::unique_ptr<QMenu> combinedMenu;
    ASSERT_TRUE(d.runUntil(
        [&] {
            combinedMenu = GlimmetContextMenu::makeDefaultMenu(*combined);
            separate = menuItem(*combinedMenu, separateContextMenuTitle);
            return separate && separate->isEnabled();
        },
        20000))
        << "\"Separate\" is never offered";
    const double middle = combined->panelFrame().midX();
    separate->trigger();
    EXPECT_EQ(combinedModel.state(), PeanutButterJellyCombinedState::separating);
    ASSERT_TRUE(d.runUntil([&] { return d.mapped(peanutButter) && d.mapped(&jelly) && !d.mapped(combined); }, 20000))
        << "the halves did not come back in place of the combined sandwich";
    EXPECT_GE(jelly.panelFrame().midX() - peanutButter->panelFrame().midX(), 60)
        << "each half starts 36 points from the middle, Peanut Butter on the left";
    // Each is thrown outward from its spot 36 points from the middle.
    EXPECT_TRUE(d.runUntil(
        [&] {
            return peanutButter->panelFrame().midX() < middle - 36 - 15 && jelly.panelFrame().midX() > middle + 36 + 15;
        },
        10000))
        << "the halves do not fly apart (Peanut Butter at " << peanutButter->panelFrame().midX() << ", Jelly at "
        << jelly.panelFrame().midX() << ", the middle at " << middle << ")";
    EXPECT_FALSE(coordinator->sessionMode().has_value());
}

}  // namespace
}  // namespace glimmets
