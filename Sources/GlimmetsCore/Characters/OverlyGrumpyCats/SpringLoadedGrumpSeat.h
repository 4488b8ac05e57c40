#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// Why a seat document could not be read; the message names the key at fault.
struct SpringLoadedGrumpSeatDecodeError {
    std::string message;

    bool operator==(const SpringLoadedGrumpSeatDecodeError&) const = default;
};

// The per-species adjustments of the pad, spring and cat pieces of a spring-mounted character.
// Percent fields scale a piece of the built-in layout (100 leaves it as it is); point fields move it.
// The defaults are the authored seat.
struct SpringLoadedGrumpSeat {
    double baseSize = 125;       // percent, about the pad's disc-top point
    double baseLeft = 0;         // points right
    double baseLift = 6;         // points up
    double springWidth = 220;    // percent
    double springHeight = 40;    // percent; the spring keeps its top edge
    double springBottom = 10;    // points added at the spring's bottom
    double springLeft = 0;       // points right
    double seatSize = 80;        // percent, about the seat box's bottom centre
    double seatLeft = 0;         // points right
    double seatDrop = 0;         // points down
    double characterSize = 100;  // percent, about the seat box's bottom centre
    double characterLeft = 0;    // points right
    double characterDrop = 0;    // points down (negative raises it)

    static const SpringLoadedGrumpSeat authored;
    static const SpringLoadedGrumpSeat grumbleton;

    // Every field rounded to a whole number, halves away from zero.
    SpringLoadedGrumpSeat rounded() const;

    // One JSON object with all thirteen keys, named as the fields.
    std::string encodedJson() const;
    // The first ten keys are required numbers; "characterSize", "characterLeft" and "characterDrop" default
    // to 100, 0 and 0 when absent. Other keys are ignored.
    static std::variant<SpringLoadedGrumpSeat, SpringLoadedGrumpSeatDecodeError> decodeJson(std::string_view text);

    bool operator==(const SpringLoadedGrumpSeat&) const = default;
};

inline constexpr SpringLoadedGrumpSeat SpringLoadedGrumpSeat::authored{};
inline constexpr SpringLoadedGrumpSeat SpringLoadedGrumpSeat::grumbleton{.seatDrop = 12};

}  // namespace glimmets
