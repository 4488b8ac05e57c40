// "React to typing": the duck's own listen-only observer over a scripted key source, probes and clock;
// which key-downs strike which pose on every duck, the tick, the failures that turn it off, the last
// duck put away, and the menu item.

#include "Characters/KeyboardDuck/KeyboardDuckHostCompanion.h"
#include "Characters/KeyboardDuck/KeyboardDuckTypingReactionController.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "../../Runtime/Input/KeyboardObservation/KeyboardObserverTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "KeyboardDuckTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;
using Pose = KeyboardDuckReactionPose;
using InputPhase = KeyboardSemanticInputPhase;

namespace Key {
// These are the codes the scripted key source takes for the keys the tests press.
inline constexpr std::uint32_t space = 57;
inline constexpr std::uint32_t enter = 28;
inline constexpr std::uint32_t backspace = 14;
inline constexpr std::uint32_t a = 30;
}  // namespace Key

// Two ducks and a creature of another kind on hosts over fakes, and the controller over a scripted
// key source whose probes the test sets.
struct Reactions : HostFixture {
    // The access probe starts granted for both preflight and request, and secure input starts off,
    // so a start succeeds unless a test changes them.
    ScriptedKeyboardObserverWorld world;
    std::shared_ptr<FakeKeyboardObservationAccessProbe> access =
        std::make_shared<FakeKeyboardObservationAccessProbe>(true, true);
    std::shared_ptr<FakeKeyboardObservationSecureInputProbe> secure =
        std::make_shared<FakeKeyboardObservationSecureInputProbe>(false);
    // Work the controller posts to the main thread is held here rather than run, so each test
    // decides when the main loop "runs" by calling runPosted.
    std::vector<std::function<void()>> posted;
    std::vector<std::string> logged;
    // Entries 0 and 1 are ducks and entry 2 is a "faller". `ducks` holds raw pointers to the two
    // models, which are owned through the controllers in `creatures`.
    std::vector<std::shared_ptr<GlimmetInteractionParticipant>> creatures;
    std::vector<KeyboardDuckGlimmetModel*> ducks;
    std::unique_ptr<KeyboardDuckTypingReactionController> controller;

    Reactions() {
        for (int index = 0; index < 2; ++index) {
            auto model = std::make_unique<KeyboardDuckGlimmetModel>();
            ducks.push_back(model.get());
            creatures.push_back(GlimmetWindowController::make(std::move(model),
                                                              std::make_unique<KeyboardDuckGlimmetView>(ducktest::noArt()),
                                                              std::string("keyboard-duck"), index * 200.0, environment));
        }
        creatures.push_back(make("faller").controller);
        KeyboardDuckTypingReactionController::Environment env;
        env.observation = world.environment();
        // The lambda returns a copy of the current list on each call.
        env.liveCreatures = [this] { return creatures; };
        env.postToMainThread = [this](std::function<void()> work) { posted.push_back(std::move(work)); };
        // Every observer the controller builds gets the fake probes, so a test flips access or
        // secure input through `access` and `secure`.
        env.prepareObserver = [this](CGListenOnlyKeyboardObserver& observer) {
            observer.accessProbe = access;
            observer.secureInputProbe = secure;
        };
        env.log = [this](std::string_view line) { logged.emplace_back(line); };
        controller = std::make_unique<KeyboardDuckTypingReactionController>(std::move(env));
    }

    // The reference form of dynamic_cast throws std::bad_cast if the entry is not a
    // GlimmetWindowController.
    GlimmetWindowController& host(std::size_t index) { return dynamic_cast<GlimmetWindowController&>(*creatures[index]); }
    std::vector<Pose> poses() const { return {ducks[0]->reactionPose(), ducks[1]->reactionPose()}; }
    std::vector<Pose> both(Pose pose) const { return {pose, pose}; }
    void press(std::uint32_t key) {
        // The source's time is set to the timers' clock first, so each key event is stamped with
        // the current test time.
        world.source->now = world.timers->now;
        world.source->press(key);
    }
    void tap(std::uint32_t key) {
        press(key);
        world.source->release(key);
    }
    void runPosted() {
        // The queue is moved out before running, so jobs posted while these run wait for the next
        // call instead of growing the vector being iterated.
        auto work = std::move(posted);
        posted.clear();
        for (auto& job : work) job();
    }
    // Builds an event for key "x" at the current time with the given phase and role, exact source
    // mode and generation 1. Tests use it to call receive directly, bypassing the key source.
    KeyboardSemanticInputEvent event(InputPhase phase, std::optional<KeyboardKeyRole> role) const {
        return {world.timers->now, KeyboardKeyID("x"), phase, role, std::nullopt, KeyboardSemanticInputSourceMode::exact,
                KeyboardSemanticInputGeneration{1}};
    }
};

