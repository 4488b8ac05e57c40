#pragma once

#include "Foundation/GlimmetActivityPolicy.h"
#include "World/RareLifeDecisionOutcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// What the diagnostics publish of the rare-life director.
struct RareLifeDirectorDebugSnapshot {
    GlimmetActivityMode activityMode = GlimmetActivityMode::normal;
    bool isSimulationActive = true;
    double accumulatedTowardDecision = 0;
    double decisionInterval = 0;
    double remainingUntilDecision = 0;
    std::optional<std::uint64_t> activeMajorSessionID;
    std::optional<std::string> activeMajorEventID;
    std::optional<std::string> activeMajorOwnerID;
    int activeMinorCount = 0;
    int lastSubmittedCandidateCount = 0;
    std::optional<std::string> lastSelectedEventID;
    std::vector<std::string> recentEventIDs;
    RareLifeDecisionOutcome lastOutcome;
    std::uint64_t decisionCount = 0;
    std::uint64_t startedCount = 0;
    std::uint64_t declinedCount = 0;

    // One line beginning "GlimmetRareLife: mode=", with the newest four recent event ids.
    std::string logLine() const;

    bool operator==(const RareLifeDirectorDebugSnapshot&) const = default;
};

}  // namespace glimmets
