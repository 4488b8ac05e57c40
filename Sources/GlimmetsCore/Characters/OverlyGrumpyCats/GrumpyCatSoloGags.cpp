/*
 * Scripts the solo gags of the grumpy cats as pure functions of the seconds elapsed since a gag
 * started. Each gag maps the elapsed time to a phase through `scriptPhase`, using cumulative end
 * times. From that phase it picks a face and, where the gag has them, props. `posedPhase` picks
 * the head pose for the current phase and feeds it the progress made through that phase. With
 * reduced motion, a gag holds one phase for its reduced hold and produces no head pose at all. The
 * shimmy stands alone as a single enveloped head wiggle.
 */
#include "GrumpyCatSoloGags.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

using Expression = SpringLoadedGrumpExpression;
using SoloGagEasing::clamp01;
using SoloGagEasing::smoothstep;

constexpr double pi = std::numbers::pi;

// Elapsed times a gag can be in: finite and not before its start.
bool running(double elapsed) { return std::isfinite(elapsed) && elapsed >= 0; }

// The phase of a script `elapsed` seconds in: each phase runs until its end, one after the other; with
// reduced motion only `reducedPhase`, for `reducedHold`. Waiting before the start and after the last end.
template <class Phase, std::size_t N>
Phase scriptPhase(double elapsed, bool reducedMotion, double reducedHold, Phase reducedPhase,
                  const std::array<Phase, N>& phases, const std::array<double, N>& ends) {
    // NaN, infinite and negative times count as waiting.
    if (!running(elapsed)) return Phase::waiting;
    if (reducedMotion) return elapsed < reducedHold ? reducedPhase : Phase::waiting;
    // The end times must rise; the first end greater than the elapsed time wins, and an elapsed
    // time equal to an end falls into the next phase. With ends 1, 3 and 4, an elapsed time of 3
    // gives the third phase.
    for (std::size_t i = 0; i < N; ++i) {
        if (elapsed < ends[i]) return phases[i];
    }
    return Phase::waiting;
}

// A phase that moves the head: its start and length in the script, and the pose over its progress.
template <class Phase, class Pose>
struct PosedPhase {
    Phase phase;
    double start;
    double length;
    Pose pose;
};
// Spelled out: not every compiler deduces an aggregate's arguments by itself.
template <class Phase, class Pose>
PosedPhase(Phase, double, double, Pose) -> PosedPhase<Phase, Pose>;

// The pose of `current` at the progress `elapsed` makes through it; none in a phase not listed.
template <class Phase, class... Poses>
std::optional<SoloGagHeadPose> posedPhase(Phase current, double elapsed, const PosedPhase<Phase, Poses>&... phases) {
    std::optional<SoloGagHeadPose> pose;
    ((current == phases.phase ? (void)(pose = phases.pose((elapsed - phases.start) / phases.length)) : void()), ...);
    return pose;
}

// sin(π p) over the progress, 0 before it starts.
double arch(double progress) { return std::sin(pi * clamp01(progress)); }

}  // namespace

double SoloGagEasing::clamp01(double p) {
    // The negated test also sends NaN to 0; a value of 1.7 gives 1.
    if (!(p > 0)) return 0;
    return p < 1 ? p : 1;
}

double SoloGagEasing::smoothstep(double p) {
    const double c = clamp01(p);
    // Computes 3c² − 2c³, so 0.25 gives 0.15625 and 0.5 gives 0.5, with a flat slope at both ends.
    return c * c * (3 - 2 * c);
}

// MARK: Royal catastrophe

