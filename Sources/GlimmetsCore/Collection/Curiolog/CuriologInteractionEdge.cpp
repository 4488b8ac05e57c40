#include "CuriologInteractionEdge.h"

#include "Catalog/EnumRawValue.h"

#include <array>

namespace glimmets {

std::string_view toString(CuriologInteractionStatus status) {
    switch (status) {
        case CuriologInteractionStatus::implemented: return "implemented";
        case CuriologInteractionStatus::planned: return "planned";
    }
    return {};
}

std::optional<CuriologInteractionStatus> curiologInteractionStatusFromString(std::string_view rawValue) {
    return enumFromRawValue(std::array{CuriologInteractionStatus::implemented, CuriologInteractionStatus::planned},
                            rawValue);
}

}  // namespace glimmets
