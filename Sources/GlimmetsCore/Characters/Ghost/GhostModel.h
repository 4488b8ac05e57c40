#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/GlimmetGroundRoaming.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// In this order: hovering is the first four, the personality beats the second to fourth, the reveal
// the fifth to eleventh, the skeleton shown the sixth to tenth.
enum class GhostState : std::uint8_t {
    sheetedIdle,
    sheetedBlink,
    sheetedShiver,
    sheetedBoo,
    revealStarting,
    sheetLifting,
    skeletonRevealed,
    skeletonStunned,
    skeletonRattle,
    sheetReturning,
    redraping,
    grabbed,
    flying,
    landing,
};

enum class GhostPersonalityBeat : std::uint8_t { blink, shiver, boo };

namespace GhostStates {

constexpr bool isHovering(GhostState s) { return s <= GhostState::sheetedBoo; }
constexpr bool isPersonalityBeat(GhostState s) { return s >= GhostState::sheetedBlink && s <= GhostState::sheetedBoo; }
constexpr bool isReveal(GhostState s) { return s >= GhostState::revealStarting && s <= GhostState::redraping; }
constexpr bool showsSkeleton(GhostState s) { return s >= GhostState::sheetLifting && s <= GhostState::sheetReturning; }

}  // namespace GhostStates

// The Ghost's constants; the defaults are what the catalogue passes. Seconds, points per second, y up.
struct GhostTuning {
    double gravity = -1700;
    double landingDuration = 0.35;
    double airDragPerSecond = 0.02;
    double hoverPeriod = 2.6;
    double blinkDuration = 0.16;
    double shiverDuration = 0.65;
    double booDuration = 1.0;
    double revealStartDuration = 0.2;
    double sheetLiftDuration = 0.3;
    double skeletonHoldDuration = 2.0;
    double skeletonStunnedDuration = 0.7;
    double skeletonRattleDuration = 0.7;
    double sheetReturnDuration = 0.6;
    double redrapeDuration = 0.4;
    double driftSpeed = 24;

    bool operator==(const GhostTuning&) const = default;
};

// The Halloween Ghost: it never walks. It hovers with a slow bob and drifts toward random waypoints of
// the roaming area its host gives it (along the floor when that is locked), plays a blink, shiver or boo
// now and then, and on a click throws off its sheet: a skeleton stands, is stunned, rattles, and the
// sheet comes back down. It is grabbed, thrown and knocked into the air like any creature. Main thread.
class GhostModel final : public GlimmetWalkingBody<GhostState>,
                         public GlimmetRoamingContextReceiving,
                         public GlimmetPutAwayResettable {
public:
    static constexpr std::string_view speciesID = "ghost";
    using BeatChooser = std::function<std::optional<GhostPersonalityBeat>()>;
    using GapSource = std::function<double()>;

    // Empty closures take the catalogue's draws: boo 4 %, shiver 12 %, blink 28 %, none 56 %; a gap
    // uniform in [3.2, 7] s; the shared unit random source for waypoints.
    explicit GhostModel(const GhostTuning& tuning = {}, BeatChooser choosePersonalityBeat = {},
                        GapSource nextPersonalityGap = {}, UnitRandom randomUnit = {});

    // The catalogue's beat for a unit draw r: r < 0.04 boo, < 0.16 shiver, < 0.44 blink, else none.
    static std::optional<GhostPersonalityBeat> personalityBeat(double r);

    const GhostTuning& tuning() const { return tuning_; }
    double stateElapsed() const { return stateElapsed_; }
    double personalityGap() const { return personalityGap_; }
    const std::optional<GlimmetRoamingContext>& roamingContext() const { return roamingContext_; }
    const GlimmetGroundRoaming& groundRoaming() const { return groundRoaming_; }

    // The click: from a hovering state the reveal starts (true); otherwise nothing (false).
    bool poke();
    bool canStartReveal() const { return isHovering(); }
    // From sheetedIdle only.
    bool beginBlink() { return beginBeat(GhostState::sheetedBlink); }
    bool beginShiver() { return beginBeat(GhostState::sheetedShiver); }
    bool beginBoo() { return beginBeat(GhostState::sheetedBoo); }
    // Back to hovering with a fresh gap; the host calls it when the creature is put away.
    void resetToSheetedIdle();

    bool isHovering() const { return GhostStates::isHovering(state_); }
    bool isPersonalityBeat() const { return GhostStates::isPersonalityBeat(state_); }
    bool isRevealInProgress() const { return GhostStates::isReveal(state_); }
    bool showsSkeleton() const { return GhostStates::showsSkeleton(state_); }
    // 0 up to 1 through the hover bob; 0 outside hovering.
    double hoverPhase() const;
    // Progress through the current timed state; 0 in the untimed ones.
    double authoredProgress() const;
    // How far the sheet is off the body: up over sheetLifting, 1 while bare, down over sheetReturning.
    double sheetDetachedProgress() const;
    bool showsDetachedSheet() const { return sheetDetachedProgress() > 0; }
    double landingProgress() const;

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetRoamingContextReceiving
    void updateRoamingContext(const GlimmetRoamingContext& context) override { roamingContext_ = context; }
    void clearRoamingContext() { roamingContext_.reset(); }

    // GlimmetPutAwayResettable
    bool resetForPutAway() override {
        resetToSheetedIdle();
        return true;
    }

private:
    void enterLanding() override;
    bool beginBeat(GhostState beat);
    void enter(GhostState next);
    void beginRoamingTowardNextWaypoint();
    DesktopPoint idleDrift(double dt);
    // The duration of a timed state; none for sheetedIdle, grabbed and flying.
    std::optional<double> duration(GhostState state) const;
    void finishTimedState();

    GhostTuning tuning_;
    BeatChooser choosePersonalityBeat_;
    GapSource nextPersonalityGap_;
    UnitRandom randomUnit_;
    double stateElapsed_ = 0;
    double hoverElapsed_ = 0;
    double personalityElapsed_ = 0;
    double personalityGap_ = 0;
    std::optional<GlimmetRoamingContext> roamingContext_;
    GlimmetGroundRoaming groundRoaming_;
    GlimmetGroundRoamingPolicy roamingPolicy_ = GlimmetGroundRoamingPolicy::defaultPolicy;
};

}  // namespace glimmets
