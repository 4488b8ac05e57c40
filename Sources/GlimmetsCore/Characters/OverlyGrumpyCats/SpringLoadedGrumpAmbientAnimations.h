#pragma once

#include "SpringLoadedGrumpLifeTypes.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace glimmets {

// The whole-picture ambient animations of the stone gargoyles as constant frame tables: Grumble's three
// scenes, Munch's bug devotion, Scratch's four scratch routines and Shimmy's secret dance. Each frame's
// stem replaces the gargoyle's picture for its hold time. Nothing here keeps time: the model keeps the
// start and asks with the seconds since. A frame covers [start, start + hold); a negative time counts as
// 0, and at or past the end the last frame is held.

struct GrumbleAmbientFrame {
    std::string_view stem;
    double holdDuration = 0;
    bool operator==(const GrumbleAmbientFrame&) const = default;
};

struct MunchAmbientFrame {
    std::string_view stem;
    double holdDuration = 0;
    bool operator==(const MunchAmbientFrame&) const = default;
};

struct ScratchAmbientFrame {
    std::string_view stem;
    double holdDuration = 0;
    bool operator==(const ScratchAmbientFrame&) const = default;
};

struct ShimmyAmbientFrame {
    std::string_view stem;
    double holdDuration = 0;
    bool operator==(const ShimmyAmbientFrame&) const = default;
};

namespace GrumbleAmbient {
inline constexpr GrumbleAmbientAnimation roster[] = {GrumbleAmbientAnimation::readerScene,
                                                     GrumbleAmbientAnimation::caughtInTheActScene,
                                                     GrumbleAmbientAnimation::sideEyeSulkScene};
std::span<const GrumbleAmbientFrame> frames(GrumbleAmbientAnimation scene);
std::vector<std::string_view> frameStems(GrumbleAmbientAnimation scene);
double duration(GrumbleAmbientAnimation scene);
std::string_view frameStem(GrumbleAmbientAnimation scene, double elapsed);
// The scene after it in the roster, the last wrapping to the first.
GrumbleAmbientAnimation nextScene(GrumbleAmbientAnimation scene);
std::string_view rawValue(GrumbleAmbientAnimation scene);
std::optional<GrumbleAmbientAnimation> fromRawValue(std::string_view raw);
}  // namespace GrumbleAmbient

namespace ScratchAmbient {
inline constexpr ScratchAmbientAnimation roster[] = {
    ScratchAmbientAnimation::itchMagnet, ScratchAmbientAnimation::scratchCascade,
    ScratchAmbientAnimation::perfectScratch, ScratchAmbientAnimation::unreachableItch};
std::span<const ScratchAmbientFrame> frames(ScratchAmbientAnimation routine);
std::vector<std::string_view> frameStems(ScratchAmbientAnimation routine);
double duration(ScratchAmbientAnimation routine);
std::string_view frameStem(ScratchAmbientAnimation routine, double elapsed);
ScratchAmbientAnimation nextScene(ScratchAmbientAnimation routine);
std::string_view rawValue(ScratchAmbientAnimation routine);
std::optional<ScratchAmbientAnimation> fromRawValue(std::string_view raw);
}  // namespace ScratchAmbient

namespace ShimmyAmbient {
std::span<const ShimmyAmbientFrame> frames(ShimmyAmbientAnimation dance);
std::vector<std::string_view> frameStems(ShimmyAmbientAnimation dance);
double duration(ShimmyAmbientAnimation dance);
std::string_view frameStem(ShimmyAmbientAnimation dance, double elapsed);
}  // namespace ShimmyAmbient

// Munch's bug devotion: a bug buzzes over the art until Munch snaps it up and chews.
namespace MunchAmbient {
struct Moment {
    MunchAmbientFrame frame;
    int index = 0;
    double localElapsed = 0;
};
// How long the bug still shows once the snap-catch frame has begun.
inline constexpr double snapCatchBugWindow = 0.12;

std::span<const MunchAmbientFrame> frames(MunchAmbientAnimation animation);
std::vector<std::string_view> frameStems(MunchAmbientAnimation animation);
double duration(MunchAmbientAnimation animation);
std::string_view frameStem(MunchAmbientAnimation animation, double elapsed);
// At or past the end: the last frame with local time 0.
Moment moment(MunchAmbientAnimation animation, double elapsed);
// The bug over a frame at a local time; its flight restarts with every frame. None once it is eaten.
std::optional<MunchBugBuzz> bugBuzz(int frameIndex, double localElapsed);
MunchBugDevotionPresentation presentation(MunchAmbientAnimation animation, double elapsed);
}  // namespace MunchAmbient

}  // namespace glimmets
