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
    std::vector<GlimmetSpeciesRegistration> registrations;
    for (const BobbleheadDefinition& definition : BobbleheadDefinition::allDesktop()) {
        registrations.push_back({
            .speciesID = definition.speciesID,
            .makeBehavior =
                [definition] {
                    return std::make_unique<VodizadaBobbleheadModel>(
                        definition, VodizadaBobbleheadTuning::catalogue(), VodizadaBobbleheadModel::defaultGeometry(),
                        &GlimmetPointerSource::systemUptime);
                },
            .makeView = [] { return std::make_unique<VodizadaBobbleheadView>(); },
            .menuSection = &VodizadaBobbleheadMenu::appendSection,
            .preloadCandidateNames = preloadCandidates(definition),
            .preloadResourceNames = {},
            .attachCompanions =
                [](GlimmetWindowController& host) {
                    host.addCompanion(std::make_unique<VodizadaBobbleheadSettingsCompanion>(host.positionStoreId()));
                },
        });
    }
    return registerSpecies(registrations,
                           GlimmetModelConformance{.modelName = "VodizadaBobbleheadModel", .adoptsDragFacing = true},
                           GlimmetViewConformance{.viewName = "VodizadaBobbleheadView",
                                                  .group = GlimmetViewConformanceGroup::own,
                                                  .adoptsAnimationTicking = true});
}

}  // namespace

GLIMMETS_REGISTRATION(registerEveryBobblehead())

}  // namespace glimmets
