#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "SpringLoadedGrumpSeat.h"

namespace glimmets {

// The seats saved with the debug seat panel, and the source text that panel writes for them.
namespace SpringLoadedGrumpSavedSeatCatalog {

// Species id to seat.
using Table = std::map<std::string, SpringLoadedGrumpSeat, std::less<>>;

// Built once, on first use; it lives in its own, generated source file.
const Table& savedSeats();

// The saved seat of the species, if it has one.
std::optional<SpringLoadedGrumpSeat> seat(std::string_view speciesID);

// The saved seat, else the built-in one: Grumbleton's for "grumbleton", the authored seat for every other id.
SpringLoadedGrumpSeat seatOrBuiltIn(std::string_view speciesID);

// A seat value that cannot be written as a whole number: not finite, or beyond the 64-bit integer range.
struct GeneratedSourceError {
    std::string speciesID;
    std::string field;

    std::string message() const;
    bool operator==(const GeneratedSourceError&) const = default;
};

// The whole text of the saved-seat table's source file for these seats: ids in ascending order, every
// value rounded to a whole number. A developer facility; the application never calls it.
std::variant<std::string, GeneratedSourceError> generatedSource(const Table& seats);

}  // namespace SpringLoadedGrumpSavedSeatCatalog

}  // namespace glimmets