TEST(KeyboardDuckTypingReactions, SpaceReturnAndDeleteStrikeTheSamePoseOnEveryDuck) {
    Reactions r;
    // Starting turns reactions on, begins observing and starts a tick timer at 0.35 s.
    EXPECT_FALSE(r.controller->reactToTypingEnabled()) << "off at every launch";
    r.controller->startObservation();
    ASSERT_TRUE(r.controller->reactToTypingEnabled());
    EXPECT_TRUE(r.controller->isObserving());
    EXPECT_TRUE(r.controller->isTicking());
    EXPECT_DOUBLE_EQ(r.world.timers->activeInterval(), 0.35);

    r.press(Key::space);
    EXPECT_EQ(r.poses(), r.both(Pose::spaceBothWingSlam));
    EXPECT_EQ(r.controller->memory().lastSpecialGagAt, r.world.timers->now);
    const KeyboardDuckReactionMemory afterSpace = r.controller->memory();
    r.press(Key::space);  // held: a repeat
    r.world.source->release(Key::space);
    EXPECT_EQ(r.controller->memory(), afterSpace) << "repeats and key-ups are not heard";
    // A space slam on the ducks does not make the faller on host 2 airborne.
    EXPECT_EQ(r.host(2).behavior().isAirborne(), false);

    // Ticks every 0.35 s end the slam once its 0.55 s are over.
    r.world.timers->advance(0.35);
    EXPECT_EQ(r.poses(), r.both(Pose::spaceBothWingSlam));
    r.world.timers->advance(0.35);
    EXPECT_EQ(r.poses(), r.both(Pose::idle));

    r.tap(Key::enter);
    EXPECT_EQ(r.poses(), r.both(Pose::returnWhap));
    r.world.timers->advance(0.2);
    r.tap(Key::backspace);  // within 0.4 s of the whap: swallowed
    EXPECT_EQ(r.poses(), r.both(Pose::returnWhap));
    // This brings the time to 0.5 s after the whap, past its 0.4 s window, so the next delete
    // takes effect.
    r.world.timers->advance(0.3);
    r.tap(Key::backspace);
    EXPECT_EQ(r.poses(), r.both(Pose::deleteAnnoyPeck));
    // Another key is typing: it keeps a pose within its hold and moves the activity time.
    r.tap(Key::a);
    EXPECT_EQ(r.poses(), r.both(Pose::deleteAnnoyPeck));
    EXPECT_EQ(r.controller->memory().lastActivityAt, r.world.timers->now);
    // A quiet second and a half releases everything.
    r.world.timers->advance(2.0);
    EXPECT_EQ(r.poses(), r.both(Pose::idle));
    EXPECT_FALSE(r.controller->memory().inTypingBurst);
}

