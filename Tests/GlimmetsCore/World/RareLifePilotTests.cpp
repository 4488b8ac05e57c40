/*
 * Checks that the rare-life pilot builders produce candidates with the catalogue's fields, and
 * that the RareLifeSoloBeats table maps exactly the four solo events to those builders. It also
 * checks how the table drives a model. offeredRow picks the first row the model both plays and can
 * offer, optionally limited by a bitmask of rows. start, isBeatStillLive and wasBrokenOff act only
 * on a model that plays the given row. The stub models expose plain flags (offers, refuses, live,
 * starts and others) that the tests flip between calls to steer each branch.
 */
#include "World/RareLifeEncounterPilot.h"
#include "World/RareLifeSoloBeats.h"
#include "World/RareLifeSoloPilot.h"

#include "StubRareLifeBeatModels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using Row = RareLifeSoloBeats::Row;

namespace {

// One expected catalogue entry, written as a brace list in the order expectCandidate compares the
// fields.
struct Expected {
    const char* eventID;
    const char* ownerID;
    AmbientEventClass eventClass;
    AmbientEventImportance importance;
    AmbientEventCooldownClass cooldown;
    const char* repeatGroup;
    double chance;
};

// Compares every field, requires the participant list to be exactly the one ID passed, and
// requires resourceAdmitted to be set; SCOPED_TRACE tags any failure with the event ID.
void expectCandidate(const AmbientEventCandidate& c, const Expected& e, const std::string& participant) {
    SCOPED_TRACE(e.eventID);
    EXPECT_EQ(c.eventID, e.eventID);
    EXPECT_EQ(c.ownerID, e.ownerID);
    EXPECT_EQ(c.eventClass, e.eventClass);
    EXPECT_EQ(c.importance, e.importance);
    EXPECT_EQ(c.cooldownClass, e.cooldown);
    // The group is compared as an engaged optional, so a candidate built with no repeat group
    // fails here.
    EXPECT_EQ(c.repeatGroup, std::optional<std::string>(e.repeatGroup));
    EXPECT_EQ(c.participantIDs, std::vector<std::string>{participant});
    EXPECT_DOUBLE_EQ(c.authoredOfferChance, e.chance);
    EXPECT_TRUE(c.resourceAdmitted);
}

// A model that plays two beats; the host asks the rows in table order.
class TwoBeatModel : public StubUFOThoughtModel<>, public RareLifeDuckGagBeat {
public:
    // Duck-gag flags kept apart from the inherited UFO-thought state `beat`, so each beat's offer
    // and live flags can be flipped on their own.
    StubBeatState duck;
    bool canOfferDuckGag() const override { return duck.offers; }
    bool startDuckGag() override { return duck.begin("duck"); }
    bool isInDuckGag() const override { return duck.live; }
};

}  // namespace

TEST(RareLifePilots, CandidatesFollowTheEventCatalogue) {
    using C = AmbientEventClass;
    using I = AmbientEventImportance;
    using D = AmbientEventCooldownClass;
    // For the first four builders, ownerID is the fixed catalogue owner while the argument becomes
    // the only participant; "mopson-2" shows that the owner stays "mopson".
    expectCandidate(RareLifeSoloPilot::duvivedUFOThoughtCandidate("duvived"),
                    {"duvived.ufoThought", "duvived", C::solo, I::minor, D::short_, "duvived.ufoThought", 1.0},
                    "duvived");
    expectCandidate(RareLifeSoloPilot::grandsonCheckNoticedCandidate("grandson"),
                    {"grandson.checkNoticed", "grandson", C::solo, I::minor, D::short_, "grandson.mischief", 1.0},
                    "grandson");
    expectCandidate(RareLifeSoloPilot::mopsonDuckGagCandidate("mopson-2"),
                    {"mopson.duckGag", "mopson", C::solo, I::minor, D::medium, "mopson.duckGag", 1.0}, "mopson-2");
    expectCandidate(RareLifeSoloPilot::dovevaReadingSequenceCandidate("doveva"),
                    {"doveva.readingSequence", "doveva", C::solo, I::minor, D::medium, "doveva.readingSequence", 1.0},
                    "doveva");
    // The encounter builder takes its offer chance as an argument, so 0.3 must come back unchanged
    // rather than a catalogue constant.
    expectCandidate(RareLifeEncounterPilot::zevirizPlaneJoyrideCandidate("zeviriz", 0.3),
                    {"zeviriz.planeJoyride", "zeviriz", C::encounter, I::major, D::short_, "zeviriz.planeJoyride", 0.3},
                    "zeviriz");
    EXPECT_DOUBLE_EQ(RareLifeEncounterPilot::zevirizPlaneJoyrideCandidate("z", 0.75).authoredOfferChance, 0.75);
}

