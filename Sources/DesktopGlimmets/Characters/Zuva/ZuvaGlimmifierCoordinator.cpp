/*
 * Runs Zuva's glimmifier gag for the roster. On each tick for a Zuva source it first keeps the hat
 * and balloon overlays in step with their creatures, then either advances a shot in progress or
 * looks for a new target. The beam, top-hat and balloon overlays all take leases from one ledger,
 * and each asks for admission only while it holds no lease. The target and the lifted creature are
 * weak handles, which removal, direct manipulation and dismiss clear along with the overlays they
 * drive. Callbacks handed to the carriers and the balloon view reach the coordinator through a
 * weak pointer to self_, so they do nothing once it is gone.
 */
#include "ZuvaGlimmifierCoordinator.h"

#include "Characters/Balloon/BalloonCarryCompanion.h"
#include "Characters/RezorErarovud/VirazeGlimmifierHat.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Characters/Zuva/ZuvaModel.h"
#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Outcome = GlimmetRuntimeAdmissionOutcome;

// Null for any participant whose behavior is not a ZuvaModel; handles() and the target filter both
// depend on this.
ZuvaModel* zuvaOf(const Participant& p) { return dynamic_cast<ZuvaModel*>(&p.behavior()); }
VirazeModel* virazeOf(const Participant* p) { return p ? dynamic_cast<VirazeModel*>(&p->behavior()) : nullptr; }

// The creature hosts' balloon carries.
class HostBalloonCarriers final : public ZuvaGlimmifierCoordinator::BalloonCarriers {
public:
    // Participants not hosted by a GlimmetWindowController are skipped, so a carry request on them
    // changes nothing.
    void setCarried(Participant& creature, bool carried, bool rising, std::function<void()> onFrame) override {
        auto* host = dynamic_cast<GlimmetWindowController*>(&creature);
        if (!host) return;
        BalloonCarryCompanion& carry = BalloonCarryCompanion::of(*host);
        carry.setBalloonCarried(carried);
        carry.setBalloonRising(rising);
        carry.setOnBalloonCarryFrame(std::move(onFrame));
    }
    void setRising(Participant& creature, bool rising) override {
        if (auto* host = dynamic_cast<GlimmetWindowController*>(&creature)) {
            BalloonCarryCompanion::of(*host).setBalloonRising(rising);
        }
    }
};

}  // namespace

ZuvaGlimmifierCoordinator::ZuvaGlimmifierCoordinator() : ZuvaGlimmifierCoordinator(Services{}) {}

ZuvaGlimmifierCoordinator::ZuvaGlimmifierCoordinator(Services services)
    : services_(std::move(services)), self_(std::make_shared<ZuvaGlimmifierCoordinator*>(this)) {
    // Each empty service is filled with the application's default. The three overlays are then
    // built on the resolved ledger, so the default admission and the overlay leases go through
    // that same ledger.
    if (!services_.carriers) services_.carriers = std::make_shared<HostBalloonCarriers>();
    if (!services_.ledger) services_.ledger = &GlimmetRuntimeResourceLedger::shared();
    if (!services_.admission) {
        services_.admission = [ledger = services_.ledger] {
            return ledger->evaluateAdmission({.kind = GlimmetRuntimeResourceKind::vfxOverlayPanel,
                                              .trigger = GlimmetRuntimeAdmissionTrigger::activeInteractionCompletion,
                                              .semanticEligibilityConfirmed = true});
        };
    }
    if (!services_.reduceMotion) {
        services_.reduceMotion = [] { return GlimmetAccessibilitySettings::shared()->reduceMotion(); };
    }
    if (!services_.random) services_.random = [] { return motion::systemUnitRandom(); };
    if (!services_.imageSize) {
        // By stem through the resource index; a stem without an image yields none.
        services_.imageSize = [](const std::string& stem) -> std::optional<DesktopSize> {
            if (!ModulePNG::hasResource(stem)) return std::nullopt;
            const PixelArtImageRef image = PixelArt::image(stem);
            if (!image) return std::nullopt;
            return DesktopSize{static_cast<double>(image->width()), static_cast<double>(image->height())};
        };
    }
    beam_ = std::make_unique<ZuvaGlimmifierBeam>(*services_.ledger);
    topHat_ = std::make_unique<ZuvaTopHatOverlay>(*services_.ledger);
    balloon_ = std::make_unique<ZuvaBalloonLiftOverlay>(*services_.ledger);
    // The balloon view's click reaches letGoOfBalloons through a weak pointer; after destruction
    // the lock fails and the click does nothing.
    balloon_->view().onDrop = [weak = std::weak_ptr<ZuvaGlimmifierCoordinator*>(self_)] {
        if (auto alive = weak.lock()) (*alive)->letGoOfBalloons();
    };
}

