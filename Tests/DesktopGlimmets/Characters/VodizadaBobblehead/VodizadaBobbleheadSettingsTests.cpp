#include "BobbleheadTestSupport.h"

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
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

TEST(VodizadaBobbleheadPreferences, KeysAndWhatAnAbsentKeyMeans) {
    const auto keys = VodizadaBobbleheadPreferenceKeys::make("ruzara-bobblehead");
    EXPECT_EQ(keys.ambientBobble, "glimmet.ruzara-bobblehead.ambient-bobble");
    EXPECT_EQ(keys.screenPointerBobble, "glimmet.ruzara-bobblehead.screen-pointer-bobble");
    EXPECT_EQ(keys.clickTrack, "glimmet.ruzara-bobblehead.click-track");

    InMemoryPreferencesSuite defaults;
    EXPECT_TRUE(VodizadaBobbleheadPreferences::readOn(defaults, "k"));
    EXPECT_FALSE(VodizadaBobbleheadPreferences::readOff(defaults, "k"));
    EXPECT_TRUE(BobbleheadScreenPointerStore::isEnabled("ruzara-bobblehead", defaults));
    for (const auto& [stored, read] : std::vector<std::pair<PreferenceValue, bool>>{
             {true, true}, {false, false}, {PreferenceValue(1), true}, {PreferenceValue(0), false},
             {PreferenceValue("no"), false}, {PreferenceValue("yes"), true}, {PreferenceValue("maybe"), false}}) {
        defaults.set("k", stored);
        EXPECT_EQ(VodizadaBobbleheadPreferences::readOn(defaults, "k"), read);
        EXPECT_EQ(VodizadaBobbleheadPreferences::readOff(defaults, "k"), read);
    }
    defaults.set(keys.screenPointerBobble, false);
    EXPECT_FALSE(BobbleheadScreenPointerStore::isEnabled("ruzara-bobblehead", defaults));
    EXPECT_TRUE(BobbleheadScreenPointerStore::isEnabled("vaziver-bobblehead", defaults));
}

TEST(VodizadaBobbleheadSettingsCompanion, PushesReducedMotionAndTheThreeSwitchesEveryFrame) {
    HostedToy toy;
    auto& model = *toy.model;
    bool reduced = true;
    VodizadaBobbleheadSettingsCompanion companion(model.definition().speciesID, [&] { return reduced; });
    companion.pushSettings(*toy.controller);
    EXPECT_TRUE(model.isReducedMotionEnabled());
    EXPECT_FALSE(model.isAmbientBobbleEnabled()) << "absent: off";
    EXPECT_TRUE(model.isScreenPointerBobbleEnabled()) << "absent: on";
    EXPECT_FALSE(model.isClickTrackEnabled()) << "absent: off";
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
    const auto scheduled = model.nextAmbientBobbleAt();
    ASSERT_TRUE(scheduled);
    toy.desktop.time += 1;
    companion.pushSettings(*toy.controller);
    EXPECT_EQ(model.nextAmbientBobbleAt(), scheduled) << "an unchanged value reschedules nothing";

    // Another model is left alone.
    testsupport::HostFixture fixture;
    auto other = fixture.make();
    companion.pushSettings(*other.controller);
}

TEST(VodizadaBobbleheadMenu, ThreeCheckedTogglesThatWriteAndPush) {
    HostedToy toy;
    auto& model = *toy.model;
    model.setScreenPointerBobbleEnabled(true);
    auto menu = GlimmetContextMenu::makeDefaultMenu(*toy.controller);
    QAction* ambient = item(*menu, "Ambient bobble");
    QAction* track = item(*menu, "Track mouse");
    QAction* click = item(*menu, "Click track");
    ASSERT_TRUE(ambient && track && click);
    EXPECT_LT(menu->actions().indexOf(ambient), menu->actions().indexOf(track));
    EXPECT_LT(menu->actions().indexOf(track), menu->actions().indexOf(click));
    EXPECT_LT(menu->actions().indexOf(click), menu->actions().indexOf(item(*menu, "Free Place")));
    EXPECT_TRUE(ambient->isCheckable() && !ambient->isChecked());
    EXPECT_TRUE(track->isChecked());
    EXPECT_FALSE(click->isChecked());

    auto& defaults = toy.fixture.defaults;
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
    VodizadaBobbleheadMenu::toggleBobbleheadClickTrackFromContextMenu(*toy.controller);
    EXPECT_FALSE(model.isClickTrackEnabled());
    EXPECT_EQ(defaults.object("glimmet.ruzara-bobblehead.click-track"), PreferenceValue(false));

    auto again = GlimmetContextMenu::makeDefaultMenu(*toy.controller);
    EXPECT_TRUE(item(*again, "Ambient bobble")->isChecked());
    EXPECT_FALSE(item(*again, "Track mouse")->isChecked());

    // A host whose model is no bobblehead shows none of them and a command changes nothing.
    testsupport::HostFixture fixture;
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
    ASSERT_EQ(all.size(), 40u);
    for (const BobbleheadDefinition& definition : all) {
        const auto made = GlimmetCatalog::constructibleDefinition(definition.speciesID);
        ASSERT_TRUE(made) << definition.speciesID;
        auto behavior = made->makeBehavior();
        auto* model = dynamic_cast<VodizadaBobbleheadModel*>(behavior.get());
        ASSERT_NE(model, nullptr) << definition.speciesID;
        EXPECT_EQ(model->definition(), definition);
        EXPECT_EQ(model->tuning(), VodizadaBobbleheadTuning::catalogue());
        auto view = made->makeView();
        ASSERT_NE(dynamic_cast<VodizadaBobbleheadView*>(view.get()), nullptr) << definition.speciesID;
        auto controller = GlimmetWindowController::make(std::move(behavior), std::move(view), definition.speciesID, 0,
                                                         fixture.environment);
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
        const auto* companion = controller->companion<VodizadaBobbleheadSettingsCompanion>();
        ASSERT_NE(companion, nullptr) << definition.speciesID;
        EXPECT_EQ(companion->keys(), VodizadaBobbleheadPreferenceKeys::make(definition.speciesID));
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        EXPECT_TRUE(item(*menu, "Click track")) << definition.speciesID;
    }
}

}  // namespace
}  // namespace glimmets
