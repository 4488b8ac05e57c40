#pragma once

#include <array>
#include <string_view>

#include "SpringLoadedGrumpSeat.h"

namespace glimmets {

// The seat's fields by name, in field order: the JSON keys and the labels of the generated table.
struct SpringLoadedGrumpSeatField {
    std::string_view name;
    double SpringLoadedGrumpSeat::*member;
};

inline constexpr std::array<SpringLoadedGrumpSeatField, 13> springLoadedGrumpSeatFields{{
    {"baseSize", &SpringLoadedGrumpSeat::baseSize},
    {"baseLeft", &SpringLoadedGrumpSeat::baseLeft},
    {"baseLift", &SpringLoadedGrumpSeat::baseLift},
    {"springWidth", &SpringLoadedGrumpSeat::springWidth},
    {"springHeight", &SpringLoadedGrumpSeat::springHeight},
    {"springBottom", &SpringLoadedGrumpSeat::springBottom},
    {"springLeft", &SpringLoadedGrumpSeat::springLeft},
    {"seatSize", &SpringLoadedGrumpSeat::seatSize},
    {"seatLeft", &SpringLoadedGrumpSeat::seatLeft},
    {"seatDrop", &SpringLoadedGrumpSeat::seatDrop},
    {"characterSize", &SpringLoadedGrumpSeat::characterSize},
    {"characterLeft", &SpringLoadedGrumpSeat::characterLeft},
    {"characterDrop", &SpringLoadedGrumpSeat::characterDrop},
}};

// Fields from this index on may be absent from a seat document.
inline constexpr std::size_t springLoadedGrumpSeatRequiredFieldCount = 10;

}  // namespace glimmets
