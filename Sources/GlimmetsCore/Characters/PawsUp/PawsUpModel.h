#pragma once

#include "Characters/PawsUp/PawsUpTuning.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/MotionMath.h"
#include "Rendering/GlimmetAnimationPlayer.h"

#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// A sticker pressed against the inside of the screen glass: it blinks, looks up while the pointer is
// over it, knocks twice when clicked, slides with a drag and sticks again where it is dropped, and
// peels off into a flight only when flicked hard. With depthWalkEnabled it now and then walks away
// into the glass and back (a scale illusion; the panel stays put). Draws are injected: the blink's open
// intervals, the gaps between depth walks and a unit number in [0, 1) (each from the system generator
// by default). Main thread only.
class PawsUpModel final : public GlimmetBodyBehavior<PawsUpState>, public GlimmetClickReacting {
public:
    PawsUpModel(std::string speciesId, const PawsUpTuning& tuning,
                std::function<double()> randomOpenInterval = nullptr,
                std::function<double()> nextDepthWalkGap = nullptr,
                std::optional<double> firstDepthWalkGap = std::nullopt, UnitRandom randomUnit = nullptr);

    const std::string& speciesId() const { return speciesId_; }
    const PawsUpTuning& tuning() const { return tuning_; }
    bool eyesClosed() const { return eyesClosed_; }
    PawsUpGrabLook grabLook() const { return grabLook_; }
    // -1 looking left, +1 right, 0 otherwise.
    int grabLookDirection() const;
    bool isKnocking() const { return state_ == PawsUpState::knocking; }
    bool isAttentive() const { return state_ == PawsUpState::attention; }
    bool isDepthWalking() const { return state_ == PawsUpState::depthWalk; }
    bool isPointerOver() const { return pointerOver_; }

    // The double blink's frame while idle and blinking double.
    std::optional<std::string> blinkFrameID() const;
    std::optional<std::string> knockFrameID() const;
    // 0 or 1: the knock frame's pose (1 with the paw on the glass).
    int knockPoseIndex() const;
    // The sideways jolt of a paw on the glass (odd knock frames and the depth walk's bump), else 0.
    double knockJoltPixels() const;
    std::optional<std::string> depthWalkFrameID() const;
    double depthWalkScale() const;
    double landingProgress() const;

    // The view, on pointer enter and exit.
    void setPointerOver(bool over);
    // The view, while dragging: looks toward the drag.
    void faceToward(double horizontalDirection, double verticalDirection);
    // A click without a drag; false in the hand, in flight and while sticking again.
    bool beginKnock();
    // Only idle with the pointer away.
    bool beginDepthWalk();

    // GlimmetClickReacting: the knock is not skipped while dragged or held by the magnet; the model's
    // own refusal decides.
    bool isClickReactionGuarded() const override { return false; }
    bool reactToClick() override { return beginKnock(); }

    // GlimmetBehavior
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    enum class BlinkPhase : std::uint8_t { openWaiting, singleClosed, doublePlaying };
    enum class DepthWalkPhase : std::uint8_t { away, turn, returning, bump };

    void stepBlink(double dt);
    void stopBlink();
    bool chooseDoubleBlink();
    void resetDepthAndIdle();
    void startDepthWalk();
    void advanceDepthWalk(double dt);
    double depthPhaseDuration(DepthWalkPhase phase) const;
    void stickAgain();
    void enterAttention();

    std::string speciesId_;
    PawsUpTuning tuning_;
    bool eyesClosed_ = false;
    PawsUpGrabLook grabLook_ = PawsUpGrabLook::center;
    GlimmetAnimationPlayer blinkPlayer_;
    BlinkPhase blinkPhase_ = BlinkPhase::openWaiting;
    double blinkOpenElapsed_ = 0;
    double singleClosedElapsed_ = 0;
    std::function<double()> randomOpenInterval_;
    UnitRandom randomUnit_;
    double nextBlinkInterval_ = 0;
    std::optional<bool> lastBlinkWasDouble_;
    int sameBlinkStreak_ = 0;
    double stateElapsed_ = 0;
    GlimmetAnimationPlayer knockPlayer_;
    bool pointerOver_ = false;
    bool awaitingAttentionExit_ = false;
    std::function<double()> nextDepthWalkGap_;
    double depthWalkGap_ = 0;
    double idleElapsed_ = 0;
    DepthWalkPhase depthPhase_ = DepthWalkPhase::away;
    double depthPhaseElapsed_ = 0;
};

}  // namespace glimmets
