/*
 * Defines, for each known quiet context, the highest live count each resource kind may have, and
 * compares a ledger snapshot with it. violations walks every kind in order and reports those whose
 * current count is above the allowance; transientLeakSuspects narrows that list to kinds not
 * exempted, and logLine joins the violations into one line. Context names round-trip through
 * toString and glimmetRuntimeLifecycleContextFromString.
 */
#include "GlimmetRuntimeLifecycleBaseline.h"

#include "GlimmetRuntimeLineJoiner.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace glimmets {

std::string_view toString(GlimmetRuntimeLifecycleBaseline::Context context) {
    switch (context) {
        case GlimmetRuntimeLifecycleBaseline::Context::coldIdle: return "coldIdle";
        case GlimmetRuntimeLifecycleBaseline::Context::afterGlobalTeardown: return "afterGlobalTeardown";
    }
    // Reached only for a value outside the enum's cases.
    return "coldIdle";
}

std::optional<GlimmetRuntimeLifecycleBaseline::Context> glimmetRuntimeLifecycleContextFromString(std::string_view raw) {
    // Exact text search over allContexts, so the parser accepts only what toString gives.
    for (auto context : GlimmetRuntimeLifecycleBaseline::allContexts) {
        if (toString(context) == raw) return context;
    }
    return std::nullopt;
}

GlimmetRuntimeLifecycleBaseline GlimmetRuntimeLifecycleBaseline::expected(Context context) {
    switch (context) {
        case Context::coldIdle:
            // An empty map: every kind allows 0.
            return {};
        // The int64 maximum means animationCache can never be a violation here; every other kind
        // still allows 0.
        case Context::afterGlobalTeardown:
            // Cached animations may outlive the creatures that used them.
            return {{{GlimmetRuntimeResourceKind::animationCache, std::numeric_limits<std::int64_t>::max()}}};
    }
    return {};
}

std::int64_t GlimmetRuntimeLifecycleBaseline::maxCurrent(GlimmetRuntimeResourceKind kind) const {
    const auto it = maxCurrentByKind.find(kind);
    // A kind with no entry allows 0.
    return it == maxCurrentByKind.end() ? 0 : it->second;
}

std::string GlimmetRuntimeLifecycleBaselineViolation::description() const {
    return std::string(toString(kind)) + " current=" + std::to_string(current) + " maxAllowed=" + std::to_string(maxAllowed);
}

// Only the five listed kinds are exempt; every other kind falls to the default and counts as a
// suspect.
bool GlimmetRuntimeLifecycleBaselineViolation::isTransientLeakSuspect() const {
    switch (kind) {
        case GlimmetRuntimeResourceKind::ordinaryPanel:
        case GlimmetRuntimeResourceKind::animationCache:
        case GlimmetRuntimeResourceKind::platformObserver:
        case GlimmetRuntimeResourceKind::displayClock:
        case GlimmetRuntimeResourceKind::adminChrome:
            return false;
        default:
            return true;
    }
}

namespace GlimmetRuntimeLifecycleAssertion {

std::vector<GlimmetRuntimeLifecycleBaselineViolation> violations(const GlimmetRuntimeResourceSnapshot& actual,
                                                                 const GlimmetRuntimeLifecycleBaseline& expected) {
    std::vector<GlimmetRuntimeLifecycleBaselineViolation> found;
    // Iterating allGlimmetRuntimeResourceKinds fixes the order of the result.
    for (auto kind : allGlimmetRuntimeResourceKinds) {
        const std::int64_t current = actual.current(kind);
        const std::int64_t maxAllowed = expected.maxCurrent(kind);
        // Strict comparison: a count equal to its allowance passes, while vfxOverlayPanel at 1
        // against an allowance of 0 is reported.
        if (current > maxAllowed) found.push_back({kind, current, maxAllowed});
    }
    return found;
}

std::vector<GlimmetRuntimeLifecycleBaselineViolation> violations(const GlimmetRuntimeResourceSnapshot& actual,
                                                                 GlimmetRuntimeLifecycleBaseline::Context context) {
    return violations(actual, GlimmetRuntimeLifecycleBaseline::expected(context));
}

std::vector<GlimmetRuntimeLifecycleBaselineViolation> transientLeakSuspects(
    const std::vector<GlimmetRuntimeLifecycleBaselineViolation>& violations) {
    std::vector<GlimmetRuntimeLifecycleBaselineViolation> suspects;
    // copy_if keeps the violations in kind order.
    std::copy_if(violations.begin(), violations.end(), std::back_inserter(suspects),
                 [](const auto& v) { return v.isTransientLeakSuspect(); });
    return suspects;
}

std::vector<GlimmetRuntimeLifecycleBaselineViolation> transientLeakSuspects(
    const GlimmetRuntimeResourceSnapshot& actual, GlimmetRuntimeLifecycleBaseline::Context context) {
    return transientLeakSuspects(violations(actual, context));
}

std::string logLine(const GlimmetRuntimeResourceSnapshot& actual, GlimmetRuntimeLifecycleBaseline::Context context) {
    const auto found = violations(actual, context);
    // Nothing is written, not even the context header, when no kind is over.
    if (found.empty()) return {};
    GlimmetRuntimeLineJoiner joiner;
    // The joiner separates parts with single spaces, e.g. "GlimmetRuntimeLifecycle:
    // context=coldIdle vfxOverlayPanel current=1 maxAllowed=0".
    joiner.add("GlimmetRuntimeLifecycle: context=" + std::string(toString(context)));
    for (const auto& violation : found) joiner.add(violation.description());
    return joiner.line();
}

}  // namespace GlimmetRuntimeLifecycleAssertion

}  // namespace glimmets
