#pragma once

#include "Characters/Walker/ClickBlinkWalkerModel.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetPresentationForms.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

enum class PeanutButterJellyStandaloneKind : std::uint8_t { peanutButter, jelly };

std::string_view speciesID(PeanutButterJellyStandaloneKind kind);

using PeanutButterJellyStandaloneState = WalkerState;

// The pose the pair's reunion holds a sandwich in; each has the rank of the reunion phase that sets it.
enum class PeanutButterJellyPairPose : std::uint8_t { none, notice, approach, reach, fingertipTouch };

struct PeanutButterJellyStandaloneTuning {
    double gravity = -1700;
    double walkSpeed = 0;
    double idleDuration = 0;
    double walkDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{.minOpenInterval = 2.8, .maxOpenInterval = 6.5, .closedDuration = 0.14};

    // Jelly is the quicker, more restless of the two.
    static PeanutButterJellyStandaloneTuning defaults(PeanutButterJellyStandaloneKind kind);

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    WalkerRules rules() const {
        return {.walkDuration = walkDuration,
                .flightWallHitTurns = false,
                .releaseTurns = false,
                .landingShowsProgress = true,
                .ambientBlink = ambientBlink};
    }
    bool operator==(const PeanutButterJellyStandaloneTuning&) const = default;
};

// Peanut Butter or Jelly on its own: a walker whose walks last a set time in a freshly drawn direction,
// whose idle eyes blink now and then and which shuts its eyes for a moment when clicked (a walk goes on
// afterwards). A throw does not turn it. The pair's reunion puts it in a pair pose: while posed it never
// moves, turns, times or blinks by itself (the reunion moves its panel); leaving the pose, a grab or a
// throw returns it to an idle spell.
class PeanutButterJellyStandaloneModel final : public ClickBlinkWalkerModel,
                                               public GlimmetStandalonePeanutButterJellyForm,
                                               public GlimmetPutAwayResettable {
public:
    // chooseFacing: its sign is the direction of each walk (by default ±1 with equal chance);
    // randomBlinkInterval: the idle blink's open intervals (by default uniform within the tuning's).
    // Without a tuning, the kind's defaults. It starts facing right.
    explicit PeanutButterJellyStandaloneModel(PeanutButterJellyStandaloneKind kind,
                                              std::optional<PeanutButterJellyStandaloneTuning> tuning = std::nullopt,
                                              std::function<double()> chooseFacing = nullptr,
                                              std::function<double()> randomBlinkInterval = nullptr);

    PeanutButterJellyStandaloneKind kind() const { return kind_; }
    const PeanutButterJellyStandaloneTuning& tuning() const { return tuning_; }
    PeanutButterJellyPairPose pairPose() const { return pairPose_; }
    bool isPairChoreographyControlled() const { return pairPose_ != PeanutButterJellyPairPose::none; }
    bool canBeginPairChoreography() const;
    // Open throughout a pair pose, whatever a click blink cut short by it still has left.
    bool eyesClosed() const { return !isPairChoreographyControlled() && ClickBlinkWalkerModel::eyesClosed(); }
    double clickBlinkRemaining() const { return reactionRemaining(); }

    // Refused while posed, besides the walker's own refusals.
    bool beginClickBlink();
    bool reactToClick() override { return beginClickBlink(); }

    // A pose: refused (false, nothing changed) when not yet posed and grabbed, flying or landing;
    // otherwise Stand Still off, facing toward the direction (beyond 0.001) and the pose held, the state
    // kept. None: a pose that was set ends in a fresh idle spell. The reunion turns Peanut Butter (on the
    // left) with +1 and Jelly with -1.
    bool setPairPose(PeanutButterJellyPairPose pose, double facingToward);
    void cancelPairChoreography() { setPairPose(PeanutButterJellyPairPose::none, 0); }

    // GlimmetStandalonePeanutButterJellyForm: unposed, at rest in a fresh idle spell; a click blink
    // and Stand Still are left as they are.
    void prepareForFreshSpawn() override;

    // GlimmetPutAwayResettable: a sandwich put away leaves the reunion; the view keeps its pose.
    bool resetForPutAway() override {
        cancelPairChoreography();
        return false;
    }

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetActivityClass simulationActivityClass() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;

    // GlimmetStandStillControlling: turned on while posed, it takes effect when the pose ends, so the
    // posed state stays as it is.
    bool isStandStillEnabled() const override;
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing: only a direction beyond 0.001 turns.
    void faceToward(double horizontalDirection) override;

private:
    void leavePose();

    PeanutButterJellyStandaloneKind kind_;
    PeanutButterJellyStandaloneTuning tuning_;
    PeanutButterJellyPairPose pairPose_ = PeanutButterJellyPairPose::none;
    bool standStillWhilePosed_ = false;
};

}  // namespace glimmets