TEST(RareLifeSoloBeats, RowsMapTheSoloEventsOnlyAndBuildThePilotsCandidates) {
    // Pairs each table row with the pilot builder it should reproduce for the same participant
    // "p".
    const std::vector<std::pair<Row, AmbientEventCandidate>> rows = {
        {Row::ufoThought, RareLifeSoloPilot::duvivedUFOThoughtCandidate("p")},
        {Row::checkNoticed, RareLifeSoloPilot::grandsonCheckNoticedCandidate("p")},
        {Row::duckGag, RareLifeSoloPilot::mopsonDuckGagCandidate("p")},
        {Row::readingSequence, RareLifeSoloPilot::dovevaReadingSequenceCandidate("p")},
    };
    // Stops the test if the table gains or loses a row, so the loop below covers every row.
    ASSERT_EQ(rows.size(), RareLifeSoloBeats::rowCount);
    for (const auto& [row, candidate] : rows) {
        EXPECT_EQ(RareLifeSoloBeats::candidate(row, "p"), candidate);
        EXPECT_EQ(RareLifeSoloBeats::eventID(row), candidate.eventID);
        EXPECT_EQ(RareLifeSoloBeats::ownerID(row), candidate.ownerID);
        // row() must invert eventID() for each row.
        EXPECT_EQ(RareLifeSoloBeats::row(candidate.eventID), row);
    }
    // Lookup is exact: the encounter ID, a case variant, the empty string and a bare owner ID all
    // find no row.
    for (const char* other : {"zeviriz.planeJoyride", "duvived.ufothought", "", "duvived"}) {
        EXPECT_EQ(RareLifeSoloBeats::row(other), std::nullopt) << other;
    }
}

TEST(RareLifeSoloBeats, EachModelOffersTheFirstRowItPlaysAndCanOffer) {
    StubGlimmetBehavior plain;
    // A behaviour that implements no beat interface plays and offers nothing.
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(plain), std::nullopt);
    for (const Row row : {Row::ufoThought, Row::checkNoticed, Row::duckGag, Row::readingSequence}) {
        EXPECT_FALSE(RareLifeSoloBeats::plays(row, plain));
    }

    StubUFOThoughtModel<> ufo;
    StubCheckNoticedModel<> check;
    StubDuckGagModel<> duck;
    StubReadingSequenceModel<> reading;
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(ufo), Row::ufoThought);
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(check), Row::checkNoticed);
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(duck), Row::duckGag);
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(reading), Row::readingSequence);
    EXPECT_TRUE(RareLifeSoloBeats::plays(Row::duckGag, duck));
    EXPECT_FALSE(RareLifeSoloBeats::plays(Row::ufoThought, duck));
    // Still played, but a model that declines to offer yields no row rather than a later one.
    reading.beat.offers = false;
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(reading), std::nullopt);

    TwoBeatModel both;
    using RareLifeSoloBeats::bit;
    // playedRows is a bitmask built with bit(row); the two-beat model sets the UFO-thought and
    // duck-gag bits.
    EXPECT_EQ(RareLifeSoloBeats::playedRows(both), bit(Row::ufoThought) | bit(Row::duckGag));
    EXPECT_EQ(RareLifeSoloBeats::playedRows(plain), 0);
    EXPECT_EQ(RareLifeSoloBeats::playedRows(reading), bit(Row::readingSequence));
    // With only the duck-gag bit given, UFO thought is skipped even though it is first and can
    // offer.
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(both, bit(Row::duckGag)), Row::duckGag) << "only the rows given";
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(both, 0), std::nullopt);
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(both), Row::ufoThought);
    // `beat` is the inherited UFO-thought state, so turning it off leaves only the duck gag
    // offering.
    both.beat.offers = false;
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(both), Row::duckGag) << "the next row whose test passes";
    both.duck.offers = false;
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(both), std::nullopt);
}

