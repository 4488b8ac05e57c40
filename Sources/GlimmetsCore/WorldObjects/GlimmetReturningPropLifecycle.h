#pragma once

#include <cstdint>
#include <string>

namespace glimmets {

class GlimmetReturningPropOwnership;
class GlimmetReturningPropSession;

// Why a returning-prop flight was interrupted.
enum class GlimmetReturningPropTeardownReason : std::uint8_t {
    userTookProp, userGrabbedOwner, userGrabbedTarget, magnetPreempt, putAwayOrGone, displayDiscontinuity,
    higherPriorityTakeover, ownerInvalidated,
};

// What an interrupted flight must undo.
struct GlimmetReturningPropTeardownPlan {
    bool shouldCancelSession = false;
    bool shouldReleaseOwnership = false;
    bool shouldClearPropPresentation = false;

    static GlimmetReturningPropTeardownPlan plan(GlimmetReturningPropTeardownReason reason);

    bool operator==(const GlimmetReturningPropTeardownPlan&) const = default;
};

struct GlimmetReturningPropTeardownApplyResult {
    bool didCancelSession = false;
    bool didReleaseOwnership = false;
    bool shouldClearPropPresentation = false;

    bool operator==(const GlimmetReturningPropTeardownApplyResult&) const = default;
};

namespace GlimmetReturningPropLifecycle {

// Applies a teardown to the flight with this session id. A session of another id is left alone and
// nothing is reported done; a session that has already ended is not cancelled again.
GlimmetReturningPropTeardownApplyResult apply(const GlimmetReturningPropTeardownPlan& plan,
                                              GlimmetReturningPropSession* session,
                                              GlimmetReturningPropOwnership& ownership, const std::string& sessionId);
GlimmetReturningPropTeardownApplyResult apply(GlimmetReturningPropTeardownReason reason,
                                              GlimmetReturningPropSession* session,
                                              GlimmetReturningPropOwnership& ownership, const std::string& sessionId);

}  // namespace GlimmetReturningPropLifecycle

}  // namespace glimmets
