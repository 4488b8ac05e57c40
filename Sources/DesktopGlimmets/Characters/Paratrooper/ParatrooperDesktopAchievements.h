#pragma once

#include "Characters/Paratrooper/ParatrooperLandingAchievementBridge.h"

#include <memory>

namespace glimmets {

class AchievementSink;

namespace ParatrooperLandingAchievementBridge {

// The desktop Paratrooper: every landing goes to the achievement sink, without waiting for a write.
std::unique_ptr<ParatrooperModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, ParatrooperTuning tuning = {});

}  // namespace ParatrooperLandingAchievementBridge

}  // namespace glimmets
