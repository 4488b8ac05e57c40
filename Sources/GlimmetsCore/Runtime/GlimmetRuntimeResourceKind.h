#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace glimmets {

// How a counted resource kind is kept in check.
enum class GlimmetRuntimeResourcePolicy {
    observed,    // only counted
    subsystem,   // capped by the owning subsystem's own occupancy
    admission,   // capped by the ledger's admission caps
    structural,  // part of the application's structure, never refused
};

// The live runtime resources the ledger counts. The order is fixed: snapshots index by it.
enum class GlimmetRuntimeResourceKind {
    ordinaryPanel,
    companionStage,
    temporaryPropPanel,
    vfxOverlayPanel,
    compositeChildPanel,
    microSceneSession,
    animationCache,
    animationPlayer,
    oneShotAudio,
    contactFX,
    worldObservationSession,
    platformObserver,
    displayClock,
    adminChrome,
};

inline constexpr std::size_t glimmetRuntimeResourceKindCount = 14;

inline constexpr std::array<GlimmetRuntimeResourceKind, glimmetRuntimeResourceKindCount>
    allGlimmetRuntimeResourceKinds = {
        GlimmetRuntimeResourceKind::ordinaryPanel,       GlimmetRuntimeResourceKind::companionStage,
        GlimmetRuntimeResourceKind::temporaryPropPanel,  GlimmetRuntimeResourceKind::vfxOverlayPanel,
        GlimmetRuntimeResourceKind::compositeChildPanel, GlimmetRuntimeResourceKind::microSceneSession,
        GlimmetRuntimeResourceKind::animationCache,      GlimmetRuntimeResourceKind::animationPlayer,
        GlimmetRuntimeResourceKind::oneShotAudio,        GlimmetRuntimeResourceKind::contactFX,
        GlimmetRuntimeResourceKind::worldObservationSession, GlimmetRuntimeResourceKind::platformObserver,
        GlimmetRuntimeResourceKind::displayClock,        GlimmetRuntimeResourceKind::adminChrome,
};

inline constexpr std::array<GlimmetRuntimeResourcePolicy, 4> allGlimmetRuntimeResourcePolicies = {
    GlimmetRuntimeResourcePolicy::observed, GlimmetRuntimeResourcePolicy::subsystem,
    GlimmetRuntimeResourcePolicy::admission, GlimmetRuntimeResourcePolicy::structural};

// Position of the kind in declaration order (0 … 13).
constexpr std::size_t position(GlimmetRuntimeResourceKind kind) { return static_cast<std::size_t>(kind); }

GlimmetRuntimeResourcePolicy policy(GlimmetRuntimeResourceKind kind);

// Raw values are the case names.
std::string_view toString(GlimmetRuntimeResourceKind kind);
std::optional<GlimmetRuntimeResourceKind> glimmetRuntimeResourceKindFromString(std::string_view raw);
std::string_view toString(GlimmetRuntimeResourcePolicy policy);
std::optional<GlimmetRuntimeResourcePolicy> glimmetRuntimeResourcePolicyFromString(std::string_view raw);

}  // namespace glimmets
