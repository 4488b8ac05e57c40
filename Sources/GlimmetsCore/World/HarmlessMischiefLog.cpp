/*
 * Names the mischief categories and keeps the log in one function-local static behind one mutex.
 * record rejects known ids through a set paired with a FIFO of ids, then appends to a bounded
 * deque. When that deque's front is dropped, record shifts the consume cursor back by one.
 * consumeNew copies everything from the cursor onward and moves the cursor to the end.
 * recordedOccurrences copies all kept occurrences without touching the cursor, and reset empties
 * everything.
 */
#include "World/HarmlessMischiefLog.h"

#include <deque>
#include <mutex>
#include <unordered_set>

namespace glimmets {

std::string_view HarmlessMischiefCategories::rawValue(HarmlessMischiefCategory category) {
    switch (category) {
    case HarmlessMischiefCategory::playfulTease: return "playfulTease";
    case HarmlessMischiefCategory::checkIfNoticed: return "checkIfNoticed";
    case HarmlessMischiefCategory::propCuriosity: return "propCuriosity";
    case HarmlessMischiefCategory::tinyRearrangement: return "tinyRearrangement";
    case HarmlessMischiefCategory::afterAttentionBeat: return "afterAttentionBeat";
    }
    // Reached only for a value outside the listed cases, which gives an empty view.
    return {};
}

std::optional<HarmlessMischiefCategory> HarmlessMischiefCategories::fromRawValue(std::string_view raw) {
    for (HarmlessMischiefCategory category : allCases) {
        if (rawValue(category) == raw) return category;
    }
    return std::nullopt;
}

namespace {

struct LogState {
    std::mutex lock;
    std::deque<HarmlessMischiefOccurrence> occurrences;
    std::unordered_set<Uuid> seenIDs;
    std::deque<Uuid> seenOrder;  // oldest first, to forget the oldest id beyond the cap
    std::size_t consumeIndex = 0;
};

LogState& state() {
    static LogState shared;
    return shared;
}

}  // namespace

bool HarmlessMischiefLog::record(const HarmlessMischiefOccurrence& occurrence) {
    LogState& s = state();
    std::lock_guard guard(s.lock);
    // A known id returns before anything changes, so the queue and the cursor stay as they were.
    if (!s.seenIDs.insert(occurrence.occurrenceID).second) return false;
    s.seenOrder.push_back(occurrence.occurrenceID);
    // Example: the 2049th distinct id evicts the oldest id from the set, and that oldest id could
    // then be recorded again.
    if (s.seenOrder.size() > idCapacity) {
        s.seenIDs.erase(s.seenOrder.front());
        s.seenOrder.pop_front();
    }
    s.occurrences.push_back(occurrence);
    if (s.occurrences.size() > occurrenceCapacity) {
        s.occurrences.pop_front();
        // The dropped one was handed out already, or it is the oldest of more than the cap still waiting.
        if (s.consumeIndex > 0) --s.consumeIndex;
    }
    return true;
}

std::vector<HarmlessMischiefOccurrence> HarmlessMischiefLog::consumeNew() {
    LogState& s = state();
    std::lock_guard guard(s.lock);
    // A cursor at the end means nothing is new, and the cursor stays put.
    if (s.consumeIndex >= s.occurrences.size()) return {};
    std::vector<HarmlessMischiefOccurrence> fresh(s.occurrences.begin() + static_cast<std::ptrdiff_t>(s.consumeIndex),
                                                  s.occurrences.end());
    s.consumeIndex = s.occurrences.size();
    return fresh;
}

std::vector<HarmlessMischiefOccurrence> HarmlessMischiefLog::recordedOccurrences() {
    LogState& s = state();
    std::lock_guard guard(s.lock);
    return {s.occurrences.begin(), s.occurrences.end()};
}

void HarmlessMischiefLog::reset() {
    LogState& s = state();
    std::lock_guard guard(s.lock);
    s.occurrences.clear();
    s.seenIDs.clear();
    s.seenOrder.clear();
    s.consumeIndex = 0;
}

}  // namespace glimmets
