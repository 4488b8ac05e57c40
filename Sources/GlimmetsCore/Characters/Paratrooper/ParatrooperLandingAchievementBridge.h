#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Paratrooper/ParatrooperModel.h"

#include <functional>
#include <memory>

namespace glimmets {

// Turns the Paratrooper's landings into "paratrooper.landed" achievement events.
namespace ParatrooperLandingAchievementBridge {

using RecordEvent = std::function<void(AchievementSemanticEvent)>;
using Clock = std::function<AchievementDate()>;

// A Paratrooper that hands every landing, at once, to `record`: the landing's own occurrence id,
// stamped with the clock's time. Without an occurrence-id maker each landing gets a new UUID.
std::unique_ptr<ParatrooperModel> makeModel(ParatrooperTuning tuning, RecordEvent record, Clock clock,
                                            ParatrooperModel::OccurrenceIDMaker landingOccurrenceID = {});

}  // namespace ParatrooperLandingAchievementBridge

}  // namespace glimmets
