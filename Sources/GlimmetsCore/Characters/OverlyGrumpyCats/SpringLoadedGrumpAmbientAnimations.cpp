/*
 * Holds constant frame tables for the gargoyles' ambient animations and answers time queries
 * against them. Each public function picks a table with a switch, and shared templates sum holds,
 * find the frame covering an elapsed time, or list stems. Munch also splits time into frame index
 * and local time, so bugBuzz can place a wobbling bug over the first four frames and drop it just
 * after the snap begins. nextScene, rawValue and fromRawValue walk each roster so scene names
 * round-trip.
 */
#include "SpringLoadedGrumpAmbientAnimations.h"

#include <array>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

using G = GrumbleAmbientFrame;
using S = ScratchAmbientFrame;

// Repeated stems are separate frames with their own holds.
constexpr std::array<G, 18> readerScene{{
    {"grumble-glasses-on-01-glasses-in-hand", 2.4},
    {"grumble-glasses-on-02-raise-glasses", 1.7},
    {"grumble-glasses-on-03-fit-frames", 1.8},
    {"grumble-glasses-on-04-reading", 3.0},
    {"grumble-glasses-on-05-settled-reader", 4.6},
    {"grumble-reading-newspaper-01-open-paper", 4.5},
    {"grumble-reading-newspaper-02-scan-headline", 5.0},
    {"grumble-reading-newspaper-03-read-center", 6.5},
    {"grumble-reading-newspaper-04-pause-consider", 4.8},
    {"grumble-reading-newspaper-05-continue-reading", 7.0},
    {"grumble-annoyed-page-flip-01-read", 5.5},
    {"grumble-annoyed-page-flip-02-irritated-flip", 2.0},
    {"grumble-annoyed-page-flip-03-page-turn", 1.5},
    {"grumble-annoyed-page-flip-04-glare-over-paper", 4.5},
    {"grumble-annoyed-page-flip-05-disapproving-huff", 5.5},
    {"grumble-reading-newspaper-03-read-center", 7.0},
    {"grumble-reading-newspaper-04-pause-consider", 5.0},
    {"grumble-reading-newspaper-05-continue-reading", 7.5},
}};

// Totals 31.5 s; the repeated statue stem holds 14 s across two frames.
constexpr std::array<G, 6> caughtInTheActScene{{
    {"grumble-caught-in-the-act-01-reading", 7.0},
    {"grumble-caught-in-the-act-02-startled-notice", 2.5},
    {"grumble-caught-in-the-act-03-hug-paper", 5.0},
    {"grumble-caught-in-the-act-04-hide-paper", 3.0},
    {"grumble-caught-in-the-act-05-innocent-statue", 8.0},
    {"grumble-caught-in-the-act-05-innocent-statue", 6.0},
}};

// Totals 44 s and ends on its opening stem, so a loop back joins without a jump.
constexpr std::array<G, 6> sideEyeSulkScene{{
    {"grumble-side-eye-sulk-01-crossed-arm-glare", 7.0},
    {"grumble-side-eye-sulk-02-cheek-in-hand", 8.0},
    {"grumble-side-eye-sulk-03-over-shoulder", 5.0},
    {"grumble-side-eye-sulk-04-flattened-sulk", 10.0},
    {"grumble-side-eye-sulk-05-stubborn-reset", 7.0},
    {"grumble-side-eye-sulk-01-crossed-arm-glare", 7.0},
}};

// 12.6 s in all.
constexpr std::array<S, 5> itchMagnet{{
    {"scratch-itch-01-elbow-scratch-glare", 2.2},
    {"scratch-itch-02-ear-scratch", 2.1},
    {"scratch-itch-03-head-scratch", 2.0},
    {"scratch-itch-04-back-scratch-twist", 2.3},
    {"scratch-itch-05-smug-sit", 4.0},
}};

// 12.4 s in all.
constexpr std::array<S, 5> scratchCascade{{
    {"scratch-cascade-01-ear-scratch-wince", 2.0},
    {"scratch-cascade-02-head-scratch-sidelong", 2.0},
    {"scratch-cascade-03-back-reach-grimace", 2.2},
    {"scratch-cascade-04-back-scratch-teeth", 2.2},
    {"scratch-cascade-05-grumpy-sit", 4.0},
}};

// 13.0 s in all.
constexpr std::array<S, 5> perfectScratch{{
    {"scratch-perfect-01-head-scratch-squint", 2.0},
    {"scratch-perfect-02-back-reach-grimace", 2.2},
    {"scratch-perfect-03-twisted-back-scratch", 2.4},
    {"scratch-perfect-04-blissful-ear-scratch", 3.0},
    {"scratch-perfect-05-wide-eyed-sit", 3.4},
}};

// 12.3 s in all.
constexpr std::array<S, 5> unreachableItch{{
    {"scratch-unreachable-01-hip-reach-scowl", 2.1},
    {"scratch-unreachable-02-back-reach-wince", 2.2},
    {"scratch-unreachable-03-tail-grab", 2.2},
    {"scratch-unreachable-04-leg-kick-huff", 1.8},
    {"scratch-unreachable-05-grumpy-sit", 4.0},
}};

