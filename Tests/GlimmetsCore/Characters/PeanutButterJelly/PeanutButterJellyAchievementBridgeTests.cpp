// The pair's committed transform as an achievement event, and the process-wide log of what the pair did.

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Achievements/AchievementSink.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyAchievementBridge.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyActivityLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace glimmets {
namespace {

namespace Bridge = PeanutButterJellyAchievementBridge;
using Activity = PeanutButterJellyActivityEvent;

// A fixed instant, one-point-seven billion seconds past the AchievementDate epoch. Every event
// built in this file uses it, so occurredAt can be compared exactly.
const AchievementDate at = AchievementDate{} + std::chrono::seconds(1'700'000'000);

// This sink keeps each recorded event in arrival order and always reports the same fixed instant
// as now(). A test can then count and inspect exactly what the bridge handed over.
struct RecordingSink final : AchievementSink {
    void record(AchievementSemanticEvent event) override { events.push_back(std::move(event)); }
    AchievementDate now() const override { return at; }
    std::vector<AchievementSemanticEvent> events;
};

// Twenty generated IDs must each be 50 characters long and start with the 14-character prefix
// "pbj-transform-". After the prefix they may hold only lower-case hex digits and hyphens, and
// event() must accept each one as a transform. The set ends with 20 members only if no ID
// repeated.
TEST(PeanutButterJellyAchievementBridge, OccurrenceIdsAreFreshLowerCaseAndFiftyLong) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string id = Bridge::makeOccurrenceID();
        EXPECT_EQ(id.size(), 50u) << id;
        EXPECT_EQ(id.rfind("pbj-transform-", 0), 0u) << id;
        // The search starts at index 14 to skip the prefix, whose letters such as 'p', 't' and 'r'
        // fall outside the allowed set.
        EXPECT_EQ(id.find_first_not_of("abcdef0123456789-", 14), std::string::npos) << id;
        EXPECT_TRUE(Bridge::event(Activity::transformCommitted, id, at).has_value()) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 20u);
}

// Vector equality is order-sensitive, so this pins peanut-butter first and jelly second. Both are
// plain participants with no instance ID.
TEST(PeanutButterJellyAchievementBridge, DefaultParticipantsArePeanutButterThenJelly) {
    const std::vector<AchievementInteractionParticipant> expected{
        {"peanut-butter", AchievementInteractionRole::participant, std::nullopt},
        {"jelly", AchievementInteractionRole::participant, std::nullopt},
    };
    EXPECT_EQ(Bridge::defaultParticipants(), expected);
}

// Only transformCommitted and separateCommitted give an event, and only with a lower-case,
// space-free, non-empty occurrence ID. A cancelled reunion gives nothing even with a good ID.
TEST(PeanutButterJellyAchievementBridge, OnlyWellFormedTransformsAndSeparationsMakeEvents) {
    const struct {
        const char* name;
        Activity activity;
        std::string occurrence;
        std::optional<std::string> type;
    } cases[] = {
        {"transform", Activity::transformCommitted, "pbj-transform-1", "peanut-butter-jelly.transform"},
        {"separation", Activity::separateCommitted, "pbj-separate-1", "peanut-butter-jelly.separate"},
        {"cancelled reunion", Activity::pairCancelledBeforeTransform, "pbj-cancel-1", std::nullopt},
        {"upper-case id", Activity::transformCommitted, "pbj-Transform-1", std::nullopt},
        {"spaced id", Activity::transformCommitted, "pbj transform-1", std::nullopt},
        {"empty id", Activity::transformCommitted, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = Bridge::event(c.activity, c.occurrence, at);
        // ASSERT ends the case when presence disagrees, so made is never dereferenced empty. The
        // continue then skips the field checks for cases meant to make nothing.
        ASSERT_EQ(made.has_value(), c.type.has_value());
        if (!made) continue;
        EXPECT_EQ(made->type, AchievementEventType{*c.type});
        EXPECT_EQ(made->id, AchievementEventID{c.occurrence});
        EXPECT_EQ(made->occurredAt, at);
    }
    // An explicit list holding only peanut-butter is refused even though the occurrence ID and
    // activity are well formed.
    EXPECT_FALSE(Bridge::event(Activity::transformCommitted, "pbj-transform-1", at,
                               {{"peanut-butter", AchievementInteractionRole::participant, std::nullopt}}))
        << "half a pair";
}

// recordDesktopTransformCommitted returns whether it recorded. A fresh ID reaches the sink exactly
// once, with the transform type and the same ID. Each of the three malformed IDs returns false and
// leaves the sink at one event.
TEST(PeanutButterJellyAchievementBridge, TheDesktopRecordHandsOnlyWellFormedTransformsToTheSink) {
    RecordingSink sink;
    const std::string id = Bridge::makeOccurrenceID();
    EXPECT_TRUE(Bridge::recordDesktopTransformCommitted(id, at, sink));
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].type, AchievementEventType{"peanut-butter-jelly.transform"});
    EXPECT_EQ(sink.events[0].id, AchievementEventID{id});

    // The loop variable is a std::string copy of each literal, so the empty literal is tested as
    // an empty string.
    for (const std::string bad : {"pbj-transform-ABC", "pbj transform", ""}) {
        EXPECT_FALSE(Bridge::recordDesktopTransformCommitted(bad, at, sink)) << bad;
    }
    EXPECT_EQ(sink.events.size(), 1u);
}

