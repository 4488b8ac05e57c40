#pragma once

#include "Foundation/DesktopGeometry.h"
#include "SpringLoadedGrumpExpression.h"
#include "SpringLoadedGrumpLifeTypes.h"

#include <optional>

namespace glimmets {

// The five solo gags of the grumpy cats as pure functions of the seconds since the gag began: the phase,
// the face, the prop and the scripted head pose. Offsets are points on the head's spring (y up), angles
// radians. Every phase function answers `waiting` outside [0, duration) (with reduced motion, outside
// [0, reducedHold)), and every pose function clamps its progress, so a late frame never overshoots.

// Where a gag holds the head this frame.
struct SoloGagHeadPose {
    DesktopPoint offset;
    double angle = 0;
    bool operator==(const SoloGagHeadPose&) const = default;
};

namespace SoloGagEasing {
double clamp01(double p);
// p²(3 − 2p) on p clamped to [0, 1].
double smoothstep(double p);
}  // namespace SoloGagEasing

// Sir Hissington bows, his crown slips, he shakes it and rocks it back, and straightens up.
namespace RoyalCatastrophe {
inline constexpr double poise = 0.9, bow = 0.7, slip = 0.6, shake = 0.6, recoil = 1.3, recover = 0.9;
inline constexpr double reducedHold = 1.6;
inline constexpr double bowStart = 0.9, slipStart = 1.6, shakeStart = 2.2, recoilStart = 2.8, recoverStart = 4.1;
inline constexpr double duration = 5.0;
inline constexpr double chinLift = 12, bowDrop = 18, bowAngle = 0.22, shakeSide = 10, shakeAngle = 0.12;
inline constexpr double rockSide = 32, rockAngle = 0.3;

RoyalCatastrophePhase phase(double elapsed, bool reducedMotion);
// The face of a phase; in `recover` it follows the recover progress back to the resting face.
SpringLoadedGrumpExpression expression(RoyalCatastrophePhase phase, SpringLoadedGrumpExpression resting,
                                       double recoverProgress, bool reducedMotion);
// Always none: the crown belongs to the cat's own art, whose crown-slip faces show it slipping.
std::optional<RoyalCrown> crown(double elapsed, bool reducedMotion);
SoloGagHeadPose chinPose(double progress);
SoloGagHeadPose bowPose(double progress);
SoloGagHeadPose shakePose(double progress);
SoloGagHeadPose rockPose(double progress);
SoloGagHeadPose straightenPose(double progress);
// The pose written in this moment's phase; none while waiting or with reduced motion.
std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion);
}  // namespace RoyalCatastrophe

// Princess Displeasure admires herself in a hand mirror until a tuft of fur spoils it.
namespace BeautyEmergency {
inline constexpr double admire = 1.3, smooth = 0.8, tuft = 1.4, viraze = 1.3, disgust = 1.1;
inline constexpr double reducedHold = 1.6;
inline constexpr double smoothStart = 1.3, tuftStart = 2.1, virazeStart = 3.5, disgustStart = 4.8;
inline constexpr double duration = 5.9;
inline constexpr double pleasedLift = 8, virazeSide = 12, virazeAngle = 0.16;

BeautyEmergencyPhase phase(double elapsed, bool reducedMotion);
SpringLoadedGrumpExpression expression(BeautyEmergencyPhase phase);
std::optional<BeautyEmergencyProps> props(double elapsed, bool reducedMotion);
SoloGagHeadPose preenPose(double progress);
SoloGagHeadPose fussPose(double progress);
std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion);
}  // namespace BeautyEmergency

