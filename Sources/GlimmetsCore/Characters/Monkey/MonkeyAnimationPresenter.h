#pragma once

#include "Characters/Monkey/MonkeyHunt.h"
#include "Rendering/GlimmetAnimationPlayer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The Monkey's four looping clips; frame ids are stems of its art.
namespace MonkeyAnimationClips {

inline constexpr std::string_view walkID = "monkey.walk";
inline constexpr std::string_view climbID = "monkey.climb";
inline constexpr std::string_view eatID = "monkey.eat";
inline constexpr std::string_view descendID = "monkey.descend";
inline constexpr double walkFPS = 10;
inline constexpr double climbFPS = 8;
inline constexpr double eatFPS = 8;
inline constexpr double descendFPS = 8;

const std::vector<std::string>& walkFrameIDs();
const std::vector<std::string>& climbFrameIDs();
const std::vector<std::string>& eatFrameIDs();
const std::vector<std::string>& descendFrameIDs();

const GlimmetAnimationClip& walk();
const GlimmetAnimationClip& climb();
const GlimmetAnimationClip& eat();
const GlimmetAnimationClip& descend();

}  // namespace MonkeyAnimationClips

// Turns the Monkey's state and hunt phase into what to draw: one named still frame or the current frame
// of a running clip. Walking to the tree and carrying the banana to the edge share one walk cycle, and a
// clip left behind by a still frame resumes where it stopped when wanted again. Never sees the model.
class MonkeyAnimationPresenter {
public:
    // What to draw. Names are the Monkey's fixed stems, which live as long as the program, so a
    // presentation is copied for free. The presenter answers only the first two kinds; renderers also
    // take the overlay forms.
    struct Presentation {
        enum class Kind : std::uint8_t { animated, staticAsset, staticAssetWithOverlay, animatedWithOverlay };
        Kind kind = Kind::staticAsset;
        std::string_view name;
        std::string_view overlay;

        static constexpr Presentation animated(std::string_view frameID) { return {Kind::animated, frameID, {}}; }
        static constexpr Presentation staticAsset(std::string_view name) { return {Kind::staticAsset, name, {}}; }
        static constexpr Presentation staticAssetWithOverlay(std::string_view asset, std::string_view overlay) {
            return {Kind::staticAssetWithOverlay, asset, overlay};
        }
        static constexpr Presentation animatedWithOverlay(std::string_view frameID, std::string_view overlay) {
            return {Kind::animatedWithOverlay, frameID, overlay};
        }
        bool isAnimated() const { return kind == Kind::animated || kind == Kind::animatedWithOverlay; }
        bool hasOverlay() const { return kind == Kind::staticAssetWithOverlay || kind == Kind::animatedWithOverlay; }
        bool operator==(const Presentation&) const = default;
    };

    MonkeyAnimationPresenter() = default;

    void apply(MonkeyState state, const MonkeyHuntPhase& huntPhase, bool hasBanana, bool eyesClosed);
    Presentation presentation() const;
    // True when the shown frame changed. A negative or non-finite step, or a still frame, changes nothing.
    // Allocates nothing.
    bool advance(double deltaTime);
    // Seconds of advances until the drawn frame may change; infinity for a still picture.
    double secondsUntilChange() const;

    const GlimmetAnimationPlayer& player() const { return player_; }

private:
    enum class Visual : std::uint8_t {
        none,
        idle,
        idleBlink,
        walk,
        walkWithBanana,
        climb,
        descend,
        eat,
        perch,
        offended,
        reactingPerch,
        pickReach,
        pickTake,
        heldBanana,
        grabbed,
        flying,
        landing,
    };

    void play(const GlimmetAnimationClip& clip);
    bool isClipVisual() const;

    GlimmetAnimationPlayer player_;
    Visual visual_ = Visual::none;
};

}  // namespace glimmets
