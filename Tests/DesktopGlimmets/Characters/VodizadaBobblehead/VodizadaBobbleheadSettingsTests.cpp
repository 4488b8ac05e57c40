/*
 * Checks how bobblehead settings reach a model: the preference keys and how absent or unusual
 * stored values read, and the settings companion that pushes reduced motion and the stored
 * switches on every call. The companion also registers a shown toy with a typing hub and removes
 * it when typing is off or the toy is put away. The context-menu items write their keys and update
 * the model at once, in a fixed order. All forty desktop species must build a bobblehead model,
 * view and companion. ReactiveToy hosts the toy with a companion on a TestHub whose observers
 * never deliver input, so only tracking and observing state is checked.
 */
#include "BobbleheadTestSupport.h"

#include "Characters/Bobbleheads/BobbleheadTypingActivityHub.h"
#include "Characters/VodizadaBobblehead/VodizadaBobbleheadMenu.h"
#include "Characters/VodizadaBobblehead/VodizadaBobbleheadPreferences.h"
#include "Characters/VodizadaBobblehead/VodizadaBobbleheadSettingsCompanion.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace bobbleheadtest;

QAction* item(QMenu& menu, const QString& title) {
    // Returns the first action whose text matches exactly, or nullptr when none does.
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

// An observer that starts and delivers nothing.
class SilentObserver final : public KeyboardInputObserving {
public:
    // Reports itself as started but never calls the handler, so the hub can observe while no
    // typing sample ever reaches a model.
    KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler) override {
        return KeyboardObservationStartOutcome::started;
    }
    void stop() override {}
};

// A typing hub over silent observers.
struct TestHub {
    // time feeds the hub's clock through the lambda below. observersMade counts factory calls, so
    // a test can tell whether a new observer was started.
    double time = 0;
    int observersMade = 0;
    BobbleheadTypingActivityHub hub{[this] {
                                        ++observersMade;
                                        return std::make_shared<SilentObserver>();
                                    },
                                    [this] { return time; }, 1};
};

// The Vodizada bobblehead hosted with its settings companion on a test hub.
struct ReactiveToy {
    // Declared first, so it is built before the host and destroyed after it.
    TestHub typing;  // outlives the host, whose companion uses it to the end
    HostedToy toy{BobbleheadDefinition::vodizada()};
    VodizadaBobbleheadSettingsCompanion* settings = nullptr;

    ReactiveToy() {
        // The companion gets the vodizada species ID, a reduced-motion check that is always false,
        // and the test hub. The controller takes ownership, and settings keeps a plain pointer to
        // it.
        auto companion = std::make_unique<VodizadaBobbleheadSettingsCompanion>(
            BobbleheadDefinition::vodizada().speciesID, [] { return false; }, &typing.hub);
        settings = companion.get();
        toy.controller->addCompanion(std::move(companion));
    }
    VodizadaBobbleheadModel& model() { return *toy.model; }
    InMemoryPreferencesSuite& defaults() { return toy.fixture.defaults; }
    // One frame's worth of settings: reads the stored keys and writes them into the model and the
    // hub.
    void push() { settings->pushSettings(*toy.controller); }
};

