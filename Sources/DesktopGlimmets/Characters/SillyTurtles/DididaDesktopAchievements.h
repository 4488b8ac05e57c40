#pragma once

#include "Characters/SillyTurtles/DididaTrexAchievementBridge.h"

#include <memory>

namespace glimmets {

class AchievementSink;

namespace DididaTrexAchievementBridge {

// The desktop Didida: every completed T-rex flee goes to the achievement sink, without waiting for a
// write.
std::unique_ptr<DididaModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink,
                                              const DididaTuning& tuning = SillyTurtleTunings::didida());

}  // namespace DididaTrexAchievementBridge

}  // namespace glimmets
