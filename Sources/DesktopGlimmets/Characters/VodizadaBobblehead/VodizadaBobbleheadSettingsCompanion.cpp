#include "VodizadaBobbleheadSettingsCompanion.h"

#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

VodizadaBobbleheadSettingsCompanion::VodizadaBobbleheadSettingsCompanion(std::string_view speciesID,
                                                                         ReducedMotion reducedMotion)
    : keys_(VodizadaBobbleheadPreferenceKeys::make(speciesID)),
      reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })) {}

void VodizadaBobbleheadSettingsCompanion::pushSettings(GlimmetWindowController& host) {
    auto* model = dynamic_cast<VodizadaBobbleheadModel*>(&host.behavior());
    if (!model) return;
    const PreferencesSuite& defaults = host.environment().defaults;
    model->setReducedMotionEnabled(reducedMotion_());
    model->setAmbientBobbleEnabled(VodizadaBobbleheadPreferences::readOff(defaults, keys_.ambientBobble));
    model->setScreenPointerBobbleEnabled(VodizadaBobbleheadPreferences::readOn(defaults, keys_.screenPointerBobble));
    model->setClickTrackEnabled(VodizadaBobbleheadPreferences::readOff(defaults, keys_.clickTrack));
}

}  // namespace glimmets
