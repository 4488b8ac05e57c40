/*
 * Checks environment descriptors against the packaging rules and reports each problem as a
 * Violation with a fixed code and detail. validate checks one descriptor in this order: its id,
 * its display name, the anchor count, each anchor's id and role, then the required roles.
 * validateCatalog runs validate on every descriptor and adds catalogue-wide checks. The string
 * conversions for AnchorRole and ScenarioID go through the shared raw value tables in both
 * directions.
 */
#include "TuckitEnvironmentAuthoringContract.h"

#include <algorithm>
#include <unordered_set>

#include "Collection/GlimmetTextTrimming.h"
#include "Companion/TuckitEnvironmentCatalog.h"

namespace glimmets {

namespace TuckitEnvironmentAuthoringContract {

namespace {

// Linear search of the five reserved raw values; the comparison is exact, so "GroundZone" is not
// reserved.
bool isReservedRole(std::string_view role) {
    return std::find(reservedRoleRawValues.begin(), reservedRoleRawValues.end(), role) !=
           reservedRoleRawValues.end();
}

// seenIDs is shared across all anchors of one descriptor. An empty id is never inserted into it,
// so two blank ids give two emptyAnchorID violations and no duplicate. Ids are compared after
// trimming, so "a" and " a" count as duplicates. An empty role is reported only as empty, never as
// unrecognized.
void checkAnchor(const TuckitEnvironmentAnchor& anchor, std::unordered_set<std::string>& seenIDs,
                 std::vector<Violation>& violations) {
    const std::string id = trimmingWhitespaceAndNewlines(anchor.id);
    if (id.empty()) {
        violations.push_back({"emptyAnchorID", "anchor id must be non-empty"});
    } else if (!seenIDs.insert(id).second) {
        violations.push_back({"duplicateAnchorID", "duplicate anchor id '" + id + "'"});
    }

    const std::string role = trimmingWhitespaceAndNewlines(anchor.role);
    if (role.empty()) {
        violations.push_back({"emptyAnchorRole", "anchor '" + anchor.id + "' has empty role"});
    } else if (!isReservedRole(role)) {
        violations.push_back({"unrecognizedAnchorRole",
                              "anchor '" + anchor.id + "' role '" + role + "' is outside reserved vocabulary"});
    }
}

}  // namespace

std::string_view rawValue(AnchorRole role) { return rawValueOf(anchorRoleRawValueTable, role); }

std::optional<AnchorRole> anchorRoleFromRawValue(std::string_view raw) { return caseForRawValue(anchorRoleRawValueTable, raw); }

std::string_view rawValue(ScenarioID id) { return rawValueOf(scenarioIDRawValueTable, id); }

std::optional<ScenarioID> scenarioIDFromRawValue(std::string_view raw) { return caseForRawValue(scenarioIDRawValueTable, raw); }

std::vector<Violation> validate(const TuckitEnvironmentDescriptor& descriptor) {
    std::vector<Violation> violations;
    if (trimmingWhitespaceAndNewlines(descriptor.idString()).empty()) {
        violations.push_back({"emptyEnvironmentID", "environment id must be non-empty"});
    }
    if (trimmingWhitespaceAndNewlines(descriptor.displayName()).empty()) {
        violations.push_back({"emptyDisplayName", "displayName must be non-empty"});
    }
    const std::vector<TuckitEnvironmentAnchor>& anchors = descriptor.anchors();
    // Too many anchors is reported once, but every anchor is still checked below. With 17 anchors
    // the detail reads "anchors 17 exceed max 16".
    if (anchors.size() > maxAnchorsPerEnvironment) {
        violations.push_back({"tooManyAnchors", "anchors " + std::to_string(anchors.size()) + " exceed max " +
                                                    std::to_string(maxAnchorsPerEnvironment)});
    }
    std::unordered_set<std::string> seenIDs;
    for (const TuckitEnvironmentAnchor& anchor : anchors) checkAnchor(anchor, seenIDs, violations);

    // Required roles count only as stored: a role with blanks around it is recognised above but
    // does not stand in for a required one.
    for (const std::string_view required : requiredCanonicalRoles) {
        // Missing roles are reported in requiredCanonicalRoles order: groundZone first, then
        // centerStage.
        const bool present = std::any_of(anchors.begin(), anchors.end(),
                                         [&](const TuckitEnvironmentAnchor& anchor) { return anchor.role == required; });
        if (!present) {
            violations.push_back({"missingCanonicalRole", "missing required role '" + std::string(required) + "'"});
        }
    }
    return violations;
}

// A duplicate id is reported before that descriptor's own violations. The duplicate test compares
// the untrimmed id, unlike validate. An empty list yields only missingOpenPlayground.
std::vector<Violation> validateCatalog(const std::vector<TuckitEnvironmentDescriptor>& descriptors) {
    std::vector<Violation> violations;
    std::unordered_set<std::string> seenIDs;
    bool hasOpenPlayground = false;
    for (const TuckitEnvironmentDescriptor& descriptor : descriptors) {
        const std::string& id = descriptor.idString();
        if (!seenIDs.insert(id).second) {
            violations.push_back({"duplicateEnvironmentID", "duplicate environment id '" + id + "'"});
        }
        // The open playground is recognised by its exact raw id; a copy under another id does not
        // count.
        hasOpenPlayground = hasOpenPlayground || id == TuckitEnvironmentCatalog::openPlaygroundID().rawValue;
        std::vector<Violation> own = validate(descriptor);
        violations.insert(violations.end(), own.begin(), own.end());
    }
    if (!hasOpenPlayground) violations.push_back({"missingOpenPlayground", "catalog must include openPlayground"});
    return violations;
}

bool catalogPassesPackaging() { return validateCatalog(TuckitEnvironmentCatalog::all()).empty(); }

// Built once on first call and then shared by reference; each entry says its host logic is
// automatable.
const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> list{
        {ScenarioID::openPlaygroundPassesPackaging, "openPlayground satisfies packaging validation", true,
         "covered-by-host-logic"},
        {ScenarioID::playroomPassesPackaging, "playroom themed package satisfies packaging validation", true,
         "covered-by-host-logic"},
        {ScenarioID::catalogRejectsDuplicateEnvironmentIDs, "Catalog packaging rejects duplicate environment ids",
         true, "covered-by-host-logic"},
        {ScenarioID::unrecognizedRolesFlagged, "Unrecognized anchor roles produce packaging violations", true,
         "covered-by-host-logic"},
    };
    return list;
}

}  // namespace TuckitEnvironmentAuthoringContract

}  // namespace glimmets
