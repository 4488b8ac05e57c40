/*
 * Builds a Didida whose flee-completion callback stamps each occurrence id with the clock's time
 * and passes the resulting achievement event to the recorder.
 */
#include "Characters/SillyTurtles/DididaTrexAchievementBridge.h"

namespace glimmets::DididaTrexAchievementBridge {

AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::dididaTrexFled(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<DididaModel> makeModel(const DididaTuning& tuning, RecordEvent record, Clock clock,
                                       DididaModel::OccurrenceIDMaker trexFleeOccurrenceID, UnitRandom systemRandom) {
    DididaModel::FleeCompletion onFled;
    // Both functions are called on every flee, so if either is missing the callback stays empty
    // and completed flees are recorded nowhere.
    if (record && clock) {
        onFled = [record = std::move(record), clock = std::move(clock)](const std::string& occurrenceID) {
            record(event(occurrenceID, clock()));
        };
    }
    return std::make_unique<DididaModel>(tuning, std::move(trexFleeOccurrenceID), std::move(onFled),
                                         std::move(systemRandom));
}

}  // namespace glimmets::DididaTrexAchievementBridge
