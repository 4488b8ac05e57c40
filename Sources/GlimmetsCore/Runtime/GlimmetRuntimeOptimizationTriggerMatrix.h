/*
 * Declares the bottleneck classes, the larger optimisations, the rows of the symptom-trigger table
 * and the evidence flags that gate each larger change. The text lookups index arrays by each
 * enum's underlying value, so reordering an enum changes the names it maps to. The all-values
 * arrays let callers iterate every enumerator.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Declaration order is significant: toString and summary index their text arrays by this order.
enum class GlimmetRuntimeBottleneckClass {
    b1WorldQuery,
    b2PresentationAnimation,
    b3AssetDecodeCache,
    b4WindowServerPanel,
    b5PlatformObserver,
    b6MainThreadSetupBurst,
};

// Lists every bottleneck in declaration order, for callers that need to iterate all six.
inline constexpr std::array<GlimmetRuntimeBottleneckClass, 6> allGlimmetRuntimeBottleneckClasses = {
    GlimmetRuntimeBottleneckClass::b1WorldQuery,        GlimmetRuntimeBottleneckClass::b2PresentationAnimation,
    GlimmetRuntimeBottleneckClass::b3AssetDecodeCache,  GlimmetRuntimeBottleneckClass::b4WindowServerPanel,
    GlimmetRuntimeBottleneckClass::b5PlatformObserver,  GlimmetRuntimeBottleneckClass::b6MainThreadSetupBurst};

std::string_view toString(GlimmetRuntimeBottleneckClass bottleneck);  // "B1" … "B6"
// Returns a human-readable description for the class, where toString returns its short raw code.
std::string_view summary(GlimmetRuntimeBottleneckClass bottleneck);

// Declaration order is significant: toString indexes its name array by this order.
enum class GlimmetRuntimeLargerOptimization { kwt6SpatialBroadPhase, rendererOrHostMigration, resourceBudgetRetune };

inline constexpr std::array<GlimmetRuntimeLargerOptimization, 3> allGlimmetRuntimeLargerOptimizations = {
    GlimmetRuntimeLargerOptimization::kwt6SpatialBroadPhase, GlimmetRuntimeLargerOptimization::rendererOrHostMigration,
    GlimmetRuntimeLargerOptimization::resourceBudgetRetune};

std::string_view toString(GlimmetRuntimeLargerOptimization optimization);

// When `measuredSymptom` is seen: confirm it with `confirmFirst`, answer with the bounded response,
// and only then consider the larger change.
struct GlimmetRuntimeOptimizationTriggerRow {
    // The key that row() matches exactly.
    std::string symptomID;
    std::string measuredSymptom;
    std::string confirmFirst;
    std::string preferredBoundedResponse;
    // nullopt when the row names no larger optimisation.
    std::optional<GlimmetRuntimeLargerOptimization> largerChange;
    // Defaults to b1WorldQuery when a row is built without a class.
    GlimmetRuntimeBottleneckClass bottleneckClass = GlimmetRuntimeBottleneckClass::b1WorldQuery;

    bool operator==(const GlimmetRuntimeOptimizationTriggerRow&) const = default;
};

// All flags default to false, so a default-built value keeps every larger optimisation closed.
struct GlimmetRuntimeOptimizationEvidenceFlags {
    bool sustainedB1WorldQueryEvidence = false;
    bool windowServerDominantEvidence = false;
    bool ordinaryPanelModelProductWideBottleneck = false;
    bool resourceBudgetBeforeAfterRecorded = false;

    // Defined with every flag at its default (false).
    static const GlimmetRuntimeOptimizationEvidenceFlags postRMH4Deterministic;

    bool operator==(const GlimmetRuntimeOptimizationEvidenceFlags&) const = default;
};

namespace GlimmetRuntimeOptimizationTriggerMatrix {

const std::vector<GlimmetRuntimeOptimizationTriggerRow>& rows();
// Returns nullptr when no row has this exact ID.
const GlimmetRuntimeOptimizationTriggerRow* row(std::string_view symptomID);

bool isKWT6Open(const GlimmetRuntimeOptimizationEvidenceFlags& evidence);
bool isRendererOrHostMigrationOpen(const GlimmetRuntimeOptimizationEvidenceFlags& evidence);
bool isResourceBudgetRetuneOpen(const GlimmetRuntimeOptimizationEvidenceFlags& evidence);
// The number of creatures on screen never opens a larger optimisation by itself.
bool catalogCountAloneOpensLargerOptimization(std::int64_t visibleGlimmetCount);

}  // namespace GlimmetRuntimeOptimizationTriggerMatrix

}  // namespace glimmets