TEST(VodizadaBobbleheadPreferences, KeysAndWhatAnAbsentKeyMeans) {
    const auto keys = VodizadaBobbleheadPreferenceKeys::make("ruzara-bobblehead");
    // Every key has the form glimmet.<species ID>.<setting>.
    EXPECT_EQ(keys.ambientBobble, "glimmet.ruzara-bobblehead.ambient-bobble");
    EXPECT_EQ(keys.screenPointerBobble, "glimmet.ruzara-bobblehead.screen-pointer-bobble");
    EXPECT_EQ(keys.clickTrack, "glimmet.ruzara-bobblehead.click-track");

    InMemoryPreferencesSuite defaults;
    // For an absent key, readOn gives true, readOff gives false, and screen-pointer bobble counts
    // as enabled.
    EXPECT_TRUE(VodizadaBobbleheadPreferences::readOn(defaults, "k"));
    EXPECT_FALSE(VodizadaBobbleheadPreferences::readOff(defaults, "k"));
    EXPECT_TRUE(BobbleheadScreenPointerStore::isEnabled("ruzara-bobblehead", defaults));
    // Stored values read the same through both: bools as they are, 1 as true and 0 as false, "yes"
    // as true, and "no" or "maybe" as false. Only absence separates readOn from readOff.
    for (const auto& [stored, read] : std::vector<std::pair<PreferenceValue, bool>>{
             {true, true}, {false, false}, {PreferenceValue(1), true}, {PreferenceValue(0), false},
             {PreferenceValue("no"), false}, {PreferenceValue("yes"), true}, {PreferenceValue("maybe"), false}}) {
        defaults.set("k", stored);
        EXPECT_EQ(VodizadaBobbleheadPreferences::readOn(defaults, "k"), read);
        EXPECT_EQ(VodizadaBobbleheadPreferences::readOff(defaults, "k"), read);
    }
    defaults.set(keys.screenPointerBobble, false);
    // The key includes the species, so false stored for ruzara leaves vaziver enabled.
    EXPECT_FALSE(BobbleheadScreenPointerStore::isEnabled("ruzara-bobblehead", defaults));
    EXPECT_TRUE(BobbleheadScreenPointerStore::isEnabled("vaziver-bobblehead", defaults));
}

TEST(VodizadaBobbleheadSettingsCompanion, PushesReducedMotionAndTheThreeSwitchesEveryFrame) {
    HostedToy toy;
    auto& model = *toy.model;
    bool reduced = true;
    // This companion has no typing hub and reads reduced motion through the captured flag.
    VodizadaBobbleheadSettingsCompanion companion(model.definition().speciesID, [&] { return reduced; });
    companion.pushSettings(*toy.controller);
    EXPECT_TRUE(model.isReducedMotionEnabled());
    EXPECT_FALSE(model.isAmbientBobbleEnabled()) << "absent: off";
    EXPECT_TRUE(model.isScreenPointerBobbleEnabled()) << "absent: on";
    EXPECT_FALSE(model.isClickTrackEnabled()) << "absent: off";
    // With ambient bobble off, no ambient bobble is scheduled.
    EXPECT_FALSE(model.nextAmbientBobbleAt());

    auto& defaults = toy.fixture.defaults;
    defaults.set(companion.keys().ambientBobble, true);
    defaults.set(companion.keys().screenPointerBobble, false);
    defaults.set(companion.keys().clickTrack, true);
    reduced = false;
    companion.pushSettings(*toy.controller);
    EXPECT_FALSE(model.isReducedMotionEnabled());
    EXPECT_TRUE(model.isAmbientBobbleEnabled());
    EXPECT_TRUE(model.isScreenPointerBobbleEnabled() == false);
    EXPECT_TRUE(model.isClickTrackEnabled());
    // Turning ambient bobble on schedules the next one.
    const auto scheduled = model.nextAmbientBobbleAt();
    ASSERT_TRUE(scheduled);
    // The clock moves on, but since the setting is unchanged the push keeps the time already
    // scheduled.
    toy.desktop.time += 1;
    companion.pushSettings(*toy.controller);
    EXPECT_EQ(model.nextAmbientBobbleAt(), scheduled) << "an unchanged value reschedules nothing";

    // Another model is left alone.
    testsupport::HostFixture fixture;
    // The other model must simply survive the push; nothing further is checked.
    auto other = fixture.make();
    companion.pushSettings(*other.controller);
}

