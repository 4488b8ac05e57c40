#pragma once

#include <string>

#include "Characters/OverlyGrumpyCats/GrumpyCatGagCat.h"

namespace glimmets::testing {

// A 100-point panel whose centre is (x, y).
inline GrumpyCatGagCat gagCat(std::string id, std::string speciesID, double x, double y = 0, bool available = true) {
    return GrumpyCatGagCat{std::move(id), std::move(speciesID), DesktopRect{x - 50, y - 50, 100, 100}, available};
}

}  // namespace glimmets::testing
