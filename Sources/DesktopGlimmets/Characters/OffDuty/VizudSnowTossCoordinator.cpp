/*
 * Runs Vizud's snow toss one tick at a time. A Vizud source with no throw running starts one aimed
 * at the nearest Zavo that is not being dragged. Once the running throw reaches its release frame,
 * that Zavo is told to take the hit. installIn places one shared instance in the roster's
 * snow-toss slot, and installed finds it again by type. Nothing is kept between ticks, so each
 * call reads the whole situation afresh from the two models through the context.
 */
#include "VizudSnowTossCoordinator.h"

#include "Characters/OffDuty/VizudModel.h"
#include "Characters/OffDuty/ZavoModel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

// The dynamic_cast yields null for any participant whose behaviour belongs to another species;
// handles and tick rely on that to filter sources and targets.
VizudModel* vizudOf(const Participant& p) { return dynamic_cast<VizudModel*>(&p.behavior()); }
ZavoModel* zavoOf(const Participant& p) { return dynamic_cast<ZavoModel*>(&p.behavior()); }

}  // namespace

void VizudSnowTossCoordinator::installIn(GlimmetRoster& roster) {
    // Calling this twice keeps the first instance, so installing is idempotent.
    if (installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::vizudSnowToss, std::make_shared<VizudSnowTossCoordinator>());
}

VizudSnowTossCoordinator* VizudSnowTossCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<VizudSnowTossCoordinator*>(roster.coordinator(GlimmetInteractionCoordinatorSlot::vizudSnowToss));
}

bool VizudSnowTossCoordinator::handles(const Participant& source) { return vizudOf(source) != nullptr; }

bool VizudSnowTossCoordinator::tick(const GlimmetInteractionContext& context, double) {
    VizudModel* vizud = vizudOf(context.source);
    if (!vizud) return false;
    const bool throwing = vizud->state() == VizudState::snowToss;
    // Before the snowball flies there is nothing to ask of a Zavo.
    if (throwing && vizud->snowTossFrame() < VizudTuning::snowTossReleaseFrame) return true;
    // A Zavo the user is dragging is skipped, so the next-nearest Zavo within range is taken
    // instead.
    Participant* zavo = context.nearestParticipant(VizudTuning::snowTossNearDistance, [](const Participant& p) {
        return zavoOf(p) != nullptr && !p.isUserDragging();
    });
    // With no Zavo in range, a throw already running still reports true so the view keeps
    // following its frames; an idle Vizud reports false and nothing starts.
    if (!zavo) return throwing;
    // The sign gives the Zavo's side: a Zavo centred at x 500 and a Vizud at 400 give +100, so the
    // Zavo is to the right.
    const double offset = zavo->panelFrame().midX() - context.source.panelFrame().midX();
    if (throwing) {
        zavoOf(*zavo)->beginSnowballImpact(offset);
        return true;
    }
    // The model's answer is passed on, so the tick reports true only when a throw really began.
    return vizud->beginSnowToss(offset);
}

}  // namespace glimmets
