#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glimmets {

// How long an unlock banner stays, how long its title may be, and what it says and speaks.
namespace AchievementUnlockPresentationAccessibility {

inline constexpr double defaultDisplayDuration = 3.5;
inline constexpr double reduceMotionDisplayDuration = 1.6;
inline constexpr double voiceOverDisplayDuration = 6.0;
// In user-perceived characters.
inline constexpr std::size_t bannerTitleCharacterSoftCap = 72;
inline constexpr std::string_view singleUnlockSubtitle = "Achievement unlocked";
inline constexpr std::string_view groupedUnlockSubtitle = "Open Achievements to view them";

// Seconds: a screen reader needs the longest time, whatever the motion setting.
double displayDuration(bool reduceMotion, bool voiceOverRunning);

// A title longer than the maximum (in user-perceived characters) keeps maximum - 1 of them and ends with
// "…"; shorter titles, and every title when the maximum is 1 or less, come back unchanged.
std::string truncatedBannerTitle(std::string_view title, std::size_t maxLength = bannerTitleCharacterSoftCap);

// "Achievement unlocked. <title>", then ". Double tap to view" when tappable.
std::string singleUnlockAnnouncement(std::string_view title, bool tappable);
// "<count> achievements unlocked" (a count below 1 reads as 1), then ". Double tap to view" when tappable.
std::string groupedUnlockAnnouncement(std::int64_t count, bool tappable);

}  // namespace AchievementUnlockPresentationAccessibility

}  // namespace glimmets
