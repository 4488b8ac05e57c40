/*
 * Builds a Paratrooper model whose landing callback records an achievement event.
 */
#include "Characters/Paratrooper/ParatrooperLandingAchievementBridge.h"

namespace glimmets::ParatrooperLandingAchievementBridge {

std::unique_ptr<ParatrooperModel> makeModel(ParatrooperTuning tuning, RecordEvent record, Clock clock,
                                            ParatrooperModel::OccurrenceIDMaker landingOccurrenceID) {
    ParatrooperModel::LandingCallback onLanding;
    // If either record or clock is empty no callback is installed, so landings record nothing.
    if (record && clock) {
        onLanding = [record = std::move(record), clock = std::move(clock)](const std::string& occurrenceID) {
            record(AchievementSemanticEvent::paratrooperLanded(AchievementEventID{occurrenceID}, clock()));
        };
    }
    // An empty occurrence-id maker is passed on as is; the model substitutes its own.
    return std::make_unique<ParatrooperModel>(tuning, std::move(landingOccurrenceID), std::move(onLanding));
}

}  // namespace glimmets::ParatrooperLandingAchievementBridge