ZuvaGlimmifierCoordinator::~ZuvaGlimmifierCoordinator() {
    // Resetting self_ first expires every weak pointer the callbacks hold, so nothing the carriers
    // fire while the ride is released below can call back into this coordinator.
    self_.reset();
    releaseLifted();
}

void ZuvaGlimmifierCoordinator::installIn(GlimmetRoster& roster) {
    // A second call is a no-op, so the slot keeps its existing coordinator along with any ride or
    // hat in progress.
    if (installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::zuvaGlimmifier,
                          std::make_shared<ZuvaGlimmifierCoordinator>());
}

ZuvaGlimmifierCoordinator* ZuvaGlimmifierCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<ZuvaGlimmifierCoordinator*>(
        roster.coordinator(GlimmetInteractionCoordinatorSlot::zuvaGlimmifier));
}

bool ZuvaGlimmifierCoordinator::handles(const Participant& source) { return zuvaOf(source) != nullptr; }

bool ZuvaGlimmifierCoordinator::tick(const GlimmetInteractionContext& context, double) {
    Participant& zuva = context.source;
    ZuvaModel* model = zuvaOf(zuva);
    if (!model) return false;
    // Both overlays are re-synced on every tick for a Zuva source, so the hat and balloons follow
    // their creatures even when no shot is in flight.
    syncTopHat();
    syncBalloon();

    // While the gun plays, the beam is updated each tick and the shot is applied on the first tick
    // the model reports its impact; impactApplied_ stops a second application within the same
    // glimmify. Returning true keeps this coordinator in charge of Zuva.
    if (model->state() == ZuvaState::glimmifying) {
        updateBeam(*model, zuva);
        if (!impactApplied_ && model->consumeGlimmifyImpact()) {
            impactApplied_ = true;
            applyShot(zuva);
            syncBalloon();
        }
        return true;
    }
    // Outside glimmifying the beam is hidden and the impact guard is rearmed for the next shot.
    beam_->dismiss();
    impactApplied_ = false;
    if (!model->canBeginGlimmify()) return false;

    // Candidates are other visible creatures within range that are not balloons and not another
    // Zuva, and that are neither airborne, held nor dragged by the user.
    Participant* found = context.nearestParticipant(ZuvaGlimmifier::acquisitionRange, [&zuva](const Participant& p) {
        if (&p == &zuva || !p.isPanelVisible() || p.positionStoreId() == balloonSpeciesId) return false;
        const GlimmetBehavior& behavior = p.behavior();
        return !zuvaOf(p) && !behavior.isAirborne() && !behavior.isHeld() && !p.isUserDragging();
    });
    if (found) {
        // Positive when the target's centre is to Zuva's right: a target midX of 500 against
        // Zuva's 300 gives 200. If the model declines to fire, no target is recorded.
        const double direction = found->panelFrame().midX() - zuva.panelFrame().midX();
        if (!model->beginGlimmify(direction, services_.reduceMotion(), services_.random())) return false;
        target_ = found->handle();
        impactApplied_ = false;
        // Applies the impact at once when the model already reports it due on the tick the shot
        // begins.
        if (model->consumeGlimmifyImpact()) {
            impactApplied_ = true;
            applyShot(zuva);
            syncBalloon();
        }
        return true;
    }
    // When no new target is found, a Viraze still wearing the hat stays the target so syncTopHat
    // keeps his overlay; otherwise the target and the hat overlay are dropped.
    if (VirazeModel* viraze = virazeOf(target_.get()); viraze && viraze->glimmifierGagRemaining() > 0) return true;
    target_ = {};
    topHat_->dismiss();
    return false;
}

void ZuvaGlimmifierCoordinator::applyShot(Participant& zuva) {
    // One roll picks the outcome through resolveShot. With no target, a top hat or a balloon lift
    // does nothing, while a misfire still lifts Zuva.
    const double roll = services_.random();
    Participant* target = target_.get();
    switch (ZuvaGlimmifier::resolveShot(roll)) {
    case ZuvaGlimmifier::Shot::topHat:
        if (VirazeModel* viraze = virazeOf(target);
            viraze && viraze->applyGlimmifierTopHat(ZuvaGlimmifier::gagDuration, services_.reduceMotion())) {
            return;
        }
        // Not a Viraze, or one that cannot take the hat now: the balloons instead.
        if (target) beginBalloonRise(*target);
        return;
    case ZuvaGlimmifier::Shot::misfire: beginBalloonRise(zuva); return;
    case ZuvaGlimmifier::Shot::balloonLift:
        if (target) beginBalloonRise(*target);
        return;
    }
}

