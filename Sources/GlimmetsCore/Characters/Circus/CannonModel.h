#pragma once

#include "Characters/Circus/CannonLoadRules.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <optional>
#include <string>

namespace glimmets {

// Where the cannon stands.
enum class CannonState : std::uint8_t { idle, grabbed, flying, landing };

// How far a shot has got; independent of the placement.
enum class CannonSemanticState : std::uint8_t { idle, aimed, loaded, firing, recoil };

struct CannonTuning {
    double gravity = -1700;           // pt/s², negative is down
    double landingDuration = 0.35;    // s
    double airDragPerSecond = 0.02;   // share of the velocity lost per second of flight
    double aimBeatDuration = 0.12;    // s in `aimed` before `firing`
    double firingDuration = 0.1;      // s in `firing` before `recoil`
    double recoilDuration = 0.35;     // s in `recoil` before the cannon is calm and empty
    double maxReleaseSpeed = 520;     // pt/s: a throw is capped to this

    bool operator==(const CannonTuning&) const = default;
};

// What the cannon's view draws.
struct CannonPresentation {
    CannonState placementState = CannonState::idle;
    CannonSemanticState semanticState = CannonSemanticState::idle;
    bool payloadPresent = false;
    std::optional<std::string> payloadSpeciesId;
    double facing = 1;  // +1 right, -1 left

    bool operator==(const CannonPresentation&) const = default;
};

// The circus cannon: a wheeled cannon that is dragged, thrown and turned, and that a coordinator loads
// with a creature and fires. Its placement (standing, held, flying, settling) and its shot (empty,
// loaded, aiming, firing, recoiling) are two machines that only meet where a load or a click asks the
// cannon to stand. Main thread only.
class CannonModel final : public GlimmetBodyBehavior<CannonState>, public GlimmetDragFacing {
public:
    static constexpr const char* speciesID = "circus-cannon";
    static constexpr double minimumKnockImpulse = GlimmetBehavior::minimumContactImpulse;
    // Share of the speed kept, reversed, at a screen side and at the top edge.
    static constexpr double wallBounce = 0.4;
    static constexpr double ceilingBounce = 0.35;

    explicit CannonModel(const CannonTuning& tuning = {},
                         const GlimmetCannonLoadProfile& loadProfile = CannonLoadProfile::compactDefault());

    CannonSemanticState semanticState() const { return semanticState_; }
    bool payloadPresent() const { return payloadSpeciesId_.has_value(); }
    const std::optional<std::string>& payloadSpeciesId() const { return payloadSpeciesId_; }
    double facing() const { return facing_; }
    const CannonTuning& tuning() const { return tuning_; }
    const GlimmetCannonLoadProfile& loadProfile() const { return loadProfile_; }

    CannonPresentation stagePresentation() const;
    // The profile for the way the cannon faces; every capture and muzzle computation uses this one.
    GlimmetCannonLoadProfile effectiveLoadProfile() const;
    double landingProgress() const;

    // Empty, calm, and standing or held.
    bool acceptsLoad() const;
    // Ignored unless the cannon accepts a load.
    void markLoaded(const std::string& payloadSpeciesId);
    // A standing, loaded cannon starts its shot (true); anything else refuses and changes nothing.
    bool registerClickIntent();
    // The payload leaves; a loaded or aiming cannon calms down, a shot already firing plays out.
    void clearLoadedPresentation();
    void toggleFacing() { facing_ = facing_ < 0 ? 1 : -1; }
    // Standing, still, empty and calm: the cannon was put away.
    void resetToCalm();

    // GlimmetDragFacing: the cannon turns toward the drag.
    void faceToward(double horizontalDirection) override;

    // GlimmetBehavior
    GlimmetPresentation presentation() const override;
    void grab() override;
    // Capped to maxReleaseSpeed; a sideways throw turns the cannon its way.
    void release(DesktopPoint velocity) override;
    // A knock of at least 16 pt/s sends a cannon that is not already flying off.
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void advanceShot(double dt);
    void enterShotState(CannonSemanticState next);
    void clearPayload() { payloadSpeciesId_.reset(); }

    CannonSemanticState semanticState_ = CannonSemanticState::idle;
    // Present exactly while a payload is loaded.
    std::optional<std::string> payloadSpeciesId_;
    double facing_ = 1;
    CannonTuning tuning_;
    GlimmetCannonLoadProfile loadProfile_;
    double stateElapsed_ = 0;
    double semanticElapsed_ = 0;
};

}  // namespace glimmets
