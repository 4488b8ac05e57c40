/*
 * Lets a parked C130 take a released Paratrooper on an airdrop. installIn registers a release
 * capture on the roster. offerRelease looks for a plane whose companion is free and whose frame
 * allows a drop, and beginC130Airdrop hides both creatures' interaction presentation and starts a
 * C130Flyby. The flyby's jump callback places the Paratrooper where it reports, and its finish
 * callback puts the plane back at parkedOrigin_. Each companion holds the state of one airdrop at
 * a time: the parked origin, a weak reference to the trooper, whether he has jumped, and the
 * reusable flyby.
 */
#include "Characters/C130/C130AirdropCompanion.h"

#include "Characters/C130/C130Flyby.h"
#include "Characters/C130/C130FlybyFlight.h"
#include "Characters/C130/C130Model.h"
#include "Characters/Paratrooper/ParatrooperC130Drop.h"
#include "Characters/Paratrooper/ParatrooperModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

namespace glimmets {

namespace {

// Null when the host's behavior is not a C130Model.
C130Model* planeOf(const GlimmetWindowController& host) { return dynamic_cast<C130Model*>(&host.behavior()); }

}  // namespace

C130AirdropCompanion::~C130AirdropCompanion() {
    // The host is going: the flyby ends without bringing the plane back.
    if (flyby_) flyby_->dismiss();
}

C130AirdropCompanion& C130AirdropCompanion::attachTo(GlimmetWindowController& plane) {
    // The plane takes ownership through addCompanion; the returned reference is valid as long as
    // the plane keeps the companion.
    auto companion = std::make_unique<C130AirdropCompanion>();
    C130AirdropCompanion& attached = *companion;
    plane.addCompanion(std::move(companion));
    return attached;
}

void C130AirdropCompanion::installIn(GlimmetRoster& roster) {
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::paratrooperC130Airdrop,
                             [](GlimmetInteractionParticipant& released, const GlimmetRoster::ParticipantList& live) {
                                 // Anything released that is not a window controller is declined,
                                 // and participants that are not window controllers are dropped
                                 // from the hosts.
                                 auto* trooper = dynamic_cast<GlimmetWindowController*>(&released);
                                 if (!trooper) return GlimmetReleaseCaptureOutcome::declined;
                                 std::vector<GlimmetWindowController*> hosts;
                                 for (const auto& p : live) {
                                     if (auto* host = dynamic_cast<GlimmetWindowController*>(p.get())) hosts.push_back(host);
                                 }
                                 return offerRelease(*trooper, hosts);
                             });
}

GlimmetReleaseCaptureOutcome C130AirdropCompanion::offerRelease(GlimmetWindowController& released,
                                                                const std::vector<GlimmetWindowController*>& live) {
    // Only a Paratrooper is offered. Hosts are tried in list order, and the first plane that
    // starts an airdrop takes him.
    if (!dynamic_cast<ParatrooperModel*>(&released.behavior())) return GlimmetReleaseCaptureOutcome::declined;
    for (GlimmetWindowController* host : live) {
        if (!host || host == &released) continue;
        const C130Model* plane = planeOf(*host);
        auto* airdrop = host->companion<C130AirdropCompanion>();
        // Skips the trooper himself, hosts without a plane model or this companion, and planes
        // being dragged or held.
        if (!plane || !airdrop || host->isUserDragging() || host->isHeldByAnotherCreature()) continue;
        if (airdrop->flyby_ && airdrop->flyby_->isFlying()) continue;
        if (!ParatrooperC130Drop::shouldBeginAirdrop(released.panelFrame(), host->panelFrame(), host->isPanelVisible(),
                                                     plane->state() == C130State::flying)) {
            continue;
        }
        if (airdrop->beginC130Airdrop(*host, released)) return GlimmetReleaseCaptureOutcome::taken;
    }
    return GlimmetReleaseCaptureOutcome::declined;
}

