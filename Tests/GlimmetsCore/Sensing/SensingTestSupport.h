#pragma once

#include "Sensing/ExternalWindowSnapshot.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace glimmets::testsupport {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// A fixed session per seed, so that tests say which snapshots belong together.
inline ExternalWindowObservationSessionID sessionNumber(std::uint8_t seed) {
    Uuid::Bytes bytes{};
    bytes.fill(seed);
    return ExternalWindowObservationSessionID{Uuid(bytes)};
}

// An eligible window on display 1 unless the caller changes it.
inline ExternalWindowSnapshot windowSnapshot(std::uint32_t id, DesktopRect bounds, int rank = 0,
                                             std::optional<ExternalDisplayID> display = ExternalDisplayID{1}) {
    return ExternalWindowSnapshot{ExternalWindowID{id}, bounds, display, rank, 0, std::nullopt,
                                  ExternalWindowEligibility::eligible()};
}

inline ExternalWindowWorldSnapshot worldSnapshot(const ExternalWindowObservationSessionID& session,
                                                 std::vector<ExternalWindowSnapshot> windows) {
    return ExternalWindowWorldSnapshot{session, 1, 0, std::move(windows)};
}

}  // namespace glimmets::testsupport
