/*
 * Keeps a survivor's or zombie's marker state in a companion attached to its host window
 * controller, and drives the two marker overlays from that state. Each visibility setter records
 * its flag, places or hides the mound or the first-aid marker, and refreshes whether the
 * creature's panel lets the mouse through. The host hooks move shown markers with the panel and
 * hide all of them when the panel is put away. Click handlers are bound to the host but read the
 * process-wide MarkerActions only when clicked.
 */
#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"

#include "Characters/SurvivorZombie/GlimmetSurvivorRestoreControl.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetSettings.h"
#include "Characters/SurvivorZombie/SurvivorZombieMarkers.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QWidget>

namespace glimmets {

namespace {

// This is a function-local static, so the one shared table exists before any companion is made.
SurvivorZombieHostCompanion::MarkerActions& markerActions() {
    static SurvivorZombieHostCompanion::MarkerActions actions;
    return actions;
}

// The host is found again by the click, which may come after the act that showed the marker ended.
std::function<void()> clickOn(GlimmetWindowController& host,
                              std::function<void(GlimmetWindowController&)> SurvivorZombieHostCompanion::MarkerActions::*action) {
    // Captures a member pointer rather than a copy of the action, so a click runs whatever action
    // is stored at that moment; an empty action is skipped.
    return [&host, action] {
        if (const auto& act = markerActions().*action) act(host);
    };
}

double pixelScaleOf(const GlimmetWindowController& host) { return host.environment().settings().pixelScale(); }

}  // namespace

void SurvivorZombieHostCompanion::setMarkerActions(MarkerActions actions) { markerActions() = std::move(actions); }

SurvivorZombieHostCompanion::SurvivorZombieHostCompanion() = default;
SurvivorZombieHostCompanion::~SurvivorZombieHostCompanion() = default;

// An existing companion is returned first, so repeated calls give the same one; otherwise a new
// one is made, the host takes ownership, and a reference to it is returned.
SurvivorZombieHostCompanion& SurvivorZombieHostCompanion::of(GlimmetWindowController& host) {
    if (auto* marks = host.companion<SurvivorZombieHostCompanion>()) return *marks;
    auto marks = std::make_unique<SurvivorZombieHostCompanion>();
    auto& attached = *marks;
    host.addCompanion(std::move(marks));
    return attached;
}

void SurvivorZombieHostCompanion::hostDidShow(GlimmetWindowController& host) {
    // Only the restore marker comes back when the host is shown again.
    if (convertedFromSurvivorSpeciesId_) setSurvivorRestoreVisible(host, true);
}

void SurvivorZombieHostCompanion::hostDidPutAway(GlimmetWindowController& host) {
    // Every marker is hidden through its own setter, so the flags and the mouse-through state
    // follow.
    setBurialMoundVisible(host, false);
    setSurvivorSaveVisible(host, false);
    setSurvivorRestoreVisible(host, false);
}

void SurvivorZombieHostCompanion::hostDidApplyFrame(GlimmetWindowController& host) {
    // Only markers that are currently shown are moved to the new frame.
    if (burialMoundVisible_) placeMound(host);
    if (rescue_ && rescue_->isShown()) placeRescue(host);
}

void SurvivorZombieHostCompanion::placeMound(GlimmetWindowController& host) {
    if (!mound_) {
        mound_ = std::make_unique<SurvivorZombieBurialMoundOverlay>();
        // The wake click is bound to this host once, when the overlay is first made.
        mound_->moundView().onWake = clickOn(host, &MarkerActions::wakeBuriedZombie);
    }
    mound_->show(host.panelFrame().origin(), host.panel(), pixelScaleOf(host));
}

void SurvivorZombieHostCompanion::placeRescue(GlimmetWindowController& host) {
    if (!rescue_) rescue_ = std::make_unique<SurvivorZombieRescueOverlay>();
    // The save marker wins while both are asked for; it goes away first.
    const bool save = survivorSaveVisible_;
    rescue_->markerView().onRescue =
        clickOn(host, save ? &MarkerActions::rescueInfectedSurvivor : &MarkerActions::restoreSurvivor);
    // Save mode is also used when no survivor id is recorded, so the id is only dereferenced when
    // it holds a value.
    const SurvivorZombieRescueMode mode = save || !convertedFromSurvivorSpeciesId_
                                              ? SurvivorZombieRescueMode::saveFromInfection()
                                              : SurvivorZombieRescueMode::restoreFromConversion(*convertedFromSurvivorSpeciesId_);
    rescue_->show(host.panelFrame().origin(), host.panel(), mode, pixelScaleOf(host));
}

void SurvivorZombieHostCompanion::updateMouseThrough(GlimmetWindowController& host) {
    // A restore marker on its own leaves the creature's panel clickable.
    host.panel().setIgnoresMouseEvents(burialMoundVisible_ || survivorSaveVisible_);
}

void SurvivorZombieHostCompanion::setBurialMoundVisible(GlimmetWindowController& host, bool visible) {
    const bool changed = burialMoundVisible_ != visible;
    burialMoundVisible_ = visible;
    if (visible) {
        // The mound and the restore marker exclude each other.
        if (survivorRestoreVisible_) setSurvivorRestoreVisible(host, false);
        placeMound(host);
    } else if (mound_) {
        mound_->hide();
    }
    if (changed) updateMouseThrough(host);
}

void SurvivorZombieHostCompanion::setSurvivorSaveVisible(GlimmetWindowController& host, bool visible) {
    const bool changed = survivorSaveVisible_ != visible;
    survivorSaveVisible_ = visible;
    // While restore is flagged, the overlay is placed again instead of hidden, and placeRescue
    // switches it from save mode to restore mode.
    if (visible || survivorRestoreVisible_) {
        placeRescue(host);
    } else if (rescue_) {
        rescue_->hide();
    }
    if (changed) updateMouseThrough(host);
}

void SurvivorZombieHostCompanion::setSurvivorRestoreVisible(GlimmetWindowController& host, bool visible) {
    // For a host whose behaviour is not a zombie form, the call changes nothing.
    const auto* zombie = dynamic_cast<const GlimmetZombieForm*>(&host.behavior());
    if (!zombie) return;
    // A content view that draws the control itself takes it instead of the marker panel.
    auto* control = dynamic_cast<GlimmetSurvivorRestoreControl*>(host.contentView());
    if (!visible) {
        survivorRestoreVisible_ = false;
        // A visible save marker owns the overlay, so hiding restore leaves both the overlay and
        // any content control as they are.
        if (survivorSaveVisible_) return;
        if (control) control->setSurvivorRestoreControlVisible(false, {});
        if (rescue_) rescue_->hide();
        return;
    }
    // Showing needs a recorded survivor id and no mound, counting both this companion's mound and
    // the zombie form's; otherwise the flag is left unchanged.
    if (!convertedFromSurvivorSpeciesId_ || burialMoundVisible_ || zombie->isBurialMoundVisible()) return;
    survivorRestoreVisible_ = true;
    if (control) {
        control->setSurvivorRestoreControlVisible(true, *convertedFromSurvivorSpeciesId_);
    } else if (!survivorSaveVisible_) {
        placeRescue(host);
    }
}

}  // namespace glimmets
