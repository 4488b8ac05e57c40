#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Dragon/DragonModel.h"

#include <memory>
#include <string>

namespace glimmets {

class AchievementSink;

// Turns the Dragon's hatching and its becoming adult into "dragon.hatched" and "dragon.becameAdult"
// achievement events.
namespace DragonLifecycleAchievementBridge {

// The events: primary species "dragon", no related species, the occurrence id the model handed over.
AchievementSemanticEvent hatchEvent(const std::string& occurrenceID, AchievementDate occurredAt);
AchievementSemanticEvent adultEvent(const std::string& occurrenceID, AchievementDate occurredAt);

// A Dragon that hands both moments, at once and without waiting for a write, to the sink, stamped with the
// sink's time; the id makers and the random source are for tests (by default a new UUID per event).
std::unique_ptr<DragonModel> makeModel(std::shared_ptr<AchievementSink> sink, const DragonTuning& tuning = {},
                                       DragonModel::OccurrenceIDMaker hatchOccurrenceID = nullptr,
                                       DragonModel::OccurrenceIDMaker adultOccurrenceID = nullptr,
                                       UnitRandom random = nullptr);

}  // namespace DragonLifecycleAchievementBridge

}  // namespace glimmets
