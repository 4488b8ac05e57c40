/*
 * Connects each solo Row to the solo pilot's event id, owner id and candidate, and to the beat
 * interface a behaviour model implements, found at run time by a cross dynamic_cast. Each query
 * first casts the model; a failed cast makes it report that the row is not played, not offered,
 * not started or not live. offeredRow tries rows in enum order and returns the first whose offer
 * test passes, start asks the beat to begin, and isBeatStillLive and wasBrokenOff read its state
 * afterwards.
 */
#include "World/RareLifeSoloBeats.h"

#include "Hosting/GlimmetBehavior.h"
#include "World/RareLifeSoloPilot.h"

#include <utility>

namespace glimmets::RareLifeSoloBeats {

namespace {

// The beat interfaces do not derive from GlimmetBehavior, so this is a cross-cast: it yields null
// unless the model's concrete class inherits Beat as well.
template <class Beat>
const Beat* beatOf(const GlimmetBehavior& model) {
    return dynamic_cast<const Beat*>(&model);
}

template <class Beat>
Beat* beatOf(GlimmetBehavior& model) {
    return dynamic_cast<Beat*>(&model);
}

}  // namespace

// Any value outside the four rows gets an empty view.
std::string_view eventID(Row row) {
    switch (row) {
        case Row::ufoThought: return RareLifeSoloPilot::duvivedUFOThoughtEventID;
        case Row::checkNoticed: return RareLifeSoloPilot::grandsonCheckNoticedEventID;
        case Row::duckGag: return RareLifeSoloPilot::mopsonDuckGagEventID;
        case Row::readingSequence: return RareLifeSoloPilot::dovevaReadingSequenceEventID;
    }
    return {};
}

std::string_view ownerID(Row row) {
    switch (row) {
        case Row::ufoThought: return RareLifeSoloPilot::duvivedOwnerID;
        case Row::checkNoticed: return RareLifeSoloPilot::grandsonOwnerID;
        case Row::duckGag: return RareLifeSoloPilot::mopsonOwnerID;
        case Row::readingSequence: return RareLifeSoloPilot::dovevaOwnerID;
    }
    return {};
}

std::optional<Row> row(std::string_view id) {
    // Rows are tried in enum order and the first with an equal event id wins.
    for (const Row r : {Row::ufoThought, Row::checkNoticed, Row::duckGag, Row::readingSequence}) {
        if (eventID(r) == id) return r;
    }
    return std::nullopt;
}

// An out-of-range row gives a default-constructed candidate.
AmbientEventCandidate candidate(Row row, std::string participantID) {
    switch (row) {
        case Row::ufoThought: return RareLifeSoloPilot::duvivedUFOThoughtCandidate(std::move(participantID));
        case Row::checkNoticed: return RareLifeSoloPilot::grandsonCheckNoticedCandidate(std::move(participantID));
        case Row::duckGag: return RareLifeSoloPilot::mopsonDuckGagCandidate(std::move(participantID));
        case Row::readingSequence:
            return RareLifeSoloPilot::dovevaReadingSequenceCandidate(std::move(participantID));
    }
    return {};
}

RowSet playedRows(const GlimmetBehavior& model) {
    // A model implementing the UFO thought and the duck gag gets bits 1 and 4, so rows is 5.
    RowSet rows = 0;
    for (const Row r : {Row::ufoThought, Row::checkNoticed, Row::duckGag, Row::readingSequence}) {
        if (plays(r, model)) rows |= bit(r);
    }
    return rows;
}

std::optional<Row> offeredRow(const GlimmetBehavior& model) { return offeredRow(model, playedRows(model)); }

// Rows outside played are skipped without a cast. With played 5, a UFO thought that cannot start
// and a duck gag that can give duckGag.
std::optional<Row> offeredRow(const GlimmetBehavior& model, RowSet played) {
    if (played & bit(Row::ufoThought)) {
        if (const auto* b = beatOf<RareLifeUFOThoughtBeat>(model); b && b->canStartUFOThought()) return Row::ufoThought;
    }
    if (played & bit(Row::checkNoticed)) {
        if (const auto* b = beatOf<RareLifeCheckNoticedBeat>(model); b && b->canOfferCheckNoticed()) {
            return Row::checkNoticed;
        }
    }
    if (played & bit(Row::duckGag)) {
        if (const auto* b = beatOf<RareLifeDuckGagBeat>(model); b && b->canOfferDuckGag()) return Row::duckGag;
    }
    if (played & bit(Row::readingSequence)) {
        if (const auto* b = beatOf<RareLifeReadingSequenceBeat>(model); b && b->canOfferRareReadingSequence()) {
            return Row::readingSequence;
        }
    }
    return std::nullopt;
}

bool plays(Row row, const GlimmetBehavior& model) {
    switch (row) {
        case Row::ufoThought: return beatOf<RareLifeUFOThoughtBeat>(model) != nullptr;
        case Row::checkNoticed: return beatOf<RareLifeCheckNoticedBeat>(model) != nullptr;
        case Row::duckGag: return beatOf<RareLifeDuckGagBeat>(model) != nullptr;
        case Row::readingSequence: return beatOf<RareLifeReadingSequenceBeat>(model) != nullptr;
    }
    return false;
}

// Each branch asks the beat to begin only when the cast succeeds; a model without the beat yields
// false and is not touched.
bool start(Row row, GlimmetBehavior& model) {
    switch (row) {
        case Row::ufoThought: {
            auto* b = beatOf<RareLifeUFOThoughtBeat>(model);
            return b && b->startUFOThought();
        }
        case Row::checkNoticed: {
            auto* b = beatOf<RareLifeCheckNoticedBeat>(model);
            return b && b->beginCheckNoticed();
        }
        case Row::duckGag: {
            auto* b = beatOf<RareLifeDuckGagBeat>(model);
            return b && b->startDuckGag();
        }
        case Row::readingSequence: {
            auto* b = beatOf<RareLifeReadingSequenceBeat>(model);
            return b && b->beginRareReadingSequence();
        }
    }
    return false;
}

// Each row has its own liveness test; the UFO thought uses visibility rather than a running flag.
bool isBeatStillLive(Row row, const GlimmetBehavior& model) {
    switch (row) {
        case Row::ufoThought: {
            const auto* b = beatOf<RareLifeUFOThoughtBeat>(model);
            return b && b->isUFOThoughtVisible();
        }
        case Row::checkNoticed: {
            // The mischief may outlast the check-noticed pose.
            const auto* b = beatOf<RareLifeCheckNoticedBeat>(model);
            return b && (b->hasInFlightMischiefAttempt() || b->isCheckNoticed());
        }
        case Row::duckGag: {
            const auto* b = beatOf<RareLifeDuckGagBeat>(model);
            return b && b->isInDuckGag();
        }
        case Row::readingSequence: {
            const auto* b = beatOf<RareLifeReadingSequenceBeat>(model);
            return b && b->isRareReadingSequenceLive();
        }
    }
    return false;
}

bool wasBrokenOff(Row row, const GlimmetBehavior& model) {
    // Only the reading sequence can be broken off; every other row reports false, and the answer
    // reflects whether the creature is held or thrown at the moment of asking.
    if (row != Row::readingSequence) return false;
    const auto* b = beatOf<RareLifeReadingSequenceBeat>(model);
    return b && b->isGrabbedOrFlying();
}

}  // namespace glimmets::RareLifeSoloBeats
