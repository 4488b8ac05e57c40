#include "Characters/PeanutButterJelly/PeanutButterJellyTransform.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include <vector>

namespace glimmets::PeanutButterJellyTransform {

namespace {

using ControllerPointer = GlimmetCreatureStage::ControllerPointer;

template <class Form>
Form* formOf(GlimmetWindowController& controller) {
    return dynamic_cast<Form*>(&controller.behavior());
}

// A standalone sandwich at rest, framed at the origin, thrown with the velocity and shown.
void tossFresh(GlimmetWindowController& standalone, GlimmetStandalonePeanutButterJellyForm& form, DesktopPoint at,
               DesktopPoint velocity) {
    form.prepareForFreshSpawn();
    standalone.applyFrame(at, GlimmetCreatureStage::designSizeOf(standalone, fallbackSize));
    standalone.behavior().release(velocity);
    standalone.syncViewFromBehavior();
    standalone.show();
}

}  // namespace

// The combined form is shown before the halves go, so that a combined form that cannot be made
// costs the user neither half.
ControllerPointer presentCombined(GlimmetCreatureStage& stage, DesktopPoint at) {
    const ControllerPointer combined = stage.temporaryForm(std::string(PeanutButterJellyIdentity::combinedFormID));
    if (!combined) return nullptr;
    auto* form = formOf<GlimmetCombinedPeanutButterJellyForm>(*combined);
    if (!form) return nullptr;
    form->resetAfterSpawn(/*playTransformViraze=*/true);
    GlimmetCreatureStage::present(*combined, at, GlimmetCreatureStage::designSizeOf(*combined, fallbackSize));
    stage.putAway(PeanutButterJellyIdentity::peanutButterSpeciesID);
    stage.putAway(PeanutButterJellyIdentity::jellySpeciesID);
    return combined;
}

ControllerPointer ensureStandaloneVisible(GlimmetCreatureStage& stage, const std::string& speciesId, DesktopPoint at) {
    if (!PeanutButterJellyIdentity::isStandaloneSpeciesID(speciesId)) return nullptr;
    ControllerPointer standalone = stage.gatedSpawned(speciesId);
    if (!standalone) return nullptr;
    auto* form = formOf<GlimmetStandalonePeanutButterJellyForm>(*standalone);
    if (!form) return nullptr;
    form->prepareForFreshSpawn();
    GlimmetCreatureStage::present(*standalone, at, GlimmetCreatureStage::designSizeOf(*standalone, fallbackSize));
    return standalone;
}

bool canSummonStandalone(GlimmetCreatureStage& stage, const std::string& speciesId) {
    if (!PeanutButterJellyIdentity::isStandaloneSpeciesID(speciesId)) return false;
    return stage.controller(speciesId) != nullptr || stage.canSpawn(speciesId);
}

// Both halves are made before anything is shown or put away: when either cannot be, a half made for
// the occasion goes again and the combined form stays.
bool presentSeparated(GlimmetCreatureStage& stage, DesktopPoint at) {
    struct Half {
        std::string id;
        double offset;
        DesktopPoint velocity;
        ControllerPointer controller;
        GlimmetStandalonePeanutButterJellyForm* form = nullptr;
    };
    Half halves[] = {
        {std::string(PeanutButterJellyIdentity::peanutButterSpeciesID), -separationHalfSpacing,
         {-separationVelocity.x, separationVelocity.y}, nullptr},
        {std::string(PeanutButterJellyIdentity::jellySpeciesID), separationHalfSpacing, separationVelocity, nullptr},
    };
    std::vector<ControllerPointer> madeNow;
    for (Half& half : halves) {
        const ControllerPointer before = stage.controller(half.id);
        const bool wasOut = before && before->isPanelVisible();
        half.controller = stage.spawned(half.id);
        if (half.controller && !wasOut && half.controller->isPanelVisible()) madeNow.push_back(half.controller);
        half.form = half.controller ? formOf<GlimmetStandalonePeanutButterJellyForm>(*half.controller) : nullptr;
        if (!half.form) {
            for (const ControllerPointer& made : madeNow) made->putAway();
            return false;
        }
    }
    // Each half's panel, as wide as a small creature's, is centred on its spot.
    const double halfWidth = fallbackSize.width / 2;
    for (Half& half : halves) {
        tossFresh(*half.controller, *half.form, {at.x + half.offset - halfWidth, at.y}, half.velocity);
    }
    stage.putAway(PeanutButterJellyIdentity::combinedFormID);
    return true;
}

}  // namespace glimmets::PeanutButterJellyTransform
