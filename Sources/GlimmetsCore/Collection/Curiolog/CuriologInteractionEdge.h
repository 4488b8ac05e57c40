#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Whether an encyclopedia interaction is in the app or only announced.
enum class CuriologInteractionStatus : std::uint8_t { implemented, planned };

// Raw values "implemented" and "planned", used wherever the status is stored or put into an id.
std::string_view toString(CuriologInteractionStatus status);
// Exact raw values only.
std::optional<CuriologInteractionStatus> curiologInteractionStatusFromString(std::string_view rawValue);

// A directed interaction between two species. One ordered pair may carry several edges, told
// apart by their summaries.
struct CuriologInteractionEdge {
    std::string fromSpeciesId;
    std::string toSpeciesId;
    std::string summary;
    CuriologInteractionStatus status = CuriologInteractionStatus::implemented;

    bool operator==(const CuriologInteractionEdge&) const = default;
};

}  // namespace glimmets
