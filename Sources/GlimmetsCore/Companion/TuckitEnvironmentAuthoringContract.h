#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Companion/TuckitEnvironmentDescriptor.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

// What every environment must satisfy before it is packaged: reserved anchor roles, limits, and the
// violations reported with fixed codes and details.
namespace TuckitEnvironmentAuthoringContract {

enum class AnchorRole { groundZone, centerStage, spawnSafe, ledgeContact, propSlot };

inline constexpr RawValueTable<AnchorRole, 5> anchorRoleRawValueTable{{
    {AnchorRole::groundZone, "groundZone"},
    {AnchorRole::centerStage, "centerStage"},
    {AnchorRole::spawnSafe, "spawnSafe"},
    {AnchorRole::ledgeContact, "ledgeContact"},
    {AnchorRole::propSlot, "propSlot"},
}};
std::string_view rawValue(AnchorRole role);
// Exact raw value; none for any other text.
std::optional<AnchorRole> anchorRoleFromRawValue(std::string_view raw);

inline constexpr std::size_t maxAnchorsPerEnvironment = 16;
inline constexpr std::array<std::string_view, 2> requiredCanonicalRoles{anchorRoleRawValueTable[0].second,
                                                                        anchorRoleRawValueTable[1].second};
// The raw values of every AnchorRole case.
inline constexpr std::array<std::string_view, 5> reservedRoleRawValues = [] {
    std::array<std::string_view, 5> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = anchorRoleRawValueTable[i].second;
    return values;
}();
// Environments are neither offered in the marketplace nor shipped in downloadable content packs.
inline constexpr bool marketplaceAllowed = false;
inline constexpr bool downloadablePacksAllowed = false;
inline constexpr bool richerLayersRequired = false;
inline constexpr std::string_view richerLayerGeometryDecisionStatus = "flat-stays";
inline constexpr std::string_view propLedgeSemanticMetadataStatus = "reserved-roles-only";
inline constexpr std::string_view themedContentStatus = "first-themed-package-shipped";
inline constexpr std::array<std::string_view, 1> pendingContentMetricIDs{"environmentPickerChrome"};

struct Violation {
    std::string code;
    std::string detail;

    bool operator==(const Violation&) const = default;
};

// Every problem of one descriptor in a fixed order; empty when it may be packaged.
std::vector<Violation> validate(const TuckitEnvironmentDescriptor& descriptor);
// Duplicate ids and each descriptor's own problems in list order, then a missing open playground.
std::vector<Violation> validateCatalog(const std::vector<TuckitEnvironmentDescriptor>& descriptors);
// Whether the built-in catalogue validates without a violation.
bool catalogPassesPackaging();

// The packaging scenarios that the host logic covers; raw values are the case names.
enum class ScenarioID {
    openPlaygroundPassesPackaging,
    playroomPassesPackaging,
    catalogRejectsDuplicateEnvironmentIDs,
    unrecognizedRolesFlagged,
};

inline constexpr RawValueTable<ScenarioID, 4> scenarioIDRawValueTable{{
    {ScenarioID::openPlaygroundPassesPackaging, "openPlaygroundPassesPackaging"},
    {ScenarioID::playroomPassesPackaging, "playroomPassesPackaging"},
    {ScenarioID::catalogRejectsDuplicateEnvironmentIDs, "catalogRejectsDuplicateEnvironmentIDs"},
    {ScenarioID::unrecognizedRolesFlagged, "unrecognizedRolesFlagged"},
}};
std::string_view rawValue(ScenarioID id);
std::optional<ScenarioID> scenarioIDFromRawValue(std::string_view raw);

struct Scenario {
    ScenarioID id{};
    std::string title;
    bool hostLogicAutomatable = false;
    std::string contentStatus;

    bool operator==(const Scenario&) const = default;
};

const std::vector<Scenario>& scenarios();

}  // namespace TuckitEnvironmentAuthoringContract

}  // namespace glimmets
