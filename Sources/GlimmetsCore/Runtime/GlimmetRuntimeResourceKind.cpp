/*
 * Maps each resource kind to the policy that keeps it in check, and converts kinds and policies to
 * and from their raw names. The name arrays are indexed by enum position, so their order must
 * match the declarations. Adding a kind means extending the enum, the count, the name array and
 * the switch together.
 */
#include "GlimmetRuntimeResourceKind.h"

namespace glimmets {

namespace {
// The array size comes from the kind count, so a missing or extra name fails to compile. The order
// must still be kept by hand.
constexpr std::array<std::string_view, glimmetRuntimeResourceKindCount> kindNames = {
    "ordinaryPanel",    "companionStage",  "temporaryPropPanel", "vfxOverlayPanel",
    "compositeChildPanel", "microSceneSession", "animationCache", "animationPlayer",
    "oneShotAudio",     "contactFX",       "worldObservationSession", "platformObserver",
    "displayClock",     "adminChrome",
};

// Indexed by the policy's underlying value: observed, subsystem, admission, structural.
constexpr std::array<std::string_view, 4> policyNames = {"observed", "subsystem", "admission", "structural"};
}  // namespace

GlimmetRuntimeResourcePolicy policy(GlimmetRuntimeResourceKind kind) {
    using K = GlimmetRuntimeResourceKind;
    using P = GlimmetRuntimeResourcePolicy;
    // The switch has no default, so a kind added without a case falls through to the return below.
    // For example, vfxOverlayPanel is the only kind that is capped by admission.
    switch (kind) {
        case K::ordinaryPanel:
        case K::compositeChildPanel:
        case K::animationPlayer:
        case K::adminChrome:
            return P::observed;
        case K::companionStage:
        case K::temporaryPropPanel:
        case K::microSceneSession:
        case K::animationCache:
        case K::oneShotAudio:
        case K::contactFX:
        case K::worldObservationSession:
            return P::subsystem;
        case K::vfxOverlayPanel:
            return P::admission;
        case K::platformObserver:
        case K::displayClock:
            return P::structural;
    }
    // Reached only for a value outside the declared enumerators, which is then treated as
    // observed.
    return P::observed;
}

std::string_view toString(GlimmetRuntimeResourceKind kind) { return kindNames[position(kind)]; }

// Linear scan over the 14 kinds with an exact match. An unknown or empty string yields nullopt.
std::optional<GlimmetRuntimeResourceKind> glimmetRuntimeResourceKindFromString(std::string_view raw) {
    for (auto kind : allGlimmetRuntimeResourceKinds) {
        if (kindNames[position(kind)] == raw) return kind;
    }
    return std::nullopt;
}

std::string_view toString(GlimmetRuntimeResourcePolicy policy) {
    return policyNames[static_cast<std::size_t>(policy)];
}

// Same exact-match scan over the four policies.
std::optional<GlimmetRuntimeResourcePolicy> glimmetRuntimeResourcePolicyFromString(std::string_view raw) {
    for (auto p : allGlimmetRuntimeResourcePolicies) {
        if (policyNames[static_cast<std::size_t>(p)] == raw) return p;
    }
    return std::nullopt;
}

}  // namespace glimmets
