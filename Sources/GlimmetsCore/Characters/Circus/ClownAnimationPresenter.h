#pragma once

#include "Characters/Circus/ClownModel.h"
#include "Rendering/GlimmetAnimationPlayer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The Clown's frame animations. Every clip loops; the model's timers, not the clips, end a pose. The clips
// and their frame names live for the whole program.
namespace ClownAnimationClips {

inline constexpr double blinkFPS = 8;
inline constexpr double walkFPS = 8;
inline constexpr double sadFPS = 6;
inline constexpr double carryFPS = 8;
inline constexpr double loadFPS = 6;
inline constexpr std::string_view blinkID = "clown.blink";
inline constexpr std::string_view walkID = "clown.walk";
inline constexpr std::string_view sadID = "clown.sad";
inline constexpr std::string_view carryID = "clown.carry";
inline constexpr std::string_view loadID = "clown.load";
inline constexpr std::string_view blinkStem = "circus-clown-blink";
inline constexpr std::string_view walkStem = "circus-clown-walk";
inline constexpr std::string_view sadStem = "circus-clown-sad";
inline constexpr std::string_view carryStem = "circus-clown-carry";
inline constexpr std::string_view loadStem = "circus-clown-load";
inline constexpr std::string_view idleStem = "circus-clown-idle";
// Walking per gait phase, in points.
inline constexpr double targetPointsPerGaitPhase = 4.75;
// The highest frame number looked for in a numbered run.
inline constexpr int maxFrameIndex = 32;

const GlimmetAnimationClip& blink();
const GlimmetAnimationClip& walk();
const GlimmetAnimationClip& sad();
const GlimmetAnimationClip& carry();
const GlimmetAnimationClip& load();

const std::vector<std::string>& blinkFrameIDs();
const std::vector<std::string>& walkFrameIDs();
inline const std::vector<std::string>& walkCycleFrameIDs() { return walkFrameIDs(); }
const std::vector<std::string>& sadFrameIDs();
const std::vector<std::string>& carryFrameIDs();
const std::vector<std::string>& loadFrameIDs();

// A walk clip of other frames or another rate (id "clown.walk", looping, falling back to the idle picture).
GlimmetAnimationClip walkClip(std::vector<std::string> frames, double framesPerSecond);

using HasFrame = std::function<bool(const std::string&)>;
// The numbered frames the art has: "-00", "-01", … while the test confirms them (none for fewer than two).
std::vector<std::string> resolvedWalkFrames(const HasFrame& hasFrame);
std::vector<std::string> resolvedBlinkFrames(const HasFrame& hasFrame);
std::vector<std::string> resolvedSadFrames(const HasFrame& hasFrame);

}  // namespace ClownAnimationClips

// Turns the Clown model's state into the picture to draw: a frame of a playing clip or a fixed picture. One
// per Clown view, which applies the model whenever it copies it and advances once per display frame. A
// repeated apply never restarts a clip; fixed pictures leave the player where it stood.
class ClownAnimationPresenter {
public:
    // Either a clip's current frame or a fixed picture, by name; names point at the program's own texts.
    struct Presentation {
        enum class Kind : std::uint8_t { animated, staticAsset };
        Kind kind = Kind::staticAsset;
        std::string_view name;

        static constexpr Presentation animated(std::string_view frameID) { return {Kind::animated, frameID}; }
        static constexpr Presentation staticAsset(std::string_view name) { return {Kind::staticAsset, name}; }
        bool operator==(const Presentation&) const = default;
    };

    // Sideways travel per step below which the walk frame stands still.
    static constexpr double locomotionHoldThreshold = 0.35;

    static constexpr std::string_view idleAsset = "circus-clown-idle";
    static constexpr std::string_view handGrabbedAsset = "circus-clown-hand-grabbed";
    static constexpr std::string_view airborneAsset = "circus-clown-airborne";
    static constexpr std::string_view landingAsset = "circus-clown-landing";
    static constexpr std::string_view blinkAsset = "circus-clown-blink";
    static constexpr std::string_view carryFallbackAsset = "circus-clown-walk-00";

    void apply(const ClownModel& model);
    GlimmetAnimationAdvanceResult advance(double deltaTime, double horizontalTravel);
    // The same move as advance(), answering only whether the frame changed; allocates nothing.
    bool step(double deltaTime, double horizontalTravel);

    Presentation presentation() const;
    std::optional<GlimmetAnimationClipID> currentClipID() const;
    int currentWalkFrameIndex() const { return player_.frameIndex(); }
    const GlimmetAnimationPlayer& player() const { return player_; }

private:
    enum class Visual : std::uint8_t { idle, blink, walk, sad, carry, load, recovering, grabbed, airborne, landing };

    void show(Visual visual);
    bool holdsPlayer(double horizontalTravel) const;
    // The current frame, by name, from the program's own clip, or none.
    std::optional<std::string_view> currentFrame() const;

    GlimmetAnimationPlayer player_;
    const GlimmetAnimationClip* playing_ = nullptr;
    Visual visual_ = Visual::idle;
};

}  // namespace glimmets