// 10.0 s in all.
constexpr std::array<ShimmyAmbientFrame, 5> secretDance{{
    {"shimmy-secret-01-happy-kick", 1.7},
    {"shimmy-secret-02-point-notes", 1.8},
    {"shimmy-secret-03-high-kick-notes", 1.6},
    {"shimmy-secret-04-arms-up-wiggle", 1.9},
    {"shimmy-secret-05-point-dazovov", 3.0},
}};

// 13.72 s in all; the snap-catch frame is only 0.42 s, starting at 6.9 s.
constexpr std::array<MunchAmbientFrame, 5> bugDevotion{{
    {"munch-bug-devotion-notice-bug", 2.25},
    {"munch-bug-devotion-track-eyes", 2.4},
    {"munch-bug-devotion-lean-stalk", 2.25},
    {"munch-bug-devotion-snap-catch", 0.42},
    {"munch-bug-devotion-chew-reset", 6.4},
}};

// Where the bug hovers over each frame that still has one, as fractions of the art rectangle.
constexpr std::array<DesktopPoint, 4> bugAnchors{{{0.875, 0.225}, {0.915, 0.255}, {0.89, 0.775}, {0.77, 0.43}}};
// The fourth frame; bugAnchors has four entries, so the chew frame at index 4 never shows a bug.
constexpr int snapCatchFrame = 3;

// The full run time of a table, found by adding every hold.
template <class Frame>
double totalOf(std::span<const Frame> frames) {
    double total = 0;
    for (const Frame& frame : frames) total += frame.holdDuration;
    return total;
}

// The index of the frame that covers the time, its start, and whether the time is past the end.
struct Lookup {
    std::size_t index = 0;
    double start = 0;
    bool pastEnd = false;
};

template <class Frame>
Lookup lookup(std::span<const Frame> frames, double elapsed) {
    const double t = elapsed > 0 ? elapsed : 0;
    double start = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double end = start + frames[i].holdDuration;
        if (end > t) return Lookup{i, start, false};
        start = end;
    }
    // Past the end, start is the total, so subtracting the last hold recovers that frame's start:
    // 12.6 − 4.0 = 8.6 in itchMagnet.
    return Lookup{frames.size() - 1, start - frames.back().holdDuration, true};
}

template <class Frame>
std::string_view stemAt(std::span<const Frame> frames, double elapsed) {
    return frames[lookup(frames, elapsed).index].stem;
}

// Keeps table order and repeats, one stem per frame.
template <class Frame>
std::vector<std::string_view> stemsOf(std::span<const Frame> frames) {
    std::vector<std::string_view> stems;
    stems.reserve(frames.size());
    for (const Frame& frame : frames) stems.push_back(frame.stem);
    return stems;
}

}  // namespace

// MARK: Grumble

std::span<const GrumbleAmbientFrame> GrumbleAmbient::frames(GrumbleAmbientAnimation scene) {
    // sideEyeSulkScene breaks out to the final return, which also catches any value not named in
    // the switch.
    switch (scene) {
    case GrumbleAmbientAnimation::readerScene:
        return readerScene;
    case GrumbleAmbientAnimation::caughtInTheActScene:
        return caughtInTheActScene;
    case GrumbleAmbientAnimation::sideEyeSulkScene:
        break;
    }
    return sideEyeSulkScene;
}

std::vector<std::string_view> GrumbleAmbient::frameStems(GrumbleAmbientAnimation scene) { return stemsOf(frames(scene)); }
double GrumbleAmbient::duration(GrumbleAmbientAnimation scene) { return totalOf(frames(scene)); }
std::string_view GrumbleAmbient::frameStem(GrumbleAmbientAnimation scene, double elapsed) {
    return stemAt(frames(scene), elapsed);
}

GrumbleAmbientAnimation GrumbleAmbient::nextScene(GrumbleAmbientAnimation scene) {
    // Indexes the roster by the scene's underlying value plus one: sideEyeSulkScene at 2 gives 3 %
    // 3 = 0, readerScene.
    return roster[(static_cast<std::size_t>(scene) + 1) % std::size(roster)];
}

std::string_view GrumbleAmbient::rawValue(GrumbleAmbientAnimation scene) {
    switch (scene) {
    case GrumbleAmbientAnimation::readerScene:
        return "readerScene";
    case GrumbleAmbientAnimation::caughtInTheActScene:
        return "caughtInTheActScene";
    case GrumbleAmbientAnimation::sideEyeSulkScene:
        break;
    }
    return "sideEyeSulkScene";
}

// A linear, case-sensitive search of the roster by raw value; unknown text yields nullopt.
std::optional<GrumbleAmbientAnimation> GrumbleAmbient::fromRawValue(std::string_view raw) {
    for (GrumbleAmbientAnimation scene : roster) {
        if (rawValue(scene) == raw) return scene;
    }
    return std::nullopt;
}

// MARK: Scratch

