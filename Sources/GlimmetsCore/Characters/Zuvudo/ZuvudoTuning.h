#pragma once

namespace glimmets {

// Zuvudo's constants. The defaults are the catalogue's.
struct ZuvudoTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = -1700;             // pt/s² while flying
    double walkSpeed = 48;              // pt/s
    double idleDuration = 1.6;          // s idle before a walk starts
    double walkDuration = 3.0;          // s of one wander walk
    double landingDuration = 0.22;      // s in landing after touching the floor
    double airDragPerSecond = 0.02;     // share of horizontal speed lost per second in flight
    double walkFrameDuration = 0.12;    // s per walk frame
    double pickupDuration = 0.45;       // s to take the bone in the mouth
    double presentDuration = 0.55;      // s presenting the fetched bone
    double petDuration = 0.48;          // s of the petting reaction
    double tipDisplayDuration = 2.2;    // s a tip, prompt or hint stays
    double tipGapDuration = 3.5;        // s between tips and between repeated prompts
    double tipCycleRestDuration = 16.0; // s of rest after the whole tip list
    double tipFirstDelay = 1.4;         // s before the first tip, prompt or hint

    bool operator==(const ZuvudoTuning&) const = default;
};

}  // namespace glimmets
