#pragma once

#include "Characters/ZuzoroRozav/ZiraMealAchievementBridge.h"

#include <memory>

namespace glimmets {

class AchievementSink;

namespace ZiraMealAchievementBridge {

// The desktop Zira: every finished meal goes to the achievement sink, without waiting for a write.
std::unique_ptr<ZiraModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const ZiraTuning& tuning = ZiraTuning());

}  // namespace ZiraMealAchievementBridge

}  // namespace glimmets
