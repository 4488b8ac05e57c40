/*
 * Checks KeyboardDuckProductModeController as a state machine over stage visibility, mode, rear
 * view and wanted observation. Each operation runs from a chosen state, and both the returned
 * effects and the resulting state are compared with a table. Effects are flags the caller acts on,
 * such as deploying or tearing down the stage, starting or stopping observation, clearing lights
 * and writing the rear-view preference. Further tables cover capability rules, menu visibility
 * derived from state and capability, and the lifecycle policy's directive for sleep, wake and
 * termination. The last test walks every named state back to hidden through putAway.
 */
#include "Keyboard/Stage/KeyboardDuckProductMode.h"

#include "Keyboard/Stage/KeyboardDuckPreferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace glimmets;
using UserMode = KeyboardDuckUserMode;
using Capability = KeyboardDuckApprovedCapability;
using State = KeyboardDuckProductModeState;
using Effects = KeyboardDuckProductModeEffects;
using ModeController = KeyboardDuckProductModeController;
using Menu = KeyboardDuckProductMenuVisibility;
using Event = KeyboardDuckSystemLifecycleEvent;
using Directive = KeyboardDuckSystemLifecycleDirective;

namespace {

// Reachable states, written (stageVisible, mode, rearViewEnabled, observationWanted).
const State hidden = State::initial;
// Hidden with rear view on: the rear flag can stay set while the stage is not shown.
const State hiddenRear{false, UserMode::off, true, false};
const State shown{true, UserMode::off, false, false};
const State shownRear{true, UserMode::off, true, false};
const State autoplay{true, UserMode::autoplay, false, false};
// Only the Live Sync states want observation; autoplay shows the stage without it.
const State liveSync{true, UserMode::liveSync, false, true};
const State liveSyncRear{true, UserMode::liveSync, true, true};

// Starts from a default Effects and lets the lambda set only the flags a row expects, so every
// other flag must stay at its default for the comparison to pass.
Effects effects(std::function<void(Effects&)> set) {
    Effects result;
    set(result);
    return result;
}

// Pairs a name, shown by SCOPED_TRACE, with a call on the controller, so the tables can list
// operations as data.
struct Operation {
    const char* name;
    std::function<Effects(ModeController&)> run;
};

const Operation showKeyboard{"showKeyboard", [](ModeController& c) { return c.showKeyboard(); }};
const Operation hideKeyboard{"hideKeyboard", [](ModeController& c) { return c.hideKeyboard(); }};
const Operation putAway{"putAway", [](ModeController& c) { return c.putAway(); }};
const Operation selectAutoplay{"selectAutoplay", [](ModeController& c) { return c.selectAutoplay(); }};
const Operation selectLiveSync{"selectLiveSync", [](ModeController& c) { return c.selectLiveSync(); }};
const Operation stopPerformance{"stopPerformance", [](ModeController& c) { return c.stopPerformance(); }};
const Operation toggleRearView{"toggleRearView", [](ModeController& c) { return c.toggleRearView(); }};
const Operation clearToNonLive{"clearLiveSyncToNonLiveKeepingStage",
                               [](ModeController& c) { return c.clearLiveSyncToNonLiveKeepingStage(); }};
// The restore plan is built from the most live saved preferences, so the rows can show that none
// of them comes back.
const Operation coldRestore{"applyColdRestore", [](ModeController& c) {
                                return c.applyColdRestore(KeyboardDuckColdSessionPlan::from(
                                    {KeyboardDuckPreferredMode::liveSync, true, true}));
                            }};
const Operation rearOn{"applyRearViewPreference(true)",
                       [](ModeController& c) { return c.applyRearViewPreference(true); }};
const Operation rearOff{"applyRearViewPreference(false)",
                        [](ModeController& c) { return c.applyRearViewPreference(false); }};

}  // namespace

