#include "SpringLoadedGrumpSavedSeatCatalog.h"

namespace glimmets {

// Written by the debug Adjust seat panel. Edit the seat there, then Save.
// Each seat: baseSize, baseLeft, baseLift, springWidth, springHeight, springBottom, springLeft, seatSize, seatLeft, seatDrop, characterSize, characterLeft, characterDrop.
const SpringLoadedGrumpSavedSeatCatalog::Table& SpringLoadedGrumpSavedSeatCatalog::savedSeats() {
    static const Table table = {
        {"grumble", {125, 0, 6, 220, 44, 10, 0, 80, 0, 0, 100, 0, -5}},
        {"grumbleton", {125, 0, 6, 220, 40, 1, 0, 80, 0, 12, 100, 0, 0}},
        {"munch", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, -5}},
        {"roamer", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, -5}},
        {"scratch", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, -7}},
        {"shimmy", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 93, 0, -8}},
        {"sir-hissington", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, 0}},
        {"stretch", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, -5}}
    };
    return table;
}

}  // namespace glimmets
