#pragma once

#include "Foundation/RawValueHash.h"
#include "Foundation/Uuid.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace glimmets {

// A window number of the window list. It means something only within one observation session.
struct ExternalWindowID {
    std::uint32_t rawValue = 0;
    bool operator==(const ExternalWindowID&) const = default;
};

struct ExternalDisplayID {
    std::uint64_t rawValue = 0;
    bool operator==(const ExternalDisplayID&) const = default;
};

// Begun each time window observation starts; stamps every snapshot of that run so that window
// numbers of different runs are never taken for one another.
struct ExternalWindowObservationSessionID {
    Uuid rawValue;

    static ExternalWindowObservationSessionID begin();
    bool operator==(const ExternalWindowObservationSessionID&) const = default;
};

namespace ExternalWindowIdentity {

// Window identities are never saved or carried into a later launch.
inline constexpr bool persistsAcrossLaunches = false;

// Whether `window` seen in session `from` is the window `to` seen in session `in`: the numbers and the
// sessions must both match.
bool continues(ExternalWindowID window, const ExternalWindowObservationSessionID& from, ExternalWindowID to,
               const ExternalWindowObservationSessionID& in);

}  // namespace ExternalWindowIdentity

}  // namespace glimmets

template <>
struct std::hash<glimmets::ExternalWindowID> : glimmets::RawValueHash {};

template <>
struct std::hash<glimmets::ExternalDisplayID> : glimmets::RawValueHash {};

template <>
struct std::hash<glimmets::ExternalWindowObservationSessionID> : glimmets::RawValueHash {};