// Before startObservation, received events leave the memory empty.
TEST(KeyboardDuckTypingReactions, OnlyKeyDownsCountAndOnlyThreeRolesAreSpecial) {
    Reactions r;
    // Off: nothing is heard.
    r.controller->receive(r.event(InputPhase::down, KeyboardKeyRole::space));
    EXPECT_EQ(r.controller->memory(), KeyboardDuckReactionMemory::empty);

    r.controller->startObservation();
    // Up, repeat and modifier-transition events are ignored, both with the space role and with no
    // role.
    for (InputPhase phase : {InputPhase::up, InputPhase::repeat, InputPhase::modifierTransition}) {
        r.controller->receive(r.event(phase, KeyboardKeyRole::space));
        r.controller->receive(r.event(phase, std::nullopt));
    }
    EXPECT_EQ(r.controller->memory(), KeyboardDuckReactionMemory::empty);
    EXPECT_EQ(r.poses(), r.both(Pose::idle));

    // Key-downs of other roles, or of no role, are typing activity.
    for (std::optional<KeyboardKeyRole> role :
         {std::optional<KeyboardKeyRole>{}, std::optional(KeyboardKeyRole::tab), std::optional(KeyboardKeyRole::shift),
          std::optional(KeyboardKeyRole::escape)}) {
        // Time advances 0.1 s before each key-down, so the activity time is checked against the
        // latest event. The special-gag time stays unset for no role, tab, shift and escape.
        r.world.timers->now += 0.1;
        r.controller->receive(r.event(InputPhase::down, role));
        EXPECT_EQ(r.controller->memory().lastActivityAt, r.world.timers->now);
        EXPECT_EQ(r.controller->memory().lastSpecialGagAt, std::nullopt);
    }
    r.world.timers->now += 0.1;
    // A key-down with the delete role is special and strikes the peck on both ducks.
    r.controller->receive(r.event(InputPhase::down, KeyboardKeyRole::delete_));
    EXPECT_EQ(r.poses(), r.both(Pose::deleteAnnoyPeck));
}