TEST(VodizadaBobbleheadSettingsCompanion, PushesTheReactiveSwitchesAndTracksTypingWhileShown) {
    ReactiveToy reactive;
    auto& model = reactive.model();
    const auto& keys = reactive.settings->keys();
    EXPECT_EQ(keys.reactToTyping, "glimmet.vodizada-bobblehead.react-to-typing");
    EXPECT_EQ(keys.reactToNearbyWindows, "glimmet.vodizada-bobblehead.react-to-nearby-windows");
    EXPECT_EQ(keys.idleSurprise, "glimmet.vodizada-bobblehead.idle-surprise");

    reactive.push();
    EXPECT_TRUE(model.isReactToTypingEnabled()) << "absent: on";
    EXPECT_TRUE(model.isReactToNearbyWindowsEnabled()) << "absent: on";
    EXPECT_TRUE(model.isIdleSurpriseEnabled()) << "absent: on";
    // Idle surprise on schedules the next surprise as soon as it is pushed.
    EXPECT_TRUE(model.nextIdleSurpriseAt());
    EXPECT_FALSE(reactive.typing.hub.isTracking(model)) << "the panel is not shown";

    // Once shown and pushed, the model is tracked, and the hub starts its single observer.
    reactive.toy.controller->show();
    reactive.push();
    EXPECT_TRUE(reactive.typing.hub.isTracking(model));
    EXPECT_TRUE(reactive.typing.hub.isObserving());
    reactive.push();
    // A second push leaves observersMade at 1, so an already tracked model starts nothing new.
    EXPECT_EQ(reactive.typing.observersMade, 1) << "a steady frame starts nothing new";

    // A stored false turns each one off; typing off leaves the hub, which then stops observing.
    reactive.defaults().set(keys.reactToTyping, false);
    reactive.defaults().set(keys.reactToNearbyWindows, false);
    reactive.defaults().set(keys.idleSurprise, false);
    reactive.push();
    EXPECT_FALSE(model.isReactToTypingEnabled());
    EXPECT_FALSE(model.isReactToNearbyWindowsEnabled());
    EXPECT_FALSE(model.isIdleSurpriseEnabled());
    EXPECT_FALSE(model.nextIdleSurpriseAt());
    EXPECT_FALSE(reactive.typing.hub.isTracking(model));
    EXPECT_FALSE(reactive.typing.hub.isObserving());

    // Put away, the toy leaves the hub at once.
    reactive.defaults().set(keys.reactToTyping, true);
    reactive.push();
    ASSERT_TRUE(reactive.typing.hub.isTracking(model));
    // putAway alone, with no push, removes the model from the hub, and the hub then stops
    // observing.
    reactive.toy.controller->putAway();
    EXPECT_FALSE(reactive.typing.hub.isTracking(model));
    EXPECT_FALSE(reactive.typing.hub.isObserving());
}

