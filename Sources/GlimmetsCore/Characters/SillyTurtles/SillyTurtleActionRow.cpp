#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <cmath>

namespace glimmets {

bool SillyTurtleActionRow::isPoseVisible(double timeSinceStart) const {
    return std::isfinite(timeSinceStart) && timeSinceStart >= leadInDuration && timeSinceStart < playbackDuration();
}

std::optional<int> SillyTurtleActionTable::indexOfRawValue(std::span<const SillyTurtleActionRow> rows,
                                                           std::string_view text) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].rawValue == text) return static_cast<int>(index);
    }
    return std::nullopt;
}

}  // namespace glimmets
