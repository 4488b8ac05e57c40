/*
 * Turns a tick or a progress value into one frame of the scene. The beat-table row in force gives
 * the phase, the poses and any impact, while three keyframe tracks give each figure's x by linear
 * interpolation. Reduced motion halves each figure's travel from its first key. sampleAtProgress
 * maps progress onto a tick with the shared tick arithmetic and relabels the end as complete.
 */
#include "NeonGauntletExteriorTimeline.h"

#include "Foundation/RawValueTable.h"
#include "MicroSceneProgress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace glimmets {

namespace {

using ExteriorPhase = NeonGauntletExteriorPhase;
using Runner = NeonGauntletExteriorRunnerPose;
using Brawler = NeonGauntletExteriorBrawlerPose;
using NeonGauntletExteriorTimeline::tickCount;

// "complete" has no row in the beat table; only sampleAtProgress reports it.
constexpr RawValueNames<ExteriorPhase, 7> exteriorPhaseNames{
    "enter", "challengeA", "strikeA", "challengeB", "strikeB", "exit", "complete"
};

constexpr RawValueNames<Runner, 8> runnerPoseNames{
    "walk", "guard", "parry", "punchWindup", "punch", "recover", "duck", "roundhouse"
};

constexpr RawValueNames<Brawler, 7> brawlerPoseNames{"idle", "walk", "punch", "recoil", "heavy", "down", "kick"};

struct Keyframe {
    int tick;
    double x;
};

// Runner x falls from 268 to −12, carrying it leftward across the scene, which matches
// runnerFacesLeft always being true.
constexpr std::array<Keyframe, 10> runnerKeys{{
    {0, 268}, {8, 214}, {12, 184}, {18, 184}, {24, 168}, {30, 154}, {36, 154}, {50, 138}, {60, 48}, {64, -12},
}};
constexpr std::array<Keyframe, 7> brawlerAKeys{{{0, 142}, {8, 142}, {12, 158}, {18, 160}, {24, 140}, {30, 124}, {64, 124}}};
// Ticks in every track must rise, because interpolatedX scans for the first pair that brackets the
// tick.
constexpr std::array<Keyframe, 5> brawlerBKeys{{{0, 82}, {30, 82}, {36, 116}, {44, 84}, {64, 84}}};

// Linear between the pair of keys around the tick; past the last pair, the last key.
double interpolatedX(int tick, std::span<const Keyframe> keys) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& first = keys[i];
        const Keyframe& next = keys[i + 1];
        if (tick == first.tick) return first.x;
        if (first.tick <= tick && tick < next.tick) {
            // Example: tick 10 on the runner track sits between {8, 214} and {12, 184}, so u is
            // 0.5 and x is 199.
            const double u = static_cast<double>(tick - first.tick) / (next.tick - first.tick);
            return first.x + (next.x - first.x) * u;
        }
    }
    // Every track starts at tick 0 and the tick is clamped to 0 or more, so this is reached only
    // at or past the last key.
    return keys.back().x;
}

// Half the way from where the figure starts.
double reduced(double x, std::span<const Keyframe> keys) { return keys.front().x + (x - keys.front().x) / 2; }

// Where a hit lands: a fixed x, or an offset from the runner's full-motion x.
struct ImpactAt {
    // Whether the impact effect is drawn for the row.
    bool shows = false;
    double base = 0;
    // Scales the runner's x; 0 makes base an absolute position.
    double perRunnerX = 0;
};
constexpr ImpactAt noImpact{};
// The runner holds x 184 from tick 12 to 18, so the parry impact sits on the runner.
constexpr ImpactAt parryPoint{true, 184, 0};
// Example: at tick 21 the runner is at 176, halfway from 184 to 168, so the punch lands at 160. At
// tick 40 the runner is near 149.4, so the roundhouse lands near 125.4.
constexpr ImpactAt punchReach{true, -16, 1};
constexpr ImpactAt roundhouseReach{true, -24, 1};

struct Beat {
    int firstTick;
    ExteriorPhase phase;
    Runner runner;
    Brawler brawlerA;
    Brawler brawlerB;
    ImpactAt impact = noImpact;
};

