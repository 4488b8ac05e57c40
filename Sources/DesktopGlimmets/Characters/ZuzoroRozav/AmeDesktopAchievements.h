#pragma once

#include "Characters/ZuzoroRozav/AmeExtendedSwordAchievementBridge.h"

#include <memory>

namespace glimmets {

class AchievementSink;

namespace AmeExtendedSwordAchievementBridge {

// The desktop Vav: every finished extended-sword beat goes to the achievement sink, without waiting
// for a write.
std::unique_ptr<AmeModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const AmeTuning& tuning = AmeTuning());

}  // namespace AmeExtendedSwordAchievementBridge

}  // namespace glimmets
