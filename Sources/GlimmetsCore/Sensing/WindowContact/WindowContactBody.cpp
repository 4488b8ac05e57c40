/*
 * Converts exclusion reasons to and from their raw string names, which are the enumerator names.
 */
#include "Sensing/WindowContact/WindowContactBody.h"

#include "Catalog/EnumRawValue.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

std::string_view toString(WindowEnvironmentalContactExclusionReason reason) {
    static constexpr RawValueNames<WindowEnvironmentalContactExclusionReason, 4> names{
        "userDragging", "heldByMagnet", "hostUnavailable", "hidden"
    };
    return rawValueOf(names, reason);
}

std::optional<WindowEnvironmentalContactExclusionReason> windowEnvironmentalContactExclusionReasonFromString(
    std::string_view rawValue) {
    // Any string that is not one of the names gives an empty optional.
    return enumFromRawValue(allWindowEnvironmentalContactExclusionReasons, rawValue);
}

}  // namespace glimmets
