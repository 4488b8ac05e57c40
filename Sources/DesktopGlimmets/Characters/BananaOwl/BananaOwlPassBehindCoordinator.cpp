#include "Characters/BananaOwl/BananaOwlPassBehindCoordinator.h"

#include "Characters/BananaOwl/BananaOwlModel.h"
#include "Motion/GlimmetPassBehindGeometry.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

BananaOwlModel* owlOf(const Participant& p) { return dynamic_cast<BananaOwlModel*>(&p.behavior()); }

}  // namespace

void BananaOwlPassBehindCoordinator::installIn(GlimmetRoster& roster) {
    if (installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::bananaOwlPassBehind,
                          std::make_shared<BananaOwlPassBehindCoordinator>());
}

BananaOwlPassBehindCoordinator* BananaOwlPassBehindCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<BananaOwlPassBehindCoordinator*>(
        roster.coordinator(GlimmetInteractionCoordinatorSlot::bananaOwlPassBehind));
}

bool BananaOwlPassBehindCoordinator::handles(const Participant& source) { return owlOf(source) != nullptr; }

bool BananaOwlPassBehindCoordinator::recordsTouching(std::uint64_t owl, std::uint64_t other) const {
    const auto map = wasTouching_.find(owl);
    if (map == wasTouching_.end()) return false;
    const auto entry = map->second.find(other);
    return entry != map->second.end() && entry->second;
}

void BananaOwlPassBehindCoordinator::forget(const Participant& participant) {
    const std::uint64_t id = participant.participantId();
    wasTouching_.erase(id);
    for (auto& [owl, map] : wasTouching_) map.erase(id);
}

bool BananaOwlPassBehindCoordinator::tick(const GlimmetInteractionContext& context, double) {
    Participant& source = context.source;
    const std::uint64_t owlID = source.participantId();
    BananaOwlModel* owl = owlOf(source);
    if (!owl || !owl->isSmashArmed() || !source.isPanelVisible() || source.isUserDragging()) {
        // Nothing is carried over an unarmed period: whoever overlaps when the cake next goes up enters then.
        wasTouching_.erase(owlID);
        return false;
    }
    auto& touching = wasTouching_[owlID];
    const DesktopRect owlFrame = source.panelFrame();
    bool smashed = false;
    for (Participant* other : context.participants) {
        if (!other || other == &source || !other->isPanelVisible() || owlOf(*other)) continue;
        bool& was = touching[other->participantId()];
        const auto edge = GlimmetPassBehindGeometry::didEnterEdge(was, owlFrame, other->panelFrame(), overlapInset);
        was = edge.touching;
        if (edge.entered && !smashed) smashed = owl->friendReachedEdge();
    }
    return smashed;
}

}  // namespace glimmets