// The same event, with the same occurrence ID, is reduced twice against the real catalog. From the
// empty state it unlocks two achievements. Reducing it again from the resulting state leaves the
// state equal and unlocks nothing.
TEST(PeanutButterJellyAchievementBridge, OneOccurrenceRecordedTwiceChangesProgressOnce) {
    const auto& definitions = AchievementCatalog::definitions();
    const auto transform = *Bridge::event(Activity::transformCommitted, Bridge::makeOccurrenceID(), at);
    const auto first = AchievementProgressEngine::reduce(AchievementProgressState::empty, transform, definitions);
    EXPECT_NE(first.state, AchievementProgressState::empty);
    EXPECT_EQ(first.newlyUnlocked.size(), 2u) << "the first combination and the first interaction";
    const auto again = AchievementProgressEngine::reduce(first.state, transform, definitions);
    EXPECT_EQ(again.state, first.state);
    EXPECT_TRUE(again.newlyUnlocked.empty());
}

using Participant = AchievementInteractionParticipant;
using Participants = std::vector<Participant>;

// The two builders differ only in role; the instance ID defaults to none.
Participant participant(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::participant, std::move(instance)};
}
Participant launcher(std::string species, std::optional<std::string> instance = std::nullopt) {
    return {std::move(species), AchievementInteractionRole::launcher, std::move(instance)};
}

// A well-formed pair, in the same order defaultParticipants() uses.
const Participants pair{participant("peanut-butter"), participant("jelly")};

