/*
 * Maps an activity mode to a policy of frequency classes and eligibility flags, then scales
 * authored chances, idle strides and waits by those classes. Mode and class names convert to and
 * from text through raw-value tables, and missing or unknown mode text resolves to normal. Ambient
 * chances, strides and waits follow the ambient class, and speech waits follow the speech class.
 */
#include "GlimmetActivityPolicy.h"

#include "RawValueTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

using FrequencyClass = GlimmetActivityFrequencyClass;

constexpr RawValueNames<GlimmetActivityMode, 3> modeNames{"quiet", "normal", "playful"};

constexpr RawValueNames<FrequencyClass, 4> frequencyClassNames{"suppressed", "sparse", "standard", "lively"};

double clampedChance(double base) {
    // Non-finite or non-positive chances become 0; others are capped at 1.
    if (!std::isfinite(base) || base <= 0) return 0;
    return std::min(base, 1.0);
}

// Negative or non-finite waits become 0.
double sanitizedWait(double base) { return std::isfinite(base) && base >= 0 ? base : 0; }

double scaledWait(FrequencyClass frequencyClass, double base) {
    const double wait = sanitizedWait(base);
    // For base 10, sparse gives 20, standard 10 and lively 5; suppressed ignores the base and
    // never waits.
    switch (frequencyClass) {
        case FrequencyClass::suppressed: return GlimmetActivityPolicy::neverWait;
        case FrequencyClass::sparse: return wait * 2;
        case FrequencyClass::standard: return wait;
        case FrequencyClass::lively: return wait * 0.5;
    }
    return wait;
}

}  // namespace

GlimmetActivityMode GlimmetActivityModes::resolved(std::optional<std::string_view> text) {
    // Both a missing and an unrecognised text fall back to normal.
    if (!text) return GlimmetActivityMode::normal;
    return activityModeFromString(*text).value_or(GlimmetActivityMode::normal);
}

std::string_view toString(GlimmetActivityMode mode) { return rawValueOf(modeNames, mode); }

std::optional<GlimmetActivityMode> activityModeFromString(std::string_view text) {
    return caseForRawValue(modeNames, text);
}

std::string_view toString(GlimmetActivityFrequencyClass frequencyClass) {
    return rawValueOf(frequencyClassNames, frequencyClass);
}

std::optional<GlimmetActivityFrequencyClass> activityFrequencyClassFromString(std::string_view text) {
    return caseForRawValue(frequencyClassNames, text);
}

GlimmetActivityPolicy GlimmetActivityPolicy::forMode(GlimmetActivityMode mode) {
    // Quiet is sparse with all four flags off, normal is standard and playful is lively with all
    // flags on. No mode yields the suppressed class.
    switch (mode) {
        case GlimmetActivityMode::quiet:
            return {FrequencyClass::sparse, FrequencyClass::sparse, false, false, false, false};
        case GlimmetActivityMode::normal:
            return {FrequencyClass::standard, FrequencyClass::standard, true, true, true, true};
        case GlimmetActivityMode::playful:
            return {FrequencyClass::lively, FrequencyClass::lively, true, true, true, true};
    }
    return {};
}

std::optional<double> GlimmetActivityPolicy::ambientOfferChance(double base) const {
    const double chance = clampedChance(base);
    // For base 0.8, sparse gives 0.4 and standard gives 0.8. Lively gives min(1.2,
    // livelyChanceCap), which keeps a boosted chance from exceeding the cap.
    switch (ambientFrequencyClass) {
        case FrequencyClass::suppressed: return std::nullopt;
        case FrequencyClass::sparse: return chance * 0.5;
        case FrequencyClass::standard: return chance;
        case FrequencyClass::lively: return std::min(chance * 1.5, livelyChanceCap);
    }
    return chance;
}

std::optional<double> GlimmetActivityPolicy::optionalOfferChance(double base) const {
    // Gated by eligibility first, then scaled by the ambient class like any ambient chance.
    if (!minorEncounterEligibility) return std::nullopt;
    return ambientOfferChance(base);
}

std::optional<std::int64_t> GlimmetActivityPolicy::ambientIdleStride(std::int64_t authoredEveryNth) const {
    // Authored values below 2, including 0 and negatives, act as 1. Lively halves with floor but
    // never below 1, so 5 gives 2 and 1 stays 1.
    const std::int64_t stride = authoredEveryNth >= 2 ? authoredEveryNth : 1;
    switch (ambientFrequencyClass) {
        case FrequencyClass::suppressed: return std::nullopt;
        case FrequencyClass::sparse: {
            // Authored strides are small; a doubling past the range saturates instead of wrapping.
            constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
            // Comparing against half the maximum detects overflow before the doubling happens.
            return stride > largest / 2 ? largest : stride * 2;
        }
        case FrequencyClass::standard: return stride;
        case FrequencyClass::lively: return std::max<std::int64_t>(stride / 2, 1);
    }
    return stride;
}

double GlimmetActivityPolicy::ambientOpportunityWait(double base) const {
    return scaledWait(ambientFrequencyClass, base);
}

double GlimmetActivityPolicy::optionalSpeechWait(double base) const {
    // Scaled by the speech class, which can differ from the ambient class.
    return scaledWait(optionalSpeechFrequencyClass, base);
}

}  // namespace glimmets
