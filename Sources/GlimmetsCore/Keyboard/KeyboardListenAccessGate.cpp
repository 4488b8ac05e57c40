/*
 * Decides whether an exact keyboard observer may start: granted preflight access proceeds at once;
 * otherwise the system is asked only if allowed and not asked before.
 */
#include "KeyboardListenAccessGate.h"

namespace glimmets::KeyboardListenAccessGate {

KeyboardListenAccessResolution resolve(bool preflightGranted, bool allowRequest, bool alreadyRequested,
                                       bool requestGranted) {
    // The fixed answer becomes a callable so one path decides.
    return resolve(preflightGranted, allowRequest, alreadyRequested, [requestGranted] { return requestGranted; });
}

KeyboardListenAccessResolution resolve(bool preflightGranted, bool allowRequest, bool alreadyRequested,
                                       const std::function<bool()>& requestAccess) {
    if (preflightGranted) return {KeyboardListenAccessDecision::proceed, false};
    if (!allowRequest || alreadyRequested) return {KeyboardListenAccessDecision::permissionUnavailable, false};
    // An empty callable counts as refused, yet didRequest still comes back true.
    const bool granted = requestAccess && requestAccess();
    return {granted ? KeyboardListenAccessDecision::proceed : KeyboardListenAccessDecision::permissionUnavailable,
            true};
}

}  // namespace glimmets::KeyboardListenAccessGate
