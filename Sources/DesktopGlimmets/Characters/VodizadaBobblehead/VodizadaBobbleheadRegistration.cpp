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

// The layers the toy cannot be drawn without and every face; the drop shadow is drawn only when present.
std::vector<std::string> artStems(const BobbleheadDefinition& definition) {
    std::vector<std::string> stems = definition.requiredLayerStems();
    const auto faces = definition.expressionHeadStems();
    stems.insert(stems.end(), faces.begin(), faces.end());
    return stems;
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
            .artStems = [definition] { return artStems(definition); },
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