bool C130AirdropCompanion::beginC130Airdrop(GlimmetWindowController& plane, GlimmetWindowController& paratrooper) {
    C130Model* model = planeOf(plane);
    // Checked again because this may be called directly, not only through offerRelease.
    if (!model || (flyby_ && flyby_->isFlying())) return false;
    // The main screen is preferred, and the plane's own screen is used only without one. With no
    // screen at all, nothing has been changed yet when it returns false.
    std::optional<GlimmetScreen> screen = plane.environment().screens.mainScreen();
    if (!screen) screen = plane.environment().screens.screenOfFrame(plane.panelFrame());
    if (!screen) return false;

    const DesktopRect parked = plane.panelFrame();
    // Recorded before the flyby moves the plane, so the plane can be put back there.
    parkedOrigin_ = parked.origin();
    // A weak reference, so a trooper removed mid-flight is simply skipped by lock().
    paratrooper_ = paratrooper.weak_from_this();
    paratrooperJumped_ = false;
    model->beginFlyby();
    plane.syncViewFromBehavior();
    paratrooper.suppressInteractionPresentation();
    plane.suppressInteractionPresentation();

    // flyby_ is created once and reused, with start called again for each airdrop.
    if (!flyby_) flyby_ = std::make_unique<C130Flyby>();
    std::weak_ptr<GlimmetWindowController> weakPlane = plane.weak_from_this();
    flyby_->start(
        model->facing() > 0, screen->visibleFrame, *parkedOrigin_, plane.environment().settings().pixelScale(),
        [this](DesktopPoint at) {
            // Set before presenting, so flybyFinished does not present the trooper a second time.
            paratrooperJumped_ = true;
            if (auto trooper = paratrooper_.lock()) presentParatrooperAirdrop(*trooper, at);
        },
        [this, weakPlane] { flybyFinished(weakPlane); });
    return true;
}

void C130AirdropCompanion::presentParatrooperAirdrop(GlimmetWindowController& paratrooper, DesktopPoint at) {
    // A model that is not a Paratrooper skips the jump, but is still placed and shown again.
    if (auto* trooper = dynamic_cast<ParatrooperModel*>(&paratrooper.behavior())) trooper->jumpFromPlane();
    paratrooper.syncViewFromBehavior();
    // The target point goes through constrain with the scaled preferred size before the frame is
    // applied at that origin.
    const DesktopPoint origin = paratrooper.constrain(at, paratrooper.scaledSize(paratrooper.preferredSize()));
    paratrooper.applyFrame(origin, paratrooper.preferredSize());
    paratrooper.restoreInteractionPresentation();
}

void C130AirdropCompanion::flybyFinished(const std::weak_ptr<GlimmetWindowController>& plane) {
    // A flight cut short before the jump (the plane put away) still lets the Paratrooper out, beside
    // the spot the plane took off from, rather than leaving him hidden for good.
    if (!paratrooperJumped_ && parkedOrigin_) {
        if (auto trooper = paratrooper_.lock()) {
            const double w = C130FlybyFlight::designSize.width;
            // Half the flyby's design width plus the drop offsets, measured from the parked
            // origin.
            presentParatrooperAirdrop(*trooper, {parkedOrigin_->x + w * 0.5 + C130FlybyFlight::dropOffsetX,
                                                 parkedOrigin_->y + C130FlybyFlight::dropOffsetY});
        }
    }
    // Set unconditionally, so a repeated finish never presents the trooper again.
    paratrooperJumped_ = true;
    if (auto host = plane.lock()) finishC130AirdropRestorePlane(*host);
}

void C130AirdropCompanion::finishC130AirdropRestorePlane(GlimmetWindowController& plane) {
    if (C130Model* model = planeOf(plane)) model->endFlyby();
    plane.syncViewFromBehavior();
    paratrooper_.reset();
    // The plane returns to its recorded origin at its preferred size.
    if (parkedOrigin_) plane.applyFrame(*parkedOrigin_, plane.preferredSize());
    plane.restoreInteractionPresentation();
}

void C130AirdropCompanion::hostDidPutAway(GlimmetWindowController&) {
    // The host hides the plane and leaves the clock right after its companions heard of it.
    if (flyby_) flyby_->dismiss();
}

}  // namespace glimmets
