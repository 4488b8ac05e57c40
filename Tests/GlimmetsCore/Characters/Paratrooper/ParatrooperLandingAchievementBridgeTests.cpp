/*
 * Checks that the landing bridge turns each Paratrooper touch-down into exactly one
 * paratrooperLanded achievement event, stamped by an injected clock and named by an injected id
 * source. A repeated land() during the same hop adds nothing, while a later plane jump and landing
 * add a second event.
 */
#include "Achievements/AchievementCatalog.h"
#include "Characters/Paratrooper/ParatrooperLandingAchievementBridge.h"

#include <gtest/gtest.h>
#include <vector>

using namespace glimmets;

TEST(ParatrooperLandingAchievementBridge, EveryLandingBecomesOneLandedEventWithItsOwnOccurrence) {
    std::vector<AchievementSemanticEvent> recorded;
    int tick = 0;
    int landing = 0;
    // Each clock read adds one second. The first event is stamped at 1'700'000'001 s, and because
    // the clock is read once per event, the second stamp is one second later.
    const auto model = ParatrooperLandingAchievementBridge::makeModel(
        {}, [&](AchievementSemanticEvent event) { recorded.push_back(std::move(event)); },
        [&] { return AchievementDate{} + std::chrono::seconds(1'700'000'000 + ++tick); },
        [&] { return "landing-" + std::to_string(++landing); });

    model->release({0, 300});
    model->land();
    model->land();  // the same touch-down: nothing more
    while (model->state() == ParatrooperState::landing) model->step(0.05);
    model->jumpFromPlane();
    model->land();

    ASSERT_EQ(recorded.size(), 2u);
    const AchievementDate first = AchievementDate{} + std::chrono::seconds(1'700'000'001);
    EXPECT_EQ(recorded[0], AchievementSemanticEvent::paratrooperLanded(AchievementEventID{"landing-1"}, first));
    EXPECT_EQ(recorded[0].type, AchievementCatalog::paratrooperLanded);
    EXPECT_EQ(recorded[0].primarySpeciesID, "paratrooper");
    EXPECT_TRUE(recorded[0].relatedSpeciesIDs.empty());
    EXPECT_EQ(recorded[1].id, AchievementEventID{"landing-2"});
    EXPECT_EQ(recorded[1].occurredAt, first + std::chrono::seconds(1));
}