TEST(KeyboardDuckProductModeController, OperationTable) {
    struct Row {
        Operation operation;
        State from;
        Effects expected;
        State to;
        Capability capability = Capability::exact;
    };
    const std::vector<Row> rows{
        {showKeyboard, hidden, effects([](Effects& e) { e.deployStage = true; }), shown},
        {showKeyboard, autoplay, Effects::none, autoplay},
        {showKeyboard, hiddenRear, effects([](Effects& e) { e.deployStage = true; }), shownRear},

        {hideKeyboard, hidden, Effects::none, hidden},
        {hideKeyboard, hiddenRear,
         effects([](Effects& e) {
             // Hiding from hidden with rear view on still clears lights and writes the rear view
             // off, but there is no stage to tear down.
             e.clearLightsAndChoreography = true;
             e.setRearViewEnabled = false;
         }),
         hidden},
        {hideKeyboard, shown,
         effects([](Effects& e) {
             // Hiding a shown stage also stops observation although this state wants none. In
             // every visible hide row, the stop flag comes with the teardown.
             e.teardownStage = true;
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         hidden},
        {hideKeyboard, liveSyncRear,
         effects([](Effects& e) {
             e.teardownStage = true;
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
             e.setRearViewEnabled = false;
         }),
         hidden},
        // A hidden stage that still wants observation: stop it, nothing to tear down.
        {hideKeyboard, State{false, UserMode::liveSync, false, true},
         effects([](Effects& e) {
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         hidden},
        {hideKeyboard, State{false, UserMode::autoplay, false, false},
         effects([](Effects& e) { e.clearLightsAndChoreography = true; }), hidden},
        {putAway, hidden, Effects::none, hidden},
        {putAway, autoplay,
         effects([](Effects& e) {
             // putAway from autoplay gives the same set of effects as hiding a shown stage.
             e.teardownStage = true;
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         hidden},

        {selectAutoplay, hidden, effects([](Effects& e) { e.deployStage = true; }), autoplay},
        {selectAutoplay, shown, Effects::none, autoplay},  // applies, with nothing to do
        {selectAutoplay, liveSync,
         effects([](Effects& e) {
             // Leaving Live Sync for autoplay stops observation and clears lights but keeps the
             // stage; the next row shows the rear view flag is kept too.
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         autoplay},
        {selectAutoplay, liveSyncRear,
         effects([](Effects& e) {
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         State{true, UserMode::autoplay, true, false}},

        {selectLiveSync, hidden,
         effects([](Effects& e) {
             // From hidden, Live Sync both deploys the stage and starts observation; from
             // autoplay, only observation starts.
             e.deployStage = true;
             e.startObservation = true;
         }),
         liveSync},
        {selectLiveSync, autoplay, effects([](Effects& e) { e.startObservation = true; }), liveSync},
        {selectLiveSync, liveSync, Effects::none, liveSync},
        {selectLiveSync, hidden, Effects::none, hidden, Capability::autoplayOnly},
        {selectLiveSync, autoplay, Effects::none, autoplay, Capability::autoplayOnly},
        {selectLiveSync, hidden,
         effects([](Effects& e) {
             // Activity capability supports Live Sync as exact does, while the autoplayOnly rows
             // leave both state and effects untouched.
             e.deployStage = true;
             e.startObservation = true;
         }),
         liveSync, Capability::activity},

        {stopPerformance, hidden, Effects::none, hidden},
        {stopPerformance, liveSync,
         effects([](Effects& e) {
             // Stopping keeps the stage visible with mode off. Observation is stopped only where
             // it was wanted, but lights are cleared even from an idle shown stage.
             e.clearLightsAndChoreography = true;
             e.stopObservation = true;
         }),
         shown},
        {stopPerformance, autoplay, effects([](Effects& e) { e.clearLightsAndChoreography = true; }), shown},
        {stopPerformance, shown, effects([](Effects& e) { e.clearLightsAndChoreography = true; }), shown},

        {toggleRearView, hidden, Effects::none, hidden},
        {toggleRearView, hiddenRear, Effects::none, hiddenRear},
        {toggleRearView, shown, effects([](Effects& e) { e.setRearViewEnabled = true; }), shownRear},
        {toggleRearView, liveSyncRear, effects([](Effects& e) { e.setRearViewEnabled = false; }), liveSync},

        {clearToNonLive, hidden, Effects::none, hidden},
        {clearToNonLive, liveSync,
         effects([](Effects& e) {
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         shown},
        // Autoplay is turned off too.
        {clearToNonLive, autoplay, effects([](Effects& e) { e.clearLightsAndChoreography = true; }), shown},
        {clearToNonLive, State{false, UserMode::liveSync, false, true},
         effects([](Effects& e) {
             // From a hidden Live Sync state the stage is deployed, so this operation ends with
             // the stage shown.
             e.deployStage = true;
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         shown},
        {clearToNonLive, liveSyncRear,
         effects([](Effects& e) {
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         shownRear},

        // A cold restore never consults the remembered choices.
        {coldRestore, liveSyncRear,
         effects([](Effects& e) {
             // Both rows end hidden with observation stopped and lights cleared, even from hidden,
             // because the plan's session state is all off.
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         hidden},
        {coldRestore, hidden,
         effects([](Effects& e) {
             e.stopObservation = true;
             e.clearLightsAndChoreography = true;
         }),
         hidden},

        {rearOn, hidden, Effects::none, hidden},
        {rearOn, shownRear, Effects::none, shownRear},
        {rearOn, autoplay, effects([](Effects& e) { e.setRearViewEnabled = true; }),
         State{true, UserMode::autoplay, true, false}},
        {rearOff, liveSyncRear, effects([](Effects& e) { e.setRearViewEnabled = false; }), liveSync},
        {rearOff, shown, Effects::none, shown},
    };
    // Each row gets a fresh controller at its start state and capability. The traces name the
    // operation and start state on failure, and no operation may change the capability.
    for (const auto& row : rows) {
        ModeController controller(row.capability, row.from);
        SCOPED_TRACE(row.operation.name);
        SCOPED_TRACE(::testing::Message() << "from visible " << row.from.stageVisible << " mode "
                                          << toString(row.from.mode) << " rear " << row.from.rearViewEnabled
                                          << " wanted " << row.from.observationWanted);
        const Effects result = row.operation.run(controller);
        EXPECT_EQ(result, row.expected);
        // isNoOp must be true exactly for the rows whose expected effects equal Effects::none.
        EXPECT_EQ(result.isNoOp(), row.expected == Effects::none);
        EXPECT_EQ(controller.state(), row.to);
        EXPECT_EQ(controller.capability(), row.capability);
    }
}

TEST(KeyboardDuckProductModeController, ModesCapabilitiesAndDefaults) {
    // A default controller has exact capability and the initial hidden state.
    const ModeController controller;
    EXPECT_EQ(controller.capability(), Capability::exact);
    EXPECT_EQ(KeyboardDuckApprovedCapabilities::currentDesktopShipping, Capability::exact);
    EXPECT_EQ(controller.state(), State::initial);
    EXPECT_EQ(State::initial, (State{false, UserMode::off, false, false}));
    EXPECT_TRUE(Effects::none.isNoOp());
    // Setting the rear view to false still counts as an effect, because the flag holds a requested
    // write, not only a true value.
    EXPECT_FALSE(effects([](Effects& e) { e.setRearViewEnabled = false; }).isNoOp());

    // Live Sync needs exact or activity capability. Each of the two maps to its own observation
    // lifecycle candidate, and autoplayOnly maps to none.
    EXPECT_TRUE(supportsLiveSync(Capability::exact));
    EXPECT_TRUE(supportsLiveSync(Capability::activity));
    EXPECT_FALSE(supportsLiveSync(Capability::autoplayOnly));
    EXPECT_EQ(liveSyncLifecycleCandidate(Capability::exact), KeyboardObservationLifecycleCandidate::exactCG);
    EXPECT_EQ(liveSyncLifecycleCandidate(Capability::activity), KeyboardObservationLifecycleCandidate::activity);
    EXPECT_EQ(liveSyncLifecycleCandidate(Capability::autoplayOnly), std::nullopt);

    for (const UserMode mode : allKeyboardDuckUserModes) {
        EXPECT_EQ(keyboardDuckUserModeFromString(toString(mode)), mode);
    }
    EXPECT_EQ(toString(UserMode::liveSync), "liveSync");
    // Parsing is case-sensitive, so a capitalised spelling gives nullopt.
    EXPECT_EQ(keyboardDuckUserModeFromString("LiveSync"), std::nullopt);

    // The capability can change under a running state; an autoplay-only build never reaches Live Sync.
    ModeController changing(Capability::exact, autoplay);
    // The capability change takes effect at once: selectLiveSync does nothing under autoplayOnly,
    // and after switching to activity the same call starts observation.
    changing.setCapability(Capability::autoplayOnly);
    EXPECT_TRUE(changing.selectLiveSync().isNoOp());
    EXPECT_EQ(changing.state(), autoplay);
    changing.setCapability(Capability::activity);
    EXPECT_TRUE(changing.selectLiveSync().startObservation);
}

TEST(KeyboardDuckProductModeController, MenuVisibilityPerStateAndCapability) {
    struct Row {
        State state;
        Capability capability;
        Menu expected;
    };
    // Each expected menu is seven flags in the struct's field order. forState and the controller's
    // menuVisibility must agree for every row.
    const std::vector<Row> rows{
        {hidden, Capability::exact, {true, false, true, true, true, false, false}},
        {shown, Capability::exact, {false, true, true, true, true, true, false}},
        {autoplay, Capability::exact, {false, true, true, true, true, true, true}},
        {liveSync, Capability::activity, {false, true, true, true, true, true, true}},
        // Autoplay-only hides and disables Live Sync, Autoplay stays.
        {hidden, Capability::autoplayOnly, {true, false, true, false, false, false, false}},
        {autoplay, Capability::autoplayOnly, {false, true, true, false, false, true, true}},
        // Observation wanted alone is a performance to stop.
        {State{true, UserMode::off, false, true}, Capability::exact, {false, true, true, true, true, true, true}},
        {hiddenRear, Capability::exact, {true, false, true, true, true, false, false}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Menu::forState(row.state, row.capability), row.expected);
        EXPECT_EQ(ModeController(row.capability, row.state).menuVisibility(), row.expected);
    }
}

TEST(KeyboardDuckSystemLifecyclePolicy, DirectiveTable) {
    struct Row {
        Event event;
        State state;
        Directive expected;
    };
    // Sleep stops a performance only for a visible stage, and wake from autoplay requires an
    // explicit resume. In these rows, termination tears down when the stage is visible, a mode is
    // set or observation is wanted, and otherwise does nothing.
    const std::vector<Row> rows{
        {Event::willSleep, shown, Directive::stopPerformanceKeepStage},
        {Event::willSleep, liveSync, Directive::stopPerformanceKeepStage},
        {Event::willSleep, hidden, Directive::noOp},
        {Event::willSleep, State{false, UserMode::liveSync, false, true}, Directive::noOp},
        {Event::didWake, autoplay, Directive::requireExplicitResume},
        {Event::didWake, hidden, Directive::noOp},
        {Event::appWillTerminate, shown, Directive::fullTeardown},
        {Event::appWillTerminate, State{false, UserMode::autoplay, false, false}, Directive::fullTeardown},
        {Event::appWillTerminate, State{false, UserMode::off, false, true}, Directive::fullTeardown},
        {Event::appWillTerminate, hidden, Directive::noOp},
        // The rear view alone leaves nothing to tear down.
        {Event::appWillTerminate, hiddenRear, Directive::noOp},
    };
    for (const auto& row : rows) {
        // The event is printed as its integer value in the failure message.
        EXPECT_EQ(KeyboardDuckSystemLifecyclePolicy::directive(row.event, row.state), row.expected)
            << static_cast<int>(row.event) << " visible " << row.state.stageVisible;
    }
}

TEST(KeyboardDuckProductModeController, EveryPathReturnsToHidden) {
    // From each reachable state, putting away ends hidden, and a second put-away has nothing to do.
    for (const State& from : {hidden, hiddenRear, shown, shownRear, autoplay, liveSync, liveSyncRear}) {
        // putAway from each named state ends at the initial state, and a second putAway returns no
        // effects.
        ModeController controller(Capability::exact, from);
        controller.putAway();
        EXPECT_EQ(controller.state(), State::initial);
        EXPECT_TRUE(controller.putAway().isNoOp());
    }
    // Showing, toggling the rear view and selecting Live Sync reach liveSyncRear, and stopping
    // keeps the rear view on. Hiding then tears down the stage and writes the rear view off.
    ModeController controller;
    controller.showKeyboard();
    controller.toggleRearView();
    controller.selectLiveSync();
    EXPECT_EQ(controller.state(), liveSyncRear);
    controller.stopPerformance();
    EXPECT_EQ(controller.state(), shownRear);
    const Effects hide = controller.hideKeyboard();
    // setRearViewEnabled is compared with false to check that the hide both requests a rear-view
    // write and sets it to false.
    EXPECT_EQ(hide.setRearViewEnabled, false);
    EXPECT_TRUE(hide.teardownStage);
}
