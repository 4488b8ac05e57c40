#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace glimmets {

// The first rule a profile breaks, with the values that broke it. Cue indices count from 0 in the
// profile's cue list.
class VisualPerformanceProfileValidationError : public std::exception {
public:
    struct UnsupportedSchemaVersion {
        std::int64_t schemaVersion;
        bool operator==(const UnsupportedSchemaVersion&) const = default;
    };
    struct InvalidRevision {
        std::int64_t revision;
        bool operator==(const InvalidRevision&) const = default;
    };
    struct InvalidDuration {
        double duration;
        bool operator==(const InvalidDuration&) const = default;
    };
    struct InvalidDefaultOffset {
        double offset;
        bool operator==(const InvalidDefaultOffset&) const = default;
    };
    struct NonMonotonicCueOrder {
        std::int64_t index;
        bool operator==(const NonMonotonicCueOrder&) const = default;
    };
    struct InvalidCueTime {
        std::int64_t index;
        double start;
        double end;
        bool operator==(const InvalidCueTime&) const = default;
    };
    struct CueOutOfBounds {
        std::int64_t index;
        double end;
        double duration;
        bool operator==(const CueOutOfBounds&) const = default;
    };
    struct OverlappingLaneCue {
        VisualPerformanceLane lane;
        std::int64_t index;
        bool operator==(const OverlappingLaneCue&) const = default;
    };
    struct EmptyProfileID {
        bool operator==(const EmptyProfileID&) const = default;
    };
    using Reason = std::variant<UnsupportedSchemaVersion, InvalidRevision, InvalidDuration, InvalidDefaultOffset,
                                NonMonotonicCueOrder, InvalidCueTime, CueOutOfBounds, OverlappingLaneCue,
                                EmptyProfileID>;

    // From any one case, e.g. `InvalidRevision{0}`.
    template <class Case>
        requires std::is_constructible_v<Reason, Case>
    VisualPerformanceProfileValidationError(Case&& reason)  // NOLINT(google-explicit-constructor)
        : reason_(std::forward<Case>(reason)), description_(describe(reason_)) {}

    const Reason& reason() const { return reason_; }
    // The case and its values, for logs, e.g. "invalidCueTime(index: 0, start: 2, end: 2)".
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const VisualPerformanceProfileValidationError& other) const { return reason_ == other.reason_; }

private:
    static std::string describe(const Reason& reason);

    Reason reason_;
    std::string description_;
};

// Decides whether a profile may be indexed, written or played.
namespace VisualPerformanceProfileValidator {

// Returns for a valid profile; otherwise throws VisualPerformanceProfileValidationError for the first
// broken rule, checked in this order: a blank id, the schema version, the revision, the duration, the
// default offset, then cue by cue its times, its bounds, its order in the list and its lane's overlap.
void validate(const VisualPerformanceProfile& profile);

}  // namespace VisualPerformanceProfileValidator

}  // namespace glimmets
