/*
 * Carries out the Magnet's pull. On each dragging-phase frame tail while the user drags the
 * Magnet, takeHold refreshes the held list and frameTail steps each held creature toward the
 * Magnet's centre. Held creatures are kept as participant handles and resolved on each use, so
 * ones that have gone away drop out. The shared state is each creature's MagnetHoldCompanion mark:
 * takeHold sets it, a drag of that creature clears it, and letGo clears it and drops the creature.
 */
#include "Characters/Magnet/MagnetPullCompanion.h"

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/Magnet/MagnetModel.h"
#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>

namespace glimmets {

namespace {

// Yields null for a handle that no longer resolves or whose participant is not a window
// controller.
GlimmetWindowController* hostOf(const GlimmetParticipantHandle& handle) {
    return dynamic_cast<GlimmetWindowController*>(handle.get());
}

}  // namespace

MagnetPullCompanion& MagnetPullCompanion::of(GlimmetWindowController& magnetHost) {
    if (auto* pull = magnetHost.companion<MagnetPullCompanion>()) return *pull;
    auto pull = std::make_unique<MagnetPullCompanion>();
    auto& attached = *pull;
    magnetHost.addCompanion(std::move(pull));
    return attached;
}

std::vector<GlimmetWindowController*> MagnetPullCompanion::heldCreatures() const {
    std::vector<GlimmetWindowController*> out;
    for (const auto& handle : held_) {
        if (auto* host = hostOf(handle)) out.push_back(host);
    }
    return out;
}

void MagnetPullCompanion::frameTail(GlimmetWindowController& host, double deltaTime, GlimmetFrameTailPhase phase) {
    // Other phases, and frames where the Magnet is not being dragged, do nothing.
    if (phase != GlimmetFrameTailPhase::dragging || !host.isUserDragging()) return;
    takeHold(host);
    const auto* magnet = dynamic_cast<const MagnetModel*>(&host.behavior());
    const double speed = magnet ? magnet->tuning().friendAttractSpeed : fallbackSpeed;
    const DesktopPoint centre = host.panelFrame().centre();
    for (auto* creature : heldCreatures()) {
        // The standoff of 56 stops each creature short of the Magnet's centre instead of stacking
        // it there.
        const DesktopPoint step =
            MagnetField::displacement(creature->panelFrame().centre(), centre, deltaTime, speed, standoff);
        creature->nudgeFrame(step);
    }
}

void MagnetPullCompanion::takeHold(GlimmetWindowController& magnetHost) {
    // A creature the user grabbed meanwhile left the hold (its drag clears the mark): forget it.
    std::erase_if(held_, [](const GlimmetParticipantHandle& handle) {
        auto* host = hostOf(handle);
        return !host || !MagnetHoldCompanion::of(*host).isHeldByMagnet();
    });
    // Without a roster lookup no creature is taken. Ones whose mark was cleared have already been
    // pruned above.
    const auto& all = magnetHost.environment().roster.allControllers;
    if (!all) return;
    for (auto* creature : all()) {
        // Skips the Magnet itself, hidden creatures and creatures the user is dragging.
        if (!creature || creature == &magnetHost || !creature->isPanelVisible() || creature->isUserDragging()) continue;
        MagnetHoldCompanion& hold = MagnetHoldCompanion::of(*creature);
        // A creature already marked held is skipped, so it never enters held_ twice.
        if (hold.isHeldByMagnet()) continue;
        hold.setHeldByMagnet(true);
        creature->behavior().grab();
        creature->syncViewFromBehavior();
        held_.push_back(creature->handle());
    }
}

void MagnetPullCompanion::letGo() {
    // held_ is emptied before any creature is dropped, so a second letGo finds nothing.
    auto held = std::move(held_);
    held_.clear();
    for (const auto& handle : held) {
        auto* creature = hostOf(handle);
        if (!creature) continue;
        MagnetHoldCompanion& hold = MagnetHoldCompanion::of(*creature);
        // A creature whose mark was already cleared, for example by being dragged, is not dropped
        // a second time.
        if (!hold.isHeldByMagnet()) continue;
        hold.setHeldByMagnet(false);
        creature->behavior().dropFromMagnet();
        creature->syncViewFromBehavior();
    }
}

}  // namespace glimmets
