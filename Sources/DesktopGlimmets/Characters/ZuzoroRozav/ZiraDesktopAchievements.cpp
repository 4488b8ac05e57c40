/*
 * Builds Zira's model with events and clock both routed to one sink, which each lambda keeps alive
 * through its own copy of the pointer.
 */
#include "Characters/ZuzoroRozav/ZiraDesktopAchievements.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::ZiraMealAchievementBridge {

std::unique_ptr<ZiraModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const ZiraTuning& tuning) {
    return makeModel(
        tuning, [sink](AchievementSemanticEvent event) { sink->record(std::move(event)); },
        [sink] { return sink->now(); });
}

}  // namespace glimmets::ZiraMealAchievementBridge