std::span<const ScratchAmbientFrame> ScratchAmbient::frames(ScratchAmbientAnimation routine) {
    switch (routine) {
    case ScratchAmbientAnimation::itchMagnet:
        return itchMagnet;
    case ScratchAmbientAnimation::scratchCascade:
        return scratchCascade;
    case ScratchAmbientAnimation::perfectScratch:
        return perfectScratch;
    case ScratchAmbientAnimation::unreachableItch:
        break;
    }
    return unreachableItch;
}

std::vector<std::string_view> ScratchAmbient::frameStems(ScratchAmbientAnimation routine) {
    return stemsOf(frames(routine));
}
double ScratchAmbient::duration(ScratchAmbientAnimation routine) { return totalOf(frames(routine)); }
std::string_view ScratchAmbient::frameStem(ScratchAmbientAnimation routine, double elapsed) {
    return stemAt(frames(routine), elapsed);
}

ScratchAmbientAnimation ScratchAmbient::nextScene(ScratchAmbientAnimation routine) {
    // unreachableItch at 3 wraps to 3 % 4 = 0, itchMagnet.
    return roster[(static_cast<std::size_t>(routine) + 1) % std::size(roster)];
}

std::string_view ScratchAmbient::rawValue(ScratchAmbientAnimation routine) {
    switch (routine) {
    case ScratchAmbientAnimation::itchMagnet:
        return "itchMagnet";
    case ScratchAmbientAnimation::scratchCascade:
        return "scratchCascade";
    case ScratchAmbientAnimation::perfectScratch:
        return "perfectScratch";
    case ScratchAmbientAnimation::unreachableItch:
        break;
    }
    return "unreachableItch";
}

std::optional<ScratchAmbientAnimation> ScratchAmbient::fromRawValue(std::string_view raw) {
    for (ScratchAmbientAnimation routine : roster) {
        if (rawValue(routine) == raw) return routine;
    }
    return std::nullopt;
}

// MARK: Shimmy

std::span<const ShimmyAmbientFrame> ShimmyAmbient::frames(ShimmyAmbientAnimation) { return secretDance; }
// Every dance maps to the single secretDance table, so these results ignore the argument's value.
std::vector<std::string_view> ShimmyAmbient::frameStems(ShimmyAmbientAnimation dance) { return stemsOf(frames(dance)); }
double ShimmyAmbient::duration(ShimmyAmbientAnimation dance) { return totalOf(frames(dance)); }
std::string_view ShimmyAmbient::frameStem(ShimmyAmbientAnimation dance, double elapsed) {
    return stemAt(frames(dance), elapsed);
}

// MARK: Munch

std::span<const MunchAmbientFrame> MunchAmbient::frames(MunchAmbientAnimation) { return bugDevotion; }
std::vector<std::string_view> MunchAmbient::frameStems(MunchAmbientAnimation animation) {
    return stemsOf(frames(animation));
}
double MunchAmbient::duration(MunchAmbientAnimation animation) { return totalOf(frames(animation)); }
// Goes through moment so the stem always matches the index and local time used for the bug.
std::string_view MunchAmbient::frameStem(MunchAmbientAnimation animation, double elapsed) {
    return moment(animation, elapsed).frame.stem;
}

// Example: 7.0 s falls past 6.9 and before 7.32, so it gives the snap frame at index 3 with local
// time 0.1.
MunchAmbient::Moment MunchAmbient::moment(MunchAmbientAnimation animation, double elapsed) {
    const auto all = frames(animation);
    const Lookup found = lookup(all, elapsed);
    // Past the end, the chew frame is held with local time 0, restarting nothing.
    if (found.pastEnd) return Moment{all.back(), static_cast<int>(all.size()) - 1, 0};
    const double t = elapsed > 0 ? elapsed : 0;
    return Moment{all[found.index], static_cast<int>(found.index), t - found.start};
}

// With local time 0.1 on the snap frame the bug still shows; from 0.12 on it is gone. t scales
// time by π, so the horizontal wobble of ±0.014 repeats every 0.3125 s. The vertical ±0.012 runs
// 1.7 times faster, and the last value swings between 0 and 1 twelve times a second.
std::optional<MunchBugBuzz> MunchAmbient::bugBuzz(int frameIndex, double localElapsed) {
    if (frameIndex < 0 || frameIndex >= static_cast<int>(bugAnchors.size())) return std::nullopt;
    if (frameIndex == snapCatchFrame && localElapsed >= snapCatchBugWindow) return std::nullopt;
    const double t = localElapsed * std::numbers::pi;
    return MunchBugBuzz{bugAnchors[static_cast<std::size_t>(frameIndex)],
                        {0.014 * std::cos(6.4 * t), 0.012 * std::sin(1.7 * 6.4 * t)},
                        (std::sin(24 * t) + 1) * 0.5};
}

// Fills in the current stem and bug, with every other field at a fixed value.
MunchBugDevotionPresentation MunchAmbient::presentation(MunchAmbientAnimation animation, double elapsed) {
    const Moment now = moment(animation, elapsed);
    return MunchBugDevotionPresentation{now.frame.stem, std::nullopt, 1.0, {}, 0, bugBuzz(now.index, now.localElapsed)};
}

}  // namespace glimmets
