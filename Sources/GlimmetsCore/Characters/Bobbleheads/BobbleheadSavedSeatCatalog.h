#pragma once

#include "BobbleheadGeometry.h"
#include "BobbleheadSeatRecord.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

using BobbleheadSeatTable = std::map<std::string, BobbleheadSeat, std::less<>>;

// The seats tuned per species on the seat panel and saved into a generated source listing. A species
// without a saved seat is drawn with its definition's authored seat.
namespace BobbleheadSavedSeatCatalog {

// The saved table, built once on first use (defined by the generated listing).
const BobbleheadSeatTable& savedSeats();
const BobbleheadSeatTable& savedSeatBySpecies();

// The seats of saved records, by species id.
BobbleheadSeatTable seatTable(const std::map<std::string, BobbleheadSeatRecord>& records);

// Exact, case-sensitive lookup.
std::optional<BobbleheadSeat> seat(std::string_view speciesID);

// The whole text of the listing that defines savedSeats(): ids in character-code order, each seat
// written as its record's seven whole numbers.
std::string generatedSource(const std::map<std::string, BobbleheadSeatRecord>& records);

}  // namespace BobbleheadSavedSeatCatalog

}  // namespace glimmets
