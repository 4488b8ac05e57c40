/*
 * Keeps a bobblehead model in step with its stored settings and with the typing hub. On each push
 * it reads the six switches into a cached `Read` and reads again only when the suite or its change
 * count differs. It then sets every switch on the model and tracks or untracks the model on the
 * hub. The host's put-away, suppress and leave-clock calls only untrack.
 */
#include "VodizadaBobbleheadSettingsCompanion.h"

#include "BobbleheadTypingActivity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace {

VodizadaBobbleheadModel* modelOf(GlimmetWindowController& host) { return host.behaviorAs<VodizadaBobbleheadModel>(); }

}  // namespace

// Keys are built once for the species. An empty `reducedMotion` is replaced by one asking the
// shared snapshot, so `reducedMotion_` can always be called.
VodizadaBobbleheadSettingsCompanion::VodizadaBobbleheadSettingsCompanion(std::string_view speciesID,
                                                                         ReducedMotion reducedMotion,
                                                                         BobbleheadTypingActivityHub* typingHub)
    : keys_(VodizadaBobbleheadPreferenceKeys::make(speciesID)),
      reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })),
      typingHub_(typingHub) {}

BobbleheadTypingActivityHub& VodizadaBobbleheadSettingsCompanion::typingHub() const {
    // Falls back to the application's hub when the companion was built without one.
    return typingHub_ ? *typingHub_ : BobbleheadTypingActivity::hub();
}

void VodizadaBobbleheadSettingsCompanion::pushSettings(GlimmetWindowController& host) {
    VodizadaBobbleheadModel* model = modelOf(host);
    if (!model) return;
    const PreferencesSuite& defaults = host.environment().defaults;
    const std::uint64_t changeCount = defaults.changeCount();  // before the reads: a change meanwhile reads again
    // Reads again on the first push, when the host's suite is a different object, or when its
    // change count has moved since the last read.
    if (!read_ || read_->suite != &defaults || read_->changeCount != changeCount) {
        namespace Preferences = VodizadaBobbleheadPreferences;
        read_ = Read{&defaults,
                     changeCount,
                     Preferences::readOff(defaults, keys_.ambientBobble),
                     Preferences::readOn(defaults, keys_.screenPointerBobble),
                     Preferences::readOff(defaults, keys_.clickTrack),
                     Preferences::readOn(defaults, keys_.reactToTyping),
                     Preferences::readOn(defaults, keys_.reactToNearbyWindows),
                     Preferences::readOn(defaults, keys_.idleSurprise)};
    }
    // Pushed every frame all the same: the model then holds what is stored whatever else set it.
    model->setReducedMotionEnabled(reducedMotion_());
    model->setAmbientBobbleEnabled(read_->ambientBobble);
    model->setScreenPointerBobbleEnabled(read_->screenPointerBobble);
    model->setClickTrackEnabled(read_->clickTrack);
    model->setReactToTypingEnabled(read_->reactToTyping);
    model->setReactToNearbyWindowsEnabled(read_->reactToNearbyWindows);
    model->setIdleSurpriseEnabled(read_->idleSurprise);
    // Untracks on every frame where typing is off or the panel is hidden, so hiding the panel
    // stops typing reactions even without a put-away call.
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