// The input lists peanut-butter then jelly, yet the event names jelly as primary and peanut-butter
// as related. The interaction payload also lists jelly first, so the bridge reorders its
// participants.
TEST(PeanutButterJellyAchievementBridge, PairTransformAndSeparateMakeOneEventWithJellyPrimary) {
    const auto transform =
        PeanutButterJellyAchievementBridge::event(PeanutButterJellyActivityEvent::transformCommitted, "pbj-1", at, pair);
    ASSERT_TRUE(transform);
    EXPECT_EQ(transform->id, AchievementEventID{"pbj-1"});
    EXPECT_EQ(transform->type, AchievementEventType{"peanut-butter-jelly.transform"});
    EXPECT_EQ(transform->occurredAt, at);
    EXPECT_EQ(transform->primarySpeciesID, "jelly");
    EXPECT_EQ(transform->relatedSpeciesIDs, std::vector<std::string>{"peanut-butter"});
    EXPECT_EQ(transform->payload,
              AchievementEventPayload::interactionCommitted({participant("jelly"), participant("peanut-butter")}));
    // The event must also count as recognized against the catalog's proof event types.
    EXPECT_EQ(transform->disposition(AchievementCatalog::proofEventTypes()).kind,
              AchievementEventDisposition::Kind::recognized);

    // Instance IDs "j.1" and "pb-7" pass, so lower-case instance IDs may contain dots and hyphens.
    // An input already in jelly-first order still makes jelly primary.
    const auto separate =
        PeanutButterJellyAchievementBridge::event(PeanutButterJellyActivityEvent::separateCommitted, "pbj-2", at,
                                             {participant("jelly", "j.1"), participant("peanut-butter", "pb-7")});
    ASSERT_TRUE(separate);
    EXPECT_EQ(separate->type, AchievementEventType{"peanut-butter-jelly.separate"});
    EXPECT_EQ(separate->primarySpeciesID, "jelly");
}

// Each case breaks one rule for a transform. There must be exactly one peanut-butter and one
// jelly, both with the participant role. Any instance ID must be non-empty and lower-case. The
// occurrence ID must be non-empty, lower-case and free of underscores.
TEST(PeanutButterJellyAchievementBridge, PairThatIsNotExactlyTheTwoParticipantsEarnsNothing) {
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
        EXPECT_FALSE(PeanutButterJellyAchievementBridge::event(PeanutButterJellyActivityEvent::transformCommitted,
                                                          c.occurrenceID, at, c.participants))
            << c.name;
    }
    // A cancelled reunion yields nothing, whether it comes with the proper pair or with no
    // participants.
    for (const auto& participants : {pair, Participants{}}) {
        EXPECT_FALSE(PeanutButterJellyAchievementBridge::event(PeanutButterJellyActivityEvent::pairCancelledBeforeTransform,
                                                          "pbj-1", at, participants));
    }
}


// The log is process-wide, so it is reset at the start and end to keep other tests from seeing
// these entries. Recording one cancel and then capacity transforms makes capacity plus one
// entries. Only 256 remain, and the front is a transform, so the oldest entry, the cancel, was
// dropped.
TEST(PeanutButterJellyActivityLog, KeepsEventsInOrderAndOnlyTheNewest) {
    PeanutButterJellyActivityLog::reset();
    PeanutButterJellyActivityLog::record(Activity::transformCommitted);
    PeanutButterJellyActivityLog::record(Activity::separateCommitted);
    EXPECT_EQ(PeanutButterJellyActivityLog::recordedEvents(),
              (std::vector<Activity>{Activity::transformCommitted, Activity::separateCommitted}));
    PeanutButterJellyActivityLog::reset();
    EXPECT_TRUE(PeanutButterJellyActivityLog::recordedEvents().empty());

    PeanutButterJellyActivityLog::record(Activity::pairCancelledBeforeTransform);
    for (std::size_t i = 0; i < PeanutButterJellyActivityLog::capacity; ++i) {
        PeanutButterJellyActivityLog::record(Activity::transformCommitted);
    }
    const auto kept = PeanutButterJellyActivityLog::recordedEvents();
    EXPECT_EQ(kept.size(), 256u);
    EXPECT_EQ(kept.front(), Activity::transformCommitted) << "the oldest went first";
    PeanutButterJellyActivityLog::reset();
}

// Four threads each record 50 times, giving 200 entries, which is below the 256 capacity. Every
// record must therefore survive, and a write lost under concurrency would lower the count.
TEST(PeanutButterJellyActivityLog, RecordsFromManyThreadsAreAllKept) {
    PeanutButterJellyActivityLog::reset();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) PeanutButterJellyActivityLog::record(Activity::separateCommitted);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(PeanutButterJellyActivityLog::recordedEvents().size(), 200u);
    PeanutButterJellyActivityLog::reset();
}

}  // namespace
}  // namespace glimmets
