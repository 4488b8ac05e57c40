#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetFloorWalkerModel.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

// cakePieceAirborne, cakeCoveredSad and cleaning are never entered by the model itself; the step, the
// click and the drawing still handle them.
enum class BananaOwlState : std::uint8_t {
    idle,
    walking,
    blinkSmile,
    presentingCake,
    cakeImpact,
    faceInCake,
    cakePieceAirborne,
    cakeOnHead,
    cakeCoveredSad,
    cleaning,
    grabbed,
    airborne,
    landing,
};

enum class BananaOwlBirthdayProgress : std::uint8_t { awaitingBlinkSmile, awaitingCakePresent, cakeArmed, smashLatched };

enum class BananaOwlGroundBeat : std::uint8_t { walkLeft, walkRight, idleWithCake };

enum class BananaOwlCakePiecePhase : std::uint8_t { inactive, airborne, landed };

// The piece of cake knocked off by the smash, in the owl's 104 × 80 design space (y up, from the view's
// bottom-left corner).
struct BananaOwlCakePiece {
    BananaOwlCakePiecePhase phase = BananaOwlCakePiecePhase::inactive;
    DesktopPoint position;
    DesktopPoint velocity;

    static constexpr BananaOwlCakePiece inactive() { return {}; }
    bool isVisible() const {
        return phase == BananaOwlCakePiecePhase::airborne || phase == BananaOwlCakePiecePhase::landed;
    }
    bool operator==(const BananaOwlCakePiece&) const = default;
};

// The owl's constants; the defaults are what the catalogue passes. Times in seconds, speeds in points per
// second, y up. The cake piece's flight constants are carried for a flight the model does not drive.
struct BananaOwlTuning {
    double blinkSmileDuration = 0.45;
    double cakeBringOutDelay = 5;
    double cakeImpactDuration = 0.48;
    double faceInCakeDuration = 0.7;
    double cleaningDuration = 0.9;
    double landingDuration = 0.35;
    double walkDuration = 2.8;
    double walkSpeed = 36;
    double walkFrameDuration = 0.12;
    double gravity = -1700;
    double airDragPerSecond = 0.02;
    double cakePieceGravity = -1400;
    DesktopPoint cakePieceLaunchVelocity{40, 420};
    DesktopPoint cakePieceSpawn{52, 46};
    DesktopPoint cakePieceFloorAnchor{84, 4};
    double cakePieceLandingXTolerance = 48;
    double cakePieceMaxFlightDuration = 1.4;

    bool operator==(const BananaOwlTuning&) const = default;
};

// The Banana Owl: it walks the floor and now and then holds up a birthday cake, armed, for a while; a
// creature passing into it then (the pass-behind coordinator calls friendReachedEdge) smashes the cake
// into its face, and it sits covered in cake until clicked. A click on the idle owl plays a blink and a
// smile, and the next one raises the cake. Grabbing or throwing it starts the whole sequence afresh.
// Main thread only.
class BananaOwlModel final : public GlimmetFloorWalkerModel, public GlimmetStandStillSwitch {
public:
    static constexpr std::string_view speciesID = "banana-owl";
    static constexpr int walkFrameCount = 4;
    using GroundBeatChooser = std::function<BananaOwlGroundBeat()>;

    // An empty chooser draws the three beats with equal chances from the shared random source.
    explicit BananaOwlModel(const BananaOwlTuning& tuning = {}, GroundBeatChooser chooseGroundBeat = {});

    BananaOwlState state() const { return state_; }
    BananaOwlBirthdayProgress birthdayProgress() const { return birthdayProgress_; }
    bool smashTriggered() const { return smashTriggered_; }
    const BananaOwlCakePiece& cakePiece() const { return cakePiece_; }
    const BananaOwlTuning& tuning() const { return tuning_; }
    int walkFrame() const;
    // The cake is up and a passing creature would smash it.
    bool isSmashArmed() const;

    // The click reaction; true when it changed the owl.
    bool poke();
    // A creature passed into the owl: smashes an armed cake once; true when it did.
    bool friendReachedEdge();
    bool fastPointerSweep() { return friendReachedEdge(); }
    void resetBirthdaySequence();

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == BananaOwlState::airborne; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return state_ == BananaOwlState::walking && !standStill_; }
    // Landed only while idle or landing.
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    // A push that is not finite counts as none (and stops a flight).
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    // From flight or straight from the hand; the birthday sequence starts afresh.
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: switching it on stops a walk at once. Any non-zero drag direction
    // turns it; a side wall stops a flight dead.
    void setStandStillEnabled(bool enabled) override;

private:
    void enterLanding() override { enter(BananaOwlState::landing); }
    void turnAtWall() override {
        if (state_ == BananaOwlState::walking) facing_ = -facing_;
    }
    // Starts the chosen beat; true when it began a walk. Nothing happens with Stand Still on.
    bool chooseGroundBeat();
    void finishCleaning();
    void clearCakePiece();
    void enter(BananaOwlState next);
    bool timerReached(double dt, double duration);
    DesktopPoint walkingDisplacement(double dt) const { return {dt * tuning_.walkSpeed * facing_, 0}; }

    BananaOwlState state_ = BananaOwlState::idle;
    BananaOwlBirthdayProgress birthdayProgress_ = BananaOwlBirthdayProgress::awaitingBlinkSmile;
    bool smashTriggered_ = false;
    BananaOwlCakePiece cakePiece_;
    BananaOwlTuning tuning_;
    double poseElapsed_ = 0;
    bool cakePieceLaunchedThisSequence_ = false;
    double cakePieceFlightElapsed_ = 0;
    GroundBeatChooser chooseGroundBeat_;
};

}  // namespace glimmets