namespace RoyalCatastrophe {

RoyalCatastrophePhase phase(double elapsed, bool reducedMotion) {
    using P = RoyalCatastrophePhase;
    return scriptPhase(elapsed, reducedMotion, reducedHold, P::recover,
                       std::array{P::poise, P::bow, P::slip, P::shake, P::recoil, P::recover},
                       std::array{bowStart, slipStart, shakeStart, recoilStart, recoverStart, duration});
}

Expression expression(RoyalCatastrophePhase phase, Expression resting, double recoverProgress, bool reducedMotion) {
    using P = RoyalCatastrophePhase;
    switch (phase) {
    case P::poise:
    case P::bow:
        return Expression::happy;
    case P::slip:
    case P::shake:
        return Expression::crownSlip;
    case P::recoil:
        return Expression::crownNudge;
    case P::recover:
        if (reducedMotion) return Expression::crownNudge;
        // Early in the recovery a happy cat stays happy and any other cat looks angry. The negated
        // test sends a NaN progress to this branch too.
        if (!(recoverProgress >= 0.28)) return resting == Expression::happy ? Expression::happy : Expression::angry;
        if (recoverProgress < 0.55) return Expression::blink;
        return resting;
    case P::waiting:
        break;
    }
    return resting;
}

std::optional<RoyalCrown> crown(double, bool) { return std::nullopt; }

SoloGagHeadPose chinPose(double progress) {
    // The lift and the 0.08 rad tilt rise and fall together, both peaking at mid-poise.
    const double k = arch(progress);
    return {{0, chinLift * k}, 0.08 * k};
}

SoloGagHeadPose bowPose(double progress) {
    const double s = smoothstep(progress);
    return {{0, -bowDrop * s}, -bowAngle * s};
}

SoloGagHeadPose shakePose(double progress) {
    // sin(8πp) completes four full shakes while the head stays at the full bow depth.
    const double k = std::sin(8 * pi * clamp01(progress));
    return {{shakeSide * k, -bowDrop}, -shakeAngle * k};
}

SoloGagHeadPose rockPose(double progress) {
    const double p = clamp01(progress);
    const double c = std::cos(4 * pi * p);
    const double a = 1 - 0.85 * p;
    // Two cosine cycles start fully to one side, and the amplitude falls from 1 to 0.15 by the end
    // of the recoil.
    return {{rockSide * a * c, 0}, -rockAngle * a * c};
}

SoloGagHeadPose straightenPose(double progress) {
    const double s = 1 - smoothstep(progress);
    // Eases from (0, −4) and −0.06 rad back to rest by the end of the recovery.
    return {{0, -4 * s}, -0.06 * s};
}

std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion) {
    if (reducedMotion) return std::nullopt;
    using P = RoyalCatastrophePhase;
    // During the slip the head holds the end of the bow, so it stays down between the bow and the
    // shake.
    const auto bowed = [](double) { return bowPose(1); };
    // Reduced motion has already returned above, so the phase is taken without it; a waiting phase
    // is not listed, so it gives no pose.
    return posedPhase(phase(elapsed, false), elapsed, PosedPhase{P::poise, 0.0, poise, chinPose},
                      PosedPhase{P::bow, bowStart, bow, bowPose}, PosedPhase{P::slip, slipStart, slip, bowed},
                      PosedPhase{P::shake, shakeStart, shake, shakePose},
                      PosedPhase{P::recoil, recoilStart, recoil, rockPose},
                      PosedPhase{P::recover, recoverStart, recover, straightenPose});
}

}  // namespace RoyalCatastrophe

// MARK: Beauty emergency

