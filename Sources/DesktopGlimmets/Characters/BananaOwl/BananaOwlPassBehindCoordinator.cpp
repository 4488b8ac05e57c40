/*
 * Fires the Banana Owl's smash when another visible creature's panel newly overlaps the owl's
 * while the smash is armed. The roster holds one coordinator in a fixed slot. It keeps, per owl, a
 * list of other participants and whether each touched the owl on the last tick. tick walks the
 * context's participants, updates each flag through the pass-behind edge test and tells the owl on
 * an entry. forget drops a participant both as an owl and as an entry.
 */
#include "Characters/BananaOwl/BananaOwlPassBehindCoordinator.h"

#include "Characters/BananaOwl/BananaOwlModel.h"
#include "Motion/GlimmetPassBehindGeometry.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <typeinfo>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

// Null when the participant's behaviour is not a BananaOwlModel.
BananaOwlModel* owlOf(const Participant& p) { return dynamic_cast<BananaOwlModel*>(&p.behavior()); }

// The model class is final: comparing types is enough, and cheaper than a cast on every creature of a pass.
bool isOwl(const Participant& p) { return typeid(p.behavior()) == typeid(BananaOwlModel); }

}  // namespace

// Installing twice keeps the first coordinator.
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

// False when the owl has no list, when the other is absent from it, or when the recorded flag is
// false.
bool BananaOwlPassBehindCoordinator::recordsTouching(std::uint64_t owl, std::uint64_t other) const {
    const auto map = wasTouching_.find(owl);
    if (map == wasTouching_.end()) return false;
    return std::any_of(map->second.begin(), map->second.end(),
                       [other](const Touch& t) { return t.participant == other && t.touching; });
}

void BananaOwlPassBehindCoordinator::forget(const Participant& participant) {
    const std::uint64_t id = participant.participantId();
    wasTouching_.erase(id);
    for (auto& [owl, touches] : wasTouching_) std::erase_if(touches, [id](const Touch& t) { return t.participant == id; });
}

bool BananaOwlPassBehindCoordinator::tick(const GlimmetInteractionContext& context, double) {
    Participant& source = context.source;
    const std::uint64_t owlID = source.participantId();
    BananaOwlModel* owl = owlOf(source);
    // An unarmed, hidden or dragged owl loses its list, so every overlap is judged afresh once it
    // is armed again.
    if (!owl || !owl->isSmashArmed() || !source.isPanelVisible() || source.isUserDragging()) {
        // Nothing is carried over an unarmed period: whoever overlaps when the cake next goes up enters then.
        wasTouching_.erase(owlID);
        return false;
    }
    // The list is created empty on the owl's first armed tick.
    std::vector<Touch>& touches = wasTouching_[owlID];
    const DesktopRect owlFrame = source.panelFrame();
    bool smashed = false;
    // next is a cursor into the list. When participants arrive in the same order each tick, the
    // entry at the cursor already matches and no search runs. A mismatch searches the list, and an
    // unseen participant is appended as not touching.
    std::size_t next = 0;
    for (Participant* other : context.participants) {
        // Other owls and hidden panels are skipped, and their entries keep their old flags.
        if (!other || other == &source || !other->isPanelVisible() || isOwl(*other)) continue;
        const std::uint64_t id = other->participantId();
        if (next >= touches.size() || touches[next].participant != id) {
            const auto found = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.participant == id; });
            if (found == touches.end()) {
                touches.push_back({id, false});
                next = touches.size() - 1;
            } else {
                next = static_cast<std::size_t>(found - touches.begin());
            }
        }
        // The reference is taken after any push_back in this iteration, so growth cannot
        // invalidate it while it is used.
        bool& was = touches[next++].touching;
        const auto edge = GlimmetPassBehindGeometry::didEnterEdge(was, owlFrame, other->panelFrame(), overlapInset);
        was = edge.touching;
        // After the owl reports a smash, later entries this tick still update their flags but do
        // not call friendReachedEdge again.
        if (edge.entered && !smashed) smashed = owl->friendReachedEdge();
    }
    return smashed;
}

}  // namespace glimmets
