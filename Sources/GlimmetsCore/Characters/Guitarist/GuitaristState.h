#pragma once

#include <string_view>

namespace glimmets {

struct GuitaristIdentity {
    static constexpr std::string_view speciesID = "guitarist";
    static constexpr std::string_view displayName = "Guitarist";
};

enum class GuitaristState {
    idle,     // on the floor, pausing or walking
    grabbed,  // held by the user
    flying,   // thrown or dropped
    landing,  // just touched down
};

}  // namespace glimmets