namespace BeautyEmergency {

BeautyEmergencyPhase phase(double elapsed, bool reducedMotion) {
    using P = BeautyEmergencyPhase;
    return scriptPhase(elapsed, reducedMotion, reducedHold, P::disgust,
                       std::array{P::admire, P::smooth, P::tuft, P::viraze, P::disgust},
                       std::array{smoothStart, tuftStart, virazeStart, disgustStart, duration});
}

Expression expression(BeautyEmergencyPhase phase) {
    using P = BeautyEmergencyPhase;
    switch (phase) {
    case P::admire:
    case P::smooth:
        return Expression::happy;
    case P::tuft:
        return Expression::surprised;
    case P::viraze:
    case P::disgust:
        return Expression::angry;
    case P::waiting:
        break;
    }
    return Expression::idle;
}

std::optional<BeautyEmergencyProps> props(double elapsed, bool reducedMotion) {
    using P = BeautyEmergencyPhase;
    const auto make = [](DesktopPoint mirror, bool open, bool shown, std::optional<DesktopPoint> tuftAt) {
        return BeautyEmergencyProps{mirror, open, shown, tuftAt, true};
    };
    switch (phase(elapsed, reducedMotion)) {
    case P::admire: {
        // The mirror slides from (36, 42) to (18, 24) over the admire phase.
        const double p = clamp01(elapsed / admire);
        return make({36 - 18 * p, 42 - 18 * p}, true, true, std::nullopt);
    }
    case P::smooth:
        return make({16, 22}, true, true, std::nullopt);
    case P::tuft: {
        const bool firstHalf = (elapsed - tuftStart) / tuft < 0.5;
        // The tuft jumps from one point to the other halfway through the tuft phase.
        return make({14, 20}, true, true, firstHalf ? DesktopPoint{2, 30} : DesktopPoint{-16, 28});
    }
    case P::viraze:
        return make({14, 18}, false, true, DesktopPoint{-16, 28});
    case P::disgust:
        // The tuft stays shown for the first 65 % of the disgust phase, or for the whole reduced
        // hold, and then disappears.
        if (reducedMotion || (elapsed - disgustStart) / disgust < 0.65) {
            return make({0, 0}, false, false, DesktopPoint{-10, 30});
        }
        return make({0, 0}, false, false, std::nullopt);
    case P::waiting:
        break;
    }
    return std::nullopt;
}

SoloGagHeadPose preenPose(double progress) { return {{0, pleasedLift * arch(progress)}, 0}; }

SoloGagHeadPose fussPose(double progress) {
    const double p = clamp01(progress);
    const double k = std::sin(8 * pi * p) * (1 - 0.55 * p);
    return {{virazeSide * k, 0}, virazeAngle * k};
}

std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion) {
    if (reducedMotion) return std::nullopt;
    using P = BeautyEmergencyPhase;
    // Only the smooth and viraze phases move the head; the other phases give no pose.
    return posedPhase(phase(elapsed, false), elapsed, PosedPhase{P::smooth, smoothStart, smooth, preenPose},
                      PosedPhase{P::viraze, virazeStart, viraze, fussPose});
}

}  // namespace BeautyEmergency

// MARK: Tail betrayal

namespace TailBetrayal {

bool isPlayful(Expression resting) { return resting == Expression::happy; }

TailBetrayalPhase phase(double elapsed, bool reducedMotion) {
    using P = TailBetrayalPhase;
    return scriptPhase(elapsed, reducedMotion, reducedHold, P::bonk,
                       std::array{P::notice, P::stalk, P::swipe, P::recoil, P::bonk},
                       std::array{stalkStart, swipeStart, recoilStart, bonkStart, duration});
}

Expression expression(TailBetrayalPhase phase, Expression resting, double bonkProgress) {
    using P = TailBetrayalPhase;
    switch (phase) {
    case P::notice:
        return Expression::tailNotice;
    case P::stalk:
        return Expression::tailStalk;
    case P::swipe:
        return Expression::swipe;
    case P::recoil:
        return Expression::tailRecoil;
    case P::bonk:
        // The bonk face shows for the first `bonkFaceShare` of the bonk, and also at a progress of
        // 0 or NaN; after that the resting face returns.
        return bonkProgress < bonkFaceShare || !(bonkProgress > 0) ? Expression::tailBonk : resting;
    case P::waiting:
        break;
    }
    return resting;
}

std::optional<BetrayalTail> tail(double elapsed, bool reducedMotion, bool playful) {
    // A playful cat never shows the tail, and the tail appears only during the bonk's face share.
    if (reducedMotion || playful || phase(elapsed, false) != TailBetrayalPhase::bonk) return std::nullopt;
    const double b = (elapsed - bonkStart) / bonk;
    if (!(b >= 0 && b < bonkFaceShare)) return std::nullopt;
    return BetrayalTail{{0, 0}, true, 0, true, false};
}

SoloGagHeadPose perkPose(double progress) { return {{0, perkLift * arch(progress)}, 0}; }

SoloGagHeadPose stalkPose(double progress) {
    const double s = smoothstep(progress);
    return {{-stalkSide * s, 0}, stalkAngle * s};
}

SoloGagHeadPose swipePose(double progress, bool playful) {
    const double p = clamp01(progress);
    const double b = std::abs(std::sin(2 * pi * p));
    // A playful cat lunges at half size. Past the halfway point the lunge grows by 1.15, so p =
    // 0.75 gives an x offset of −1.15 × lungeSide.
    const double m = playful ? 0.5 : 1;
    const double g = p > 0.5 ? 1.15 : 1;
    return {{-lungeSide * b * g * m, -4 * b * m}, lungeAngle * b * g * m};
}

SoloGagHeadPose rattlePose(double progress) {
    const double p = clamp01(progress);
    // The cosine runs one and a half cycles, so the head ends the recoil at 0.2 × rockSide rather
    // than at rest.
    const double c = std::cos(3 * pi * p);
    const double a = 1 - 0.8 * p;
    return {{-rockSide * a * c, 0}, rockAngle * a * c};
}

SoloGagHeadPose settlePose(double progress) {
    const double s = 1 - smoothstep(progress);
    // Starts from (−6, 0) and 0.08 rad and eases back to rest.
    return {{-6 * s, 0}, 0.08 * s};
}

std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion, bool playful) {
    if (reducedMotion) return std::nullopt;
    using P = TailBetrayalPhase;
    // The lambda captures `playful` because `posedPhase` hands each pose function only the
    // progress.
    const auto lunge = [playful](double progress) { return swipePose(progress, playful); };
    return posedPhase(phase(elapsed, false), elapsed, PosedPhase{P::notice, 0.0, notice, perkPose},
                      PosedPhase{P::stalk, stalkStart, stalk, stalkPose}, PosedPhase{P::swipe, swipeStart, swipe, lunge},
                      PosedPhase{P::recoil, recoilStart, recoil, rattlePose},
                      PosedPhase{P::bonk, bonkStart, bonk, settlePose});
}

}  // namespace TailBetrayal

