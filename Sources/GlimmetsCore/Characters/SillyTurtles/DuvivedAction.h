#pragma once

#include <cstdint>

namespace glimmets {

// Duvived's actions, in declaration order. His clue sequence runs from the discovery to the
// confirmation.
enum class DuvivedAction : std::uint8_t {
    studyMap, suspiciousGlance, franticInvestigation, clueDiscovery, attachClue, realization, pointEvidence,
    conspiracyConfirmed, ufoTractorBeam,
};

}  // namespace glimmets
