#pragma once

namespace glimmets {

// The Paratrooper's constants. The default values are the catalogue's: the species factory and the
// host's parameterless Paratrooper use ParatrooperTuning{} as it stands.
struct ParatrooperTuning {
    double gravity = -1700;                   // pt/s² while thrown or falling
    double chuteGravity = -220;               // pt/s² under the open parachute
    double terminalDescentSpeed = -120;       // lowest vertical velocity under the parachute (pt/s)
    double minimumLaunchForChute = 850;       // upward velocity from which a flight may open the chute
    double chuteDeployVelocity = 80;          // an eligible flight opens the chute once vy is at or below this
    double horizontalRetentionPerSecond = 0.75;  // share of vx kept per second under the parachute
    double wallBounce = 0.34;                 // horizontal restitution at a side edge of the screen
    double landingDuration = 0.22;            // seconds of the landing hop
    double landingBounceHeight = 12;          // points of the landing hop
    double idleStowDuration = 60;             // idle seconds before stowing; 0 or less never stows

    bool operator==(const ParatrooperTuning&) const = default;
};

}  // namespace glimmets
