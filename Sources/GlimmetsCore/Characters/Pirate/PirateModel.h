#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetFloorWalkerModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// The reaction states (hatStolen, mapStolen, swordTug) and chasing have no timer: the Octopus's gag
// coordinator moves the Pirate between them. Nothing enters suspicious.
enum class PirateState : std::uint8_t {
    idle,
    studyingMap,
    swagger,
    flourish,
    suspicious,
    hatStolen,
    mapStolen,
    chasing,
    swordTug,
    celebrating,
    frustrated,
    grabbed,
    flying,
    landing,
};

// The Pirate's constants; the defaults are what the catalogue passes. Times in seconds, speeds in points
// per second, y up.
struct PirateTuning {
    static constexpr int walkFrameCount = 5;

    double gravity = -1700;
    double walkSpeed = 34;
    double chaseSpeed = 62;
    double idleDuration = 2.0;
    double mapDuration = 2.8;
    double swaggerDuration = 4.5;  // the longest swagger
    double flourishDuration = 0.45;
    double celebrationDuration = 1.4;
    double frustrationDuration = 0.9;
    double landingDuration = 0.4;
    double airDragPerSecond = 0.02;
    double walkFrameDuration = 0.14;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    bool operator==(const PirateTuning&) const = default;
};

// The Pirate: alone he idles, studies his map, swaggers toward a waypoint on the floor and flourishes his
// sword, over and over; a click asks for the flourish. The Octopus's gags (driven from outside) hold him
// under a pair lock that stops his routine until the act ends in a celebration or frustration. Main
// thread only.
class PirateModel final : public GlimmetRoamingFloorWalkerModel, public GlimmetClickReacting {
public:
    static constexpr std::string_view speciesID = "pirate";

    // Empty sources take their defaults: a facing of +1 or -1 with equal chance, blink intervals drawn
    // uniformly from the tuning's range, unit draws from the system generator.
    explicit PirateModel(const PirateTuning& tuning = {}, FacingChooser chooseFacing = {},
                         IntervalSource randomBlinkInterval = {}, UnitRandom randomUnit = {});

    PirateState state() const { return state_; }
    bool isPairInteractionLocked() const { return pairInteractionLocked_; }
    const PirateTuning& tuning() const { return tuning_; }
    // 0…4 while swaggering (Stand Still off), else 0.
    int walkFrame() const;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == PirateState::flying; }
    bool isHeld() const override { return state_ == PirateState::grabbed; }
    bool wantsGroundMotion() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: switching it on ends a swagger or a chase in idle. A drag direction
    // longer than 0.001 turns him; a push in flight does nothing.
    void setStandStillEnabled(bool enabled) override;

    // GlimmetClickReacting: the flourish.
    bool reactToClick() override { return beginClickFlourish(); }
    // Only in idle, studyingMap or swagger and not under the pair lock.
    bool beginClickFlourish();

    // The pair operations; each faces the given direction (toward the Octopus) and is ignored while he
    // is grabbed, flying or landing.
    void beginHatTheftReaction(double horizontalDirection);
    void beginMapTheftReaction(double horizontalDirection);
    void beginSwordTug(double horizontalDirection);
    // Turns Stand Still off; a chase already running keeps its timers and takes the new direction.
    void beginChase(double horizontalDirection);
    // Releases the pair lock into celebrating (success) or frustrated.
    void endPairInteraction(bool success);

private:
    void enterLanding() override { enter(PirateState::landing); }
    void turnAtWall() override;
    bool isBusy() const;
    void enter(PirateState next);
    void enterPairState(PirateState next, double horizontalDirection);
    void timedAdvance(double dt, double duration);
    void enterSwagger();
    DesktopPoint swaggerMovement(double dt);

    PirateTuning tuning_;
    PirateState state_ = PirateState::idle;
    double stateElapsed_ = 0;
    double walkElapsed_ = 0;
    bool pairInteractionLocked_ = false;
};

}  // namespace glimmets
