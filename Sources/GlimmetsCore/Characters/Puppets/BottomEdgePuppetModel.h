#pragma once

#include "BottomEdgePuppetGag.h"
#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/GlimmetBottomEdgePuppet.h"
#include "Motion/GlimmetBottomEdgePuppetEdgePatrol.h"
#include "Motion/MotionMath.h"

#include <string>

namespace glimmets {

enum class BottomEdgePuppetState { edgeIdle, grabbed, flying, landing, returning };

struct BottomEdgePuppetTuning {
    double gravity = 0;               // points per second squared, y up
    double landingDuration = 0;       // seconds standing on the floor before sinking back
    double airDragPerSecond = 0;      // fraction of the horizontal speed lost per second of flight
    double returnSpeed = 0;           // points per second, downward
    double bobAmplitude = 0;          // points
    double bobPeriod = 0;             // seconds
    double swayAmplitude = 0;         // points
    double hiddenHeightFraction = 0;  // share of the character height below the edge

    // What the catalogue builds every puppet with.
    static BottomEdgePuppetTuning catalogue();

    bool operator==(const BottomEdgePuppetTuning&) const = default;
};

// A craft-stick puppet living half sunk below the screen's bottom edge. Homed, it shuffles along the
// edge with pauses between walks, bobs and sways; a click plays its gag (a row of data, see
// BottomEdgePuppetGag) while the patrol waits. Grabbed and thrown it flies under gravity, lands, stands
// for a moment and sinks straight down until the host sets it back in the edge. Every puppet is this
// machine with its own gag; each species' class only names it. Main thread only.
class BottomEdgePuppetModel : public GlimmetBodyBehavior<BottomEdgePuppetState>,
                              public GlimmetDragFacing,
                              public GlimmetBottomEdgePuppet,
                              public GlimmetClickReacting {
public:
    static constexpr double wallBounce = -0.3;
    static constexpr double patrolSpeed = 3.2;  // points per second
    static constexpr GlimmetBottomEdgePuppetEdgePatrol::DurationRange walkDurations{1.2, 2.8};
    static constexpr GlimmetBottomEdgePuppetEdgePatrol::DurationRange pauseDurations{2.2, 5};

    // Without `randomUnit` the facing, the clock phases and the patrol draw from the system generator.
    BottomEdgePuppetModel(const BottomEdgePuppetGag& gag, BottomEdgePuppetTuning tuning, UnitRandom randomUnit);

    double facing() const { return facing_; }
    const BottomEdgePuppetTuning& tuning() const { return tuning_; }
    const BottomEdgePuppetGag& gag() const { return gag_; }
    bool isWalkingAlongEdge() const { return edgePatrol_.isWalking(); }

    // The gag: refused (false, nothing changes) unless homed with no gag running.
    bool beginClickReaction();
    bool isClickReacting() const { return clickReactionActive_; }
    // 0 unless the gag runs.
    int clickReactionFrame() const;
    // Empty unless the gag runs (and for a gag without frames).
    const std::string& clickReactionAssetStem() const;
    // A gag of one timed pose answers to these names too (Rex Tape's chomp).
    bool beginClickChomp() { return beginClickReaction(); }
    bool isClickChomping() const { return clickReactionActive_; }
    double clickChompRemaining() const;

    bool isClickReactionGuarded() const override { return true; }
    bool reactToClick() override { return beginClickReaction(); }

    void faceToward(double horizontalDirection) override;

    bool isBottomEdgeHomed() const override { return state_ == BottomEdgePuppetState::edgeIdle; }
    bool isReturningToBottomEdge() const override { return state_ == BottomEdgePuppetState::returning; }
    double bottomEdgeHiddenHeightFraction() const override;
    double bottomEdgeBobOffsetY() const override { return bobOffsetY_; }
    double bottomEdgeSwayOffsetX() const override { return swayOffsetX_; }
    double bottomEdgeBobAmplitude() const override;
    void arriveAtBottomEdge() override;

    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override { return GlimmetActivityClass::realtime; }

private:
    // Back to a fresh patrol pause with the offsets at rest; the bob and sway clocks keep running.
    void settleOffsets();
    void endGag();
    double unit() const;

    const BottomEdgePuppetGag& gag_;
    UnitRandom randomUnit_;
    double facing_ = 1;
    BottomEdgePuppetTuning tuning_;
    double landingElapsed_ = 0;
    double bobPhase_ = 0;
    double swayPhase_ = 0;
    GlimmetBottomEdgePuppetEdgePatrol edgePatrol_;
    double clickReactionElapsed_ = 0;
    bool clickReactionActive_ = false;
    double bobOffsetY_ = 0;
    double swayOffsetX_ = 0;
};

// A species' own model class: the shared machine with the species' gag row. Each species is a class of
// its own, so its view can tell its model from another puppet's. `Species` brings `gag()`.
template <class Species>
class BottomEdgePuppetSpeciesModel final : public BottomEdgePuppetModel {
public:
    explicit BottomEdgePuppetSpeciesModel(BottomEdgePuppetTuning tuning = BottomEdgePuppetTuning::catalogue(),
                                          UnitRandom randomUnit = nullptr)
        : BottomEdgePuppetModel(Species::gag(), tuning, std::move(randomUnit)) {}

    static const BottomEdgePuppetGag& speciesGag() { return Species::gag(); }
    static const std::vector<std::string>& clickReactionFrameStems() { return Species::gag().frameStems; }
    static int clickReactionFrameCount() { return static_cast<int>(Species::gag().frameStems.size()); }
};

}  // namespace glimmets
