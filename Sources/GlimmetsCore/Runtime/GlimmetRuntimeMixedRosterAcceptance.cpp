/*
 * Builds three fixed acceptance rosters and converts roster roles to and from their raw names. The
 * fixture helper flattens role groups into one member list, keeping the order given, and binds
 * that list to a budget tier. Each roster is built once in a function-local static and returned by
 * reference, so callers share one instance. all() copies the three rosters into its own static
 * vector the first time it is called. evaluate hands the fixture's tier to the budget evaluator
 * together with the postKWT architectural budget.
 */
#include "GlimmetRuntimeMixedRosterAcceptance.h"

#include <algorithm>
#include <initializer_list>

namespace glimmets {

namespace {

// Indexed by the role's underlying value, so this order must match the enum declaration: normal,
// bobblehead, windowPeekAttached.
constexpr std::array<std::string_view, 3> roleNames = {"normal", "bobblehead", "windowPeekAttached"};

using Role = GlimmetRuntimeMixedRosterRole;

// Members grouped by role, in the order given.
GlimmetRuntimeMixedRosterFixture fixture(std::string id, GlimmetRuntimeBudgetTier tier,
                                         std::initializer_list<std::pair<Role, std::vector<std::string>>> groups) {
    // Members start empty and are filled only by the loop below.
    GlimmetRuntimeMixedRosterFixture result{std::move(id), tier, {}};
    for (const auto& [role, ids] : groups) {
        // Nothing checks for repeated species IDs, so a repeat becomes a second member and is
        // counted twice.
        for (const auto& speciesID : ids) result.members.push_back({speciesID, role});
    }
    return result;
}

}  // namespace

std::string_view toString(GlimmetRuntimeMixedRosterRole role) { return roleNames[static_cast<std::size_t>(role)]; }

// Linear scan over all three roles with an exact, case-sensitive match, so "Normal" or "" yields
// nullopt.
std::optional<GlimmetRuntimeMixedRosterRole> glimmetRuntimeMixedRosterRoleFromString(std::string_view raw) {
    for (auto role : allGlimmetRuntimeMixedRosterRoles) {
        if (toString(role) == raw) return role;
    }
    return std::nullopt;
}

std::int64_t GlimmetRuntimeMixedRosterFixture::count(GlimmetRuntimeMixedRosterRole role) const {
    // Counts entries rather than distinct species. For full32 this gives 18 normal, 7 bobblehead
    // and 7 window-peek members, which add up to 32.
    return std::count_if(members.begin(), members.end(), [&](const auto& m) { return m.role == role; });
}

GlimmetRuntimeBudgetEvaluation GlimmetRuntimeMixedRosterFixture::evaluate(const GlimmetRuntimeSnapshot& snapshot,
                                                                          bool idle) const {
    return GlimmetRuntimeBudget::evaluate(snapshot, budgetTier, idle, GlimmetRuntimeArchitecturalBudget::postKWT, true);
}

namespace GlimmetRuntimeMixedRosterAcceptance {

// Five members: 2 normal, 1 bobblehead and 2 window-peek.
const GlimmetRuntimeMixedRosterFixture& normal5() {
    static const auto f = fixture("ZDQ5-mixed-A-v1", GlimmetRuntimeBudgetTier::normal,
                                  {{Role::normal, {"paratrooper", "pets-marmalade"}},
                                   {Role::bobblehead, {"vodizada-bobblehead"}},
                                   {Role::windowPeekAttached, {"vuzi", "zororuzez"}}});
    return f;
}

// Ten members: 4 normal, 3 bobblehead and 3 window-peek.
const GlimmetRuntimeMixedRosterFixture& heavy10() {
    static const auto f =
        fixture("ZDQ5-mixed-B-v1", GlimmetRuntimeBudgetTier::heavy,
                {{Role::normal, {"paratrooper", "pets-marmalade", "dragon", "knight"}},
                 {Role::bobblehead, {"vodizada-bobblehead", "vaziver-bobblehead", "zozizaviro-bobblehead"}},
                 {Role::windowPeekAttached, {"vuzi", "zororuzez", "ruzara"}}});
    return f;
}

const GlimmetRuntimeMixedRosterFixture& full32() {
    static const auto f = fixture(
        "ZDQ5-mixed-C-v1", GlimmetRuntimeBudgetTier::fullCatalog,
        {{Role::normal,
          {"paratrooper", "pets-marmalade", "dragon", "knight", "washer", "rooster", "slime", "ghost", "sea-lion",
           "sticky", "hopper", "balloon", "c130", "screenwalker", "abuela", "grandson", "octopus", "monkey"}},
         {Role::bobblehead,
          {"vodizada-bobblehead", "vaziver-bobblehead", "zozizaviro-bobblehead", "rareduzude-bobblehead",
           "vuzi-bobblehead", "zororuzez-bobblehead", "bragg-bobblehead"}},
         {Role::windowPeekAttached, {"vuzi", "zororuzez", "viraze", "ruriro", "veveru", "zeviriz", "ruzara"}}});
    return f;
}

const std::vector<GlimmetRuntimeMixedRosterFixture>& all() {
    // The vector holds copies taken on the first call, in the order normal5, heavy10, full32.
    static const std::vector<GlimmetRuntimeMixedRosterFixture> fixtures = {normal5(), heavy10(), full32()};
    return fixtures;
}

}  // namespace GlimmetRuntimeMixedRosterAcceptance

}  // namespace glimmets
