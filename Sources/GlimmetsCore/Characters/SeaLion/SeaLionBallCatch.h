#pragma once

#include "Characters/SeaLion/SeaLionNoseAnchor.h"
#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// The pure rules of the sea lion's ball catch: which creatures it catches, whether a released partner is in
// a catch zone and which sea lion wins it. Nothing here moves a creature.
namespace SeaLionBallCatch {

// "hopper" and "ball".
const std::set<std::string, std::less<>>& partnerSpeciesIds();
// A partner knocked off the nose drops straight down.
inline constexpr DesktopPoint knockOffVelocity{0, -320};

struct SeaLionCandidate {
    std::string id;               // the sea lion's host, as the caller names it
    double distanceSquared = 0;   // from the released partner's centre to this sea lion's catch centre
    bool hasExistingClaim = false;  // it already holds another partner

    bool operator==(const SeaLionCandidate&) const = default;
};

// Compared exactly: another letter case is another species.
bool isPartnerSpecies(std::string_view speciesId);
// The partner's panel centre lies within the anchor's scaled catch radius in the sea lion's panel frame.
bool containsBallCenter(DesktopPoint ballCenter, const DesktopRect& seaLionPanelFrame, const SeaLionNoseAnchor& noseAnchor);
// A candidate with a claim first, then the nearer, then the smaller id; none for no candidates.
std::optional<std::string> pickWinningSeaLion(const std::vector<SeaLionCandidate>& candidates);

}  // namespace SeaLionBallCatch

// Who holds whom: each sea lion holds at most one partner and each partner is held by at most one sea
// lion; the two maps always mirror each other. One per roster. Main thread only.
class SeaLionBallInteraction {
public:
    const std::map<std::string, std::string>& seaLionToBall() const { return seaLionToBall_; }
    const std::map<std::string, std::string>& ballToSeaLion() const { return ballToSeaLion_; }

    int activePairCount() const { return static_cast<int>(seaLionToBall_.size()); }
    bool hasActiveOwnership() const { return !seaLionToBall_.empty(); }
    std::optional<std::string> ownsBall(const std::string& seaLionId) const;
    std::optional<std::string> owner(const std::string& ballId) const;

    // False, changing nothing, when either side is held by someone else; true also for the pair as it stands.
    bool tryClaim(const std::string& seaLionId, const std::string& ballId);
    // Frees the sea lion's pair, then the partner's (either may be none).
    void release(const std::optional<std::string>& seaLionId, const std::optional<std::string>& ballId);
    void reset();

private:
    std::map<std::string, std::string> seaLionToBall_;
    std::map<std::string, std::string> ballToSeaLion_;
};

// Why the ball coordinator ends an act, in this order.
enum class SeaLionBallTeardownReason : std::uint8_t {
    userTookBall,
    partnerClickedOff,
    performerInterrupted,
    magnetPreempt,
    putAwayOrGone,
};

struct SeaLionBallTeardownPlan {
    bool shouldExitBallControlled = false;  // hand the partner's motion back to it
    bool seaLionShowsLostBeat = false;

    static SeaLionBallTeardownPlan plan(SeaLionBallTeardownReason reason);
    bool operator==(const SeaLionBallTeardownPlan&) const = default;
};

}  // namespace glimmets
