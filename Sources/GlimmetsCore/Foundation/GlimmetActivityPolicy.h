#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// How lively the creatures are: the user's one choice.
enum class GlimmetActivityMode { quiet, normal, playful };

// Frequency of optional behaviour, from least to most frequent.
enum class GlimmetActivityFrequencyClass { suppressed, sparse, standard, lively };

namespace GlimmetActivityModes {
// In the order the settings offer them.
inline constexpr std::array<GlimmetActivityMode, 3> allCases{GlimmetActivityMode::quiet, GlimmetActivityMode::normal,
                                                             GlimmetActivityMode::playful};
// The mode for a stored text; `normal` when it is absent or not exactly one of the raw values.
GlimmetActivityMode resolved(std::optional<std::string_view> text);
}  // namespace GlimmetActivityModes

std::string_view toString(GlimmetActivityMode mode);
// Exact raw value; no value for any other text (the stored form's decoding error).
std::optional<GlimmetActivityMode> activityModeFromString(std::string_view text);
std::string_view toString(GlimmetActivityFrequencyClass frequencyClass);
std::optional<GlimmetActivityFrequencyClass> activityFrequencyClassFromString(std::string_view text);

// What the activity mode means for optional behaviour, and the scaling every caller applies to authored
// chances, strides and waits so that they all scale the same way.
struct GlimmetActivityPolicy {
    // The wait that never ends.
    static constexpr double neverWait = 1.7976931348623157e308;
    // Under lively, chances rise by half but never above this.
    static constexpr double livelyChanceCap = 0.6;

    GlimmetActivityFrequencyClass ambientFrequencyClass = GlimmetActivityFrequencyClass::standard;
    GlimmetActivityFrequencyClass optionalSpeechFrequencyClass = GlimmetActivityFrequencyClass::standard;
    bool rareEventEligibility = true;
    bool majorEncounterEligibility = true;
    bool minorEncounterEligibility = true;
    bool personalityAudioEligibility = true;

    static GlimmetActivityPolicy forMode(GlimmetActivityMode mode);

    // No value means never offer. The base is clamped to [0, 1]; a non-finite base counts as 0.
    std::optional<double> ambientOfferChance(double base) const;
    // As `ambientOfferChance`, but never while minor encounters are off.
    std::optional<double> optionalOfferChance(double base) const;
    // For behaviour authored every n-th idle period; strides below 2 count as 1. No value means never.
    std::optional<std::int64_t> ambientIdleStride(std::int64_t authoredEveryNth) const;
    // Waits in seconds; a negative or non-finite base counts as 0.
    double ambientOpportunityWait(double base) const;
    double optionalSpeechWait(double base) const;

    bool admitsProximityPair() const { return minorEncounterEligibility; }

    bool operator==(const GlimmetActivityPolicy&) const = default;
};

}  // namespace glimmets
