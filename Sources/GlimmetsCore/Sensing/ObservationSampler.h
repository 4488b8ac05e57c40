#pragma once

#include <cstdint>
#include <optional>

namespace glimmets {

enum class ObservationActivityState : std::uint8_t {
    disabled,        // not observing; never due
    baseline,        // waiting for the first capture; never due
    idle,            // due once per idle interval
    pointerActive,   // the pointer is pressed or dragging
    geometryActive,  // a window's geometry is changing
    contactActive,   // a creature touches a window
    settling,        // activity just ended; due once per active interval until the settling period ends
};

struct ObservationSamplingPolicy {
    double idleInterval = 1.0;       // seconds between samples while idle
    double activeInterval = 0.1;     // seconds between samples in the active states
    double settlingDuration = 0.4;   // quiet time before returning to idle

    static ObservationSamplingPolicy current() { return {}; }
    // None for disabled and baseline; the idle interval for idle; the active interval otherwise.
    std::optional<double> interval(ObservationActivityState state) const;

    bool operator==(const ObservationSamplingPolicy&) const = default;
};

// Decides when the next sample of other applications' windows is due: slowly while nothing happens,
// fast while the pointer, a window's geometry or a creature's contact is active, then back to slow after
// a settling period. A plain value: every operation takes the time, on one clock of the caller's choice.
class ObservationSampler {
public:
    ObservationSampler() = default;

    ObservationActivityState state() const { return state_; }
    std::optional<double> nextDue() const { return nextDue_; }
    bool createsContact() const { return state_ == ObservationActivityState::contactActive; }

    ObservationSamplingPolicy policy = ObservationSamplingPolicy::current();

    // disabled → baseline; false (and no change) in any other state.
    bool enable(double t);
    // baseline → idle, due one idle interval later.
    void baselineTaken(double t);
    void notePointerDown(double t);
    void notePointerDrag(double t);
    void notePointerUp(double t);
    void noteGeometryChanged(double t);
    void noteContact(bool active, double t);
    void disable();
    // True when a sample should be taken now.
    bool sampleIfDue(double t, bool geometryChanged);

    bool operator==(const ObservationSampler&) const = default;

private:
    bool observing() const;
    void activate(ObservationActivityState state, double t);
    void pullDue(double t);

    ObservationActivityState state_ = ObservationActivityState::disabled;
    std::optional<double> nextDue_;
    std::optional<double> settlingSince_;
    std::optional<double> stableSince_;
};

}  // namespace glimmets
