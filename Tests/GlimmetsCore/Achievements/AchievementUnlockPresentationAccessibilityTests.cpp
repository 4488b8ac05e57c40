/*
 * Checks the accessibility helpers for unlock banners. They decide how long a banner stays up
 * given two flags, cut long titles to a limit counted in user-perceived characters, and produce
 * the spoken text and subtitles for single and grouped unlocks. The local characters helper counts
 * with the same Unicode utility, so the length checks measure user-perceived characters rather
 * than bytes.
 */
#include "Achievements/AchievementUnlockPresentationAccessibility.h"
#include "Foundation/UnicodeText.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace Accessibility = AchievementUnlockPresentationAccessibility;

namespace {

std::string repeated(const std::string& character, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += character;
    return out;
}

// The decode result is dereferenced directly, which relies on every input here being valid UTF-8.
std::size_t characters(const std::string& text) { return UnicodeText::characterCount(*UnicodeText::decodeUtf8(text)); }

}  // namespace

TEST(AchievementUnlockPresentationAccessibility, AScreenReaderOutlastsReducedMotion) {
    // The second flag wins: when it is set the duration is 6.0 whatever the first flag is. The
    // first flag alone shortens 3.5 to 1.6.
    EXPECT_EQ(Accessibility::displayDuration(false, false), 3.5);
    EXPECT_EQ(Accessibility::displayDuration(true, false), 1.6);
    EXPECT_EQ(Accessibility::displayDuration(false, true), 6.0);
    EXPECT_EQ(Accessibility::displayDuration(true, true), 6.0);
}

TEST(AchievementUnlockPresentationAccessibility, CutsLongTitlesByUserPerceivedCharacters) {
    const std::string ellipsis = "\xE2\x80\xA6";
    // The default limit is 72. A 72-character title is kept whole, while a 73-character one
    // becomes 71 characters plus the ellipsis, so a 500-character title also ends up at 72.
    EXPECT_EQ(Accessibility::truncatedBannerTitle(repeated("a", 72)), repeated("a", 72));
    EXPECT_EQ(Accessibility::truncatedBannerTitle(repeated("a", 73)), repeated("a", 71) + ellipsis);
    EXPECT_EQ(characters(Accessibility::truncatedBannerTitle(repeated("a", 500))), 72u);

    // A flag, a skin-toned emoji and a letter with a combining mark each count once and are never split.
    for (const std::string& character : {std::string("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"),
                                        std::string("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), std::string("e\xCC\x81")}) {
        EXPECT_EQ(Accessibility::truncatedBannerTitle(repeated(character, 72)), repeated(character, 72));
        EXPECT_EQ(Accessibility::truncatedBannerTitle(repeated(character, 73)), repeated(character, 71) + ellipsis);
    }
    // With a limit of 4 the title keeps 3 characters plus the ellipsis. Limits of 1 and 0 leave no
    // room for text before the ellipsis, so the title comes back unchanged.
    EXPECT_EQ(Accessibility::truncatedBannerTitle("abcdef", 4), "abc" + ellipsis);
    EXPECT_EQ(Accessibility::truncatedBannerTitle("abcdef", 1), "abcdef");
    EXPECT_EQ(Accessibility::truncatedBannerTitle("abcdef", 0), "abcdef");
    EXPECT_EQ(Accessibility::truncatedBannerTitle("", 4), "");
}

TEST(AchievementUnlockPresentationAccessibility, SpeaksSingleAndGroupedUnlocks) {
    EXPECT_EQ(Accessibility::singleUnlockAnnouncement("First Landing", false), "Achievement unlocked. First Landing");
    // The flag appends the double-tap hint to the spoken text.
    EXPECT_EQ(Accessibility::singleUnlockAnnouncement("First Landing", true),
              "Achievement unlocked. First Landing. Double tap to view");
    EXPECT_EQ(Accessibility::groupedUnlockAnnouncement(5, false), "5 achievements unlocked");
    // Counts below 1 are raised to 1, and the plural wording is not adjusted.
    EXPECT_EQ(Accessibility::groupedUnlockAnnouncement(0, false), "1 achievements unlocked");
    EXPECT_EQ(Accessibility::groupedUnlockAnnouncement(-3, true), "1 achievements unlocked. Double tap to view");
    EXPECT_EQ(Accessibility::singleUnlockSubtitle, "Achievement unlocked");
    EXPECT_EQ(Accessibility::groupedUnlockSubtitle, "Open Achievements to view them");
}
