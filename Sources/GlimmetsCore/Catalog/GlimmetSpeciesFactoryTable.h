#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// What the factory knows of one listed species before any creature code is involved: where a new
// creature first stands and which model and view classes make it. The makers themselves are
// registered by each creature's own code (GlimmetCreatureMakers.h).
struct GlimmetSpeciesFactoryRow {
    std::string speciesID;
    // Horizontal offset in points, positive to the right, of the panel centre from the middle of the
    // visible frame when the creature is first placed without a saved position.
    double defaultXOffset = 0;
    std::string modelClass;
    std::string viewClass;

    bool operator==(const GlimmetSpeciesFactoryRow&) const = default;
};

// One row per listed species, in a fixed order; ids compare exactly (no case folding, no trimming).
namespace GlimmetSpeciesFactoryTable {

const std::vector<GlimmetSpeciesFactoryRow>& rows();
std::optional<GlimmetSpeciesFactoryRow> row(std::string_view speciesID);

}  // namespace GlimmetSpeciesFactoryTable

}  // namespace glimmets