// Each row holds from its first tick up to the next row's.
constexpr std::array<Beat, 22> beats{{
    {0, ExteriorPhase::enter, Runner::walk, Brawler::idle, Brawler::idle},
    {8, ExteriorPhase::challengeA, Runner::guard, Brawler::walk, Brawler::idle},
    {12, ExteriorPhase::strikeA, Runner::parry, Brawler::punch, Brawler::idle},
    {14, ExteriorPhase::strikeA, Runner::parry, Brawler::punch, Brawler::idle, parryPoint},
    {15, ExteriorPhase::strikeA, Runner::parry, Brawler::recoil, Brawler::idle, parryPoint},
    {16, ExteriorPhase::strikeA, Runner::guard, Brawler::recoil, Brawler::idle},
    {19, ExteriorPhase::strikeA, Runner::punchWindup, Brawler::recoil, Brawler::idle},
    {21, ExteriorPhase::strikeA, Runner::punch, Brawler::recoil, Brawler::idle, punchReach},
    {23, ExteriorPhase::strikeA, Runner::recover, Brawler::recoil, Brawler::idle},
    {24, ExteriorPhase::challengeB, Runner::recover, Brawler::heavy, Brawler::idle},
    {26, ExteriorPhase::challengeB, Runner::guard, Brawler::heavy, Brawler::idle},
    {27, ExteriorPhase::challengeB, Runner::guard, Brawler::down, Brawler::idle},
    {30, ExteriorPhase::strikeB, Runner::duck, Brawler::down, Brawler::walk},
    {33, ExteriorPhase::strikeB, Runner::duck, Brawler::down, Brawler::kick},
    {36, ExteriorPhase::strikeB, Runner::guard, Brawler::down, Brawler::idle},
    {39, ExteriorPhase::strikeB, Runner::roundhouse, Brawler::down, Brawler::idle},
    {40, ExteriorPhase::strikeB, Runner::roundhouse, Brawler::down, Brawler::recoil, roundhouseReach},
    {42, ExteriorPhase::strikeB, Runner::roundhouse, Brawler::down, Brawler::recoil},
    {43, ExteriorPhase::strikeB, Runner::recover, Brawler::down, Brawler::recoil},
    {44, ExteriorPhase::strikeB, Runner::recover, Brawler::down, Brawler::down},
    {46, ExteriorPhase::strikeB, Runner::guard, Brawler::down, Brawler::down},
    {50, ExteriorPhase::exit, Runner::walk, Brawler::down, Brawler::down},
}};

// The row a tick falls in; ticks before the script read its first row and ticks after it its last.
const Beat& beatAt(int tick) {
    // rowIndexAt needs firstTick in ascending order, as the table keeps it.
    const auto startOf = [](const Beat& beat) { return beat.firstTick; };
    return beats[MicroSceneProgress::rowIndexAt(beats, tick, startOf)];
}

}  // namespace

std::string_view toString(NeonGauntletExteriorPhase phase) { return rawValueOf(exteriorPhaseNames, phase); }
std::string_view toString(NeonGauntletExteriorRunnerPose pose) { return rawValueOf(runnerPoseNames, pose); }
std::string_view toString(NeonGauntletExteriorBrawlerPose pose) { return rawValueOf(brawlerPoseNames, pose); }

std::optional<NeonGauntletExteriorPhase> neonGauntletExteriorPhaseFromString(std::string_view rawValue) {
    return caseForRawValue(exteriorPhaseNames, rawValue);
}
std::optional<NeonGauntletExteriorRunnerPose> neonGauntletExteriorRunnerPoseFromString(std::string_view rawValue) {
    return caseForRawValue(runnerPoseNames, rawValue);
}
std::optional<NeonGauntletExteriorBrawlerPose> neonGauntletExteriorBrawlerPoseFromString(std::string_view rawValue) {
    return caseForRawValue(brawlerPoseNames, rawValue);
}

NeonGauntletExteriorSample NeonGauntletExteriorTimeline::sampleAtTick(int tick, bool reducedMotion) {
    // The beat table is open at both ends, so the clamped tick reads the same row as the raw one.
    const int t = std::clamp(tick, 0, tickCount - 1);
    const Beat& beat = beatAt(t);
    const double runnerX = interpolatedX(t, runnerKeys);
    const double brawlerAX = interpolatedX(t, brawlerAKeys);
    const double brawlerBX = interpolatedX(t, brawlerBKeys);

    NeonGauntletExteriorSample out;
    out.phase = beat.phase;
    out.tick = t;
    out.runnerPose = beat.runner;
    // Example: at tick 60 the full runner x is 48, so reduced motion places it at 268 + (48 − 268)
    // ÷ 2 = 158.
    out.runnerX = reducedMotion ? reduced(runnerX, runnerKeys) : runnerX;
    out.runnerFacesLeft = true;
    out.brawlerAPose = beat.brawlerA;
    out.brawlerAX = reducedMotion ? reduced(brawlerAX, brawlerAKeys) : brawlerAX;
    out.brawlerBPose = beat.brawlerB;
    out.brawlerBX = reducedMotion ? reduced(brawlerBX, brawlerBKeys) : brawlerBX;
    out.floorY = floorBaselineY;
    out.showImpact = beat.impact.shows;
    // This uses the full-motion runnerX even under reduced motion, so the impact x does not follow
    // the halved runner position.
    out.impactX = beat.impact.shows ? beat.impact.base + beat.impact.perRunnerX * runnerX : 0;
    return out;
}

NeonGauntletExteriorSample NeonGauntletExteriorTimeline::sampleAtProgress(double progress) {
    // Progress sampling never applies reduced motion.
    NeonGauntletExteriorSample out = sampleAtTick(MicroSceneProgress::tickIndex(progress, tickCount), false);
    // Progress at or past 1 reads the row of the last tick but reports complete; a NaN progress
    // reads tick 0 and keeps that row's phase.
    if (std::isfinite(progress) && progress >= 1) out.phase = ExteriorPhase::complete;
    return out;
}

}  // namespace glimmets
