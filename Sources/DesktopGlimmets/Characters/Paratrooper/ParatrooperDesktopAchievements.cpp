#include "Characters/Paratrooper/ParatrooperDesktopAchievements.h"

#include "AppPaths.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Foundation/GlimmetsIdentifiers.h"

namespace glimmets::ParatrooperLandingAchievementBridge {

std::filesystem::path applicationSupportFileURL() {
    return AchievementProgressStore::desktopFileURL(AppPaths(std::string(GlimmetsBundleIdentifiers::desktopGlimmets)));
}

std::unique_ptr<ParatrooperModel> makeDesktopModel(ParatrooperTuning tuning) {
    return makeModel(
        tuning, [](AchievementSemanticEvent event) { AchievementDesktopRecording::road().record(std::move(event)); },
        [] { return AchievementDesktopRecording::road().now(); });
}

}  // namespace glimmets::ParatrooperLandingAchievementBridge
