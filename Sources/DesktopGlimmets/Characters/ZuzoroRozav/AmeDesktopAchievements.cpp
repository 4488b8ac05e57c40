/*
 * Builds the desktop Ame model, which sends its achievement events and reads its clock through the
 * shared sink.
 */
#include "Characters/ZuzoroRozav/AmeDesktopAchievements.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::AmeExtendedSwordAchievementBridge {

std::unique_ptr<AmeModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const AmeTuning& tuning) {
    // Both lambdas hold their own copy of the shared pointer, so the sink stays alive for as long
    // as the callbacks are kept.
    return makeModel(
        tuning, [sink](AchievementSemanticEvent event) { sink->record(std::move(event)); },
        [sink] { return sink->now(); });
}

}  // namespace glimmets::AmeExtendedSwordAchievementBridge
