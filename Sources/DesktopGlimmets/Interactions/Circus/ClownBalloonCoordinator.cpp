/*
 * Shows a clown's released balloon once per release and lets a dropped Balloon be caught back by a
 * clown. process runs on every view sync of a clown and records released clowns in
 * releaseHandled_, so the balloon is presented only on the first sync after a release. The record
 * is cleared when the clown holds a balloon again, when it takes one back, or through forget.
 * tryReturnOnUserRelease gathers clowns whose hand catch area contains the balloon's centre and
 * lets ClownBalloonReturn pick one. That clown must accept the balloon before the Balloon's panel
 * is saved and put away.
 */
#include "Interactions/Circus/ClownBalloonCoordinator.h"

#include "Interactions/Circus/CircusParticipants.h"

#include "Characters/Balloon/BalloonModel.h"
#include "Characters/Balloon/ClownBalloonReleaseHost.h"
#include "Characters/Circus/ClownInteractionRules.h"
#include "Characters/Circus/ClownModel.h"
#include "Rendering/GlimmetPoseLayout.h"

namespace glimmets {

using circus::clownOf;

ClownBalloonCoordinator::ClownBalloonCoordinator(HostLookup host, std::shared_ptr<CircusActPanels> panels)
    : host_(std::move(host)), panels_(panels ? std::move(panels) : controllerPanels()) {}

// Example: take a panel at (200,300), no content view (so 104×80), a hand at normalized (0.5,
// 0.25), and a balloon display width of 104. Then x = 200 + 52 − 52 = 200 and y = 300 + 20 − 8 =
// 312.
DesktopPoint ClownBalloonCoordinator::balloonOrigin(const DesktopRect& clownPanelFrame,
                                                    std::optional<DesktopSize> clownContentSize,
                                                    const ClownHandAnchor& hand, double pixelScale) {
    // A clown without a content view is placed as if it had the fallback size.
    const DesktopSize size = clownContentSize.value_or(clownFallbackSize);
    const double balloonWidth = GlimmetCharacterPanel::displaySize(balloonDesignSize, pixelScale).width;
    return {clownPanelFrame.x + size.width * hand.normalizedX - 0.5 * balloonWidth,
            clownPanelFrame.y + size.height * hand.normalizedY - releaseDrop};
}

void ClownBalloonCoordinator::process(Participant& clown) {
    const ClownModel* model = clownOf(clown);
    if (!model) return;
    // held clears the record so the next release counts again, gone leaves it untouched, and only
    // released goes on.
    switch (model->balloonStatus()) {
    case ClownBalloonStatus::held: releaseHandled_.erase(clown.participantId()); return;
    case ClownBalloonStatus::gone: return;
    case ClownBalloonStatus::released: break;
    }
    // insert fails when the id is already recorded, so later syncs of the same release stop here.
    // The id is recorded before the host checks below, so a release with no host, or with
    // isBalloonOccupyingDesktop true, is skipped for good rather than retried.
    if (!releaseHandled_.insert(clown.participantId()).second) return;
    const std::shared_ptr<ClownBalloonReleaseHost> host = host_ ? host_() : nullptr;
    if (!host || host->isBalloonOccupyingDesktop()) return;
    // The content view's bounds are the panel's own size.
    const std::optional<DesktopSize> content =
        clown.glimmetContentView() ? std::optional(clown.panelFrame().size()) : std::nullopt;
    host->presentReleasedBalloon(balloonOrigin(clown.panelFrame(), content, model->handAnchor(), panels_->pixelScale(clown)));
}

bool ClownBalloonCoordinator::tryReturnOnUserRelease(Participant& balloon, std::span<Participant* const> participants) {
    // Only a shown Balloon of the balloon species, with a BalloonModel behavior and not held by
    // another creature, can be caught.
    if (!ClownBalloonReturn::isBalloonSpecies(balloon.positionStoreId()) || !dynamic_cast<BalloonModel*>(&balloon.behavior()) ||
        !balloon.isPanelVisible() || balloon.isHeldByAnotherCreature()) {
        return false;
    }
    const DesktopRect frame = balloon.panelFrame();
    const DesktopPoint point{frame.midX(), frame.midY()};
    // Clowns that already hold a balloon, are hidden, or are dragged or held are left out. Each
    // remaining clown whose catch area contains the balloon's centre is ranked by squared distance
    // from that centre to its hand catch point.
    std::vector<ClownBalloonReturn::ClownCandidate> candidates;
    for (Participant* p : participants) {
        const ClownModel* clown = p ? clownOf(*p) : nullptr;
        if (!clown || !p->isPanelVisible() || p->isUserDragging() || p->isHeldByAnotherCreature()) continue;
        if (clown->balloonStatus() == ClownBalloonStatus::held) continue;
        const DesktopRect clownFrame = p->panelFrame();
        if (!ClownBalloonReturn::containsBalloonCenter(point, clownFrame, clown->handAnchor(),
                                                       ClownBalloonReturn::defaultCatchRadius)) {
            continue;
        }
        const DesktopPoint hand = ClownBalloonReturn::handCatchCenter(clownFrame, clown->handAnchor());
        const double dx = point.x - hand.x;
        const double dy = point.y - hand.y;
        candidates.push_back({p->positionStoreId(), dx * dx + dy * dy});
    }
    // The choice among the ranked candidates is left entirely to ClownBalloonReturn.
    const std::optional<std::string> winner = ClownBalloonReturn::pickWinningClown(candidates);
    if (!winner) return false;
    // The winner is matched back by position store id. The first participant with that id decides
    // the outcome, and a refusal by acceptReturnedBalloon ends the attempt without trying other
    // candidates.
    for (Participant* p : participants) {
        if (!p || p->positionStoreId() != *winner) continue;
        ClownModel* clown = clownOf(*p);
        if (!clown || !clown->acceptReturnedBalloon()) return false;
        // Clearing the record lets this clown's next release be shown again. The Balloon's
        // position is saved before its panel is put away, and the clown is synced so its view
        // reflects the returned balloon.
        releaseHandled_.erase(p->participantId());
        panels_->persistPosition(balloon);
        panels_->putAway(balloon);
        p->syncViewFromBehavior();
        return true;
    }
    return false;
}

}  // namespace glimmets
