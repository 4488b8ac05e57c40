#pragma once

#include "World/AmbientEventCandidate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

class GlimmetBehavior;

// Capabilities of the behaviour models that play one of the rare solo beats; the rare-life host
// finds them with dynamic_cast. It asks every frame, so the answers come from stored state.

// Now and then thinks of a UFO while it stands idle.
class RareLifeUFOThoughtBeat {
public:
    virtual ~RareLifeUFOThoughtBeat() = default;
    // No thought running, its cooldown over, idle.
    virtual bool canStartUFOThought() const = 0;
    // Starts the thought when it can; otherwise false and nothing changes.
    virtual bool startUFOThought() = 0;
    // The thought runs and the creature is idle.
    virtual bool isUFOThoughtVisible() const = 0;
};

// Checks whether anyone noticed, then tries a little mischief.
class RareLifeCheckNoticedBeat {
public:
    virtual ~RareLifeCheckNoticedBeat() = default;
    virtual bool canOfferCheckNoticed() const = 0;
    // Stops roaming and begins a mischief attempt; false when it cannot.
    virtual bool beginCheckNoticed() = 0;
    // A mischief attempt begun by the beat is still pending.
    virtual bool hasInFlightMischiefAttempt() const = 0;
    // In the check-noticed state.
    virtual bool isCheckNoticed() const = 0;
};

// Brings out a rubber duck.
class RareLifeDuckGagBeat {
public:
    virtual ~RareLifeDuckGagBeat() = default;
    // The gag may begin and its interval has passed.
    virtual bool canOfferDuckGag() const = 0;
    virtual bool startDuckGag() = 0;
    // In the duck-gag state.
    virtual bool isInDuckGag() const = 0;
};

// Reads through a rare series of reading actions.
class RareLifeReadingSequenceBeat {
public:
    virtual ~RareLifeReadingSequenceBeat() = default;
    virtual bool canOfferRareReadingSequence() const = 0;
    // Queues the sequence and starts its first action; false leaves nothing queued.
    virtual bool beginRareReadingSequence() = 0;
    virtual bool isRareReadingSequenceLive() const = 0;
    // Held or thrown by the user: a sequence that is over now was broken off.
    virtual bool isGrabbedOrFlying() const = 0;
};

// The solo pilot's beats as the rare-life host runs them, in the pilot's table order.
namespace RareLifeSoloBeats {

enum class Row { ufoThought, checkNoticed, duckGag, readingSequence };
inline constexpr std::size_t rowCount = 4;
// A set of rows, one bit per row.
using RowSet = std::uint8_t;
constexpr RowSet bit(Row row) { return static_cast<RowSet>(1u << static_cast<unsigned>(row)); }

std::string_view eventID(Row row);
std::string_view ownerID(Row row);
// The row of a solo beat's event id; none for any other id, the encounters included.
std::optional<Row> row(std::string_view eventID);
// The pilot's candidate of the row for one creature.
AmbientEventCandidate candidate(Row row, std::string participantID);

// The rows whose beats the model plays. The same for every model of a class, so callers that ask
// every frame may keep it per class instead of casting again.
RowSet playedRows(const GlimmetBehavior& model);
bool plays(Row row, const GlimmetBehavior& model);
// The first row whose beat the model plays and whose offer test passes now; the second form looks
// only at the rows given, which must be the model's played rows or fewer.
std::optional<Row> offeredRow(const GlimmetBehavior& model);
std::optional<Row> offeredRow(const GlimmetBehavior& model, RowSet played);
// False when the model does not play the beat or refuses it.
bool start(Row row, GlimmetBehavior& model);
// False when the model does not play the beat.
bool isBeatStillLive(Row row, const GlimmetBehavior& model);
// Whether a beat that is no longer live was broken off by the user rather than played out.
bool wasBrokenOff(Row row, const GlimmetBehavior& model);

}  // namespace RareLifeSoloBeats

}  // namespace glimmets