// Three start failures: the source is unavailable, access is denied at both preflight and request,
// or secure input is on. Each must leave reactions off, not observing and not ticking, with poses
// idle, exactly one log line and no listener on the source.
TEST(KeyboardDuckTypingReactions, AStartThatFailsLeavesItOffClearsThePosesAndLogsOneLine) {
    struct Case {
        const char* name;
        std::function<void(Reactions&)> setUp;
        std::string line;
    };
    const Case cases[] = {
        {"no key source", [](Reactions& r) { r.world.source->available = false; },
         "typing reactions unavailable (permissionUnavailable)"},
        {"no access", [](Reactions& r) { r.access->preflightGranted = r.access->requestGranted = false; },
         "typing reactions unavailable (permissionUnavailable)"},
        {"secure input", [](Reactions& r) { r.secure->enabled = true; }, "typing reactions unavailable (secureInputActive)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reactions r;
        // Duck 0 is given a pose first, so the failed start is seen resetting poses and not just
        // leaving them idle.
        r.ducks[0]->setReactionPose(Pose::returnWhap);
        c.setUp(r);
        r.controller->startObservation();
        EXPECT_FALSE(r.controller->reactToTypingEnabled());
        EXPECT_FALSE(r.controller->isObserving());
        EXPECT_FALSE(r.controller->isTicking());
        EXPECT_EQ(r.poses(), r.both(Pose::idle));
        EXPECT_EQ(r.logged, std::vector<std::string>{c.line});
        EXPECT_EQ(r.world.source->listenerCount(), 0);
    }
}

// The observer notices each loss at its own check. The controller is told only through one posted
// job, and its state changes only when that job runs.
TEST(KeyboardDuckTypingReactions, ALostObserverTurnsReactionsOffOnTheMainLoop) {
    struct Case {
        const char* name;
        std::function<void(Reactions&)> lose;
    };
    const Case cases[] = {
        {"access revoked", [](Reactions& r) { r.access->preflightGranted = false; }},
        {"source gone", [](Reactions& r) { r.world.source->loseSource(); }},
        {"secure input", [](Reactions& r) { r.secure->enabled = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reactions r;
        r.controller->startObservation();
        r.press(Key::space);
        ASSERT_EQ(r.poses(), r.both(Pose::spaceBothWingSlam));
        c.lose(r);
        r.world.timers->advance(0.5);  // the observer's own check
        ASSERT_EQ(r.posted.size(), 1u);
        EXPECT_TRUE(r.controller->reactToTypingEnabled()) << "nothing changes before the main loop runs";
        r.runPosted();
        EXPECT_FALSE(r.controller->reactToTypingEnabled());
        EXPECT_FALSE(r.controller->isObserving());
        EXPECT_FALSE(r.controller->isTicking());
        EXPECT_EQ(r.poses(), r.both(Pose::idle));
        EXPECT_EQ(r.controller->memory(), KeyboardDuckReactionMemory::empty);
        // Unlike a failed start, losing a running observer writes no log line.
        EXPECT_TRUE(r.logged.empty());
    }

    // A notice of an earlier run changes nothing: the user has started again meanwhile.
    Reactions r;
    r.controller->startObservation();
    r.world.source->loseSource();
    ASSERT_EQ(r.posted.size(), 1u);
    r.controller->startObservation();
    r.runPosted();
    EXPECT_TRUE(r.controller->reactToTypingEnabled());
    EXPECT_TRUE(r.controller->isObserving());
}

// Both ducks get a companion tied to the controller and are shown, along with the faller. Putting
// one duck away keeps observation and the other duck's pose. Putting the last one away stops
// observing, removes the listener and resets the poses.
TEST(KeyboardDuckTypingReactions, PuttingTheLastDuckAwayStopsTheObserver) {
    Reactions r;
    for (std::size_t index : {0u, 1u}) {
        r.host(index).addCompanion(std::make_unique<KeyboardDuckHostCompanion>(*r.controller));
        r.host(index).show();
    }
    r.host(2).show();
    r.controller->startObservation();
    r.press(Key::space);
    r.host(0).putAway();
    EXPECT_TRUE(r.controller->reactToTypingEnabled()) << "one duck is still out";
    EXPECT_TRUE(r.controller->isObserving());
    EXPECT_EQ(r.ducks[1]->reactionPose(), Pose::spaceBothWingSlam);
    r.host(1).putAway();
    EXPECT_FALSE(r.controller->reactToTypingEnabled());
    EXPECT_FALSE(r.controller->isObserving());
    EXPECT_EQ(r.world.source->listenerCount(), 0);
    EXPECT_EQ(r.poses(), r.both(Pose::idle));
}

// Each appended item reads the controller's state when it is made, so a fresh menu is built to see
// the tick change. Triggering the item toggles reactions, and the item is checkable and has no
// shortcut.
TEST(KeyboardDuckTypingReactions, TheMenuItemIsTickedWhileOnAndToggles) {
    Reactions r;
    QMenu menu;
    QAction* item = KeyboardDuckTypingReactionMenuActions::appendReactToTyping(menu, *r.controller);
    EXPECT_EQ(item->text(), "React to typing");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(item->shortcut().isEmpty());
    item->trigger();
    EXPECT_TRUE(r.controller->reactToTypingEnabled());
    QMenu again;
    EXPECT_TRUE(KeyboardDuckTypingReactionMenuActions::appendReactToTyping(again, *r.controller)->isChecked());
    again.actions().front()->trigger();
    EXPECT_FALSE(r.controller->reactToTypingEnabled());
    EXPECT_FALSE(r.controller->isObserving());

    // A failed start leaves the item unticked.
    r.world.source->available = false;
    QMenu failing;
    KeyboardDuckTypingReactionMenuActions::appendReactToTyping(failing, *r.controller)->trigger();
    QMenu after;
    EXPECT_FALSE(KeyboardDuckTypingReactionMenuActions::appendReactToTyping(after, *r.controller)->isChecked());
}

// In a duck's default menu, "React to typing" comes first, appears exactly once and is unticked.
// "Put Away" comes last, and "Stand still" is present.
TEST(KeyboardDuckTypingReactions, TheDuckMenuPutsTheItemBeforeTheSharedTail) {
    HostFixture fixture;
    auto duck = GlimmetWindowController::make(std::make_unique<KeyboardDuckGlimmetModel>(),
                                              std::make_unique<KeyboardDuckGlimmetView>(ducktest::noArt()),
                                              std::string("keyboard-duck"), 0, fixture.environment);
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*duck);
    const std::vector<std::string> titles = menuTitles(*menu);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "React to typing");
    EXPECT_EQ(titles.back(), "Put Away");
    const auto standStill = std::find(titles.begin(), titles.end(), "Stand still");
    ASSERT_NE(standStill, titles.end());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "React to typing"), 1);
    EXPECT_FALSE(menuItem(*menu, "React to typing")->isChecked());
}

}  // namespace
}  // namespace glimmets