void ZuvaGlimmifierCoordinator::beginBalloonRise(Participant& creature) {
    balloonLetGo_ = false;
    // One ride at a time: a different creature that is already lifted is set down first, and
    // lifting the same creature again just renews its carry.
    if (Participant* previous = lifted_.get(); previous && previous != &creature) {
        services_.carriers->setCarried(*previous, false, false, nullptr);
    }
    // Each frame of the rising creature re-syncs the balloons, so the overlay tracks it on the
    // carry's own frames as well as on ticks.
    services_.carriers->setCarried(creature, true, true, [weak = std::weak_ptr<ZuvaGlimmifierCoordinator*>(self_)] {
        if (auto alive = weak.lock()) (*alive)->syncBalloon();
    });
    // Releases the creature with velocity (0, riseSpeed) and records it as the lifted one.
    creature.behavior().release({0, ZuvaGlimmifier::riseSpeed});
    lifted_ = creature.handle();
}

void ZuvaGlimmifierCoordinator::releaseLifted() {
    // With nothing lifted, only the overlay is dismissed.
    if (Participant* creature = lifted_.get()) services_.carriers->setCarried(*creature, false, false, nullptr);
    balloon_->dismiss();
    lifted_ = {};
}

void ZuvaGlimmifierCoordinator::endBalloonRide() {
    balloonLetGo_ = false;
    releaseLifted();
}

void ZuvaGlimmifierCoordinator::syncBalloon() {
    Participant* creature = lifted_.get();
    // After a let-go the balloons are already hidden. The ride lasts until the creature lands or
    // its panel hides.
    if (balloonLetGo_) {
        if (creature && creature->behavior().isAirborne() && creature->isPanelVisible()) return;
        endBalloonRide();
        return;
    }
    // Balloons show only above an airborne, visible creature that is neither held nor dragged by
    // the user. Every other case, including landing or a creature that is gone, ends the ride.
    if (creature && creature->isPanelVisible() && !creature->behavior().isHeld() && !creature->isUserDragging() &&
        creature->behavior().isAirborne()) {
        balloon_->show(ZuvaGlimmifier::balloonFrame(creature->panelFrame()), creature->windowNumber());
        return;
    }
    endBalloonRide();
}

void ZuvaGlimmifierCoordinator::letGoOfBalloons() {
    Participant* creature = lifted_.get();
    if (!creature) return;
    // Stops the climb but keeps the carry, so the creature falls with velocity (0, fallOffSpeed)
    // while syncBalloon waits for it to land.
    services_.carriers->setRising(*creature, false);
    creature->behavior().release({0, ZuvaGlimmifier::fallOffSpeed});
    balloonLetGo_ = true;
    balloon_->dismiss();
}

bool ZuvaGlimmifierCoordinator::admitted(bool* degraded) {
    const Outcome outcome = services_.admission();
    // Deny and defer both refuse. degraded is written only on admission, and is true only for
    // admitDegraded.
    if (outcome == Outcome::denyForNow || outcome == Outcome::deferUntilNextEligibleOpportunity) return false;
    if (degraded) *degraded = outcome == Outcome::admitDegraded;
    return true;
}

DesktopSize ZuvaGlimmifierCoordinator::artSize(const std::string& stem, DesktopSize fallback) const {
    return services_.imageSize(stem).value_or(fallback);
}

