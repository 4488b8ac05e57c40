/*
 * Holds the clown's pure rules: hand and feet geometry in desktop points, nearest-candidate
 * picking with a fixed tie-break, teardown plans, and two reservation books. Each book keeps one
 * record per clown plus inverse maps from target (and, for carries, cannon) back to the clown.
 * tryReserve checks every side before writing any, and release by any one id frees the whole
 * reservation. Inverse entries are erased only while they still name that clown, so freeing one
 * clown never drops another clown's claim.
 */
#include "Characters/Circus/ClownInteractionRules.h"

#include <algorithm>

namespace glimmets {

namespace {

// The smallest distance wins, equal distances the id that sorts first.
template <typename Candidate>
std::optional<std::string> nearestOf(const std::vector<Candidate>& candidates, const std::set<std::string>& excluding) {
    // E.g. a at 9, b at 4 and c at 4 give b: the smaller distance wins first, then the id;
    // excluded ids are skipped, and no candidate left gives none.
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates) {
        if (excluding.contains(candidate.id)) continue;
        if (!best || candidate.distanceSquared < best->distanceSquared ||
            (candidate.distanceSquared == best->distanceSquared && candidate.id < best->id)) {
            best = &candidate;
        }
    }
    if (!best) return std::nullopt;
    return best->id;
}

bool withinDistance(DesktopPoint a, DesktopPoint b, double threshold) {
    // Compares squares, so no square root is taken; a point exactly at the threshold counts as
    // within.
    return ClownPrankSelection::distanceSquared(a, b) <= threshold * threshold;
}

// Removes key's entry when it still names the clown.
void eraseIfOwnedBy(std::map<std::string, std::string>& map, const std::string& key, const std::string& clownId) {
    const auto found = map.find(key);
    if (found != map.end() && found->second == clownId) map.erase(found);
}

// Frees the reservation that `byMember` maps `id` to, with the reservation's other mapping where that still
// names the same clown.
template <typename Reservation>
void releaseThrough(std::map<std::string, std::string>& byMember, const std::string& id,
                    std::map<std::string, Reservation>& reservations, std::map<std::string, std::string>& other,
                    std::string Reservation::*otherMember) {
    const auto owner = byMember.find(id);
    if (owner == byMember.end()) return;
    // Copied before the erase, which invalidates owner.
    const std::string clownId = owner->second;
    byMember.erase(owner);
    const auto held = reservations.find(clownId);
    if (held == reservations.end()) return;
    // Copied likewise before the reservation is erased.
    const std::string otherId = held->second.*otherMember;
    reservations.erase(held);
    eraseIfOwnedBy(other, otherId, clownId);
}

std::optional<std::string> lookUp(const std::map<std::string, std::string>& map, const std::string& key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// MARK: - Balloon return

namespace ClownBalloonReturn {

bool isBalloonSpecies(std::string_view speciesId) { return speciesId == balloonSpeciesId; }

DesktopPoint handCatchCenter(const DesktopRect& frame, const ClownHandAnchor& handAnchor) {
    // Anchor fractions scale the frame: minX 100, width 80 and normalizedX 0.75 give x 160; y
    // works the same way from minY.
    return {frame.minX() + handAnchor.normalizedX * frame.width, frame.minY() + handAnchor.normalizedY * frame.height};
}

double scaledCatchRadius(const DesktopRect& frame, double catchRadiusInCompact) {
    // The radius grows with panel height: 10 in a frame of height 160 becomes 20.
    return catchRadiusInCompact * frame.height / 80;
}

bool containsBalloonCenter(DesktopPoint center, const DesktopRect& clownPanelFrame, const ClownHandAnchor& handAnchor,
                           double catchRadiusInCompact) {
    return withinDistance(center, handCatchCenter(clownPanelFrame, handAnchor),
                          scaledCatchRadius(clownPanelFrame, catchRadiusInCompact));
}

std::optional<std::string> pickWinningClown(const std::vector<ClownCandidate>& candidates) {
    // No exclusions; ties go to the id that sorts first, so candidate order does not change the
    // winner.
    return nearestOf(candidates, {});
}

}  // namespace ClownBalloonReturn

// MARK: - Carry geometry

namespace ClownCarryGeometry {

DesktopPoint loadFeetTarget(const DesktopRect& cannonFrame, double horizontalInset) {
    // The frame's minX edge plus the inset, at its minY edge.
    return {cannonFrame.minX() + horizontalInset, cannonFrame.minY()};
}

DesktopPoint carriedPayloadOrigin(const DesktopRect& clownPanelFrame, const ClownHandAnchor& handAnchor,
                                  DesktopSize payloadPanelSize, double verticalLift) {
    const DesktopPoint hand = ClownBalloonReturn::handCatchCenter(clownPanelFrame, handAnchor);
    // Centres the payload on the hand; e.g. hand (160, 50), payload 40 by 60 and lift 5 give
    // origin (140, 34).
    return {hand.x - payloadPanelSize.width / 2, hand.y + verticalLift - 0.35 * payloadPanelSize.height};
}

bool isWithinPickupDistance(DesktopPoint clownCenter, DesktopPoint targetCenter, double threshold) {
    return withinDistance(clownCenter, targetCenter, threshold);
}

}  // namespace ClownCarryGeometry

bool ClownCannonCarryEligibility::isMVPPayloadSpecies(std::string_view speciesId) { return speciesId == mvpSpeciesId; }

// MARK: - Prank selection

namespace ClownPrankSelection {

double distanceSquared(DesktopPoint from, DesktopPoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return dx * dx + dy * dy;
}

std::optional<std::string> pickNearest(const std::vector<RankedCandidate>& candidates,
                                       const std::set<std::string>& excluding) {
    return nearestOf(candidates, excluding);
}

bool isWithinArriveDistance(DesktopPoint clownCenter, DesktopPoint hideTarget, double threshold) {
    return withinDistance(clownCenter, hideTarget, threshold);
}

bool isWithinPickupDistance(DesktopPoint clownCenter, DesktopPoint targetCenter, double threshold) {
    return withinDistance(clownCenter, targetCenter, threshold);
}

}  // namespace ClownPrankSelection

DesktopPoint ClownHideBehindGeometry::hideFeetTarget(const DesktopRect& targetFrame, double verticalInset) {
    // Horizontally centred on the target, inset from its minY edge.
    return {targetFrame.midX(), targetFrame.minY() + verticalInset};
}

// MARK: - Teardown plans

ClownCannonCarryTeardownPlan ClownCannonCarryTeardownPlan::plan(ClownCannonCarryTeardownReason reason) {
    // A launched creature has left with the shot; there is nothing to give back.
    if (reason == ClownCannonCarryTeardownReason::completedLaunch) return {true, true, false};
    // Every reason but completedLaunch sets all three flags.
    return {true, true, true};
}

ClownPrankTeardownPlan ClownPrankTeardownPlan::plan(ClownPrankTeardownReason reason) {
    // A prank that gives way to a carry leaves the Clown free to start it.
    if (reason == ClownPrankTeardownReason::yieldedToCannonCarry) return {true, false};
    // Every other reason sets both flags.
    return {true, true};
}

// MARK: - Carry reservations

std::optional<ClownCannonCarryReservation> ClownCannonCarryInteraction::reservation(const std::string& forClown) const {
    const auto found = reservations_.find(forClown);
    if (found == reservations_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ClownCannonCarryInteraction::ownsTarget(const std::string& targetId) const {
    return lookUp(targetToClown_, targetId);
}

std::optional<std::string> ClownCannonCarryInteraction::ownsCannon(const std::string& cannonId) const {
    return lookUp(cannonToClown_, cannonId);
}

// E.g. while A holds (A, t1, c1), B asking for t1 or c1 is refused, and so is A asking for any
// other record; A repeating the same record succeeds.
bool ClownCannonCarryInteraction::tryReserve(const ClownCannonCarryReservation& r) {
    if (const auto held = reservation(r.clownId); held && *held != r) return false;
    if (const auto owner = ownsTarget(r.targetId); owner && *owner != r.clownId) return false;
    if (const auto owner = ownsCannon(r.cannonId); owner && *owner != r.clownId) return false;
    // Written only after all three checks, so a refusal leaves every map as it was.
    reservations_[r.clownId] = r;
    targetToClown_[r.targetId] = r.clownId;
    cannonToClown_[r.cannonId] = r.clownId;
    return true;
}

void ClownCannonCarryInteraction::release(const std::optional<std::string>& clownId,
                                          const std::optional<std::string>& targetId,
                                          const std::optional<std::string>& cannonId) {
    // Each id is optional and handled in turn; ids that name nothing are skipped, and a later step
    // finds nothing left when an earlier one already freed the same reservation.
    if (clownId) {
        if (const auto held = reservation(*clownId)) {
            reservations_.erase(*clownId);
            eraseIfOwnedBy(targetToClown_, held->targetId, *clownId);
            eraseIfOwnedBy(cannonToClown_, held->cannonId, *clownId);
        }
    }
    // From the target, the owning clown's record goes, and its cannon entry too if that still
    // names the clown.
    if (targetId) releaseThrough(targetToClown_, *targetId, reservations_, cannonToClown_, &ClownCannonCarryReservation::cannonId);
    // The cannon side mirrors it, dropping the target entry.
    if (cannonId) releaseThrough(cannonToClown_, *cannonId, reservations_, targetToClown_, &ClownCannonCarryReservation::targetId);
}

void ClownCannonCarryInteraction::reset() {
    // All three maps clear together, so none keeps a stale inverse entry.
    reservations_.clear();
    targetToClown_.clear();
    cannonToClown_.clear();
}

// MARK: - Prank reservations

std::optional<ClownPrankReservation> ClownPrankInteraction::reservation(const std::string& forClown) const {
    const auto found = reservations_.find(forClown);
    if (found == reservations_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ClownPrankInteraction::ownsTarget(const std::string& targetId) const {
    return lookUp(targetToClown_, targetId);
}

bool ClownPrankInteraction::tryReserve(const ClownPrankReservation& r) {
    // Only the target is compared: a clown holding a reservation may re-reserve the same target,
    // and the stored record is then replaced.
    if (const auto held = reservation(r.clownId); held && held->targetId != r.targetId) return false;
    if (const auto owner = ownsTarget(r.targetId); owner && *owner != r.clownId) return false;
    reservations_[r.clownId] = r;
    targetToClown_[r.targetId] = r.clownId;
    return true;
}

void ClownPrankInteraction::release(const std::optional<std::string>& clownId,
                                    const std::optional<std::string>& targetId) {
    // Releasing by clown drops its record, and its target entry too if that still names the clown.
    if (clownId) {
        if (const auto held = reservation(*clownId)) {
            reservations_.erase(*clownId);
            eraseIfOwnedBy(targetToClown_, held->targetId, *clownId);
        }
    }
    // From the target, the owning clown's record goes as well; its target entry was erased first.
    if (targetId) releaseThrough(targetToClown_, *targetId, reservations_, targetToClown_, &ClownPrankReservation::targetId);
}

void ClownPrankInteraction::reset() {
    reservations_.clear();
    targetToClown_.clear();
}

}  // namespace glimmets
