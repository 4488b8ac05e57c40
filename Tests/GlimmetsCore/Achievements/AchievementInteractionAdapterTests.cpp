#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementInteractionAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Participant = AchievementInteractionParticipant;
using Participants = std::vector<Participant>;

const AchievementDate at = AchievementDate{} + std::chrono::seconds(1'700'000'000);

Participant participant(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::participant, std::move(instance)};
}
Participant launcher(std::string species = "circus-cannon", std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::launcher, std::move(instance)};
}
Participant payload(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::payload, std::move(instance)};
}

const Participants pair{participant("peanut-butter"), participant("jelly")};
const Participants launch{payload("clown", "clown-1"), launcher()};

}  // namespace

TEST(AchievementInteractionAdapter, TokensAreLowerCaseLettersDigitsHyphensAndFullStops) {
    for (const char* token : {"a", "circus-cannon-0a1b", "v1.2", "-", ".", "9"}) {
        EXPECT_TRUE(AchievementInteractionAdapter::isToken(token)) << token;
    }
    for (const char* nonToken : {"", "Clown", "snake_case", "two words", "tab\t", "caf\xc3\xa9", "a/b", "x:y"}) {
        EXPECT_FALSE(AchievementInteractionAdapter::isToken(nonToken)) << nonToken;
    }
}

TEST(AchievementInteractionAdapter, PairTransformAndSeparateMakeOneEventWithJellyPrimary) {
    const auto transform =
        AchievementInteractionAdapter::event(PeanutButterJellyActivityEvent::transformCommitted, "pbj-1", at, pair);
    ASSERT_TRUE(transform);
    EXPECT_EQ(transform->id, AchievementEventID{"pbj-1"});
    EXPECT_EQ(transform->type, AchievementEventType{"peanut-butter-jelly.transform"});
    EXPECT_EQ(transform->occurredAt, at);
    EXPECT_EQ(transform->primarySpeciesID, "jelly");
    EXPECT_EQ(transform->relatedSpeciesIDs, std::vector<std::string>{"peanut-butter"});
    EXPECT_EQ(transform->payload,
              AchievementEventPayload::interactionCommitted({participant("jelly"), participant("peanut-butter")}));
    EXPECT_EQ(transform->disposition(AchievementCatalog::proofEventTypes()).kind,
              AchievementEventDisposition::Kind::recognized);

    const auto separate =
        AchievementInteractionAdapter::event(PeanutButterJellyActivityEvent::separateCommitted, "pbj-2", at,
                                             {participant("jelly", "j.1"), participant("peanut-butter", "pb-7")});
    ASSERT_TRUE(separate);
    EXPECT_EQ(separate->type, AchievementEventType{"peanut-butter-jelly.separate"});
    EXPECT_EQ(separate->primarySpeciesID, "jelly");
}

TEST(AchievementInteractionAdapter, PairThatIsNotExactlyTheTwoParticipantsEarnsNothing) {
    const struct {
        const char* name;
        Participants participants;
        std::string occurrenceID;
    } cases[] = {
        {"third participant", {participant("peanut-butter"), participant("jelly"), participant("clown")}, "pbj-1"},
        {"duplicate species", {participant("jelly"), participant("jelly")}, "pbj-1"},
        {"one missing", {participant("jelly")}, "pbj-1"},
        {"launcher role", {launcher("peanut-butter"), participant("jelly")}, "pbj-1"},
        {"empty instance id", {participant("peanut-butter", ""), participant("jelly")}, "pbj-1"},
        {"upper-case instance id", {participant("peanut-butter"), participant("jelly", "Jelly-1")}, "pbj-1"},
        {"upper-case occurrence id", pair, "PBJ-1"},
        {"underscore in occurrence id", pair, "pbj_1"},
        {"empty occurrence id", pair, ""},
        {"nobody", {}, "pbj-1"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(AchievementInteractionAdapter::event(PeanutButterJellyActivityEvent::transformCommitted,
                                                          c.occurrenceID, at, c.participants))
            << c.name;
    }
    for (const auto& participants : {pair, Participants{}}) {
        EXPECT_FALSE(AchievementInteractionAdapter::event(PeanutButterJellyActivityEvent::pairCancelledBeforeTransform,
                                                          "pbj-1", at, participants));
    }
}

TEST(AchievementInteractionAdapter, CannonFiringPutsTheCannonFirstWhateverTheOrderGiven) {
    for (const auto& participants : {launch, Participants{launcher(), payload("clown", "clown-1")}}) {
        const auto fired = AchievementInteractionAdapter::event(CircusActivityEvent::cannonFired(), "circus-cannon-1",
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

TEST(AchievementInteractionAdapter, CannonFiringThatIsNotOneCannonAndOnePayloadEarnsNothing) {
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
        EXPECT_FALSE(AchievementInteractionAdapter::event(CircusActivityEvent::cannonFired(), c.occurrenceID, at,
                                                          c.participants))
            << c.name;
    }
}

TEST(AchievementInteractionAdapter, OnlyTheCannonFiringOfTheCircusEarnsAnything) {
    const CircusActivityEvent others[] = {
        CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::yieldedToCannonCarry),
        CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::userInterruptedClown),
        CircusActivityEvent::balloonReleased(),
        CircusActivityEvent::balloonReturned(),
        CircusActivityEvent::prankStarted(),
        CircusActivityEvent::prankTargetLoaded(),
    };
    for (const auto& activity : others) {
        EXPECT_FALSE(AchievementInteractionAdapter::event(activity, "c-1", at, launch))
            << static_cast<int>(activity.kind);
    }
}
