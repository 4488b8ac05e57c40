#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Sleeper/SleeperModel.h"

#include <memory>
#include <string>

namespace glimmets {

class AchievementSink;

// Turns the Sleeper's landings into "sleeper.landed" achievement events.
namespace SleeperLandingAchievementBridge {

// The event: primary species "sleeper", no related species, the landing's own occurrence id.
AchievementSemanticEvent landingEvent(const std::string& occurrenceID, AchievementDate occurredAt);

// A Sleeper that hands every landing, at once and without waiting for a write, to the sink, stamped with
// the sink's time (the sink writes off the frame and logs a failed write). Without an id maker each
// landing gets a new UUID.
std::unique_ptr<SleeperModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const SleeperTuning& tuning = {},
                                               SleeperModel::OccurrenceIDMaker landingOccurrenceID = nullptr);

}  // namespace SleeperLandingAchievementBridge

}  // namespace glimmets
