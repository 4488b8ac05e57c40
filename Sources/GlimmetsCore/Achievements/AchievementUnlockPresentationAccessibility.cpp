/*
 * Timings and spoken text for the unlock banner. The display time depends on the system's
 * accessibility settings. Long titles are cut by character and end with an ellipsis, and
 * announcements join their parts with ". ".
 */
#include "AchievementUnlockPresentationAccessibility.h"

#include "Foundation/UnicodeText.h"

#include <algorithm>
#include <initializer_list>

namespace glimmets::AchievementUnlockPresentationAccessibility {

namespace {

constexpr std::string_view tapHint = "Double tap to view";
constexpr std::u32string_view ellipsis = U"\u2026";

// For example, {"A", "B"} gives "A. B", and a single part comes back unchanged.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (const std::string_view part : parts) {
        if (!first) out += ". ";
        out += part;
        first = false;
    }
    return out;
}

}  // namespace

// VoiceOver wins over reduced motion when both are on.
double displayDuration(bool reduceMotion, bool voiceOverRunning) {
    if (voiceOverRunning) return voiceOverDisplayDuration;
    return reduceMotion ? reduceMotionDisplayDuration : defaultDisplayDuration;
}

std::string truncatedBannerTitle(std::string_view title, std::size_t maxLength) {
    // A limit of 0 or 1 leaves the title whole, since no room would remain beside the ellipsis.
    if (maxLength <= 1) return std::string(title);
    // Titles are our own UTF-8; one that is not cannot be cut at a character and stays as it is.
    const auto scalars = UnicodeText::decodeUtf8(title);
    if (!scalars) return std::string(title);
    const auto starts = UnicodeText::characterStarts(*scalars);
    if (starts.size() <= maxLength) return std::string(title);
    // Keeps the scalars before the start of character number maxLength, that is maxLength - 1
    // characters, so with the ellipsis the result has maxLength characters. For example, a limit
    // of 5 on an 8-character title keeps 4 characters plus the ellipsis.
    std::u32string kept(scalars->substr(0, starts[maxLength - 1]));
    kept += ellipsis;
    return UnicodeText::encodeUtf8(kept);
}

std::string singleUnlockAnnouncement(std::string_view title, bool tappable) {
    return tappable ? joined({singleUnlockSubtitle, title, tapHint}) : joined({singleUnlockSubtitle, title});
}

std::string groupedUnlockAnnouncement(std::int64_t count, bool tappable) {
    // Counts below 1 read as 1, which gives "1 achievements unlocked".
    const std::string counted = std::to_string(std::max<std::int64_t>(count, 1)) + " achievements unlocked";
    return tappable ? joined({counted, tapHint}) : counted;
}

}  // namespace glimmets::AchievementUnlockPresentationAccessibility
