#include "Achievements/AchievementInteractionAdapter.h"
#include "Characters/Circus/CircusCannonAchievementBridge.h"
#include "Foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;

TEST(CircusCannonAchievementBridge, OccurrenceIdsArePrefixedLowerCaseUuidsAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = CircusCannonAchievementBridge::makeOccurrenceID();
        ASSERT_EQ(id.size(), 50u) << id;
        ASSERT_TRUE(id.starts_with("circus-cannon-")) << id;
        const std::string uuid = id.substr(14);
        const auto parsed = Uuid::parse(uuid);
        ASSERT_TRUE(parsed) << id;
        EXPECT_EQ(uuid, parsed->lowercaseString());
        EXPECT_EQ(uuid[14], '4') << "a random (version 4) UUID";
        EXPECT_TRUE(AchievementInteractionAdapter::isToken(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(CircusCannonAchievementBridge, LaunchEventHasTheCannonAsLauncherAndTheFiredCreatureAsPayload) {
    const AchievementDate at = AchievementDate{} + std::chrono::seconds(1'700'000'000);
    const std::string occurrence = CircusCannonAchievementBridge::makeOccurrenceID();
    const auto event = CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::cannonFired(), "hopper",
                                                                  "hopper-2", occurrence, at);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->id, AchievementEventID{occurrence});
    EXPECT_EQ(event->primarySpeciesID, "circus-cannon");
    EXPECT_EQ(event->relatedSpeciesIDs, std::vector<std::string>{"hopper"});
    EXPECT_EQ(event->payload, AchievementEventPayload::interactionCommitted(
                                  {{"circus-cannon", AchievementInteractionRole::launcher, std::nullopt},
                                   {"hopper", AchievementInteractionRole::payload, "hopper-2"}}));

    EXPECT_FALSE(CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::prankStarted(), "hopper", std::nullopt,
                                                            occurrence, at));
    EXPECT_FALSE(CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::cannonFired(), "circus-cannon",
                                                            std::nullopt, occurrence, at))
        << "the cannon cannot fire itself";
}
