#pragma once

#include "Motion/GlimmetAmbientBlink.h"

#include <cstdint>
#include <string_view>

namespace glimmets {

enum class PawsUpState : std::uint8_t { idle, grabbed, flying, landing, knocking, attention, depthWalk };

enum class PawsUpGrabLook : std::uint8_t { center, left, right, up, down };

// A sticker's constants, stored as given; the defaults are the catalogue's (depth walk off).
struct PawsUpTuning {
    double landingDuration = 0.22;  // s
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};
    double knockFrameDuration = 0.15;   // s per knock frame
    double knockContactJoltPixels = 1.5;
    double attentionExitDelay = 0.2;    // s after the pointer leaves
    double peelSpeedThreshold = 640;    // pt/s: a drop this fast peels the sticker off
    double peelGravity = -1700;         // pt/s²
    double peelAirDragPerSecond = 0.02;
    double depthWalkFirstGap = 8;       // s of idle before the first depth walk
    double depthWalkMinGap = 18;        // s
    double depthWalkMaxGap = 36;        // s
    double depthWalkAwayDuration = 1.15;
    double depthWalkTurnDuration = 0.5;
    double depthWalkReturnDuration = 1.05;
    double depthWalkBumpDuration = 0.18;
    double depthWalkMinScale = 0.3;
    double depthWalkOvershootScale = 1.06;
    double doubleBlinkChance = 0.5;
    double doubleBlinkFramesPerSecond = 12;
    bool depthWalkEnabled = false;

    // The catalogue's tuning of a species: only the tabby ("marmalade") walks in depth.
    static PawsUpTuning catalogue(std::string_view speciesId);

    bool operator==(const PawsUpTuning&) const = default;
};

}  // namespace glimmets
