#pragma once

#include "Characters/Paratrooper/ParatrooperLandingAchievementBridge.h"

#include <filesystem>
#include <memory>

namespace glimmets {

namespace ParatrooperLandingAchievementBridge {

// The desktop achievement progress file: <data folder>/Achievements/progress.json. Only the path;
// nothing is created.
std::filesystem::path applicationSupportFileURL();

// The desktop Paratrooper: every landing is recorded in the desktop achievement files through the
// application's recording road, without waiting for the write.
std::unique_ptr<ParatrooperModel> makeDesktopModel(ParatrooperTuning tuning = {});

}  // namespace ParatrooperLandingAchievementBridge

}  // namespace glimmets
