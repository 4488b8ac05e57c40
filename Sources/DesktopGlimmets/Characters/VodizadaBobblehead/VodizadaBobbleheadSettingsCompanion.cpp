#include "VodizadaBobbleheadSettingsCompanion.h"

#include "BobbleheadTypingActivity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace {

VodizadaBobbleheadModel* modelOf(GlimmetWindowController& host) {
    return dynamic_cast<VodizadaBobbleheadModel*>(&host.behavior());
}

}  // namespace

VodizadaBobbleheadSettingsCompanion::VodizadaBobbleheadSettingsCompanion(std::string_view speciesID,
                                                                         ReducedMotion reducedMotion,
                                                                         BobbleheadTypingActivityHub* typingHub)
    : keys_(VodizadaBobbleheadPreferenceKeys::make(speciesID)),
      reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })),
      typingHub_(typingHub) {}

BobbleheadTypingActivityHub& VodizadaBobbleheadSettingsCompanion::typingHub() const {
    return typingHub_ ? *typingHub_ : BobbleheadTypingActivity::hub();
}

void VodizadaBobbleheadSettingsCompanion::pushSettings(GlimmetWindowController& host) {
    VodizadaBobbleheadModel* model = modelOf(host);
    if (!model) return;
    const PreferencesSuite& defaults = host.environment().defaults;
    namespace Preferences = VodizadaBobbleheadPreferences;
    model->setReducedMotionEnabled(reducedMotion_());
    model->setAmbientBobbleEnabled(Preferences::readOff(defaults, keys_.ambientBobble));
    model->setScreenPointerBobbleEnabled(Preferences::readOn(defaults, keys_.screenPointerBobble));
    model->setClickTrackEnabled(Preferences::readOff(defaults, keys_.clickTrack));
    model->setReactToTypingEnabled(Preferences::readOn(defaults, keys_.reactToTyping));
    model->setReactToNearbyWindowsEnabled(Preferences::readOn(defaults, keys_.reactToNearbyWindows));
    model->setIdleSurpriseEnabled(Preferences::readOn(defaults, keys_.idleSurprise));
    if (model->isReactToTypingEnabled() && host.isPanelVisible()) {
        typingHub().track(*model);
    } else {
        typingHub().untrack(*model);
    }
}

void VodizadaBobbleheadSettingsCompanion::untrack(GlimmetWindowController& host) {
    if (const VodizadaBobbleheadModel* model = modelOf(host)) typingHub().untrack(*model);
}

}  // namespace glimmets
