#include "SpringLoadedGrumpSavedSeatCatalog.h"

namespace glimmets {

// Written by the debug Adjust seat panel. Edit the seat there, then Save.
const SpringLoadedGrumpSavedSeatCatalog::Table& SpringLoadedGrumpSavedSeatCatalog::savedSeats() {
    static const Table table = {
        {"grumble", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 44,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = -5
        }},
        {"grumbleton", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 1,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 12,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = 0
        }},
        {"munch", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = -5
        }},
        {"roamer", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = -5
        }},
        {"scratch", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = -7
        }},
        {"shimmy", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 93,
            .characterLeft = 0,
            .characterDrop = -8
        }},
        {"sir-hissington", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = 0
        }},
        {"stretch", SpringLoadedGrumpSeat{
            .baseSize = 125,
            .baseLeft = 0,
            .baseLift = 6,
            .springWidth = 220,
            .springHeight = 40,
            .springBottom = 10,
            .springLeft = 0,
            .seatSize = 80,
            .seatLeft = 0,
            .seatDrop = 0,
            .characterSize = 100,
            .characterLeft = 0,
            .characterDrop = -5
        }}
    };
    return table;
}

}  // namespace glimmets
