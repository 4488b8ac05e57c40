/*
 * Checks the fallback titles for achievements. Eleven well-known ids have fixed titles, and any
 * other id gets a title derived from the last non-empty dot-separated piece of its name. A journal
 * title can instead be derived from a title key, and a fixed title still wins over any key.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementFallbackTitles.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(AchievementFallbackTitles, NamesTheElevenWellKnownAchievements) {
    struct Row {
        AchievementID id;
        const char* title;
    };
    const std::vector<Row> rows{
        {AchievementCatalog::firstLandingID, "First Landing"},
        {AchievementCatalog::repeatedLandingID, "Repeated Landing"},
        {AchievementCatalog::firstSplatID, "First Splat"},
        {AchievementCatalog::repeatedSplatID, "Repeated Splat"},
        {AchievementCatalog::firstSleeperLandingID, "First Sleeper Landing"},
        {AchievementCatalog::repeatedSleeperLandingID, "Repeated Sleeper Landing"},
        {AchievementCatalog::dragonHatchedID, "Hatched"},
        {AchievementCatalog::dragonReachedAdultID, "Reached Adult"},
        {AchievementCatalog::dididaTrexFledID, "T-Rex Fled"},
        {AchievementCatalog::ziraMealID, "Finished Meal"},
        {AchievementCatalog::ameExtendedSwordID, "Extended Sword"},
    };
    for (const auto& row : rows) {
        // For a fixed id, knownTitle and title must agree.
        EXPECT_EQ(AchievementFallbackTitles::knownTitle(row.id), row.title) << row.id.rawValue;
        EXPECT_EQ(AchievementFallbackTitles::title(row.id), row.title) << row.id.rawValue;
    }
    // An id outside the eleven gives nullopt from knownTitle, including a catalogue id and an id
    // that differs only in letter case.
    EXPECT_EQ(AchievementFallbackTitles::knownTitle(AchievementCatalog::firstCannonFireID), std::nullopt);
    EXPECT_EQ(AchievementFallbackTitles::knownTitle(AchievementID{"Paratrooper.firstLanding"}), std::nullopt);
}

TEST(AchievementFallbackTitles, DerivesReadableWordsFromTheLastPiece) {
    struct Case {
        const char* name;
        const char* title;
    };
    // Derivation splits the last piece at hyphens and at lower-to-upper changes, capitalises each
    // word's first letter and lower-cases the rest. For example, "big-hugeWin" becomes big, huge,
    // Win, then "Big Huge Win". In "level2Boss" a digit followed by a capital is no split, so it
    // stays one word, "Level2boss". "x.--" gives no words and so an empty title.
    for (const auto& c : std::vector<Case>{
             {"circus.firstCannonFire", "First Cannon Fire"},
             {"pbj.firstCombination", "First Combination"},
             {"interaction.firstEligible", "First Eligible"},
             {"pack.snack-time", "Snack Time"},
             {"pack.big-hugeWin", "Big Huge Win"},
             {"pack..SHOUTING.", "Shouting"},  // empty pieces dropped; no lower-to-upper change inside
             {"a.b.level2Boss", "Level2boss"},
             {"lonely", "Lonely"},
             {"x.--", ""},
             {"...", "..."},  // no piece: the whole name
             {"", ""},
             {"pack.\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // non-ASCII letters keep their case
         }) {
        EXPECT_EQ(AchievementFallbackTitles::derivedTitle(c.name), c.title) << c.name;
    }
    // With no fixed title and no key, title falls back to derivation from the id.
    EXPECT_EQ(AchievementFallbackTitles::title(AchievementCatalog::firstCannonFireID), "First Cannon Fire");
    EXPECT_EQ(AchievementFallbackTitles::title(AchievementCatalog::firstCombinationID), "First Combination");
}

TEST(AchievementFallbackTitles, JournalTitlesComeFromTheTitleKey) {
    struct Case {
        const char* id;
        const char* key;
        const char* title;
    };
    // The key loses its "achievement." and ".title" parts and the rest is derived like a name. For
    // example, "achievement.a.b.level-up.title" leaves "a.b.level-up", whose last piece gives
    // "Level Up". When nothing is left, or the key is empty, the raw id is returned as it stands:
    // "fallback.id", not a derived "Id".
    for (const auto& c : std::vector<Case>{
             {"circus.firstCannonFire", "achievement.circus.firstCannonFire.title", "First Cannon Fire"},
             {"anything", "achievement.pack.snack-time.title", "Snack Time"},  // the key decides, not the id
             {"x", "achievement.a.b.level-up.title", "Level Up"},
             {"plain", "plain.title", "Plain"},
             {"fallback.id", "achievement..title", "fallback.id"},  // nothing left: the bare id
             {"fallback.id", "", "fallback.id"},
             // Occurrences are removed where they stand in the key; what meets afterwards stays.
             {"x", "achievement.achievachievement.ement.title", "Achievement"},
         }) {
        EXPECT_EQ(AchievementFallbackTitles::title(AchievementID{c.id}, LocalizedContentID{c.key}), c.title) << c.key;
    }
    // The eleven fixed titles win over any key.
    EXPECT_EQ(AchievementFallbackTitles::title(AchievementCatalog::dididaTrexFledID,
                                               LocalizedContentID{"achievement.didida.trexFled.title"}),
              "T-Rex Fled");
    EXPECT_EQ(AchievementFallbackTitles::title(AchievementCatalog::ziraMealID, LocalizedContentID{"x.y.title"}),
              "Finished Meal");
}
