/*
 * Wraps a feat, a recorder and a clock into a report completion that records each occurrence id as
 * the feat stamped with the clock's time; if any of the three is missing, the completion is empty.
 */
#include "ZuzoroRozavFeatRecording.h"

namespace glimmets::ZuzoroRozavFeatRecording {

ZuzoroRozavBeatReport::Completion completion(Feat feat, RecordEvent record, Clock clock) {
    if (!feat || !record || !clock) return {};
    return [feat, record = std::move(record), clock = std::move(clock)](const std::string& occurrenceID) {
        record(feat(AchievementEventID{occurrenceID}, clock()));
    };
}

}  // namespace glimmets::ZuzoroRozavFeatRecording
