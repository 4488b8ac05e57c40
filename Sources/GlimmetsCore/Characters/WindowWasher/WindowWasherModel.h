#pragma once

#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

enum class WindowWasherState : std::uint8_t {
    idle,
    walking,
    deploying,
    climbing,
    descending,  // riding the rope down the face of the screen; the ladder is gone by then
    cleaning,    // a scrub stop or a stain wipe
    grabbed,
    flying,
};

struct WindowWasherTuning {
    double gravity = -1700;          // pt/s² while flying
    double airDragPerSecond = 0.02;  // share of the sideways speed lost per second while flying
    double walkSpeed = 42;           // pt/s
    double climbSpeed = 52;          // pt/s up the ladder
    double descendSpeed = 30;        // pt/s down the rope
    double swayAmplitude = 3.5;      // pt while riding
    double swayPeriod = 3.6;         // s
    double idleMin = 5.5;            // s
    double idleMax = 8.5;            // s
    double walkMin = 90;             // pt
    double walkMax = 280;            // pt
    std::vector<double> ladderFractions{0.25, 0.5, 0.75};  // of the screen's height
    double bodyHeight = 120;         // pt of head room kept above the ladder
    double deployDuration = 0.7;     // s to set the ladder up
    double rideDuration = 3.4;       // s riding before a scrub stop
    double wipeDuration = 3.6;       // s of one scrub stop
    double wipeCycles = 3.5;         // squeegee strokes in a scrub stop
    double splatCleanDuration = 0.48;  // s to wipe one Slime stain

    bool operator==(const WindowWasherTuning&) const = default;
};

// The Window Washer: idles, walks a stretch of the floor, sets up his ladder, climbs it and rides down the
// face of the screen on his rope, swaying and stopping to scrub, until he reaches the floor again. While
// Slime stains are on the desktop his host steers him to them and he wipes each with a short splash.
// The ladder and the climb are drawn inside his view (taller by the ladder); when the ride begins the
// host lifts the panel by the height climbed. Main thread only.
class WindowWasherModel final : public GlimmetSteeredWalkingBody<WindowWasherState>,
                                public GlimmetOriginLifting,
                                public GlimmetWorldGeometryObserving {
public:
    static constexpr const char* speciesID = "washer";
    // How far around his body a stain counts as reached.
    static constexpr double splatReach = 28;

    // Without a source the draws come from the system generator.
    explicit WindowWasherModel(const WindowWasherTuning& tuning = {}, UnitRandom random = nullptr);

    double ladderHeight() const { return ladderHeight_; }
    double climbed() const { return climbed_; }
    bool isLadderEnabled() const { return isLadderEnabled_; }
    double windowHeight() const { return windowHeight_; }
    const WindowWasherTuning& tuning() const { return tuning_; }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: on, he stops in idle (a flying washer keeps falling).
    void setStandStillEnabled(bool enabled) override;
    // GlimmetOriginLifting: the panel's lift to the ladder's top, once.
    double consumeOriginLift() override;
    // GlimmetWorldGeometryObserving: the height of his screen.
    void noteWorldGeometry(DesktopRect, DesktopRect playfield) override { noteWindowHeight(playfield.height); }

    // Off while the ladder is up sends him to idle; off, a finished walk ends in idle.
    void setLadderEnabled(bool enabled);
    bool showsLadder() const;
    double climbFraction() const;
    double wipeProgress() const;
    // In [-1, 1]: the squeegee arm's stroke.
    double wipeStroke() const;
    bool isCleaningSplat() const { return splatCleanActive_; }
    void noteWindowHeight(double height);

    // A stain wipe: refused while held or flying.
    bool beginSplatClean();
    // True once the wipe is done (at once when none runs).
    bool advanceSplatClean(double deltaTime);
    void endSplatClean();

    // Seek geometry (screen rectangles).
    static DesktopRect splatWipeRect(const DesktopRect& body, double padding);
    static bool bodyIntersectsSplat(const DesktopRect& stain, const DesktopRect& body);
    static std::optional<DesktopRect> firstOverlappingSplat(const std::vector<DesktopRect>& stains,
                                                            const DesktopRect& body);
    // Per axis: the body's centre where the padded body already overlaps the stain, else the stain's.
    static DesktopPoint splatSeekAim(const DesktopRect& body, const DesktopRect& stain, double padding);
    static bool shouldStartSplatClean(bool hasOverlap, double distanceToTarget, double intendedStep, double moved);
    static bool requiresRealtimeSeekSimulation(bool isCleaningSplat, bool hasStains, bool isGrabbed, bool isAirborne);

private:
    void beginIdle();
    void beginDeploy();
    void beginRide();
    void catchEdge();
    double drawRange(double lower, double upper);

    double ladderHeight_ = 0;
    double pendingOriginLift_ = 0;
    double climbed_ = 0;
    bool isLadderEnabled_ = true;
    WindowWasherTuning tuning_;
    UnitRandom random_;
    double swayElapsed_ = 0;
    double lastOffset_ = 0;
    double rideElapsed_ = 0;
    double wipeElapsed_ = 0;
    double idleElapsed_ = 0;
    double idleFor_ = 0;
    double deployElapsed_ = 0;
    double walkRemaining_ = 0;
    double windowHeight_ = 800;
    bool splatCleanActive_ = false;
};

}  // namespace glimmets
