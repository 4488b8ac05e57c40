#pragma once

#include <cstdint>

namespace glimmets {

// Where Didida's T-rex excavation stands: not running, digging, the T-rex bursting out, Didida
// running from it.
enum class DididaTrexPhase : std::uint8_t { inactive, dig, surprise, flee };

}  // namespace glimmets
