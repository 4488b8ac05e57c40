#pragma once

#include "VisualPerformance/VisualPerformanceRawValue.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class VisualPerformanceSessionPhase : std::uint8_t {
    idle,
    preparing,  // counting down to the go time
    active,
    completed,  // the position reached the end
    stopped,    // on request
    cancelled,  // interrupted, with a reason
};

// Why a performance was cancelled. The session itself only ever sets teardown; performers pass the rest.
enum class VisualPerformanceInterruptionReason : std::uint8_t {
    userGrab,
    throwOrAirborne,
    putAway,
    reset,
    teardown,
    displayTopologyChanged,
    higherPriorityInteraction,
};

template <>
struct VisualPerformanceRawValues<VisualPerformanceSessionPhase> {
    static constexpr RawValueNames<VisualPerformanceSessionPhase, 6> table{
        "idle", "preparing", "active", "completed", "stopped", "cancelled"
    };
};
template <>
struct VisualPerformanceRawValues<VisualPerformanceInterruptionReason> {
    static constexpr RawValueNames<VisualPerformanceInterruptionReason, 7> table{
        "userGrab", "throwOrAirborne", "putAway", "reset", "teardown", "displayTopologyChanged",
        "higherPriorityInteraction"
    };
};

struct VisualPerformanceSessionSnapshot {
    VisualPerformanceSessionPhase phase;
    std::uint64_t generation;
    std::optional<double> position;            // seconds on the timeline; only when active or completed
    std::optional<double> countdownRemaining;  // only while preparing, before the go time
    double visualOffset;

    bool operator==(const VisualPerformanceSessionSnapshot&) const = default;
};

// Counts down to a go time and turns readings of one monotonic clock into a position on the timeline.
// The caller reads the clock; nothing here does. Each successful prepare starts a run with the next
// generation (wrapping), which every snapshot carries.
class VisualPerformanceSession {
public:
    VisualPerformanceSession() = default;
    // An idle session that has counted `generation` runs already, for a count kept across sessions.
    explicit VisualPerformanceSession(std::uint64_t generation) : generation_(generation) {}

    VisualPerformanceSessionPhase phase() const { return phase_; }
    std::uint64_t generation() const { return generation_; }
    // Set by prepare; cleared by stop, cancel and reset; kept after completion.
    std::optional<double> goEpoch() const { return goEpoch_; }
    // A positive offset runs the timeline ahead of the go time.
    double visualOffset() const { return visualOffset_; }
    std::optional<VisualPerformanceInterruptionReason> lastInterruptionReason() const { return lastInterruptionReason_; }

    // Arms a new run from any phase. False, and nothing changed, when either value is not finite.
    bool prepare(double goEpoch, double visualOffset);
    // Takes effect at the next reconcile; false, and nothing changed, for a value that is not finite.
    bool setVisualOffset(double offset);
    // Advances the phase for this moment and reports it. A time that is not finite or a duration that
    // is not a finite positive number changes nothing and reports no position and no countdown.
    VisualPerformanceSessionSnapshot reconcile(double now, double duration);

    // Stop and cancel do nothing while idle; they also end a run that has finished already.
    void stop();
    void cancel(VisualPerformanceInterruptionReason reason);
    // Back to idle with offset 0; the generation is kept.
    void reset();

    bool operator==(const VisualPerformanceSession&) const = default;

private:
    VisualPerformanceSessionSnapshot report(std::optional<double> position = std::nullopt,
                                            std::optional<double> countdown = std::nullopt) const;

    VisualPerformanceSessionPhase phase_ = VisualPerformanceSessionPhase::idle;
    std::uint64_t generation_ = 0;
    std::optional<double> goEpoch_;
    double visualOffset_ = 0;
    std::optional<VisualPerformanceInterruptionReason> lastInterruptionReason_;
};

}  // namespace glimmets
