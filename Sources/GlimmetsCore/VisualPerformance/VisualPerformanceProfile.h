#pragma once

#include "Foundation/RawValueHash.h"
#include "VisualPerformance/VisualPerformanceRawValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace glimmets {

// The authored timeline of a performance that is only seen: timed cues on ten lanes. Values here are
// built freely and never check themselves; VisualPerformanceProfileValidator decides what may play.

struct VisualPerformanceProfileID {
    std::string rawValue;
    bool operator==(const VisualPerformanceProfileID&) const = default;
};

// Any text, never checked.
struct VisualPerformanceSectionID {
    std::string rawValue;
    bool operator==(const VisualPerformanceSectionID&) const = default;
};

// One lane per kind of payload, in this order everywhere (lookups walk the lanes in it).
enum class VisualPerformanceLane : std::uint8_t {
    section,
    intensity,
    strumming,
    accent,
    fretPosition,
    headMotion,
    bodyMotion,
    guitarMotion,
    stringLight,
    phase,
};
inline constexpr std::size_t visualPerformanceLaneCount = 10;

enum class VisualPerformanceIntensity : std::uint8_t { neutral, low, medium, high, peak };
enum class VisualPerformanceStrumming : std::uint8_t { rest, sustained, moderateAttack, highEnergyAttack };
enum class VisualPerformanceAccent : std::uint8_t { light, medium, strong };
enum class VisualPerformanceFretPosition : std::uint8_t { neutral, lowNeck, midNeck, highNeck, transition };
enum class VisualPerformanceHeadMotion : std::uint8_t { neutral, nod, moderateHeadbang, highEnergyHeadbang };
enum class VisualPerformanceBodyMotion : std::uint8_t { neutral, lean, brace, recover };
enum class VisualPerformanceGuitarMotion : std::uint8_t { neutral, accent, recoil };
enum class VisualPerformanceStringLight : std::uint8_t { off, neutral, green, yellow, red };
enum class VisualPerformancePhase : std::uint8_t { prepare, start, transition, hold, release, recover, stop };

template <>
struct VisualPerformanceRawValues<VisualPerformanceLane> {
    static constexpr RawValueNames<VisualPerformanceLane, visualPerformanceLaneCount> table{
        "section", "intensity", "strumming", "accent", "fretPosition", "headMotion", "bodyMotion", "guitarMotion",
        "stringLight", "phase"
    };
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceIntensity> {
    static constexpr RawValueNames<VisualPerformanceIntensity, 5> table{"neutral", "low", "medium", "high", "peak"};
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceStrumming> {
    static constexpr RawValueNames<VisualPerformanceStrumming, 4> table{
        "rest", "sustained", "moderateAttack", "highEnergyAttack"
    };
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceAccent> {
    static constexpr RawValueNames<VisualPerformanceAccent, 3> table{"light", "medium", "strong"};
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceFretPosition> {
    static constexpr RawValueNames<VisualPerformanceFretPosition, 5> table{
        "neutral", "lowNeck", "midNeck", "highNeck", "transition"
    };
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceHeadMotion> {
    static constexpr RawValueNames<VisualPerformanceHeadMotion, 4> table{
        "neutral", "nod", "moderateHeadbang", "highEnergyHeadbang"
    };
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceBodyMotion> {
    static constexpr RawValueNames<VisualPerformanceBodyMotion, 4> table{"neutral", "lean", "brace", "recover"};
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceGuitarMotion> {
    static constexpr RawValueNames<VisualPerformanceGuitarMotion, 3> table{"neutral", "accent", "recoil"};
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceStringLight> {
    static constexpr RawValueNames<VisualPerformanceStringLight, 5> table{"off", "neutral", "green", "yellow", "red"};
};
template <>
struct VisualPerformanceRawValues<VisualPerformancePhase> {
    static constexpr RawValueNames<VisualPerformancePhase, 7> table{
        "prepare", "start", "transition", "hold", "release", "recover", "stop"
    };
};

// What a cue sets: one value whose type names its lane.
class VisualPerformanceCuePayload {
public:
    // The alternatives stand in lane order, so the held index is the lane.
    using Value = std::variant<VisualPerformanceSectionID, VisualPerformanceIntensity, VisualPerformanceStrumming,
                               VisualPerformanceAccent, VisualPerformanceFretPosition, VisualPerformanceHeadMotion,
                               VisualPerformanceBodyMotion, VisualPerformanceGuitarMotion,
                               VisualPerformanceStringLight, VisualPerformancePhase>;
    static_assert(std::variant_size_v<Value> == visualPerformanceLaneCount);

    // The payload itself is ruled out first, so that copying never weighs this constraint (clang, over
    // libstdc++, would find it depends on itself).
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, VisualPerformanceCuePayload> &&
                 std::is_constructible_v<Value, std::in_place_type_t<std::remove_cvref_t<T>>, T>)
    VisualPerformanceCuePayload(T&& value)  // NOLINT(google-explicit-constructor): a payload is its value
        : value_(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(value)) {}

    VisualPerformanceLane lane() const { return static_cast<VisualPerformanceLane>(value_.index()); }
    const Value& value() const { return value_; }
    // The value when it is of type T (that is, of T's lane); null otherwise.
    template <class T>
    const T* valueIf() const {
        return std::get_if<T>(&value_);
    }

    bool operator==(const VisualPerformanceCuePayload&) const = default;

private:
    Value value_;
};

// Holds from startTime up to, not including, endTime (seconds on the timeline).
struct VisualPerformanceCue {
    double startTime;
    double endTime;
    VisualPerformanceCuePayload payload;

    VisualPerformanceLane lane() const { return payload.lane(); }
    bool isActive(double time) const { return startTime <= time && time < endTime; }

    bool operator==(const VisualPerformanceCue&) const = default;
};

// Authoring notes; never interpreted.
struct VisualPerformanceProvenance {
    std::optional<std::string> authoringNote;
    std::optional<std::string> reviewNote;

    bool operator==(const VisualPerformanceProvenance&) const = default;
};

struct VisualPerformanceProfile {
    static constexpr std::int64_t currentSchemaVersion = 1;

    VisualPerformanceProfileID id;
    std::int64_t schemaVersion;
    std::int64_t revision;  // 1 or more
    std::optional<std::string> workingTitle;
    double duration;  // seconds
    // The offset a new runtime starts with; its size is at most the duration.
    std::optional<double> defaultVisualOffset;
    std::optional<VisualPerformanceProvenance> provenance;
    // Ordered by start time; on one lane the spans do not overlap.
    std::vector<VisualPerformanceCue> cues;

    bool operator==(const VisualPerformanceProfile&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::VisualPerformanceProfileID> : glimmets::RawValueHash {};
template <>
struct std::hash<glimmets::VisualPerformanceSectionID> : glimmets::RawValueHash {};