void ZuvaGlimmifierCoordinator::updateBeam(const ZuvaModel& model, Participant& zuva) {
    Participant* target = target_.get();
    // The beam shows only on the model's beam frames and only while both panels are visible.
    if (!ZuvaGlimmifier::showsConnectingBeam(model.glimmifyFrame()) || !target || !target->isPanelVisible() ||
        !zuva.isPanelVisible()) {
        beam_->dismiss();
        return;
    }
    // Admission is asked only when no lease is held, so a beam already showing keeps going with
    // the degraded flag from its first admission.
    if (!beam_->holdsLease() && !admitted(&beamDegraded_)) {
        beam_->dismiss();
        return;
    }
    const DesktopRect t = target->panelFrame();
    // The target's idle art size sets where its figure sits inside its panel; without that image,
    // the panel's own size is used.
    const DesktopSize art = artSize(target->positionStoreId() + "-idle", {t.width, t.height});
    const DesktopPoint from = ZuvaGlimmifierBeam::muzzle(zuva.panelFrame(), model.facing());
    const DesktopRect figure = VirazeGlimmifierHat::spriteRect(art, {0, 0, t.width, t.height});
    // The beam ends on the figure's centre line, 0.58 of its height above figure.y, offset by the
    // panel's origin into desktop space.
    const DesktopPoint to{t.x + figure.midX(), t.y + figure.y + 0.58 * figure.height};
    // Zuva's window first, then the target's: the order in which the beam overlay is placed above
    // them.
    const std::uint64_t windows[] = {zuva.windowNumber(), target->windowNumber()};
    beam_->show(from, to, windows, beamDegraded_);
}

void ZuvaGlimmifierCoordinator::syncTopHat() {
    // With the hat sheet, Viraze's own renderer draws him wearing it.
    if (ModulePNG::hasResource(hatSheetStem)) {
        topHat_->dismiss();
        return;
    }
    Participant* target = target_.get();
    const VirazeModel* viraze = virazeOf(target);
    const auto hat = services_.imageSize(topHatStem);
    // The overlay needs a Viraze target with gag time left, a visible panel and the hat image; if
    // any of these is missing, it is hidden.
    if (!viraze || !(viraze->glimmifierGagRemaining() > 0) || !target->isPanelVisible() || !hat) {
        topHat_->dismiss();
        return;
    }
    if (!topHat_->holdsLease() && !admitted(nullptr)) {
        topHat_->dismiss();
        return;
    }
    const DesktopRect panel = target->panelFrame();
    const DesktopRect art = VirazeGlimmifierHat::spriteRect(artSize("viraze-idle", virazeArtFallback),
                                                            {0, 0, panel.width, panel.height});
    // For example, art at y 10 with height 194 and a fraction of 159/194 gives headTop = 10 + 159
    // − 4 = 165.
    const double headTop = art.y + art.height * virazeHeadTopFraction - 4;
    // The hat spans 95% of the figure's width (at least 1) and keeps the hat image's aspect ratio:
    // a figure 100 wide and a 40 × 20 hat give w 95 and h 47.5. Its bottom sits hatOverlapFraction
    // of its height below the head top, shifted by glimmifierVirazeShift.
    const double w = std::max(0.95 * art.width, 1.0);
    const double h = std::max(hat->height * w / std::max(hat->width, 1.0), 1.0);
    topHat_->show({panel.midX() + viraze->glimmifierVirazeShift() - w / 2, panel.y + headTop - h * hatOverlapFraction,
                   w, h},
                  target->windowNumber());
}

void ZuvaGlimmifierCoordinator::clearTargetGag() {
    if (VirazeModel* viraze = virazeOf(target_.get())) viraze->clearGlimmifierGag();
}

void ZuvaGlimmifierCoordinator::participantRemoved(const Participant& participant) {
    if (zuvaOf(participant)) {
        // Zuva leaving ends the whole gag, clearing Viraze's hat time as well as every overlay and
        // the ride.
        clearTargetGag();
        target_ = {};
        impactApplied_ = false;
        beam_->dismiss();
        topHat_->dismiss();
        releaseLifted();
        return;
    }
    // A departing target or lifted creature drops only what refers to it; both checks run, since
    // the two can be the same creature.
    if (&participant == target_.get()) {
        target_ = {};
        topHat_->dismiss();
    }
    if (&participant == lifted_.get()) releaseLifted();
}

void ZuvaGlimmifierCoordinator::participantBeganDirectManipulation(Participant& participant) {
    // Grabbing Zuva hides the beam and rearms the impact guard, leaving any ride and hat
    // untouched.
    if (zuvaOf(participant)) {
        impactApplied_ = false;
        beam_->dismiss();
    }
    if (&participant == target_.get()) {
        // Viraze keeps the hat; its overlay returns when Zuva aims at him again.
        target_ = {};
        topHat_->dismiss();
    }
}

void ZuvaGlimmifierCoordinator::dismiss() {
    // Unlike target removal, dismiss also clears the target's gag time before forgetting the
    // target.
    clearTargetGag();
    target_ = {};
    impactApplied_ = false;
    beam_->dismiss();
    topHat_->dismiss();
    releaseLifted();
}

}  // namespace glimmets
