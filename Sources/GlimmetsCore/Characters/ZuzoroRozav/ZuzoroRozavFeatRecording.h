#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// A member that reports every finished feat through such a completion; its other arguments are the
// model's defaults.
template <class Model, class Tuning>
std::unique_ptr<Model> recordingModel(Feat feat, const Tuning& tuning, RecordEvent record, Clock clock,
                                      typename Model::OccurrenceIDSource occurrenceID) {
    return std::make_unique<Model>(tuning, std::nullopt, nullptr, nullptr, std::move(occurrenceID),
                                   completion(feat, std::move(record), std::move(clock)));
}

}  // namespace ZuzoroRozavFeatRecording

}  // namespace glimmets
