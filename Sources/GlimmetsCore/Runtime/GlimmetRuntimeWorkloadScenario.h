/*
 * Declares the named runtime workload scenarios: string-backed identifiers with a fixed set of
 * constants, the families they belong to, what one scenario definition holds, and a catalogue
 * namespace that hands out shared rosters and definition lists by reference. A definition ties an
 * ID to a family, a purpose, an ordered roster of species ids, an optional budget tier, an
 * applicability and setup notes. Applicability is carried by the presence of a reason rather than
 * a flag. The catalogue's definition() answers with a pointer, and IDs hash through RawValueHash
 * so they can key unordered containers.
 */
#pragma once

#include "Foundation/RawValueHash.h"
#include "GlimmetRuntimeBudget.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Identified purely by its raw string. description() returns that string as is, and the defaulted
// <=> compares it, so IDs order lexicographically by their text.
struct GlimmetRuntimeWorkloadScenarioID {
    std::string rawValue;

    const std::string& description() const { return rawValue; }

    static const GlimmetRuntimeWorkloadScenarioID w0A1v1;
    static const GlimmetRuntimeWorkloadScenarioID w0Av1;
    static const GlimmetRuntimeWorkloadScenarioID w0Bv1;
    static const GlimmetRuntimeWorkloadScenarioID w0Cv1;
    static const GlimmetRuntimeWorkloadScenarioID w1Activev1;
    static const GlimmetRuntimeWorkloadScenarioID w1Sandalv1;
    static const GlimmetRuntimeWorkloadScenarioID w2PairPBJv1;
    static const GlimmetRuntimeWorkloadScenarioID w2PairDragonv1;
    static const GlimmetRuntimeWorkloadScenarioID w3MscBridgev1;
    static const GlimmetRuntimeWorkloadScenarioID w3MscHerov1;
    static const GlimmetRuntimeWorkloadScenarioID w3VfxDragonv1;
    static const GlimmetRuntimeWorkloadScenarioID w3VfxWasherv1;
    static const GlimmetRuntimeWorkloadScenarioID w3VfxRoosterv1;
    static const GlimmetRuntimeWorkloadScenarioID w3DCTv1;
    static const GlimmetRuntimeWorkloadScenarioID w3CompositeSwarmv1;
    static const GlimmetRuntimeWorkloadScenarioID w4Dormantv1;
    static const GlimmetRuntimeWorkloadScenarioID w5Churnv1;
    static const GlimmetRuntimeWorkloadScenarioID w6KbdLiveSyncv1;

    auto operator<=>(const GlimmetRuntimeWorkloadScenarioID&) const = default;
};

// W0 idle rosters per tier, W1 ordinary activity, W2 pair interactions, W3 bounded spectacles,
// W4 a large dormant roster, W5 lifecycle churn, W6 platform observation.
enum class GlimmetRuntimeWorkloadFamily { w0, w1, w2, w3, w4, w5, w6 };

// Every family in declaration order, for iteration; its size of 7 has to track the enum by hand.
inline constexpr std::array<GlimmetRuntimeWorkloadFamily, 7> allGlimmetRuntimeWorkloadFamilies = {
    GlimmetRuntimeWorkloadFamily::w0, GlimmetRuntimeWorkloadFamily::w1, GlimmetRuntimeWorkloadFamily::w2,
    GlimmetRuntimeWorkloadFamily::w3, GlimmetRuntimeWorkloadFamily::w4, GlimmetRuntimeWorkloadFamily::w5,
    GlimmetRuntimeWorkloadFamily::w6};

std::string_view toString(GlimmetRuntimeWorkloadFamily family);
std::optional<GlimmetRuntimeWorkloadFamily> glimmetRuntimeWorkloadFamilyFromString(std::string_view raw);

// Applicable exactly when no reason is stored. notApplicable stores whatever text it is given, and
// any stored reason marks the scenario not applicable.
struct GlimmetRuntimeWorkloadApplicability {
    // Absent: applicable.
    std::optional<std::string> notApplicableReason;

    static GlimmetRuntimeWorkloadApplicability applicable() { return {}; }
    static GlimmetRuntimeWorkloadApplicability notApplicable(std::string reason) { return {std::move(reason)}; }
    bool isApplicable() const { return !notApplicableReason.has_value(); }

    bool operator==(const GlimmetRuntimeWorkloadApplicability&) const = default;
};

// A default-constructed definition is an applicable w0 scenario with no budget tier. Equality
// compares every field, roster order included.
struct GlimmetRuntimeWorkloadScenarioDefinition {
    GlimmetRuntimeWorkloadScenarioID id;
    GlimmetRuntimeWorkloadFamily family = GlimmetRuntimeWorkloadFamily::w0;
    std::string purpose;
    std::vector<std::string> rosterSpeciesIDs;  // in the order they are shown
    std::optional<GlimmetRuntimeBudgetTier> budgetTier;
    GlimmetRuntimeWorkloadApplicability applicability;
    std::string setupNotes;

    bool isApplicable() const { return applicability.isApplicable(); }

    bool operator==(const GlimmetRuntimeWorkloadScenarioDefinition&) const = default;
};

// The fixed catalogue of named runtime workloads.
namespace GlimmetRuntimeWorkloadScenarioCatalog {

const std::vector<std::string>& fullRosterV1();
const std::vector<std::string>& w0ARosterV1();
const std::vector<std::string>& w0BRosterV1();
const std::vector<GlimmetRuntimeWorkloadScenarioDefinition>& all();
const std::vector<GlimmetRuntimeWorkloadScenarioDefinition>& applicable();
const GlimmetRuntimeWorkloadScenarioDefinition* definition(const GlimmetRuntimeWorkloadScenarioID& id);

}  // namespace GlimmetRuntimeWorkloadScenarioCatalog

}  // namespace glimmets

// Lets scenario IDs key unordered containers. The hash goes through RawValueHash, and equality
// also looks only at rawValue.
template <>
struct std::hash<glimmets::GlimmetRuntimeWorkloadScenarioID> : glimmets::RawValueHash {};
