/*
 * Scripts the hero-versus-boss fight as a pure function of progress, and places it on screen.
 * sample clamps the progress and finds the phase in phaseStarts. It eases the progress within that
 * phase with smoothStep, then evaluates the phase's row of `script` curves and pose spans. The
 * approach run cycle, the boss's tilt during heroStrike, the health steps and the impact windows
 * are taken from the overall progress instead. A phase's underlying value indexes phaseStarts and
 * script alike, so both tables follow the enum's order. The layout checks how far apart the
 * fighters stand, pads the union of their frames and slides it into the usable playfield.
 */
#include "HeroBossMicroSceneTimeline.h"

#include "Foundation/RawValueTable.h"
#include "MicroSceneGeometry.h"
#include "MicroSceneProgress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace glimmets {

namespace {

using Phase = HeroBossMicroScenePhase;
using Pose = HeroBossMicroScenePose;
using Impact = HeroBossMicroSceneImpact;
using MicroSceneProgress::smoothStep;
using MicroSceneProgress::unitClamped;

// One name per case, in the enum's order.
constexpr RawValueNames<Phase, 10> phaseNames{
    "approach", "anticipation", "heroStrike", "bossRecoil", "bossCounter", "heroDodge", "heroHit", "finalStrike",
    "finalKnockback", "resolve"
};

constexpr RawValueNames<Pose, 13> poseNames{
    "idle", "runA", "runB", "windup", "strike", "brace", "recoil", "counter", "dodge", "hit", "knockedBack", "victory",
    "defeated"
};

constexpr RawValueNames<Impact, 4> impactNames{"none", "heroStrike", "bossCounter", "finalStrike"};

// Where each phase starts, in phase order; the last phase runs to 1.
constexpr std::array<double, 10> phaseStarts{0, 0.18, 0.28, 0.39, 0.48, 0.60, 0.70, 0.78, 0.88, 0.96};

// base + perEase·s + perArc·sin(π s), s the phase's eased local progress.
struct Curve {
    double base = 0;
    double perEase = 0;
    double perArc = 0;

    // `arc` is passed in so that sample computes its sine once and shares it across all eight
    // curves. For example, the approach's heroToward {0, 62, 0} at s = 0.5 gives 31.
    double at(double s, double arc) const { return base + perEase * s + perArc * arc; }
};

// A fighter's drawing within a phase: `early` until the eased local progress reaches `lateFrom`.
struct PoseSpan {
    Pose early;
    Pose late;
    double lateFrom = 2;  // past any progress: no change