TEST(VodizadaBobbleheadMenu, TheReactivePreferencesFollowTheBobbleheadItemsAndWriteTheirKeys) {
    ReactiveToy reactive;
    auto& model = reactive.model();
    reactive.toy.controller->show();
    reactive.push();
    ASSERT_TRUE(reactive.typing.hub.isTracking(model));

    // The menu is built from the controller, so it reflects the state pushed above.
    auto menu = GlimmetContextMenu::makeDefaultMenu(*reactive.toy.controller);
    QAction* typing = item(*menu, "React to Typing");
    QAction* windows = item(*menu, "React to Nearby Windows");
    QAction* surprise = item(*menu, "Idle Surprise");
    ASSERT_TRUE(typing && windows && surprise);
    const auto at = [&](QAction* action) { return menu->actions().indexOf(action); };
    // The three items come right after "Click track", in this order, and before "Free Place".
    EXPECT_EQ(at(typing), at(item(*menu, "Click track")) + 1);
    EXPECT_EQ(at(windows), at(typing) + 1);
    EXPECT_EQ(at(surprise), at(windows) + 1);
    EXPECT_LT(at(surprise), at(item(*menu, "Free Place")));
    // All three are checkable and checked, since absent keys read as on.
    for (QAction* action : {typing, windows, surprise}) EXPECT_TRUE(action->isCheckable() && action->isChecked());

    auto& defaults = reactive.defaults();
    // Triggering stores false, turns the model's switch off, and removes the model from the hub at
    // once, with no push.
    typing->trigger();
    EXPECT_FALSE(model.isReactToTypingEnabled());
    EXPECT_EQ(defaults.object("glimmet.vodizada-bobblehead.react-to-typing"), PreferenceValue(false));
    EXPECT_FALSE(reactive.typing.hub.isTracking(model)) << "off leaves the hub at once";
    windows->trigger();
    EXPECT_FALSE(model.isReactToNearbyWindowsEnabled());
    EXPECT_EQ(defaults.object("glimmet.vodizada-bobblehead.react-to-nearby-windows"), PreferenceValue(false));
    surprise->trigger();
    EXPECT_FALSE(model.isIdleSurpriseEnabled());
    EXPECT_FALSE(model.nextIdleSurpriseAt());
    EXPECT_EQ(defaults.object("glimmet.vodizada-bobblehead.idle-surprise"), PreferenceValue(false));

    // Turned on again, typing is registered by the next frame, not by the command.
    VodizadaBobbleheadMenu::toggleVodizadaReactToTypingFromContextMenu(*reactive.toy.controller);
    EXPECT_TRUE(model.isReactToTypingEnabled());
    EXPECT_FALSE(reactive.typing.hub.isTracking(model));
    reactive.push();
    EXPECT_TRUE(reactive.typing.hub.isTracking(model));

    // A new menu reflects the stored values: typing on, the other two off.
    auto again = GlimmetContextMenu::makeDefaultMenu(*reactive.toy.controller);
    EXPECT_TRUE(item(*again, "React to Typing")->isChecked());
    EXPECT_FALSE(item(*again, "React to Nearby Windows")->isChecked());
    EXPECT_FALSE(item(*again, "Idle Surprise")->isChecked());

    // The trigger stores the surprise as on and starts the droop now.
    VodizadaBobbleheadMenu::triggerVodizadaIdleSurpriseFromContextMenu(*reactive.toy.controller);
    EXPECT_EQ(defaults.object("glimmet.vodizada-bobblehead.idle-surprise"), PreferenceValue(true));
    EXPECT_TRUE(model.isIdleSurpriseEnabled());
    EXPECT_EQ(model.idleSurprisePhase(), VodizadaBobbleheadModel::IdleSurprisePhase::drooping);
    EXPECT_EQ(model.expression(), VodizadaBobbleheadExpression::sleeping);

    // Nothing for a host whose model is no bobblehead.
    testsupport::HostFixture fixture;
    // This host is made with the vodizada species ID, but its model is no bobblehead. The menu
    // gains nothing, and the trigger writes no key.
    auto other = fixture.make("vodizada-bobblehead");
    QMenu plain;
    VodizadaBobbleheadMenu::appendVodizadaReactivePreferencesIfNeeded(plain, *other.controller);
    EXPECT_TRUE(plain.actions().isEmpty());
    VodizadaBobbleheadMenu::triggerVodizadaIdleSurpriseFromContextMenu(*other.controller);
    EXPECT_FALSE(fixture.defaults.contains("glimmet.vodizada-bobblehead.idle-surprise"));
}

