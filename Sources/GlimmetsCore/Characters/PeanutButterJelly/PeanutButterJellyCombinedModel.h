#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetWalkingBody.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

enum class PeanutButterJellyCombinedState : std::uint8_t {
    idle, waddling, grabbed, flying, landing, clickJiggle, separating
};

// The split back into two: the sandwich sags, then its seam breaks.
enum class PeanutButterJellySeparationPhase : std::uint8_t { none, sag, breakSeam, complete };

// Points, seconds; gravity is negative (desktop y grows up). The member defaults are the catalogue's.
struct PeanutButterJellyCombinedTuning {
    double gravity = -1700;
    double waddleSpeed = 22;
    double idleDuration = 2.2;
    double waddleDuration = 4.0;
    double landingDuration = 0.4;
    double clickJiggleDuration = 0.34;
    double sagDuration = 0.42;
    double breakDuration = 0.28;
    double airDragPerSecond = 0.02;  // share of the horizontal flight speed lost per second
    double postTransformVirazeDuration = 0.55;

    bool operator==(const PeanutButterJellyCombinedTuning&) const = default;
};

// How many creatures of the sandwich line stand on the desktop once a commit is done, whatever stood
// there before.
namespace PeanutButterJellyRuntimeCensus {
struct Counts {
    int peanutButter = 0;
    int jelly = 0;
    int combined = 0;
    bool operator==(const Counts&) const = default;
};
Counts afterTransformCommit(const Counts& before);
Counts afterSeparateCommit(const Counts& before);
}  // namespace PeanutButterJellyRuntimeCensus

// The combined sandwich, a temporary form: it idles and waddles on two frames, jiggles when clicked,
// is grabbed, thrown and lands like a walker, plays the viraze for a moment after the transform, and
// separates on request (sag, then the seam breaks). A separation cannot be undone or interrupted: the
// model stays complete until the reunion's coordinator replaces it by the two halves.
class PeanutButterJellyCombinedModel final : public GlimmetSteeredWalkingBody<PeanutButterJellyCombinedState>,
                                             public GlimmetClickReacting,
                                             public GlimmetCombinedPeanutButterJellyForm,
                                             public GlimmetPutAwayResettable {
public:
    static constexpr double waddleFrameDuration = 0.28;
    static constexpr double wallBounce = -0.3;

    // chooseFacing: its sign is the direction of each waddle (by default ±1 with equal chance).
    explicit PeanutButterJellyCombinedModel(const PeanutButterJellyCombinedTuning& tuning = {},
                                            std::function<double()> chooseFacing = nullptr);

    const PeanutButterJellyCombinedTuning& tuning() const { return tuning_; }
    PeanutButterJellySeparationPhase separationPhase() const { return separationPhase_; }
    int waddleFrame() const { return waddleFrame_; }
    bool prefersVirazePose() const { return prefersVirazePose_; }
    bool isSeparating() const { return state_ == PeanutButterJellyCombinedState::separating; }
    bool canBeginSeparation() const;
    double landingProgress() const;
    std::string_view formID() const;

    // Only from idle or waddling; ends the viraze.
    bool beginClickJiggle();
    // Only when canBeginSeparation(); false and nothing changed otherwise.
    bool beginSeparation();

    // GlimmetCombinedPeanutButterJellyForm: at rest facing right in an idle spell, no separation; the
    // viraze plays when asked for.
    void resetAfterSpawn(bool playTransformViraze) override;

    // GlimmetPutAwayResettable: put away, it rests as after a spawn without the viraze (view synced).
    bool resetForPutAway() override {
        resetAfterSpawn(false);
        return true;
    }

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickJiggle(); }

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    GlimmetActivityClass simulationActivityClass() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;

    // GlimmetStandStillControlling: turning it on ends a waddle and stops all motion, in every state.
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing: only a direction beyond 0.001 turns.
    void faceToward(double horizontalDirection) override;

private:
    void enterLanding() override;
    void enter(PeanutButterJellyCombinedState state);
    void clearViraze();

    PeanutButterJellyCombinedTuning tuning_;
    std::function<double()> chooseFacing_;
    PeanutButterJellySeparationPhase separationPhase_ = PeanutButterJellySeparationPhase::none;
    int waddleFrame_ = 0;
    bool prefersVirazePose_ = false;
    double stateElapsed_ = 0;
    double virazeRemaining_ = 0;
};

}  // namespace glimmets