// MARK: Unblinking menace

namespace UnblinkingMenace {

UnblinkingMenacePhase phase(double elapsed, bool reducedMotion) {
    using P = UnblinkingMenacePhase;
    return scriptPhase(elapsed, reducedMotion, reducedHold, P::stare,
                       std::array{P::notice, P::stare, P::sneeze, P::dip, P::settle},
                       std::array{stareStart, sneezeStart, dipStart, settleStart, duration});
}

Expression expression(UnblinkingMenacePhase phase) {
    using P = UnblinkingMenacePhase;
    switch (phase) {
    case P::notice:
    case P::stare:
    case P::settle:
        return Expression::stare;
    case P::sneeze:
    case P::dip:
        return Expression::sneeze;
    case P::waiting:
        break;
    }
    return Expression::idle;
}

std::optional<UnblinkingMoth> moth(double elapsed, bool reducedMotion) {
    using P = UnblinkingMenacePhase;
    // The flutter value stays between 0 and 1 and repeats every 2π/18 s, about 0.35 s, of elapsed
    // time.
    const double flutter = (std::sin(18 * elapsed) + 1) / 2;
    switch (phase(elapsed, reducedMotion)) {
    case P::notice: {
        const double p = clamp01(elapsed / notice);
        // The moth drifts in from (34, 46) to (4, 8) over the notice phase.
        return UnblinkingMoth{{34 - 30 * p, 46 - 38 * p}, true, flutter};
    }
    case P::stare:
    case P::sneeze:
        return UnblinkingMoth{{4, 8}, true, flutter};
    case P::dip: {
        const double p = clamp01((elapsed - dipStart) / dip);
        // During the dip the moth flies from (4, 8) out to (30, 70), with its second field false.
        return UnblinkingMoth{{4 + 26 * p, 8 + 62 * p}, false, flutter};
    }
    case P::settle:
    case P::waiting:
        break;
    }
    return std::nullopt;
}

SoloGagHeadPose swayPose(double progress, double sign) {
    const double p = clamp01(progress);
    const double c = std::cos(4 * pi * p);
    // A negative `sign` mirrors the sway. The amplitude falls from 1 to 0.15 over two cycles.
    const double s = (1 - 0.85 * p) * (sign >= 0 ? c : -c);
    return {{swaySide * s, 0}, -swayAngle * s};
}

std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion, double sign) {
    if (reducedMotion) return std::nullopt;
    const auto sway = [sign](double progress) { return swayPose(progress, sign); };
    // Only the dip moves the head.
    return posedPhase(phase(elapsed, false), elapsed, PosedPhase{UnblinkingMenacePhase::dip, dipStart, dip, sway});
}

}  // namespace UnblinkingMenace

