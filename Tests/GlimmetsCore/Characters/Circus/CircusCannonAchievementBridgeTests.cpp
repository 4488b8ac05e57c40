/*
 * Checks the bridge that turns circus activity into achievement events. Occurrence ids are the
 * prefix "circus-cannon-" followed by a lower-case random UUID, and each call gives a new one.
 * Both launchEvent and event build an interaction-committed event for a cannon firing whose
 * participants are exactly the cannon as launcher and one other species as payload. Every other
 * activity, participant list and upper-case id tried here gives none. The built event names the
 * cannon first whatever order it was given, lists the payload species as related, and signs the
 * interaction as role:species pairs.
 */
#include "Achievements/AchievementInteractionAdapter.h"
#include "Characters/Circus/CircusCannonAchievementBridge.h"
#include "Foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Participant = AchievementInteractionParticipant;
using Participants = std::vector<Participant>;

// A fixed instant, so every event built here carries the same timestamp whatever the clock says.
const AchievementDate at = AchievementDate{} + std::chrono::seconds(1'700'000'000);

// Participant builders: each fixes the role and takes a species and an optional instance id that
// defaults to none; the launcher's species defaults to the cannon.
Participant participant(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::participant, std::move(instance)};
}
Participant launcher(std::string species = "circus-cannon", std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::launcher, std::move(instance)};
}
Participant payload(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::payload, std::move(instance)};
}

// The payload is listed before the launcher on purpose, so the ordering checks below can see the
// bridge put the cannon first.
const Participants launch{payload("clown", "clown-1"), launcher()};

}  // namespace

// The prefix "circus-cannon-" is 14 characters and a hyphenated UUID is 36, giving 50. Index 14 of
// the UUID is the first digit of its third group, the version digit. Parsing the UUID and printing
// it back in lower case must reproduce it, so the id holds no upper-case letters.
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
    // Fifty calls must give fifty distinct ids.
    EXPECT_EQ(seen.size(), 50u);
}

// launchEvent takes the fired creature's species and instance. The occurrence id becomes the event
// id, the cannon is the primary species, and the payload species is the only related one.
TEST(CircusCannonAchievementBridge, LaunchEventHasTheCannonAsLauncherAndTheFiredCreatureAsPayload) {
    const std::string occurrence = CircusCannonAchievementBridge::makeOccurrenceID();
    const auto event = CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::cannonFired(), "hopper",
                                                                  "hopper-2", occurrence, at);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->id, AchievementEventID{occurrence});
    EXPECT_EQ(event->primarySpeciesID, "circus-cannon");
    EXPECT_EQ(event->relatedSpeciesIDs, std::vector<std::string>{"hopper"});
    // The cannon launcher carries no instance id, while the payload keeps "hopper-2".
    EXPECT_EQ(event->payload, AchievementEventPayload::interactionCommitted(
                                  {{"circus-cannon", AchievementInteractionRole::launcher, std::nullopt},
                                   {"hopper", AchievementInteractionRole::payload, "hopper-2"}}));

    // Any activity other than cannonFired gives no event, and so does naming the cannon as its own
    // payload.
    EXPECT_FALSE(CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::prankStarted(), "hopper", std::nullopt,
                                                            occurrence, at));
    EXPECT_FALSE(CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::cannonFired(), "circus-cannon",
                                                            std::nullopt, occurrence, at))
        << "the cannon cannot fire itself";
}

// Both orders of the same two participants must give one identical event with the launcher first.
// Its signature joins role:species pairs with a bar and leaves out instance ids.
TEST(CircusCannonAchievementBridge, CannonFiringPutsTheCannonFirstWhateverTheOrderGiven) {
    for (const auto& participants : {launch, Participants{launcher(), payload("clown", "clown-1")}}) {
        const auto fired = CircusCannonAchievementBridge::event(CircusActivityEvent::cannonFired(), "circus-cannon-1",
                                                                at, participants);
        ASSERT_TRUE(fired);
        EXPECT_EQ(fired->type, AchievementEventType{"circus.cannon-fired"});
        EXPECT_EQ(fired->primarySpeciesID, "circus-cannon");
        EXPECT_EQ(fired->relatedSpeciesIDs, std::vector<std::string>{"clown"});
        EXPECT_EQ(fired->payload,
                  AchievementEventPayload::interactionCommitted({launcher(), payload("clown", "clown-1")}));
        EXPECT_EQ(fired->interactionSignature(), "launcher:circus-cannon|payload:clown");
    }
}

// Every row must give no event. The rows reject a second launcher or payload, a missing launcher,
// a third participant, a launcher other than the cannon, and upper-case or spaced species, roles
// or instance ids. The last row differs from the accepted "circus-cannon-1" only by its capital
// letter.
TEST(CircusCannonAchievementBridge, CannonFiringThatIsNotOneCannonAndOnePayloadEarnsNothing) {
    const struct {
        const char* name;
        Participants participants;
        std::string occurrenceID;
    } cases[] = {
        {"payload is the cannon", {launcher(), payload("circus-cannon")}, "c-1"},
        {"two launchers", {launcher(), launcher()}, "c-1"},
        {"two payloads", {payload("clown"), payload("hopper")}, "c-1"},
        {"launcher is not the cannon", {launcher("clown"), payload("hopper")}, "c-1"},
        {"upper-case payload instance", {launcher(), payload("clown", "Clown-1")}, "c-1"},
        {"payload species not a token", {launcher(), payload("Sea Lion")}, "c-1"},
        {"third participant", {launcher(), payload("clown"), participant("hopper")}, "c-1"},
        {"payload alone", {payload("clown")}, "c-1"},
        {"role not a token", {launcher(), {"clown", AchievementInteractionRole{"Payload"}, std::nullopt}}, "c-1"},
        {"upper-case occurrence id", launch, "Circus-cannon-1"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CircusCannonAchievementBridge::event(CircusActivityEvent::cannonFired(), c.occurrenceID, at,
                                                          c.participants))
            << c.name;
    }
}

// Even with a well-formed launch list, each other circus activity gives no event, the two prank
// interruptions included.
TEST(CircusCannonAchievementBridge, OnlyTheCannonFiringOfTheCircusEarnsAnything) {
    const CircusActivityEvent others[] = {
        CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::yieldedToCannonCarry),
        CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::userInterruptedClown),
        CircusActivityEvent::balloonReleased(),
        CircusActivityEvent::balloonReturned(),
        CircusActivityEvent::prankStarted(),
        CircusActivityEvent::prankTargetLoaded(),
    };
    for (const auto& activity : others) {
        EXPECT_FALSE(CircusCannonAchievementBridge::event(activity, "c-1", at, launch))
            << static_cast<int>(activity.kind);
    }
}
