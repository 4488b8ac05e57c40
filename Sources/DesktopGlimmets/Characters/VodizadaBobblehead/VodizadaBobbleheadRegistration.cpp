#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "VodizadaBobbleheadMenu.h"
#include "VodizadaBobbleheadSettingsCompanion.h"
#include "VodizadaBobbleheadView.h"

namespace glimmets {

namespace {

// Every layer of the toy once, worth decoding before a first throw; the goats' toys have none.
std::vector<std::string> preloadCandidates(const BobbleheadDefinition& definition) {
    for (const BobbleheadDefinition* goat :
         {&BobbleheadDefinition::biscuitBobblehead(), &BobbleheadDefinition::earlBobblehead(),
          &BobbleheadDefinition::nibblesBobblehead(), &BobbleheadDefinition::plonkBobblehead(),
          &BobbleheadDefinition::stumpsBobblehead(), &BobbleheadDefinition::tippyBobblehead()}) {
        if (definition.speciesID == goat->speciesID) return {};
    }
    return GlimmetInteractionSpritePreload::uniqued(definition.allAssetStems());
}

// Every bobblehead from one table: the species' definition is all that differs. The model and view
// classes' conformance rows come with the first.
bool registerEveryBobblehead() {
    bool accepted = true;
    bool first = true;
    for (const BobbleheadDefinition& definition : BobbleheadDefinition::allDesktop()) {
        GlimmetSpeciesRegistration registration{
            .speciesID = definition.speciesID,
            .makeBehavior =
                [definition] {
                    return std::make_unique<VodizadaBobbleheadModel>(
                        definition, VodizadaBobbleheadTuning::catalogue(), VodizadaBobbleheadModel::defaultGeometry(),
                        &GlimmetPointerSource::systemUptime);
                },
            .makeView = [] { return std::make_unique<VodizadaBobbleheadView>(); },
            .modelConformance = std::nullopt,
            .viewConformance = std::nullopt,
            .menuSection = &VodizadaBobbleheadMenu::appendSection,
            .preloadCandidateNames = preloadCandidates(definition),
            .preloadResourceNames = {},
            .attachCompanions =
                [](GlimmetWindowController& host) {
                    host.addCompanion(std::make_unique<VodizadaBobbleheadSettingsCompanion>(host.positionStoreId()));
                },
        };
        if (first) {
            registration.modelConformance =
                GlimmetModelConformance{.modelName = "VodizadaBobbleheadModel", .adoptsDragFacing = true};
            registration.viewConformance = GlimmetViewConformance{.viewName = "VodizadaBobbleheadView",
                                                                  .group = GlimmetViewConformanceGroup::own,
                                                                  .adoptsAnimationTicking = true};
            first = false;
        }
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerEveryBobblehead())

}  // namespace glimmets
