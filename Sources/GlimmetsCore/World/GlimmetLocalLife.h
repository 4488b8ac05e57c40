#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

namespace glimmets {

// The rules by which creature models accept chances, run cooldowns and make weighted or uniform
// random choices. Randomness arrives as a number the caller drew, so runs replay exactly.
namespace GlimmetLocalLife {

enum class Locomotion { suppressed, allowed };

// The largest double below 1: a random unit of 1 must still pick inside the list.
inline constexpr double largestUnitBelowOne = 0.9999999999999999;

Locomotion locomotion(bool standStillEnabled);

// True when no cooldown remains (zero or a finite negative value) and the random unit falls
// strictly under the chance. A non-finite random unit counts as 1, so it never accepts.
bool acceptsChance(double cooldownRemaining, double chance, double randomUnit);

// Counts a cooldown down by a positive, finite step, never below 0; broken values count as 0.
double advancedCooldown(double remaining, double deltaTime);
double advancedElapsed(double elapsed, double deltaTime);
bool offerIsDue(double elapsed, double interval);
double deferredElapsed();

// A random unit as the choices read it: 0 when not finite, otherwise clamped below 1.
double choiceUnit(double randomUnit);

// A weighted choice over `entries` read through `choiceOf` and `weightOf`, never `excluding`.
// The target is the candidates' total weight times the cleaned unit; the first candidate whose
// weight is above what is left of the target wins. A leftover picks the last candidate (so with
// all weights zero the last one wins); with no candidate at all the fallback is returned.
template <std::ranges::forward_range Entries, class ChoiceOf, class WeightOf,
          class Choice = std::remove_cvref_t<
              std::invoke_result_t<ChoiceOf&, std::ranges::range_reference_t<const Entries>>>>
Choice selectWeighted(const Entries& entries, const std::optional<std::type_identity_t<Choice>>& excluding,
                      double randomUnit, const std::type_identity_t<Choice>& fallback, ChoiceOf choiceOf,
                      WeightOf weightOf) {
    // Two passes instead of a candidate list: choices are made on the frame path.
    const auto isCandidate = [&](const auto& entry) {
        return !excluding || !(std::invoke(choiceOf, entry) == *excluding);
    };
    double total = 0;
    for (const auto& entry : entries) {
        if (isCandidate(entry)) total += static_cast<double>(std::invoke(weightOf, entry));
    }
    double target = total * choiceUnit(randomUnit);
    auto last = std::ranges::begin(entries);
    bool hasLast = false;
    for (auto it = std::ranges::begin(entries); it != std::ranges::end(entries); ++it) {
        if (!isCandidate(*it)) continue;
        const double weight = static_cast<double>(std::invoke(weightOf, *it));
        if (target < weight) return std::invoke(choiceOf, *it);
        target -= weight;
        last = it;
        hasLast = true;
    }
    if (!hasLast) return fallback;
    return std::invoke(choiceOf, *last);
}

// The same over (choice, weight) pairs.
template <std::ranges::forward_range Entries,
          class Choice = std::remove_cvref_t<decltype(std::declval<std::ranges::range_value_t<Entries>>().first)>>
Choice selectWeighted(const Entries& entries, const std::optional<std::type_identity_t<Choice>>& excluding,
                      double randomUnit, const std::type_identity_t<Choice>& fallback) {
    return selectWeighted(
        entries, excluding, randomUnit, fallback, [](const auto& entry) -> const auto& { return entry.first; },
        [](const auto& entry) { return entry.second; });
}

// A uniform choice among the values that differ from `excluding`; when that leaves nothing, among
// all values (the excluded one may then come again). No value for an empty list.
template <std::ranges::forward_range Values>
std::optional<std::ranges::range_value_t<Values>> selectUniform(
    const Values& values, const std::optional<std::ranges::range_value_t<Values>>& excluding, double randomUnit) {
    const auto differs = [&](const auto& value) { return !excluding || !(value == *excluding); };
    std::size_t count = 0;
    for (const auto& value : values) {
        if (differs(value)) ++count;
    }
    const bool useAll = count == 0;
    if (useAll) count = static_cast<std::size_t>(std::ranges::distance(values));
    if (count == 0) return std::nullopt;
    std::size_t index = 0;
    if (count > 1) {
        index = static_cast<std::size_t>(choiceUnit(randomUnit) * static_cast<double>(count));
        if (index > count - 1) index = count - 1;
    }
    for (const auto& value : values) {
        if (!useAll && !differs(value)) continue;
        if (index == 0) return value;
        --index;
    }
    return std::nullopt;
}

}  // namespace GlimmetLocalLife

}  // namespace glimmets
