#pragma once

#include "Hosting/GlimmetFloorWalkerModel.h"
#include "World/GlimmetWorldObservationReceiver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

namespace AstronomerIdentity {
inline constexpr const char* speciesID = "astronomer";
inline constexpr const char* packID = "space";
}  // namespace AstronomerIdentity

enum class AstronomerState : std::uint8_t {
    idle,
    wandering,
    returningToTelescope,
    aligningTelescope,
    observing,
    notingObservation,
    excited,
    drowsy,
    sleepingAtTelescope,
    waking,
    grabbed,
    flying,
    landing,
};

struct AstronomerTuning {
    double gravity = -1700;
    double airDragPerSecond = 0.02;
    double landingDuration = 0.35;
    double idleDuration = 3.2;
    double wanderDuration = 4.0;
    double alignDuration = 0.9;
    double observeDuration = 2.6;
    double noteDuration = 1.1;
    double excitedDuration = 0.9;
    double drowsyDuration = 0.8;
    double sleepDuration = 2.6;
    double wakeDuration = 0.8;
    double localWalkSpeed = 34;
    double wanderDistanceMin = 20;
    double wanderDistanceMax = 58;  // also the limit of the figure's offset from the telescope
    double wanderProbability = 0.42;
    double noteProbability = 0.46;
    double sleepProbability = 0.08;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    // The maximum distance raised to the minimum, the three chances clamped to [0, 1] (NaN is 0).
    AstronomerTuning normalized() const;
    bool operator==(const AstronomerTuning&) const = default;
};

// The Astronomer stands beside its own telescope, drawn in the same panel. It never moves its panel
// along the floor: its strolls are an offset of the figure from the telescope. On its own it idles,
// strolls and comes back, aligns, observes, then notes, dozes or idles again; the observation hub hands
// it world events, which it watches at the telescope and reports once finished. Main thread only.
class AstronomerModel final : public GlimmetFloorWalkerModel,
                              public GlimmetWorldObservationReceiver,
                              public GlimmetInactiveLifecycleResettable {
public:
    using UnitRandom = std::function<double()>;
    static constexpr const char* speciesID = AstronomerIdentity::speciesID;

    // Without sources: uniform draws from [0, 1) and blink intervals from [3, 7] s.
    explicit AstronomerModel(const AstronomerTuning& tuning = {}, UnitRandom randomUnit = {},
                             std::function<double()> randomBlinkInterval = {});

    AstronomerState state() const { return state_; }
    double localAstronomerOffsetX() const { return localOffsetX_; }
    const AstronomerTuning& tuning() const { return tuning_; }
    bool wantsLocalGroundMotion() const;
    bool isAtTelescope() const;
    double landingProgress() const;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == AstronomerState::flying; }
    bool isHeld() const override { return state_ == AstronomerState::grabbed; }
    bool wantsGroundMotion() const override { return false; }
    // Landing only in its landing beat, with its progress.
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetWorldObservationReceiver
    std::optional<std::string> activeObservationEventID() const override { return activeEventID_; }
    std::optional<int> activeObservationImportance() const override { return activeImportance_; }
    std::optional<std::string> completedObservationEventID() const override { return completedEventID_; }
    // Refused for an empty id, while drowsy, asleep, waking, held, flying or landing, and for an event
    // not strictly more important than the one being watched.
    bool beginObservation(const std::string& eventID, int importance) override;
    void cancelObservation(const std::string& eventID) override;
    std::optional<std::string> consumeCompletedObservationEventID() override;

    // Only from idle, aligning, observing or noting.
    bool beginExcitedReaction();
    // Back at the telescope, idle, with no event of any kind.
    void resetPersonality();
    void resetForInactiveLifecycle() override { resetPersonality(); }

private:
    void enterLanding() override { enter(AstronomerState::landing); }
    void enter(AstronomerState next);
    void enter(AstronomerState next, double target);
    // Enters `atTelescope` when the figure stands at the telescope, else walks back to it.
    void headForTelescope(AstronomerState atTelescope);
    bool after(double duration, double dt);
    double unitDraw();
    void beginPersonalityCycle();
    void chooseAftermath();
    void finishReaction();
    void moveLocalAstronomer(double target, double dt);
    void clearActiveObservation();

    AstronomerState state_ = AstronomerState::idle;
    double localOffsetX_ = 0;
    std::optional<std::string> activeEventID_;
    std::optional<int> activeImportance_;
    std::optional<std::string> completedEventID_;
    AstronomerTuning tuning_;
    double stateElapsed_ = 0;
    double targetLocalOffsetX_ = 0;
    UnitRandom randomUnit_;
};

}  // namespace glimmets