    Pose at(double s) const { return s < lateFrom ? early : late; }
};

// Field order matters for the aggregate rows in `script`: the two pose spans, then toward,
// vertical, rotation and scale curves, hero before boss in each pair.
struct PhaseScript {
    PoseSpan heroPose;
    PoseSpan bossPose;
    Curve heroToward, bossToward;
    Curve heroVertical, bossVertical;
    Curve heroRotation, bossRotation;
    Curve heroScale, bossScale;
};

// A constant curve: no easing term and no arc term.
constexpr Curve fixed(double value) { return {value, 0, 0}; }
constexpr PoseSpan held(Pose pose) { return {pose, pose}; }

// One row per phase, in phase order. The approach's run cycle and the boss's tilt as the hero's strike
// lands are not curves; `sample` fills them in.
constexpr std::array<PhaseScript, 10> script{{
    // approach
    {held(Pose::runA), held(Pose::runA), {0, 62, 0}, {0, 62, 0}, fixed(0), fixed(0), fixed(0), fixed(0), fixed(1),
     fixed(1)},
    // anticipation
    {held(Pose::windup), held(Pose::brace), {62, -10, 0}, fixed(62), fixed(0), fixed(0), {0, -7, 0}, fixed(0),
     {1, 0, -0.06}, {1, 0, 0.03}},
    // heroStrike
    {held(Pose::strike), {Pose::brace, Pose::recoil, 0.62}, {52, 58, 0}, fixed(62), fixed(0), fixed(0),
     {-7, 18, 0}, fixed(0), {1, 0, 0.08}, fixed(1)},
    // bossRecoil
    {held(Pose::brace), held(Pose::recoil), {110, -22, 0}, {62, -46, 0}, fixed(0), fixed(0), fixed(0), {8, 8, 0},
     fixed(1), {1, 0, -0.06}},
    // bossCounter
    {held(Pose::brace), held(Pose::counter), fixed(88), {16, 76, 0}, fixed(0), fixed(0), fixed(0), {16, -20, 0},
     fixed(1), {1, 0, 0.08}},
    // heroDodge
    {held(Pose::dodge), held(Pose::counter), {88, -50, 0}, fixed(92), {0, 0, 18}, fixed(0), {0, 0, -14}, fixed(0),
     fixed(1), fixed(1)},
    // heroHit
    {held(Pose::hit), held(Pose::brace), {38, -22, 0}, {92, -16, 0}, fixed(0), fixed(0), {0, -12, 0}, fixed(0),
     {1, 0, -0.05}, fixed(1)},
    // finalStrike
    {{Pose::windup, Pose::strike, 0.34}, held(Pose::brace), {16, 112, 0}, fixed(76), fixed(0), fixed(0),
     {-10, 24, 0}, fixed(0), {1, 0, 0.12}, fixed(1)},
    // finalKnockback
    {held(Pose::brace), held(Pose::knockedBack), {128, -18, 0}, {76, -168, 0}, fixed(0), {0, 0, 14}, fixed(0),
     {10, 18, 0}, fixed(1), {1, -0.1, 0}},
    // resolve
    {held(Pose::victory), held(Pose::defeated), fixed(110), fixed(-92), fixed(0), fixed(0), fixed(0), fixed(28),
     fixed(1), fixed(0.9)},
}};

// The three hit effects: when they show and how their three frames divide the span.
struct ImpactSpan {
    Impact impact;
    double start;
    double end;
};
// The spans do not overlap, and sample stops at the first match. heroStrike's window, 0.35 to
// 0.43, straddles the heroStrike and bossRecoil phases.
constexpr std::array<ImpactSpan, 3> impactSpans{{
    {Impact::heroStrike, 0.35, 0.43},
    {Impact::bossCounter, 0.72, 0.79},
    {Impact::finalStrike, 0.86, 0.96},
}};

// `u` is the fraction of the impact span elapsed, and it is split into thirds. For example, p =
// 0.39 in the heroStrike span gives (0.39 − 0.35) / 0.08 = 0.5, which is frame 1. A negative `u`
// gives frame 0.
int effectFrame(double u) {
    if (u < 0) return 0;
    if (u >= 0.999) return 2;
    if (u < 0.34) return 0;
    if (u < 0.68) return 1;
    return 2;
}

}  // namespace

std::string_view toString(HeroBossMicroScenePhase phase) { return rawValueOf(phaseNames, phase); }
std::string_view toString(HeroBossMicroScenePose pose) { return rawValueOf(poseNames, pose); }
std::string_view toString(HeroBossMicroSceneImpact impact) { return rawValueOf(impactNames, impact); }

std::optional<HeroBossMicroScenePhase> heroBossMicroScenePhaseFromString(std::string_view rawValue) {
    return caseForRawValue(phaseNames, rawValue);
}
std::optional<HeroBossMicroScenePose> heroBossMicroScenePoseFromString(std::string_view rawValue) {
    return caseForRawValue(poseNames, rawValue);
}
std::optional<HeroBossMicroSceneImpact> heroBossMicroSceneImpactFromString(std::string_view rawValue) {
    return caseForRawValue(impactNames, rawValue);
}

HeroBossMicroScenePhase HeroBossMicroSceneTimeline::phase(double progress) {
    // The negated comparison sends NaN to approach as well as negative values.
    if (!(progress >= 0)) return Phase::approach;
    if (progress >= 1) return Phase::resolve;
    const auto startOf = [](double start) { return start; };
    // The lambda reads each plain double as its own start. For example, 0.5 falls in bossCounter,
    // which runs from 0.48 up to 0.60.
    return static_cast<Phase>(MicroSceneProgress::rowIndexAt(phaseStarts, progress, startOf));
}

