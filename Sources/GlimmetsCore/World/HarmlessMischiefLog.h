#pragma once

#include "Foundation/Uuid.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The kinds of small playful acts a creature does to see whether a partner notices. Raw values are the
// case names; only checkIfNoticed has a producer (the Grandson).
enum class HarmlessMischiefCategory : std::uint8_t {
    playfulTease,
    checkIfNoticed,
    propCuriosity,
    tinyRearrangement,
    afterAttentionBeat,
};

namespace HarmlessMischiefCategories {
inline constexpr HarmlessMischiefCategory allCases[] = {
    HarmlessMischiefCategory::playfulTease,      HarmlessMischiefCategory::checkIfNoticed,
    HarmlessMischiefCategory::propCuriosity,     HarmlessMischiefCategory::tinyRearrangement,
    HarmlessMischiefCategory::afterAttentionBeat,
};
std::string_view rawValue(HarmlessMischiefCategory category);
// Exact, case-sensitive match of a raw value; anything else gives none.
std::optional<HarmlessMischiefCategory> fromRawValue(std::string_view raw);
}  // namespace HarmlessMischiefCategories

// A small free-form note on an occurrence.
struct HarmlessMischiefBoundedContext {
    std::optional<std::string> tag;

    bool operator==(const HarmlessMischiefBoundedContext&) const = default;
};

// One recorded act, identified by its occurrenceID.
struct HarmlessMischiefOccurrence {
    Uuid occurrenceID;
    Uuid actorInstanceID;  // the live creature that did it
    HarmlessMischiefCategory category = HarmlessMischiefCategory::checkIfNoticed;
    std::uint64_t semanticTick = 0;  // the actor's own step count when it recorded
    std::optional<HarmlessMischiefBoundedContext> context;

    bool operator==(const HarmlessMischiefOccurrence&) const = default;
};

// The one process-wide record of harmless mischief: creatures record, a partner's gag logic takes the
// occurrences that are new since its last look. Every operation holds one lock, so any thread may call.
// Bounded for a process that runs for weeks: it keeps the newest occurrenceCapacity occurrences and the
// newest idCapacity ids; an occurrence is dropped unconsumed only once more than occurrenceCapacity
// newer ones wait behind it.
namespace HarmlessMischiefLog {

inline constexpr std::size_t occurrenceCapacity = 512;
// At least occurrenceCapacity, so every kept occurrence's id is still refused a second time.
inline constexpr std::size_t idCapacity = 2048;

// False, and nothing changes, when an occurrence with this id was recorded before (among the kept ids).
bool record(const HarmlessMischiefOccurrence& occurrence);
// The occurrences recorded since the last call, in record order; each is handed out once.
std::vector<HarmlessMischiefOccurrence> consumeNew();
// Every kept occurrence, consumed or not; consumes nothing.
std::vector<HarmlessMischiefOccurrence> recordedOccurrences();
// Forgets every occurrence and id.
void reset();

}  // namespace HarmlessMischiefLog

}  // namespace glimmets
