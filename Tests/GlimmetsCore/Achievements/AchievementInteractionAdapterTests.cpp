/*
 * Checks the adapter that turns interaction reports into achievement events. isToken limits ids to
 * a small character set. togetherEvent and launchEvent return nullopt unless the event type is set
 * and the reported participants match the expected cast.
 */
#include "Achievements/AchievementInteractionAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Participant = AchievementInteractionParticipant;
using Participants = std::vector<Participant>;

// A fixed instant 1'700'000'000 seconds after the AchievementDate epoch, so every event carries
// the same date.
const AchievementDate at = AchievementDate{} + std::chrono::seconds(1'700'000'000);

// These helpers differ only in the role they give the participant; the instance id is optional.
Participant participant(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::participant, std::move(instance)};
}
Participant launcher(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::launcher, std::move(instance)};
}
Participant payload(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::payload, std::move(instance)};
}


}  // namespace

TEST(AchievementInteractionAdapter, TokensAreLowerCaseLettersDigitsHyphensAndFullStops) {
    // A token is non-empty and uses only lower-case ASCII letters, digits, hyphens and full stops,
    // so a lone hyphen or full stop passes. Capitals, underscores, whitespace, non-ASCII bytes,
    // slashes and colons all fail.
    for (const char* token : {"a", "circus-cannon-0a1b", "v1.2", "-", ".", "9"}) {
        EXPECT_TRUE(AchievementInteractionAdapter::isToken(token)) << token;
    }
    for (const char* nonToken : {"", "Clown", "snake_case", "two words", "tab\t", "caf\xc3\xa9", "a/b", "x:y"}) {
        EXPECT_FALSE(AchievementInteractionAdapter::isToken(nonToken)) << nonToken;
    }
}


TEST(AchievementInteractionAdapter, TheBridgeNamesTheEventTheCastAndTheLauncher) {
    const AchievementEventType tangled{"kite.tangled"};
    // The cast is given as "kite" then "balloon", yet the primary species comes out as "balloon"
    // with "kite" as the related species.
    const auto together = AchievementInteractionAdapter::togetherEvent(tangled, {"kite", "balloon"}, "k-1", at,
                                                                       {participant("kite"), participant("balloon")});
    ASSERT_TRUE(together);
    EXPECT_EQ(together->type, tangled);
    EXPECT_EQ(together->primarySpeciesID, "balloon");
    EXPECT_EQ(together->relatedSpeciesIDs, std::vector<std::string>{"kite"});
    EXPECT_FALSE(AchievementInteractionAdapter::togetherEvent(AchievementEventType{}, {"kite", "balloon"}, "k-1", at,
                                                              {participant("kite"), participant("balloon")}))
        << "no event type";
    // Participants whose species differ from the named pair give no event.
    EXPECT_FALSE(AchievementInteractionAdapter::togetherEvent(tangled, {"kite", "balloon"}, "k-1", at,
                                                              {participant("kite"), participant("hopper")}))
        << "another cast";

    // The launcher's species becomes the primary and the payload's species the related one, even
    // though the payload is listed first.
    const auto launched = AchievementInteractionAdapter::launchEvent(tangled, "kite", "k-2", at,
                                                                     {payload("balloon", "b-1"), launcher("kite")});
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->primarySpeciesID, "kite");
    EXPECT_EQ(launched->relatedSpeciesIDs, std::vector<std::string>{"balloon"});
    // The launcher's species must be the named species; a launcher of any other species gives no
    // event.
    EXPECT_FALSE(AchievementInteractionAdapter::launchEvent(tangled, "kite", "k-2", at,
                                                            {payload("balloon"), launcher("circus-cannon")}))
        << "a launcher of another species";
}
