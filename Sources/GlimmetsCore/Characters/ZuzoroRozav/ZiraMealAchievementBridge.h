#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/ZuzoroRozav/ZiraModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavFeatRecording.h"

#include <memory>
#include <string>

namespace glimmets {

// Turns Zira's finished meals into "zira.mealFinished" achievement events.
namespace ZiraMealAchievementBridge {

using RecordEvent = ZuzoroRozavFeatRecording::RecordEvent;
using Clock = ZuzoroRozavFeatRecording::Clock;

// The event of one finished meal: primary species "zira", no related species.
AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt);

// A Zira that hands every finished meal, at once, to `record`, stamped with the clock's time.
std::unique_ptr<ZiraModel> makeModel(const ZiraTuning& tuning, RecordEvent record, Clock clock,
                                     ZiraModel::OccurrenceIDSource mealOccurrenceID = nullptr);

}  // namespace ZiraMealAchievementBridge

}  // namespace glimmets
