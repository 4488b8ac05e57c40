/*
 * Tests semantic events. disposition classifies an event against a given set of known types as
 * recognized, unknown, or invalid with a list of issues. The creature constructors build
 * recognized events with a fixed primary species. identifiesSameOccurrence compares ids only, and
 * interactionSignature builds a participant string that does not depend on the order of
 * participants.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementSemanticEvent.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Payload = AchievementEventPayload;
using Disposition = AchievementEventDisposition;
using Issue = AchievementEventIssue;

namespace {

// One fixed instant shared by every event here.
const AchievementDate when = AchievementDate{} + std::chrono::seconds(1'700'000'000);

AchievementSemanticEvent event(const std::string& id, const std::string& type, Payload payload) {
    // Events built here have no primary species and no related species.
    return AchievementSemanticEvent{AchievementEventID{id}, AchievementEventType{type}, when, std::nullopt, {},
                                    std::move(payload)};
}

AchievementInteractionParticipant participant(const char* species, const AchievementInteractionRole& role,
                                              std::optional<std::string> instance = std::nullopt) {
    // The instance is optional and defaults to none.
    return {species, role, std::move(instance)};
}

}  // namespace

TEST(AchievementSemanticEvent, Disposition) {
    // The known types come from the catalog's proof list.
    const auto& known = AchievementCatalog::proofEventTypes();
    const auto unspecified = Payload::of(Payload::Kind::unspecified);
    const auto landed = Payload::of(Payload::Kind::paratrooperLanded);
    const auto committed = Payload::interactionCommitted({});
    struct Case {
        const char* name;
        AchievementSemanticEvent event;
        Disposition expected;
    };
    const AchievementEventType cannon{"circus.cannon-fired"}, fight{"neon-gauntlet.vovad-razor-fight.completed"};
    // The cases show that several issues are reported together, that a known type needs the
    // matching payload kind, that the fight type takes an unspecified payload while the cannon
    // takes a committed one, that an unlisted type with an unspecified payload is unknown rather
    // than invalid, and that type matching is case-sensitive.
    const Case cases[] = {
        {"empty id and type", event("", "", unspecified), Disposition::invalid({Issue::emptyIdentity, Issue::emptySemanticType})},
        {"empty type, creature payload", event("x", "", landed),
         Disposition::invalid({Issue::emptySemanticType, Issue::payloadDoesNotMatchType})},
        {"known type, unspecified payload", event("x", "paratrooper.landed", unspecified),
         Disposition::invalid({Issue::payloadDoesNotMatchType})},
        {"creature payload of another creature", event("x", "slime.splatted", landed),
         Disposition::invalid({Issue::payloadDoesNotMatchType})},
        {"cannon without participants", event("x", "circus.cannon-fired", committed), Disposition::recognized(cannon)},
        {"fight unspecified", event("x", fight.rawValue, unspecified), Disposition::recognized(fight)},
        {"fight as interaction", event("x", fight.rawValue, committed), Disposition::invalid({Issue::payloadDoesNotMatchType})},
        {"future type", event("x", "owl.hooted", unspecified), Disposition::unknown(AchievementEventType{"owl.hooted"})},
        {"type differs in case", event("x", "Paratrooper.landed", landed), Disposition::invalid({Issue::payloadDoesNotMatchType})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.event.disposition(known), c.expected) << c.name;

    // With an empty known set even the cannon type is unknown, so known-ness comes only from the
    // argument.
    EXPECT_EQ(event("x", "circus.cannon-fired", committed).disposition({}), Disposition::unknown(cannon));
}

TEST(AchievementSemanticEvent, CreatureConstructorsAreRecognized) {
    using Make = AchievementSemanticEvent (*)(AchievementEventID, AchievementDate);
    // Each constructor is paired with the primary species it must set.
    const std::pair<Make, const char*> feats[] = {
        {&AchievementSemanticEvent::paratrooperLanded, "paratrooper"},
        {&AchievementSemanticEvent::slimeSplatted, "slime"},
        {&AchievementSemanticEvent::sleeperLanded, "sleeper"},
        {&AchievementSemanticEvent::dragonHatched, "dragon"},
        {&AchievementSemanticEvent::dragonBecameAdult, "dragon"},
        {&AchievementSemanticEvent::dididaTrexFled, "didida"},
        {&AchievementSemanticEvent::ziraMealFinished, "zira"},
        {&AchievementSemanticEvent::ameExtendedSwordCompleted, "ame"},
    };
    std::set<AchievementEventType> types;
    for (const auto& [make, species] : feats) {
        const auto e = make(AchievementEventID{"occ"}, when);
        EXPECT_EQ(e.id.rawValue, "occ");
        EXPECT_EQ(e.occurredAt, when);
        EXPECT_EQ(e.primarySpeciesID, species);
        EXPECT_TRUE(e.relatedSpeciesIDs.empty());
        // Every constructed event is recognized against the proof types; the type is printed on
        // failure.
        EXPECT_EQ(e.disposition(AchievementCatalog::proofEventTypes()).kind, Disposition::Kind::recognized)
            << e.type.rawValue;
        types.insert(e.type);
    }
    // Eight distinct types, so no two constructors share one.
    EXPECT_EQ(types.size(), 8u);
    // The type string is matched exactly, including its case.
    EXPECT_EQ(AchievementSemanticEvent::dididaTrexFled(AchievementEventID{"o"}, when).type.rawValue, "didida.trexFled");
}

TEST(AchievementSemanticEvent, SameOccurrenceComparesNonEmptyIdsOnly) {
    const auto a = event("o-1", "paratrooper.landed", Payload::of(Payload::Kind::paratrooperLanded));
    const auto b = event("o-1", "slime.splatted", Payload::of(Payload::Kind::slimeSplatted));
    // A shared non-empty id means the same occurrence whatever the types.
    EXPECT_TRUE(a.identifiesSameOccurrence(b));
    const auto emptyA = event("", "x", Payload{}), emptyB = event("", "x", Payload{});
    // Empty ids never identify the same occurrence, even when they are equal.
    EXPECT_FALSE(emptyA.identifiesSameOccurrence(emptyB));
    EXPECT_FALSE(a.identifiesSameOccurrence(event("o-2", "paratrooper.landed", Payload{})));
}

TEST(AchievementSemanticEvent, InteractionSignatureIgnoresOrderAndInstances) {
    const auto forward = event("x", "circus.cannon-fired",
                               Payload::interactionCommitted({participant("circus-cannon", AchievementInteractionRole::launcher),
                                                              participant("slime", AchievementInteractionRole::payload, "i-1")}));
    const auto backward = event("x", "circus.cannon-fired",
                                Payload::interactionCommitted({participant("slime", AchievementInteractionRole::payload, "i-2"),
                                                               participant("circus-cannon", AchievementInteractionRole::launcher)}));
    // Each participant becomes "role:species" joined by "|", with instances ignored.
    EXPECT_EQ(forward.interactionSignature(), "launcher:circus-cannon|payload:slime");
    // Reversed input gives the same string, so the participant order is normalized.
    EXPECT_EQ(backward.interactionSignature(), forward.interactionSignature());

    const auto twins = event("x", "peanut-butter-jelly.transform",
                             Payload::interactionCommitted({participant("jelly", AchievementInteractionRole::participant, "1"),
                                                            participant("jelly", AchievementInteractionRole::participant, "2")}));
    // Identical participants are both kept, not merged.
    EXPECT_EQ(twins.interactionSignature(), "participant:jelly|participant:jelly");
    // A committed payload with no participants gives an empty string, while a payload that is not
    // an interaction gives nullopt.
    EXPECT_EQ(event("x", "circus.cannon-fired", Payload::interactionCommitted({})).interactionSignature(), "");
    EXPECT_EQ(event("x", "owl.hooted", Payload{}).interactionSignature(), std::nullopt);
}