TEST(VodizadaBobbleheadMenu, ThreeCheckedTogglesThatWriteAndPush) {
    HostedToy toy;
    auto& model = *toy.model;
    // Turned on before the menu is built, so "Track mouse" shows checked.
    model.setScreenPointerBobbleEnabled(true);
    auto menu = GlimmetContextMenu::makeDefaultMenu(*toy.controller);
    QAction* ambient = item(*menu, "Ambient bobble");
    QAction* track = item(*menu, "Track mouse");
    QAction* click = item(*menu, "Click track");
    ASSERT_TRUE(ambient && track && click);
    // Ambient, track and click come in that order, all before "Free Place".
    EXPECT_LT(menu->actions().indexOf(ambient), menu->actions().indexOf(track));
    EXPECT_LT(menu->actions().indexOf(track), menu->actions().indexOf(click));
    EXPECT_LT(menu->actions().indexOf(click), menu->actions().indexOf(item(*menu, "Free Place")));
    EXPECT_TRUE(ambient->isCheckable() && !ambient->isChecked());
    EXPECT_TRUE(track->isChecked());
    EXPECT_FALSE(click->isChecked());

    auto& defaults = toy.fixture.defaults;
    // Each trigger writes its key under the ruzara species and updates the model at once. Ambient
    // bobble also schedules its next bobble.
    click->trigger();
    EXPECT_TRUE(model.isClickTrackEnabled());
    EXPECT_EQ(defaults.object("glimmet.ruzara-bobblehead.click-track"), PreferenceValue(true));
    track->trigger();
    EXPECT_FALSE(model.isScreenPointerBobbleEnabled());
    EXPECT_EQ(defaults.object("glimmet.ruzara-bobblehead.screen-pointer-bobble"), PreferenceValue(false));
    ambient->trigger();
    EXPECT_TRUE(model.isAmbientBobbleEnabled());
    EXPECT_TRUE(model.nextAmbientBobbleAt());
    EXPECT_EQ(defaults.object("glimmet.ruzara-bobblehead.ambient-bobble"), PreferenceValue(true));
    // The command flips click track back off and stores false.
    VodizadaBobbleheadMenu::toggleBobbleheadClickTrackFromContextMenu(*toy.controller);
    EXPECT_FALSE(model.isClickTrackEnabled());
    EXPECT_EQ(defaults.object("glimmet.ruzara-bobblehead.click-track"), PreferenceValue(false));

    auto again = GlimmetContextMenu::makeDefaultMenu(*toy.controller);
    EXPECT_TRUE(item(*again, "Ambient bobble")->isChecked());
    EXPECT_FALSE(item(*again, "Track mouse")->isChecked());

    // A host whose model is no bobblehead shows none of them and a command changes nothing.
    testsupport::HostFixture fixture;
    // With no bobblehead model the section adds no actions, and the command writes no key.
    auto other = fixture.make("ruzara-bobblehead");
    QMenu plain;
    VodizadaBobbleheadMenu::appendSection(plain, *other.controller);
    EXPECT_TRUE(plain.actions().isEmpty());
    VodizadaBobbleheadMenu::toggleBobbleheadClickTrackFromContextMenu(*other.controller);
    EXPECT_FALSE(fixture.defaults.contains("glimmet.ruzara-bobblehead.click-track"));
}

TEST(VodizadaBobbleheadRegistration, EveryOneOfTheFortyIsMadeFromItsOwnDefinition) {
    testsupport::ensureWidgetApplication();
    testsupport::HostFixture fixture;
    const auto& all = BobbleheadDefinition::allDesktop();
    // The desktop list must hold exactly 40 definitions.
    ASSERT_EQ(all.size(), 40u);
    for (const BobbleheadDefinition& definition : all) {
        // Each species ID must give the catalogue a constructible definition, whose behaviour is a
        // bobblehead model with that exact definition and the catalogue tuning.
        const auto made = GlimmetCatalog::constructibleDefinition(definition.speciesID);
        ASSERT_TRUE(made) << definition.speciesID;
        auto behavior = made->makeBehavior();
        auto* model = dynamic_cast<VodizadaBobbleheadModel*>(behavior.get());
        ASSERT_NE(model, nullptr) << definition.speciesID;
        EXPECT_EQ(model->definition(), definition);
        EXPECT_EQ(model->tuning(), VodizadaBobbleheadTuning::catalogue());
        auto view = made->makeView();
        ASSERT_NE(dynamic_cast<VodizadaBobbleheadView*>(view.get()), nullptr) << definition.speciesID;
        // A real controller with its companions attached must carry a settings companion keyed by
        // the species, and a menu with both the click-track and typing items.
        auto controller = GlimmetWindowController::make(std::move(behavior), std::move(view), definition.speciesID, 0,
                                                         fixture.environment);
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
        const auto* companion = controller->companion<VodizadaBobbleheadSettingsCompanion>();
        ASSERT_NE(companion, nullptr) << definition.speciesID;
        EXPECT_EQ(companion->keys(), VodizadaBobbleheadPreferenceKeys::make(definition.speciesID));
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        EXPECT_TRUE(item(*menu, "Click track")) << definition.speciesID;
        EXPECT_TRUE(item(*menu, "React to Typing")) << definition.speciesID;
    }
}

}  // namespace
}  // namespace glimmets
