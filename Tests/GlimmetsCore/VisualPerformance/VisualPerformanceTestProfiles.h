/*
 * Shared helpers for the performance suites. The gtest printers make failure messages show a
 * validation error's text or a profile's JSON. There are builders for a valid profile frame and
 * for strumming and accent cues. validationError turns the validator's throw into an optional.
 */
#pragma once

// Small profiles and printers shared by the performance suites.

#include "VisualPerformance/VisualPerformanceProfile.h"
#include "VisualPerformance/VisualPerformanceProfileCodec.h"
#include "VisualPerformance/VisualPerformanceProfileValidator.h"

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace glimmets {

inline void PrintTo(const VisualPerformanceProfileValidationError& error, std::ostream* out) { *out << error.what(); }

// The codec's JSON error is caught, so printing a profile the writer rejects still produces a
// message instead of an exception.
inline void PrintTo(const VisualPerformanceProfile& profile, std::ostream* out) {
    try {
        *out << VisualPerformanceProfileCodec::writeJSON(profile);
    } catch (const VisualPerformanceProfileJSONError& error) {
        *out << "unwritable profile: " << error.what();
    }
}

namespace VisualPerformanceTestProfiles {

// A valid frame around the cues: id "test.profile", schema 1, revision 1, nothing optional.
inline VisualPerformanceProfile profile(double duration, std::vector<VisualPerformanceCue> cues,
                                        std::optional<double> defaultVisualOffset = std::nullopt) {
    // The fields are, in order: id, schema version, revision, an unset optional, duration, default
    // offset, another unset optional, and the cues.
    return {VisualPerformanceProfileID{"test.profile"}, 1, 1, std::nullopt, duration, defaultVisualOffset, std::nullopt,
            std::move(cues)};
}

inline VisualPerformanceCue strumming(double start, double end,
                                      VisualPerformanceStrumming value = VisualPerformanceStrumming::sustained) {
    return {start, end, value};
}

inline VisualPerformanceCue accent(double start, double end, VisualPerformanceAccent value = VisualPerformanceAccent::strong) {
    return {start, end, value};
}

// The validator's first error, or nothing for a valid profile.
inline std::optional<VisualPerformanceProfileValidationError> validationError(const VisualPerformanceProfile& profile) {
    // A profile counts as valid when validate returns without throwing. Exceptions of any other
    // type are not caught here and propagate.
    try {
        VisualPerformanceProfileValidator::validate(profile);
    } catch (const VisualPerformanceProfileValidationError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace VisualPerformanceTestProfiles

}  // namespace glimmets
