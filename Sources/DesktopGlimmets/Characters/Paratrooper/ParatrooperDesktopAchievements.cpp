/*
 * Builds the paratrooper model with two callbacks that each share ownership of the sink: landings
 * become recorded achievement events, and the model's clock reads the sink's time.
 */
#include "Characters/Paratrooper/ParatrooperDesktopAchievements.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::ParatrooperLandingAchievementBridge {

std::unique_ptr<ParatrooperModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, ParatrooperTuning tuning) {
    return makeModel(
        tuning, [sink](AchievementSemanticEvent event) { sink->record(std::move(event)); },
        [sink] { return sink->now(); });
}

}  // namespace glimmets::ParatrooperLandingAchievementBridge