TEST(RareLifeSoloBeats, StartsOnlyOnAModelThatPlaysTheBeatAndAcceptsIt) {
    StubDuckGagModel<> duck;
    // A model that does not play the row is rejected before its start is called, so starts stays
    // at 0.
    EXPECT_FALSE(RareLifeSoloBeats::start(Row::ufoThought, duck)) << "the wrong model";
    EXPECT_EQ(duck.beat.starts, 0);
    duck.beat.refuses = true;
    EXPECT_FALSE(RareLifeSoloBeats::start(Row::duckGag, duck));
    EXPECT_FALSE(RareLifeSoloBeats::isBeatStillLive(Row::duckGag, duck));
    duck.beat.refuses = false;
    EXPECT_TRUE(RareLifeSoloBeats::start(Row::duckGag, duck));
    // Two, because the refused attempt also reached the model's start.
    EXPECT_EQ(duck.beat.starts, 2);
    EXPECT_TRUE(RareLifeSoloBeats::isBeatStillLive(Row::duckGag, duck));
    EXPECT_FALSE(RareLifeSoloBeats::isBeatStillLive(Row::readingSequence, duck)) << "the wrong model is never live";
}

TEST(RareLifeSoloBeats, TheMischiefOutlastsTheCheckNoticedPose) {
    StubCheckNoticedModel<> grandson;
    ASSERT_TRUE(RareLifeSoloBeats::start(Row::checkNoticed, grandson));
    EXPECT_TRUE(RareLifeSoloBeats::isBeatStillLive(Row::checkNoticed, grandson));
    grandson.beat.live = false;  // the pose is over, the mischief attempt still pending
    // The row stays live while mischiefPending is set, even after the pose ends.
    EXPECT_TRUE(RareLifeSoloBeats::isBeatStillLive(Row::checkNoticed, grandson));
    grandson.mischiefPending = false;
    EXPECT_FALSE(RareLifeSoloBeats::isBeatStillLive(Row::checkNoticed, grandson));
    grandson.beat.live = true;
    // Either the pose or the pending mischief alone keeps the beat live.
    EXPECT_TRUE(RareLifeSoloBeats::isBeatStillLive(Row::checkNoticed, grandson));
}

TEST(RareLifeSoloBeats, OnlyAReadingSequenceEndedInTheUsersHandsIsBrokenOff) {
    StubReadingSequenceModel<> doveva;
    EXPECT_FALSE(RareLifeSoloBeats::wasBrokenOff(Row::readingSequence, doveva));
    doveva.grabbedOrFlying = true;
    // Only the reading model's grabbedOrFlying flag marks the sequence as broken off.
    EXPECT_TRUE(RareLifeSoloBeats::wasBrokenOff(Row::readingSequence, doveva));

    StubUFOThoughtModel<> duvived;
    duvived.held = true;
    duvived.airborne = true;
    // Being held and airborne does not break off a UFO thought; wasBrokenOff is false for that
    // row.
    EXPECT_FALSE(RareLifeSoloBeats::wasBrokenOff(Row::ufoThought, duvived));
    EXPECT_FALSE(RareLifeSoloBeats::wasBrokenOff(Row::readingSequence, duvived)) << "the wrong model";
}
