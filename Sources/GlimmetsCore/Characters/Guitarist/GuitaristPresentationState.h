#pragma once

#include "Characters/Guitarist/GuitaristState.h"
#include "Characters/Guitarist/GuitaristStringLightPreference.h"
#include "VisualPerformance/VisualPerformanceProfile.h"
#include "VisualPerformance/VisualPerformanceSession.h"

#include <optional>
#include <string>

namespace glimmets {

// Everything the Guitarist's view shows, condensed from its model after every step. The view redraws
// only when this value changes; the renderer and the choreography resolver only read it.
struct GuitaristPresentationState {
    GuitaristState state = GuitaristState::idle;
    VisualPerformanceSessionPhase sessionPhase = VisualPerformanceSessionPhase::idle;
    VisualPerformanceStrumming strumming = VisualPerformanceStrumming::rest;
    VisualPerformanceFretPosition fretPosition = VisualPerformanceFretPosition::neutral;
    VisualPerformanceHeadMotion headMotion = VisualPerformanceHeadMotion::neutral;
    VisualPerformanceBodyMotion bodyMotion = VisualPerformanceBodyMotion::neutral;
    VisualPerformanceGuitarMotion guitarMotion = VisualPerformanceGuitarMotion::neutral;
    VisualPerformanceStringLight stringLight = VisualPerformanceStringLight::neutral;
    GuitaristStringLightPreference stringLightPreference = GuitaristStringLightPreference::full;  // after the policy
    GuitaristChoreographyMode choreographyMode = GuitaristChoreographyMode::medium;               // the effective mode
    double poseClock = 0;
    bool headbangEnabled = false;
    double headbangIntensity = 0.45;
    double facing = 1;
    bool reducedMotion = false;
    bool allowHeadbangPoseSwap = true;
    double motionAmplitudeScale = 1;  // 0 while idle
    std::optional<VisualPerformanceAccent> accent;
    double position = 0;
    std::optional<double> countdownRemaining;
    std::optional<std::string> grabbedPoseStem;
    bool operator==(const GuitaristPresentationState&) const = default;
};

}  // namespace glimmets
