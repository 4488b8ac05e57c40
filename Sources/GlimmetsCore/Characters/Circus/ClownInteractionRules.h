#pragma once

#include "Characters/Circus/CircusActivityEvent.h"
#include "Characters/Circus/ClownPresentation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The pure rules of the Clown's joint acts (the balloon return, the cannon carry and the prank), which
// their coordinators call during the world pass. Nothing here moves a panel, steps a model or keeps time.
// Identifiers are the text ids the coordinators give their creatures. Main thread only.

// Candidates are ranked by squared distance, equal distances by id in text order; the first wins.
namespace ClownBalloonReturn {

inline constexpr std::string_view balloonSpeciesId = "balloon";
// The catch radius around the hand of a Clown panel 80 points high.
inline constexpr double defaultCatchRadius = 52;

struct ClownCandidate {
    std::string id;
    double distanceSquared = 0;
    bool operator==(const ClownCandidate&) const = default;
};

bool isBalloonSpecies(std::string_view speciesId);
DesktopPoint handCatchCenter(const DesktopRect& frame, const ClownHandAnchor& handAnchor);
double scaledCatchRadius(const DesktopRect& frame, double catchRadiusInCompact);
// The circle's edge counts as inside.
bool containsBalloonCenter(DesktopPoint center, const DesktopRect& clownPanelFrame, const ClownHandAnchor& handAnchor,
                           double catchRadiusInCompact);
std::optional<std::string> pickWinningClown(const std::vector<ClownCandidate>& candidates);

}  // namespace ClownBalloonReturn

namespace ClownCarryGeometry {

inline constexpr double defaultPickupDistance = 36;

// The feet point beside the cannon's left edge where the Clown loads it.
DesktopPoint loadFeetTarget(const DesktopRect& cannonFrame, double horizontalInset);
// The carried creature's panel origin: centred on the hand, its bottom 35 % of its height below the hand
// point raised by the lift.
DesktopPoint carriedPayloadOrigin(const DesktopRect& clownPanelFrame, const ClownHandAnchor& handAnchor,
                                  DesktopSize payloadPanelSize, double verticalLift);
bool isWithinPickupDistance(DesktopPoint clownCenter, DesktopPoint targetCenter, double threshold);

}  // namespace ClownCarryGeometry

namespace ClownCannonCarryEligibility {

inline constexpr std::string_view mvpSpeciesId = "sea-lion";
bool isMVPPayloadSpecies(std::string_view speciesId);

}  // namespace ClownCannonCarryEligibility

namespace ClownPrankSelection {

inline constexpr double defaultArriveDistance = 28;

struct RankedCandidate {
    std::string id;
    double distanceSquared = 0;
    bool operator==(const RankedCandidate&) const = default;
};

double distanceSquared(DesktopPoint from, DesktopPoint to);
std::optional<std::string> pickNearest(const std::vector<RankedCandidate>& candidates,
                                       const std::set<std::string>& excluding);
bool isWithinArriveDistance(DesktopPoint clownCenter, DesktopPoint hideTarget, double threshold);
bool isWithinPickupDistance(DesktopPoint clownCenter, DesktopPoint targetCenter, double threshold);

}  // namespace ClownPrankSelection

namespace ClownHideBehindGeometry {

// The feet point centred on the target, raised by the inset above its bottom edge.
DesktopPoint hideFeetTarget(const DesktopRect& targetFrame, double verticalInset);

}  // namespace ClownHideBehindGeometry

struct ClownCannonCarryReservation {
    std::string clownId;
    std::string targetId;
    std::string cannonId;
    bool operator==(const ClownCannonCarryReservation&) const = default;
};

struct ClownPrankReservation {
    std::string clownId;
    std::string targetId;
    bool operator==(const ClownPrankReservation&) const = default;
};

enum class ClownCannonCarryTeardownReason : std::uint8_t {
    userInterruptedClown,
    userInterruptedTarget,
    magnetPreempt,
    targetPutAway,
    clownPutAway,
    cannonPutAway,
    completedLaunch,
    putAwayOrGone,
};

struct ClownCannonCarryTeardownPlan {
    bool shouldReleaseReservation = true;
    bool shouldBeginPrankCooldown = true;
    bool shouldRestoreTargetIfHidden = true;

    static ClownCannonCarryTeardownPlan plan(ClownCannonCarryTeardownReason reason);
    bool operator==(const ClownCannonCarryTeardownPlan&) const = default;
};

struct ClownPrankTeardownPlan {
    bool shouldReleaseReservation = true;
    bool shouldBeginPrankCooldown = true;

    static ClownPrankTeardownPlan plan(ClownPrankTeardownReason reason);
    bool operator==(const ClownPrankTeardownPlan&) const = default;
};

// The carry's reservations: a clown holds at most one, and each target and cannon belongs to at most one
// clown. One per coordinator.
class ClownCannonCarryInteraction {
public:
    std::size_t activeReservationCount() const { return reservations_.size(); }
    std::optional<ClownCannonCarryReservation> reservation(const std::string& forClown) const;
    std::optional<std::string> ownsTarget(const std::string& targetId) const;
    std::optional<std::string> ownsCannon(const std::string& cannonId) const;
    bool isCannonReserved(const std::string& cannonId) const { return cannonToClown_.contains(cannonId); }
    // The same triple again succeeds and changes nothing; anything held by another is refused untouched.
    bool tryReserve(const ClownCannonCarryReservation& reservation);
    // Each given id frees the whole reservation it belongs to.
    void release(const std::optional<std::string>& clownId, const std::optional<std::string>& targetId,
                 const std::optional<std::string>& cannonId);
    void reset();

private:
    std::map<std::string, ClownCannonCarryReservation> reservations_;
    std::map<std::string, std::string> targetToClown_;
    std::map<std::string, std::string> cannonToClown_;
};

// The prank's reservations: a clown holds at most one, and each target belongs to at most one clown.
class ClownPrankInteraction {
public:
    std::size_t activeReservationCount() const { return reservations_.size(); }
    std::optional<ClownPrankReservation> reservation(const std::string& forClown) const;
    std::optional<std::string> ownsTarget(const std::string& targetId) const;
    bool tryReserve(const ClownPrankReservation& reservation);
    void release(const std::optional<std::string>& clownId, const std::optional<std::string>& targetId);
    void reset();

private:
    std::map<std::string, ClownPrankReservation> reservations_;
    std::map<std::string, std::string> targetToClown_;
};

}  // namespace glimmets