HeroBossMicroSceneSample HeroBossMicroSceneTimeline::sample(double progress) {
    // After clamping, p is at most 1. That value reaches phase's resolve branch, and the last
    // phase's end of 1.0 keeps the local fraction at 1.
    const double p = unitClamped(progress);
    const Phase current = phase(p);
    const auto index = static_cast<std::size_t>(current);
    const double start = phaseStarts[index];
    // Starts rise strictly, so end − start is never zero. For example, p = 0.5 in bossCounter
    // gives (0.5 − 0.48) / 0.12 ≈ 0.17 before easing.
    const double end = index + 1 < phaseStarts.size() ? phaseStarts[index + 1] : 1.0;
    const double s = smoothStep((p - start) / (end - start));
    // The arc is 0 at both ends of the phase and peaks at 1 midway, which suits swings that return
    // to their base.
    const double arc = std::sin(std::numbers::pi * s);
    const PhaseScript& row = script[index];

    HeroBossMicroSceneSample out;
    out.phase = current;
    out.heroPose = row.heroPose.at(s);
    out.bossPose = row.bossPose.at(s);
    if (current == Phase::approach) {
        // Eighth-seconds played: the run cycle alternates its two drawings.
        const auto runFrame = static_cast<long long>(std::floor(p * duration * 8));
        out.heroPose = out.bossPose = runFrame % 2 == 0 ? Pose::runA : Pose::runB;
    }
    out.heroTowardOffset = row.heroToward.at(s, arc);
    out.bossTowardOffset = row.bossToward.at(s, arc);
    out.heroVerticalOffset = row.heroVertical.at(s, arc);
    out.bossVerticalOffset = row.bossVertical.at(s, arc);
    out.heroRotationDegrees = row.heroRotation.at(s, arc);
    // The tilt stays 0 until s reaches 0.58, then grows linearly to 8° at s = 1. For example, s =
    // 0.79 gives 4°.
    out.bossRotationDegrees = current == Phase::heroStrike ? 8 * std::max(0.0, (s - 0.58) / 0.42)
                                                           : row.bossRotation.at(s, arc);
    out.heroScale = row.heroScale.at(s, arc);
    out.bossScale = row.bossScale.at(s, arc);

    // Each health drop falls inside its impact window. The hero drops at 0.735, within the
    // counter's window of 0.72 to 0.79. The boss drops at 0.385 in the heroStrike window and to 0
    // at 0.875 in the final one.
    out.heroHealth = p < 0.735 ? 1.0 : 0.72;
    out.bossHealth = p < 0.385 ? 1.0 : (p < 0.875 ? 0.68 : 0.0);

    // Outside every span, the defaults stay: impact none and no effect frame.
    for (const ImpactSpan& span : impactSpans) {
        if (p >= span.start && p < span.end) {
            out.impact = span.impact;
            out.effectFrameIndex = effectFrame((p - span.start) / (span.end - span.start));
            break;
        }
    }
    return out;
}

bool HeroBossMicroSceneLayout::hasReasonableStartingSeparation(const DesktopRect& heroFrame,
                                                               const DesktopRect& bossFrame) {
    // The distance is measured centre to centre and taken absolute, so either fighter may stand on
    // the left.
    const double separation = std::fabs(bossFrame.midX() - heroFrame.midX());
    return separation >= minimumCenterSeparation && separation <= maximumCenterSeparation;
}

std::optional<DesktopRect> HeroBossMicroSceneLayout::proposedSceneRect(const DesktopRect& heroFrame,
                                                                       const DesktopRect& bossFrame,
                                                                       const DesktopRect& visibleFrame) {
    if (!hasReasonableStartingSeparation(heroFrame, bossFrame)) return std::nullopt;
    const std::optional<DesktopRect> playfield = MicroSceneGeometry::usablePlayfield(visibleFrame);
    if (!playfield) return std::nullopt;

    // Pads the union of both frames by 122 points on each side horizontally and by 54 points above
    // and below.
    const double minX = std::min(heroFrame.minX(), bossFrame.minX()) - horizontalPadding;
    const double maxX = std::max(heroFrame.maxX(), bossFrame.maxX()) + horizontalPadding;
    double minY = std::min(heroFrame.minY(), bossFrame.minY()) - verticalPadding;
    double height = std::max(heroFrame.maxY(), bossFrame.maxY()) + verticalPadding - minY;
    // A short area grows evenly both ways. For example, a height of 150 lowers minY by 13 and
    // becomes 176.
    if (height < minimumHeight) {
        minY -= (minimumHeight - height) / 2;
        height = minimumHeight;
    }
    DesktopRect area{minX, minY, maxX - minX, height};
    // Only the size is rejected here; an area that fits is slid into place below instead.
    if (area.width > playfield->width || area.height > playfield->height) return std::nullopt;

    // The inner max pushes the area off the minimum edge, and the outer min pulls it back from the
    // maximum edge. The earlier size check keeps these two bounds from conflicting.
    area.x = std::min(playfield->maxX() - area.width, std::max(area.x, playfield->minX()));
    area.y = std::min(playfield->maxY() - area.height, std::max(area.y, playfield->minY()));
    if (!MicroSceneGeometry::canFit(area, *playfield)) return std::nullopt;
    return area;
}

}  // namespace glimmets
