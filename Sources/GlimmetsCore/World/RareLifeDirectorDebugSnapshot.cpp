/*
 * Formats a snapshot as one log line, printing a dash for each absent optional id and sizing the
 * buffer with a measuring snprintf pass.
 */
#include "World/RareLifeDirectorDebugSnapshot.h"

#include <algorithm>
#include <cstdio>

namespace glimmets {

std::string RareLifeDirectorDebugSnapshot::logLine() const {
    std::string recent;
    // Only the first four entries are shown: with ids a,b,c,d,e the field reads a,b,c,d, and with
    // none it is empty.
    const std::size_t shown = std::min<std::size_t>(recentEventIDs.size(), 4);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) recent += ',';
        recent += recentEventIDs[i];
    }
    const std::string mode(toString(activityMode));
    const std::string label = lastOutcome.diagnosticLabel();
    const char* format =
        "GlimmetRareLife: mode=%s active=%d remain=%.1fs/%.1fs major=%s minors=%d candidates=%d last=%s "
        "outcome=%s decisions=%llu started=%llu declined=%llu recent=%s";
    // The uint64 counters are cast to unsigned long long so they match %llu on every platform.
    const auto print = [&](char* buffer, std::size_t size) {
        return std::snprintf(buffer, size, format, mode.c_str(), isSimulationActive ? 1 : 0, remainingUntilDecision,
                             decisionInterval, activeMajorEventID ? activeMajorEventID->c_str() : "-",
                             activeMinorCount, lastSubmittedCandidateCount,
                             lastSelectedEventID ? lastSelectedEventID->c_str() : "-", label.c_str(),
                             static_cast<unsigned long long>(decisionCount),
                             static_cast<unsigned long long>(startedCount),
                             static_cast<unsigned long long>(declinedCount), recent.c_str());
    };
    // Event ids have no length limit: measure first, then print into a string of that size.
    const int length = print(nullptr, 0);
    // Negative means formatting failed; an empty line is returned.
    if (length < 0) return {};
    std::string line(static_cast<std::size_t>(length), '\0');
    // Size plus one lets snprintf write its terminator into the string's own terminating slot,
    // leaving exactly length visible characters.
    print(line.data(), line.size() + 1);
    return line;
}

}  // namespace glimmets
