#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

#include <functional>

namespace glimmets {

// Turns a Zuzoro Rozav creature's reported beats into achievement events.
namespace ZuzoroRozavFeatRecording {

using RecordEvent = std::function<void(AchievementSemanticEvent)>;
using Clock = std::function<AchievementDate()>;
// One of AchievementSemanticEvent's single-creature feats.
using Feat = AchievementSemanticEvent (*)(AchievementEventID occurrenceID, AchievementDate occurredAt);

// A report completion that hands every occurrence at once to `record`, as the feat stamped with the
// clock's time; none without either.
ZuzoroRozavBeatReport::Completion completion(Feat feat, RecordEvent record, Clock clock);

}  // namespace ZuzoroRozavFeatRecording

}  // namespace glimmets
