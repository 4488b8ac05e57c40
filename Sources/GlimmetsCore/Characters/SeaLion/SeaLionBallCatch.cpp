/*
 * Decides which sea lion catches a ball and tracks which sea lion holds which ball. The nose
 * anchor's circle test decides whether a ball's centre is in reach, and pickWinningSeaLion ranks
 * competing candidates. SeaLionBallInteraction keeps two maps, sea lion to ball and ball to sea
 * lion. tryClaim and release update both maps together, so each side has at most one partner. The
 * teardown plan maps the reason an act ended to two flags.
 */
#include "Characters/SeaLion/SeaLionBallCatch.h"

#include <algorithm>
#include <tuple>

namespace glimmets {

bool SeaLionNoseAnchor::contains(DesktopPoint point, const DesktopRect& frame) const {
    const DesktopPoint centre = catchCenter(frame);
    const double radius = scaledCatchRadius(frame);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    // Squared distances avoid a square root; a point exactly on the rim counts as inside.
    return dx * dx + dy * dy <= radius * radius;
}

namespace SeaLionBallCatch {

const std::set<std::string, std::less<>>& partnerSpeciesIds() {
    // The set is built once on first use. Its transparent comparator lets lookups with a
    // string_view work without building a string.
    static const std::set<std::string, std::less<>> ids{"hopper", "ball"};
    return ids;
}

bool isPartnerSpecies(std::string_view speciesId) { return partnerSpeciesIds().contains(speciesId); }

bool containsBallCenter(DesktopPoint ballCenter, const DesktopRect& seaLionPanelFrame, const SeaLionNoseAnchor& noseAnchor) {
    return noseAnchor.contains(ballCenter, seaLionPanelFrame);
}

std::optional<std::string> pickWinningSeaLion(const std::vector<SeaLionCandidate>& candidates) {
    // min_element keeps the first of equals, so the order is stable.
    const auto first = std::min_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        // A candidate with an existing claim wins first, then the nearer one, then the smaller id.
        // For example, an unclaimed sea lion at distance² 4 loses to a claimed one at 100.
        return std::make_tuple(!a.hasExistingClaim, a.distanceSquared, std::cref(a.id)) <
               std::make_tuple(!b.hasExistingClaim, b.distanceSquared, std::cref(b.id));
    });
    // An empty list has no winner.
    if (first == candidates.end()) return std::nullopt;
    return first->id;
}

}  // namespace SeaLionBallCatch

std::optional<std::string> SeaLionBallInteraction::ownsBall(const std::string& seaLionId) const {
    const auto found = seaLionToBall_.find(seaLionId);
    if (found == seaLionToBall_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> SeaLionBallInteraction::owner(const std::string& ballId) const {
    const auto found = ballToSeaLion_.find(ballId);
    if (found == ballToSeaLion_.end()) return std::nullopt;
    return found->second;
}

bool SeaLionBallInteraction::tryClaim(const std::string& seaLionId, const std::string& ballId) {
    const auto held = ownsBall(seaLionId);
    const auto holder = owner(ballId);
    // Claiming the same pair again succeeds and changes nothing. A sea lion holding another ball,
    // or a ball held by another sea lion, is refused.
    if ((held && *held != ballId) || (holder && *holder != seaLionId)) return false;
    seaLionToBall_[seaLionId] = ballId;
    ballToSeaLion_[ballId] = seaLionId;
    return true;
}

void SeaLionBallInteraction::release(const std::optional<std::string>& seaLionId,
                                     const std::optional<std::string>& ballId) {
    // Either id alone frees its pair, since both maps are cleared for it. Passing ids from two
    // different pairs frees both pairs.
    if (seaLionId) {
        if (const auto held = ownsBall(*seaLionId)) {
            ballToSeaLion_.erase(*held);
            seaLionToBall_.erase(*seaLionId);
        }
    }
    if (ballId) {
        if (const auto holder = owner(*ballId)) {
            seaLionToBall_.erase(*holder);
            ballToSeaLion_.erase(*ballId);
        }
    }
}

void SeaLionBallInteraction::reset() {
    seaLionToBall_.clear();
    ballToSeaLion_.clear();
}

SeaLionBallTeardownPlan SeaLionBallTeardownPlan::plan(SeaLionBallTeardownReason reason) {
    switch (reason) {
    // The flags come in the plan's declaration order: only userTookBall clears the first, and only
    // putAwayOrGone clears the second.
    case SeaLionBallTeardownReason::userTookBall: return {false, true};
    case SeaLionBallTeardownReason::partnerClickedOff:
    case SeaLionBallTeardownReason::performerInterrupted:
    case SeaLionBallTeardownReason::magnetPreempt: return {true, true};
    case SeaLionBallTeardownReason::putAwayOrGone: return {true, false};
    }
    // An out-of-range reason gets the same plan as putAwayOrGone.
    return {true, false};
}

}  // namespace glimmets
