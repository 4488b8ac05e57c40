/*
 * Supplies a fixed table of measured runtime symptoms. Each row names a confirmation step, a
 * preferred bounded response, an optional larger optimisation and a bottleneck class. Enum-to-text
 * lookups index constant arrays by the enum's underlying value, so each array's order must follow
 * its enum declaration. The table is built once in a function-local static, and row() searches it
 * by symptom ID. The gate functions read only the evidence flags and never consult the table.
 */
#include "GlimmetRuntimeOptimizationTriggerMatrix.h"

#include <algorithm>

namespace glimmets {

namespace {
struct BottleneckText {
    std::string_view raw;
    std::string_view summary;
};
// Entry i serves the bottleneck whose underlying value is i. For example, b3AssetDecodeCache gives
// the raw text "B3" and the summary "Asset decode / cache churn".
constexpr std::array<BottleneckText, 6> bottleneckTexts = {{
    {"B1", "World-query / interaction scaling"},
    {"B2", "Presentation / animation advancement"},
    {"B3", "Asset decode / cache churn"},
    {"B4", "WindowServer / AppKit panel overhead"},
    {"B5", "Platform observer / external-world cost"},
    {"B6", "Main-thread blocking / setup burst"},
}};
// The order follows kwt6SpatialBroadPhase, rendererOrHostMigration, resourceBudgetRetune.
constexpr std::array<std::string_view, 3> optimizationNames = {"KWT-6", "renderer_host_migration",
                                                               "resource_budget_retune"};
}  // namespace

std::string_view toString(GlimmetRuntimeBottleneckClass bottleneck) {
    return bottleneckTexts[static_cast<std::size_t>(bottleneck)].raw;
}

std::string_view summary(GlimmetRuntimeBottleneckClass bottleneck) {
    return bottleneckTexts[static_cast<std::size_t>(bottleneck)].summary;
}

std::string_view toString(GlimmetRuntimeLargerOptimization optimization) {
    return optimizationNames[static_cast<std::size_t>(optimization)];
}

// Every flag takes its default of false, so each gate below returns false for this value.
const GlimmetRuntimeOptimizationEvidenceFlags GlimmetRuntimeOptimizationEvidenceFlags::postRMH4Deterministic{};

namespace GlimmetRuntimeOptimizationTriggerMatrix {

const std::vector<GlimmetRuntimeOptimizationTriggerRow>& rows() {
    using B = GlimmetRuntimeBottleneckClass;
    using L = GlimmetRuntimeLargerOptimization;
    // Six rows, one for each bottleneck class. Three name a larger change, and three have nullopt,
    // meaning the bounded response is the whole answer.
    static const std::vector<GlimmetRuntimeOptimizationTriggerRow> table = {
        {"world-pass-nonlinear", "pair/world pass nonlinear", "profiler + candidate counts",
         "invalidate/cache/broad-phase candidates", L::kwt6SpatialBroadPhase, B::b1WorldQuery},
        {"settled-animation-costly", "settled animation still costly", "active/dirty counters", "dormancy/dirty fix",
         std::nullopt, B::b2PresentationAnimation},
        {"decode-hitch", "decode hitch", "miss/decode timeline", "prewarm/residency fix", std::nullopt,
         B::b3AssetDecodeCache},
        {"windowserver-dominates", "WindowServer dominates", "panel/composite count",
         "consolidate special feature host", L::rendererOrHostMigration, B::b4WindowServerPanel},
        {"observer-idle-cost", "observer idle cost", "observer/poll cadence", "adaptive/shared observer", std::nullopt,
         B::b5PlatformObserver},
        {"spectacle-over-budget", "optional spectacle over budget", "RMH-2 admission", "defer/reduce/skip",
         L::resourceBudgetRetune, B::b6MainThreadSetupBurst},
    };
    return table;
}

// The pointer refers to an element of the static table and stays valid for the life of the
// program. Matching is exact. An unknown ID such as "decode" returns nullptr, while "decode-hitch"
// returns a row with no larger change.
const GlimmetRuntimeOptimizationTriggerRow* row(std::string_view symptomID) {
    const auto& table = rows();
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.symptomID == symptomID; });
    return it == table.end() ? nullptr : &*it;
}

// Only sustained B1 evidence opens this gate; no other flag matters.
bool isKWT6Open(const GlimmetRuntimeOptimizationEvidenceFlags& evidence) {
    return evidence.sustainedB1WorldQueryEvidence;
}

// Both flags are required. If WindowServer dominates but the panel model is not a product-wide
// bottleneck, the gate stays closed.
bool isRendererOrHostMigrationOpen(const GlimmetRuntimeOptimizationEvidenceFlags& evidence) {
    return evidence.windowServerDominantEvidence && evidence.ordinaryPanelModelProductWideBottleneck;
}

// Opens only once a before-and-after resource budget has been recorded.
bool isResourceBudgetRetuneOpen(const GlimmetRuntimeOptimizationEvidenceFlags& evidence) {
    return evidence.resourceBudgetBeforeAfterRecorded;
}

// Returns false for any count, including zero and negative values, because the argument is
// ignored.
bool catalogCountAloneOpensLargerOptimization(std::int64_t /*visibleGlimmetCount*/) { return false; }

}  // namespace GlimmetRuntimeOptimizationTriggerMatrix

}  // namespace glimmets
