/*
 * Implements the glimmifier's pure rules: ray-gun frame names and playlists, the shoot and outcome
 * rolls, balloon placement over a carrier, and the climb velocity.
 */
#include "ZuvaGlimmifier.h"

#include <algorithm>
#include <cstdio>

namespace glimmets::ZuvaGlimmifier {

std::string stem(int frame) {
    char text[16];
    // Frames are clamped into the ray sequence and printed with two digits.
    std::snprintf(text, sizeof text, "zuva-ray-%02d", std::clamp(frame, 0, frameCount - 1));
    return text;
}

bool decidesToShoot(double roll) { return roll < shootChance; }

std::vector<int> playlist(bool reducedMotion) {
    if (reducedMotion) return {0, impactFrame, frameCount - 1};
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

bool showsConnectingBeam(int frame) { return frame == impactFrame || frame == longBeamFrame; }

Shot resolveShot(double roll) {
    if (roll < topHatChance) return Shot::topHat;
    // Rolls in [0.5, 0.67) are misfires: 0.6 gives (0.6 − 0.5) × 2 = 0.2 < 0.34.
    if ((roll - topHatChance) * 2 < misfireChance) return Shot::misfire;
    return Shot::balloonLift;
}

DesktopRect balloonFrame(const DesktopRect& carrier) {
    // tipGap is the space below the string's tip within the balloon image, so the frame's bottom
    // sits that far below the meeting point 42 % down the carrier.
    const double tipGap = balloonSize.height * (1 - balloonStringTipFraction);
    return {carrier.midX() - balloonSize.width / 2, carrier.maxY() - 0.42 * carrier.height - tipGap, balloonSize.width,
            balloonSize.height};
}

bool reachedCeiling(double carrierMaxY, double ceiling) { return carrierMaxY >= ceiling - 2; }

BalloonClimb balloonClimb(double carrierMaxY, double ceiling) {
    const bool top = reachedCeiling(carrierMaxY, ceiling);
    // Within 2 pt of the ceiling, the velocity switches from rising to the fall-off speed.
    return {{0, top ? fallOffSpeed : riseSpeed}, top};
}

}  // namespace glimmets::ZuvaGlimmifier
