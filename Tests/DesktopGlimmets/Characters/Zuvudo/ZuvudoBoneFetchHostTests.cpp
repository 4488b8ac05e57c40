// The bone fetch on the application's creature hosts (offscreen): the registration fills the roster's
// slot once; the hosts' screens name one screen for both; the bone's panel is hidden while she carries
// it and framed at her feet at the pixel scale when she presents it; the bone species is made from the
// catalogue with its rows.

#include "Characters/Zuvudo/PlaceholderZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/ZuvudoBoneFetchInteractionCoordinator.h"
#include "Characters/Zuvudo/ZuvudoBoneView.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "ZuvudoTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace zuvudotest;
using Coordinator = ZuvudoBoneFetchInteractionCoordinator;
using Kind = ZuvudoFetchPhase::Kind;

TEST(ZuvudoBoneFetchHost, MakingZuvudoOrHerBoneFillsTheRostersSlotOnce) {
    ZuvudoHost zuvudo;
    const auto slot = GlimmetInteractionCoordinatorSlot::zuvudoBoneFetch;
    // The cast checks that the slot holds this coordinator type, not merely something; the ASSERT
    // ends the test before a null result is compared.
    auto* installed = dynamic_cast<Coordinator*>(GlimmetRoster::shared().coordinator(slot));
    ASSERT_NE(installed, nullptr);
    // This installs a second time into the same roster; the pointer comparison shows the first
    // instance is kept rather than replaced.
    Coordinator::installIn(GlimmetRoster::shared());
    EXPECT_EQ(GlimmetRoster::shared().coordinator(slot), installed) << "kept for the roster's life";

    const auto definition = GlimmetCatalog::definition(ZuvudoGlimmetGuideIdentity::boneSpeciesID);
    ASSERT_TRUE(definition && definition->isConstructible());
    EXPECT_DOUBLE_EQ(definition->defaultXOffset, -91);
    // The bone is built from the catalogue row's own factories, id and offset, as a host would
    // build it.
    auto bone = GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(), definition->id,
                                              definition->defaultXOffset, zuvudo.environment);
    // This runs the registrations a host runs after making a controller; the slot check after it
    // shows that this path adds no second coordinator.
    GlimmetSpeciesRegistrations::attachCompanions(*bone);
    EXPECT_EQ(GlimmetRoster::shared().coordinator(slot), installed);
    EXPECT_NE(dynamic_cast<ZuvudoBoneModel*>(&bone->behavior()), nullptr);
    EXPECT_NE(dynamic_cast<ZuvudoBoneView*>(bone->glimmetContentView()), nullptr);
}

TEST(ZuvudoBoneFetchHost, TheBonesPanelIsHiddenInHerMouthAndFramedAtHerFeetAtThePixelScale) {
    ZuvudoHost zuvudo;
    // Set before the bone is made, so its 24×18 design size is framed at 48×36.
    zuvudo.environment.settings().setPixelScale(2);
    auto bone = GlimmetWindowController::make(
        std::make_unique<ZuvudoBoneModel>(), std::make_unique<ZuvudoBoneView>(std::make_unique<PlaceholderZuvudoBoneRenderer>()),
        std::string("zuvudo-bone"), -91, zuvudo.environment);
    auto& boneModel = dynamic_cast<ZuvudoBoneModel&>(bone->behavior());
    // Both panels stand on the bottom of the main screen's visible frame, 300 points apart, so
    // both fall on the same screen.
    const double floor = zuvudo.screens.mainScreen()->visibleFrame.minY();
    zuvudo.controller->applyFrame({300, floor}, zuvudo.controller->preferredSize());
    bone->applyFrame({600, floor}, bone->preferredSize());
    EXPECT_EQ(bone->panelFrame().size(), (DesktopSize{48, 36}));
    zuvudo.controller->show();
    bone->show();
    // Throws and lands the bone, so that the first frame finds it lying free for the fetch.
    boneModel.release({0, -40});
    boneModel.land();

    // This is a coordinator of the test's own, not the roster's installed one, so its fetch state
    // starts fresh here.
    Coordinator coordinator;
    const std::vector<GlimmetInteractionParticipant*> list{zuvudo.controller.get(), bone.get()};
    // One host frame: the participants are announced for the pass, then the coordinator ticks with
    // Zuvudo's context and a 1/60 s step.
    const auto frame = [&] {
        coordinator.beginWorldInteractionPass(list);
        coordinator.tick(GlimmetInteractionContext{*zuvudo.controller, list}, 1.0 / 60);
    };
    frame();
    ASSERT_EQ(coordinator.activeBone(), bone.get()) << "both on the laptop screen";
    // The 600-frame cap, ten seconds at 1/60 s, makes a fetch that never turns to returning fail
    // the ASSERT instead of looping forever.
    for (int i = 0; i < 600 && zuvudo.model->fetchPhase().kind != Kind::returning; ++i) frame();
    ASSERT_EQ(zuvudo.model->fetchPhase().kind, Kind::returning);
    EXPECT_TRUE(bone->isInteractionPresentationSuppressed());
    EXPECT_FALSE(bone->isPanelVisible());
    // Her x passing its 300 start shows that the fetch moved her panel, not only her model.
    EXPECT_GT(zuvudo.controller->panelFrame().x, 300) << "her panel walked";

    for (int i = 0; i < 600 && zuvudo.model->fetchPhase().kind != Kind::presenting; ++i) frame();
    // One more frame after the phase turns presenting, before either panel is checked.
    frame();
    const DesktopRect her = zuvudo.controller->panelFrame();
    EXPECT_TRUE(bone->isPanelVisible());
    EXPECT_FALSE(bone->isInteractionPresentationSuppressed());
    // Traced with the 48-point width at scale 2: x is her centre minus half the width, rounded. A
    // midX of 412.3 gives round(388.3) = 388, and the bone's bottom is her minY.
    EXPECT_EQ(bone->panelFrame(), (DesktopRect{std::round(her.midX() - 24), her.minY(), 48, 36}));
    // At most one second more for the fetch to finish; afterwards the bone must lie idle and still
    // be shown.
    for (int i = 0; i < 60 && zuvudo.model->isFetching(); ++i) frame();
    EXPECT_FALSE(zuvudo.model->isFetching());
    EXPECT_EQ(boneModel.state(), ZuvudoBoneState::idle);
    EXPECT_TRUE(bone->isPanelVisible());
    bone->putAway();
    zuvudo.controller->putAway();
}

}  // namespace
}  // namespace glimmets
