#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/SillyTurtles/DididaModel.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmets {

// Turns Didida's completed T-rex flees into "didida.trexFled" achievement events.
namespace DididaTrexAchievementBridge {

using RecordEvent = std::function<void(AchievementSemanticEvent)>;
using Clock = std::function<AchievementDate()>;

// The event of one completed flee: primary species "didida", no related species.
AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt);

// A Didida that hands every completed flee, at once, to `record`, stamped with the clock's time; an
// abandoned beat records nothing. Without an occurrence-id maker each flee gets a new UUID.
std::unique_ptr<DididaModel> makeModel(const DididaTuning& tuning, RecordEvent record, Clock clock,
                                       DididaModel::OccurrenceIDMaker trexFleeOccurrenceID = nullptr,
                                       UnitRandom systemRandom = nullptr);

}  // namespace DididaTrexAchievementBridge

}  // namespace glimmets
