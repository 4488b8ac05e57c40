#pragma once

#include "GlimmetRuntimeResourceSnapshot.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The most live resources of each kind allowed in a known quiet state.
struct GlimmetRuntimeLifecycleBaseline {
    enum class Context {
        coldIdle,
        afterGlobalTeardown,
    };
    static constexpr std::array<Context, 2> allContexts = {Context::coldIdle, Context::afterGlobalTeardown};

    // A kind without an entry allows 0.
    std::map<GlimmetRuntimeResourceKind, std::int64_t> maxCurrentByKind;

    static GlimmetRuntimeLifecycleBaseline expected(Context context);
    std::int64_t maxCurrent(GlimmetRuntimeResourceKind kind) const;

    bool operator==(const GlimmetRuntimeLifecycleBaseline&) const = default;
};

std::string_view toString(GlimmetRuntimeLifecycleBaseline::Context context);
std::optional<GlimmetRuntimeLifecycleBaseline::Context> glimmetRuntimeLifecycleContextFromString(std::string_view raw);

struct GlimmetRuntimeLifecycleBaselineViolation {
    GlimmetRuntimeResourceKind kind = GlimmetRuntimeResourceKind::ordinaryPanel;
    std::int64_t current = 0;
    std::int64_t maxAllowed = 0;

    // "vfxOverlayPanel current=1 maxAllowed=0"
    std::string description() const;
    // Kinds that should never outlive the work that opened them.
    bool isTransientLeakSuspect() const;

    bool operator==(const GlimmetRuntimeLifecycleBaselineViolation&) const = default;
};

namespace GlimmetRuntimeLifecycleAssertion {

inline constexpr std::array<GlimmetRuntimeResourceKind, 8> transientKindsAfterGlobalTeardown = {
    GlimmetRuntimeResourceKind::vfxOverlayPanel,    GlimmetRuntimeResourceKind::oneShotAudio,
    GlimmetRuntimeResourceKind::contactFX,          GlimmetRuntimeResourceKind::worldObservationSession,
    GlimmetRuntimeResourceKind::microSceneSession,  GlimmetRuntimeResourceKind::temporaryPropPanel,
    GlimmetRuntimeResourceKind::companionStage,     GlimmetRuntimeResourceKind::compositeChildPanel,
};

// Every kind whose current count is above its allowance, in kind order; peaks are not looked at.
std::vector<GlimmetRuntimeLifecycleBaselineViolation> violations(const GlimmetRuntimeResourceSnapshot& actual,
                                                                 const GlimmetRuntimeLifecycleBaseline& expected);
std::vector<GlimmetRuntimeLifecycleBaselineViolation> violations(const GlimmetRuntimeResourceSnapshot& actual,
                                                                 GlimmetRuntimeLifecycleBaseline::Context context);
std::vector<GlimmetRuntimeLifecycleBaselineViolation> transientLeakSuspects(
    const std::vector<GlimmetRuntimeLifecycleBaselineViolation>& violations);
// The transient-leak suspects among the violations of the context's baseline.
std::vector<GlimmetRuntimeLifecycleBaselineViolation> transientLeakSuspects(
    const GlimmetRuntimeResourceSnapshot& actual, GlimmetRuntimeLifecycleBaseline::Context context);
// "GlimmetRuntimeLifecycle: context=… <violations>", or empty when nothing is over its allowance.
std::string logLine(const GlimmetRuntimeResourceSnapshot& actual, GlimmetRuntimeLifecycleBaseline::Context context);

}  // namespace GlimmetRuntimeLifecycleAssertion

}  // namespace glimmets
