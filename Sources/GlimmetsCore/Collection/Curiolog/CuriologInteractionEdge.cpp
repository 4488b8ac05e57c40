/*
 * Converts interaction statuses to and from their stored raw names through one shared two-entry
 * table, so both directions use the same names.
 */
#include "CuriologInteractionEdge.h"

#include "Foundation/RawValueTable.h"

#include <array>

namespace glimmets {

namespace {

constexpr RawValueTable<CuriologInteractionStatus, 2> interactionStatusNames{{
    {CuriologInteractionStatus::implemented, "implemented"},
    {CuriologInteractionStatus::planned, "planned"},
}};

}  // namespace

std::string_view toString(CuriologInteractionStatus status) { return rawValueOf(interactionStatusNames, status); }

std::optional<CuriologInteractionStatus> curiologInteractionStatusFromString(std::string_view rawValue) {
    return caseForRawValue(interactionStatusNames, rawValue);
}

}  // namespace glimmets
