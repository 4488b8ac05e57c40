#include "Sensing/WindowContact/WindowContactBody.h"

#include "Catalog/EnumRawValue.h"

namespace glimmets {

std::string_view toString(WindowEnvironmentalContactExclusionReason reason) {
    switch (reason) {
    case WindowEnvironmentalContactExclusionReason::userDragging: return "userDragging";
    case WindowEnvironmentalContactExclusionReason::heldByMagnet: return "heldByMagnet";
    case WindowEnvironmentalContactExclusionReason::hostUnavailable: return "hostUnavailable";
    case WindowEnvironmentalContactExclusionReason::hidden: return "hidden";
    }
    return "userDragging";
}

std::optional<WindowEnvironmentalContactExclusionReason> windowEnvironmentalContactExclusionReasonFromString(
    std::string_view rawValue) {
    return enumFromRawValue(allWindowEnvironmentalContactExclusionReasons, rawValue);
}

}  // namespace glimmets