// Crankles stalks his own tail, swipes at it, recoils and gets bonked. A cat resting `happy` plays it
// playfully: half-width swipes and no hiss.
namespace TailBetrayal {
inline constexpr double notice = 0.8, stalk = 0.6, swipe = 0.8, recoil = 1.0, bonk = 0.8;
inline constexpr double reducedHold = 1.4;
inline constexpr double stalkStart = 0.8, swipeStart = 1.4, recoilStart = 2.2, bonkStart = 3.2;
inline constexpr double duration = 4.0;
inline constexpr double perkLift = 6, stalkSide = 16, stalkAngle = 0.18, lungeSide = 28, lungeAngle = 0.26;
inline constexpr double rockSide = 24, rockAngle = 0.22;
// The share of `bonk` that shows the bonk face and the hiss.
inline constexpr double bonkFaceShare = 0.45;

bool isPlayful(SpringLoadedGrumpExpression resting);
TailBetrayalPhase phase(double elapsed, bool reducedMotion);
SpringLoadedGrumpExpression expression(TailBetrayalPhase phase, SpringLoadedGrumpExpression resting,
                                       double bonkProgress);
std::optional<BetrayalTail> tail(double elapsed, bool reducedMotion, bool playful);
SoloGagHeadPose perkPose(double progress);
SoloGagHeadPose stalkPose(double progress);
SoloGagHeadPose swipePose(double progress, bool playful);
SoloGagHeadPose rattlePose(double progress);
SoloGagHeadPose settlePose(double progress);
std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion, bool playful);
}  // namespace TailBetrayal

// Lord Void stares a moth down until he sneezes it away, swaying after it.
namespace UnblinkingMenace {
inline constexpr double notice = 1.6, stare = 1.2, sneeze = 0.7, dip = 1.6, settle = 1.0;
inline constexpr double reducedHold = 1.4;
inline constexpr double stareStart = 1.6, sneezeStart = 2.8, dipStart = 3.5, settleStart = 5.1;
inline constexpr double duration = 6.1;
inline constexpr double swaySide = 28, swayAngle = 0.32;

UnblinkingMenacePhase phase(double elapsed, bool reducedMotion);
SpringLoadedGrumpExpression expression(UnblinkingMenacePhase phase);
std::optional<UnblinkingMoth> moth(double elapsed, bool reducedMotion);
// A non-negative sign sways to the right first.
SoloGagHeadPose swayPose(double progress, double sign);
std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion, double sign);
}  // namespace UnblinkingMenace

// Tiny Fury puffs up at a feather for a roar that comes out as a squeak.
namespace MightyRoar {
inline constexpr double notice = 1.4, puff = 0.9, squeak = 0.8, recoil = 1.5, settle = 1.2;
inline constexpr double reducedHold = 1.6;
inline constexpr double puffStart = 1.4, squeakStart = 2.3, recoilStart = 3.1, settleStart = 4.6;
inline constexpr double duration = 5.8;
inline constexpr double crouchDrop = 16, virazeSide = 22, virazeAngle = 0.28;

MightyRoarPhase phase(double elapsed, bool reducedMotion);
SpringLoadedGrumpExpression expression(MightyRoarPhase phase);
std::optional<MightyRoarFeather> feather(double elapsed, bool reducedMotion);
SoloGagHeadPose crouchPose(double progress);
SoloGagHeadPose virazePose(double progress);
std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion);
}  // namespace MightyRoar

// Grumbleton spots a fish treat, reaches for it until its plate falls, and springs up.
namespace GrumbletonFishTreat {
inline constexpr double surprised = 0.7, curious = 0.85, reach = 1.6, fall = 0.5;
inline constexpr double bendStart = 1.55, fallStart = 3.15, springStart = 3.65;
// The treat is over at the latest this long after the spring.
inline constexpr double springWindow = 1.2;
inline constexpr double reachSide = 4, reachDrop = 10, reachAngle = -0.1;
}  // namespace GrumbletonFishTreat

// The stone gargoyles now and then shimmy on their springs: a quick side-to-side wiggle with a small lift.
namespace SpringLoadedShimmy {
inline constexpr double duration = 1.6;
inline constexpr double sidewaysTravel = 11, lift = 3;
inline constexpr double maxAngle = 0.12217304763960307;  // 7 degrees
// None outside [0, duration).
std::optional<SoloGagHeadPose> pose(double elapsed);
}  // namespace SpringLoadedShimmy

}  // namespace glimmets