// MARK: Mighty roar

namespace MightyRoar {

MightyRoarPhase phase(double elapsed, bool reducedMotion) {
    using P = MightyRoarPhase;
    return scriptPhase(elapsed, reducedMotion, reducedHold, P::squeak,
                       std::array{P::notice, P::puff, P::squeak, P::recoil, P::settle},
                       std::array{puffStart, squeakStart, recoilStart, settleStart, duration});
}

Expression expression(MightyRoarPhase phase) {
    using P = MightyRoarPhase;
    switch (phase) {
    case P::notice:
        return Expression::curious;
    case P::puff:
        return Expression::surprised;
    case P::squeak:
        return Expression::yawn;
    case P::recoil:
        return Expression::angry;
    case P::settle:
        return Expression::sleepy;
    case P::waiting:
        break;
    }
    return Expression::idle;
}

std::optional<MightyRoarFeather> feather(double elapsed, bool reducedMotion) {
    using P = MightyRoarPhase;
    switch (phase(elapsed, reducedMotion)) {
    case P::notice: {
        const double p = clamp01(elapsed / notice);
        // Over the notice phase the feather drifts from (40, 54) to (6, 18).
        return MightyRoarFeather{{40 - 34 * p, 54 - 36 * p}, true, false};
    }
    case P::puff:
        return MightyRoarFeather{{8, 22}, true, false};
    case P::squeak:
        return MightyRoarFeather{{4, 14}, true, true};
    case P::recoil: {
        const double p = clamp01((elapsed - recoilStart) / recoil);
        // During the recoil the feather flies out from (4, 14) to (22, 62), with its second field
        // false.
        return MightyRoarFeather{{4 + 18 * p, 14 + 48 * p}, false, false};
    }
    case P::settle:
        // The third field is true for the first 35 % of the settle phase.
        return MightyRoarFeather{{4, 5}, true, (elapsed - settleStart) / settle < 0.35};
    case P::waiting:
        break;
    }
    return std::nullopt;
}

SoloGagHeadPose crouchPose(double progress) { return {{0, -crouchDrop * smoothstep(progress)}, 0}; }

SoloGagHeadPose virazePose(double progress) {
    const double p = clamp01(progress);
    // Three decaying shakes, while the crouch depth is released in a straight line over the first
    // third of the phase. At p = 0 the head sits at −crouchDrop, where `crouchPose` left it, and
    // by p = 1/3 it is back at 0.
    const double k = std::sin(6 * pi * p) * (1 - 0.8 * p);
    return {{virazeSide * k, -crouchDrop * std::max(0.0, 1 - 3 * p)}, virazeAngle * k};
}

std::optional<SoloGagHeadPose> scriptedPose(double elapsed, bool reducedMotion) {
    if (reducedMotion) return std::nullopt;
    using P = MightyRoarPhase;
    return posedPhase(phase(elapsed, false), elapsed, PosedPhase{P::puff, puffStart, puff, crouchPose},
                      PosedPhase{P::recoil, recoilStart, recoil, virazePose});
}

}  // namespace MightyRoar

namespace SpringLoadedShimmy {

std::optional<SoloGagHeadPose> pose(double elapsed) {
    // Times outside [0, duration), including NaN, give no pose.
    if (!(elapsed >= 0 && elapsed < duration)) return std::nullopt;
    const double p = elapsed / duration;
    const double envelope = std::sin(std::numbers::pi * p);
    // The swing makes two cycles inside a half-sine envelope, and the tilt leans against the
    // swing. At p = 0.125 the envelope is about 0.383, and the swing is 1 × 0.383.
    const double swing = std::sin(4 * std::numbers::pi * p) * envelope;
    return SoloGagHeadPose{{sidewaysTravel * swing, lift * envelope}, -maxAngle * swing};
}

}  // namespace SpringLoadedShimmy

}  // namespace glimmets
