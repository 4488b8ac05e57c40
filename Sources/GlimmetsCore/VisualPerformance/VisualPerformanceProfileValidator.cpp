/*
 * Checks a profile against the rules it must meet to be indexed, written or played, and describes
 * the first failure. validate checks the profile-level fields, then walks the cues once in list
 * order and throws at the first broken rule. The error's constructor calls describe, which turns
 * each reason into a case-named text returned by what().
 */
#include "VisualPerformance/VisualPerformanceProfileValidator.h"

#include "Collection/GlimmetTextTrimming.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace glimmets {

namespace {

using Error = VisualPerformanceProfileValidationError;

// The shortest text that reads back as the same double.
std::string number(double value) {
    // to_chars with no format gives the shortest round-trip form, which fits 32 characters for any
    // double; "?" covers a failure anyway.
    std::array<char, 32> buffer{};
    const auto [end, status] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return status == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace

std::string VisualPerformanceProfileValidationError::describe(const Reason& reason) {
    struct Describer {
        std::string operator()(const Error::UnsupportedSchemaVersion& r) const {
            return "unsupportedSchemaVersion(" + std::to_string(r.schemaVersion) + ")";
        }
        std::string operator()(const Error::InvalidRevision& r) const {
            return "invalidRevision(" + std::to_string(r.revision) + ")";
        }
        std::string operator()(const Error::InvalidDuration& r) const {
            return "invalidDuration(" + number(r.duration) + ")";
        }
        std::string operator()(const Error::InvalidDefaultOffset& r) const {
            return "invalidDefaultOffset(" + number(r.offset) + ")";
        }
        std::string operator()(const Error::NonMonotonicCueOrder& r) const {
            return "nonMonotonicCueOrder(index: " + std::to_string(r.index) + ")";
        }
        std::string operator()(const Error::InvalidCueTime& r) const {
            return "invalidCueTime(index: " + std::to_string(r.index) + ", start: " + number(r.start) +
                   ", end: " + number(r.end) + ")";
        }
        std::string operator()(const Error::CueOutOfBounds& r) const {
            return "cueOutOfBounds(index: " + std::to_string(r.index) + ", end: " + number(r.end) +
                   ", duration: " + number(r.duration) + ")";
        }
        std::string operator()(const Error::OverlappingLaneCue& r) const {
            return "overlappingLaneCue(lane: " + std::string(toString(r.lane)) + ", index: " + std::to_string(r.index) +
                   ")";
        }
        std::string operator()(const Error::EmptyProfileID&) const { return "emptyProfileID"; }
    };
    // Each case gets its own overload, so a reason with no matching overload would not compile.
    return std::visit(Describer{}, reason);
}

void VisualPerformanceProfileValidator::validate(const VisualPerformanceProfile& profile) {
    // Whitespace and newlines alone count as blank, so "  \n" fails; the id itself is not changed.
    if (trimmingWhitespaceAndNewlines(profile.id.rawValue).empty()) throw Error(Error::EmptyProfileID{});
    if (profile.schemaVersion != VisualPerformanceProfile::currentSchemaVersion) {
        throw Error(Error::UnsupportedSchemaVersion{profile.schemaVersion});
    }
    // Revisions count from 1; 0 and negatives fail.
    if (profile.revision < 1) throw Error(Error::InvalidRevision{profile.revision});
    const double duration = profile.duration;
    // Zero, negatives, infinities and NaN all fail.
    if (!std::isfinite(duration) || !(duration > 0)) throw Error(Error::InvalidDuration{duration});
    // Within [-duration, duration]: with duration 10, -10 passes and 10.5 fails. An absent offset
    // passes.
    if (const auto& offset = profile.defaultVisualOffset; offset && (!std::isfinite(*offset) || std::abs(*offset) > duration)) {
        throw Error(Error::InvalidDefaultOffset{*offset});
    }

    // Minus infinity lets the first cue pass the order check.
    double previousStart = -std::numeric_limits<double>::infinity();
    // Each lane's last end, empty until that lane's first cue.
    std::array<std::optional<double>, visualPerformanceLaneCount> laneEnds{};
    for (std::size_t i = 0; i < profile.cues.size(); ++i) {
        const VisualPerformanceCue& cue = profile.cues[i];
        const auto index = static_cast<std::int64_t>(i);
        const double start = cue.startTime;
        const double end = cue.endTime;
        // Start must be at least 0 and strictly before end, so start 2 with end 2 fails.
        if (!std::isfinite(start) || !std::isfinite(end) || !(start >= 0) || !(start < end)) {
            throw Error(Error::InvalidCueTime{index, start, end});
        }
        // An end equal to the duration passes.
        if (end > duration) throw Error(Error::CueOutOfBounds{index, end, duration});
        // Equal starts are allowed; only a drop fails. Because time and bound checks come first, a
        // cue with bad times reports InvalidCueTime rather than an order error.
        if (start < previousStart) throw Error(Error::NonMonotonicCueOrder{index});
        std::optional<double>& laneEnd = laneEnds[static_cast<std::size_t>(cue.lane())];
        // Touching spans pass: [0, 4) then [4, 6) on one lane is fine, but [0, 4) then [3, 6)
        // fails at the second cue's index.
        if (laneEnd && start < *laneEnd) throw Error(Error::OverlappingLaneCue{cue.lane(), index});
        laneEnd = end;
        previousStart = start;
    }
}

}  // namespace glimmets
