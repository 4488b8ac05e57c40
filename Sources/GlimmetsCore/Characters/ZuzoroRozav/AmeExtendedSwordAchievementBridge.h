#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/ZuzoroRozav/AmeModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavFeatRecording.h"

#include <memory>
#include <string>

namespace glimmets {

// Turns Vav's finished extended-sword beats into "ame.extendedSwordCompleted" achievement events.
namespace AmeExtendedSwordAchievementBridge {

using RecordEvent = ZuzoroRozavFeatRecording::RecordEvent;
using Clock = ZuzoroRozavFeatRecording::Clock;

// The event of one finished beat: primary species "ame", no related species.
AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt);

// A Vav that hands every finished sword beat, at once, to `record`, stamped with the clock's time.
std::unique_ptr<AmeModel> makeModel(const AmeTuning& tuning, RecordEvent record, Clock clock,
                                    AmeModel::OccurrenceIDSource swordOccurrenceID = nullptr);

}  // namespace AmeExtendedSwordAchievementBridge

}  // namespace glimmets
