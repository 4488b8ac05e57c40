#pragma once

#include "Hosting/GlimmetFloorWalkerModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// The pair states (tentacleReach to swordTug) have no timer: the Pirate's gag coordinator moves the
// Octopus between them. wearingHat and holdingMap also tell which item it holds.
enum class OctopusState : std::uint8_t {
    idle,
    curious,
    scoot,
    tentacleReach,
    wearingHat,
    holdingMap,
    teasing,
    swordTug,
    startled,
    grabbed,
    flying,
    landing,
};

// The Octopus's constants; the defaults are what the catalogue passes. Times in seconds, speeds in points
// per second, y up.
struct OctopusTuning {
    double gravity = -1520;
    double scootSpeed = 36;
    double fleeSpeed = 52;
    double idleDuration = 2.4;
    double curiousDuration = 1.8;
    double scootDuration = 4;  // the longest scoot
    double startledDuration = 0.8;
    double landingDuration = 0.4;
    double airDragPerSecond = 0.025;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    bool operator==(const OctopusTuning&) const = default;
};

// The Pirate's partner: alone it idles, grows curious and scoots along the floor toward waypoints inside
// the screen; the Pirate's gags (driven from outside) make it reach for him, steal his hat or map, flee,
// tease him or tug at his sword. Its only timers are its own idle, curious, scoot, startled and landing
// beats, and they stand still while a gag holds it. It never reacts to a click. Main thread only.
class OctopusModel final : public GlimmetRoamingFloorWalkerModel {
public:
    static constexpr std::string_view speciesID = "octopus";

    // Empty sources take their defaults: a facing of +1 or -1 from one random bit, blink intervals drawn
    // uniformly from the tuning's range, unit draws from the system generator.
    explicit OctopusModel(const OctopusTuning& tuning = {}, FacingChooser chooseFacing = {},
                          IntervalSource randomBlinkInterval = {}, UnitRandom randomUnit = {});

    OctopusState state() const { return state_; }
    bool isPairInteractionLocked() const { return pairInteractionLocked_; }
    bool isFleeing() const { return isFleeing_; }
    const OctopusTuning& tuning() const { return tuning_; }
    // Grabbed, flying or landing: the pair operations do not apply.
    bool isBusy() const;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == OctopusState::flying; }
    bool isHeld() const override { return state_ == OctopusState::grabbed; }
    bool wantsGroundMotion() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling. A drag direction longer than 0.001 turns it; a push in flight does
    // nothing.
    void setStandStillEnabled(bool enabled) override;

    // The pair operations; each is ignored while busy and faces the given direction (toward the Pirate).
    void beginTentacleReach(double horizontalDirection);
    void stealHat(double horizontalDirection);
    void stealMap(double horizontalDirection);
    void tease(double horizontalDirection);
    void beginSwordTug(double horizontalDirection);
    // Flees the given way (away from the Pirate) in its current pose; while busy only under the pair lock.
    // Turns Stand Still off.
    void beginFlee(double horizontalDirection);
    void endFlee() { isFleeing_ = false; }
    // Ends a gag: startled for its beat, or straight back to idle. Ignored while busy.
    void endPairInteraction(bool startled);

private:
    void enterLanding() override { enter(OctopusState::landing); }
    void turnAtWall() override;
    void enterPairState(OctopusState next, double horizontalDirection);
    void enter(OctopusState next);
    void timedAdvance(double dt, double duration, OctopusState next);
    DesktopPoint scootMovement(double dt);

    OctopusTuning tuning_;
    OctopusState state_ = OctopusState::idle;
    double stateElapsed_ = 0;
    bool pairInteractionLocked_ = false;
    bool isFleeing_ = false;
};

}  // namespace glimmets
