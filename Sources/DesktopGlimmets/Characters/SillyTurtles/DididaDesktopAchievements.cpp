/*
 * Builds Didida's model with two callbacks that both hold the shared sink: one records each
 * achievement event, the other reads the sink's clock.
 */
#include "Characters/SillyTurtles/DididaDesktopAchievements.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::DididaTrexAchievementBridge {

std::unique_ptr<DididaModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const DididaTuning& tuning) {
    return makeModel(
        tuning, [sink](AchievementSemanticEvent event) { sink->record(std::move(event)); },
        [sink] { return sink->now(); });
}

}  // namespace glimmets::DididaTrexAchievementBridge
