/*
 * Carries out the teardown of an interrupted returning-prop flight. A plan states which of three
 * undo steps apply, and apply performs them on the session and the ownership registry, then
 * reports what it actually did. The reason overload builds the plan first. The presentation-clear
 * flag is only passed through for the caller to act on.
 */
#include "GlimmetReturningPropLifecycle.h"

#include "GlimmetReturningPropOwnership.h"
#include "GlimmetReturningPropSession.h"

namespace glimmets {

// The reason is ignored: every reason yields a plan with all three steps set.
GlimmetReturningPropTeardownPlan GlimmetReturningPropTeardownPlan::plan(GlimmetReturningPropTeardownReason) {
    // Every interruption undoes the whole flight.
    return {true, true, true};
}

namespace GlimmetReturningPropLifecycle {

GlimmetReturningPropTeardownApplyResult apply(const GlimmetReturningPropTeardownPlan& plan,
                                              GlimmetReturningPropSession* session,
                                              GlimmetReturningPropOwnership& ownership, const std::string& sessionId) {
    // A null session passes this check, so ownership for the id is still released.
    if (session && session->inputs().identity.sessionId != sessionId) return {};

    GlimmetReturningPropTeardownApplyResult result;
    if (plan.shouldCancelSession && session && !session->isTerminal()) {
        session->cancel();
        result.didCancelSession = true;
    }
    result.shouldClearPropPresentation = plan.shouldClearPropPresentation;
    if (!plan.shouldReleaseOwnership) return result;

    // Looked up before the release so the result tells whether a claim existed. Releasing an
    // unknown id with no owner or target given removes nothing.
    result.didReleaseOwnership = ownership.identity(sessionId).has_value();
    ownership.release(sessionId);
    return result;
}

GlimmetReturningPropTeardownApplyResult apply(GlimmetReturningPropTeardownReason reason,
                                              GlimmetReturningPropSession* session,
                                              GlimmetReturningPropOwnership& ownership, const std::string& sessionId) {
    return apply(GlimmetReturningPropTeardownPlan::plan(reason), session, ownership, sessionId);
}

}  // namespace GlimmetReturningPropLifecycle

}  // namespace glimmets
