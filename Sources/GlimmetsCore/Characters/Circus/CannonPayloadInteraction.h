#pragma once

#include "Foundation/PairReservationBook.h"

#include <optional>
#include <string>

namespace glimmets {

// Why a load ended without a launch, or that it ended with one.
enum class CannonPayloadTeardownReason { userTookPayload, magnetPreempt, cannonPutAway, payloadPutAway, putAwayOrGone, launched };

// What ending a load undoes.
struct CannonPayloadTeardownPlan {
    bool shouldExitPayloadControlled = false;
    bool shouldRestorePayloadPresentation = false;
    bool shouldClearCannonLoaded = false;

    // The user already holds a payload they took; a launch leaves the cannon to finish its shot.
    static CannonPayloadTeardownPlan plan(CannonPayloadTeardownReason reason);

    bool operator==(const CannonPayloadTeardownPlan&) const = default;
};

// Which cannon holds which payload: two maps kept inverse, so a cannon holds at most one payload and a
// payload belongs to at most one cannon. Main thread only.
class CannonPayloadInteraction {
public:
    bool hasActiveOwnership() const { return !book_.empty(); }
    std::optional<std::string> ownsPayload(const std::string& cannonId) const { return book_.itemOf(cannonId); }
    std::optional<std::string> owner(const std::string& payloadId) const { return book_.holderOf(payloadId); }
    // Refused when either side is taken by someone else; claiming the same pair again succeeds.
    bool tryClaim(const std::string& cannonId, const std::string& payloadId) {
        return book_.tryClaim(cannonId, payloadId);
    }
    // The cannon's pair, then the payload's pair, each when there; unknown or absent ids are ignored.
    void release(const std::optional<std::string>& cannonId, const std::optional<std::string>& payloadId) {
        book_.release(cannonId, payloadId);
    }
    void reset() { book_.reset(); }

private:
    PairReservationBook book_;
};

}  // namespace glimmets
