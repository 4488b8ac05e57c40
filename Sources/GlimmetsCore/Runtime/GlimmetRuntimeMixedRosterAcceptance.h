/*
 * Declares roster roles, roster members (a species ID with a role) and fixtures that tie a member
 * list to one budget tier. It also declares accessors for the built-in rosters. Roles convert to
 * raw names and back through free functions, and fixtures count their members by role and pass
 * budget checks on to the budget evaluator.
 */
#pragma once

#include "GlimmetRuntimeBudget.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

enum class GlimmetRuntimeMixedRosterRole { normal, bobblehead, windowPeekAttached };

// Lists every role in declaration order. The string parser scans it from front to back.
inline constexpr std::array<GlimmetRuntimeMixedRosterRole, 3> allGlimmetRuntimeMixedRosterRoles = {
    GlimmetRuntimeMixedRosterRole::normal, GlimmetRuntimeMixedRosterRole::bobblehead,
    GlimmetRuntimeMixedRosterRole::windowPeekAttached};

std::string_view toString(GlimmetRuntimeMixedRosterRole role);
std::optional<GlimmetRuntimeMixedRosterRole> glimmetRuntimeMixedRosterRoleFromString(std::string_view raw);

struct GlimmetRuntimeMixedRosterMember {
    std::string speciesID;
    // A member built without a role counts as normal.
    GlimmetRuntimeMixedRosterRole role = GlimmetRuntimeMixedRosterRole::normal;

    bool operator==(const GlimmetRuntimeMixedRosterMember&) const = default;
};

// A fixed roster mixing ordinary creatures, bobblehead desk toys and window-peek followers, held to
// one budget tier.
struct GlimmetRuntimeMixedRosterFixture {
    std::string id;
    GlimmetRuntimeBudgetTier budgetTier = GlimmetRuntimeBudgetTier::normal;
    // The order is significant because the defaulted equality compares members element by element.
    std::vector<GlimmetRuntimeMixedRosterMember> members;

    std::int64_t count(GlimmetRuntimeMixedRosterRole role) const;
    std::int64_t windowPeekFollowerCount() const { return count(GlimmetRuntimeMixedRosterRole::windowPeekAttached); }
    // The tier's budget with the visible count always required to match.
    GlimmetRuntimeBudgetEvaluation evaluate(const GlimmetRuntimeSnapshot& snapshot, bool idle) const;

    // Compares id, tier and members position by position, so two rosters with the same members in
    // a different order are unequal.
    bool operator==(const GlimmetRuntimeMixedRosterFixture&) const = default;
};

namespace GlimmetRuntimeMixedRosterAcceptance {

// The number in each accessor's name is its member count: 5, 10 and 32.
const GlimmetRuntimeMixedRosterFixture& normal5();
const GlimmetRuntimeMixedRosterFixture& heavy10();
const GlimmetRuntimeMixedRosterFixture& full32();
const std::vector<GlimmetRuntimeMixedRosterFixture>& all();

}  // namespace GlimmetRuntimeMixedRosterAcceptance

}  // namespace glimmets
