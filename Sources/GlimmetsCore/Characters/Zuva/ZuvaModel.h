#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

enum class ZuvaState : std::uint8_t { idle, walking, grabbed, flying, landing, glimmifying };

// Zuva's constants. Speeds in points per second, times in seconds.
struct ZuvaTuning {
    static constexpr int walkColumns = 5;
    static constexpr int walkRows = 5;
    // The sheet has 25 cells; the first 21 are the walk.
    static constexpr int walkFrameCount = 21;

    double gravity;
    double walkSpeed;
    double idleDuration;
    double walkDuration;
    double landingDuration;
    double airDragPerSecond;
    double walkFrameDuration;
    double smugDuration;

    // A walk frame of 0.01 s or less becomes 0.01 s.
    ZuvaTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration, double landingDuration,
               double airDragPerSecond, double walkFrameDuration, double smugDuration);

    bool operator==(const ZuvaTuning&) const = default;

    // The values the catalogue passes.
    static ZuvaTuning catalogue() { return {-1700, 40, 1.5, 3.2, 0.28, 0.02, 0.055, 0.85}; }
};

// Zuva, the small alien with the glimmifier ray gun: idles, wanders along the floor, turns smug when
// clicked, is grabbed and thrown, and plays the ray-gun frames of a shot, telling once when the shot
// hits. Which creature it aims at and what the shot does is the glimmifier coordinator's. Main thread.
class ZuvaModel : public GlimmetSteeredWalkingBody<ZuvaState>, public GlimmetClickReacting {
public:
    // Without an initial facing, a coin of `randomUnit` (the system generator when none) picks it.
    explicit ZuvaModel(const ZuvaTuning& tuning, std::optional<double> initialFacing = std::nullopt,
                       UnitRandom randomUnit = {});

    bool isSmug() const { return isSmug_; }
    const ZuvaTuning& tuning() const { return tuning_; }
    double cooldownRemaining() const { return cooldownRemaining_; }
    double smugRemaining() const { return smugRemaining_; }
    const std::vector<int>& glimmifyPlaylist() const { return glimmifyPlaylist_; }
    int glimmifyPlaylistIndex() const { return glimmifyPlaylistIndex_; }

    // 0…20 while walking, else 0.
    int walkFrame() const;
    // The ray-gun frame showing; 0 outside a shot.
    int glimmifyFrame() const;
    bool canBeginGlimmify() const;

    // The smug pose: false (nothing changes) while smug or in any state but idle and walking.
    bool beginClickSmug();
    // An opportunity to fire toward a creature `facing` away (its sign): a roll of 0.4 or more declines
    // it and costs a full cooldown, as does nothing else. True when the shot started.
    bool beginGlimmify(double facing, bool reducedMotion, double shootRoll);
    // Whether the impact frame was reached since the last call; clears it.
    bool consumeGlimmifyImpact();

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickSmug(); }

    // GlimmetStandStillControlling
    void setStandStillEnabled(bool enabled) override;

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void enterLanding() override;
    // A shot cut short never hits, and still costs the cooldown.
    void dropRunningShot();
    void clearSmug();
    void stepGlimmify(double dt);

    bool isSmug_ = false;
    ZuvaTuning tuning_;
    double idleElapsed_ = 0;
    double walkElapsed_ = 0;
    double wanderElapsed_ = 0;
    double landingElapsed_ = 0;
    double smugRemaining_ = 0;
    bool resumeWalkAfterSmug_ = false;
    std::vector<int> glimmifyPlaylist_;
    int glimmifyPlaylistIndex_ = 0;
    double glimmifyElapsed_ = 0;
    double cooldownRemaining_ = 0;
    bool glimmifyImpactReady_ = false;
};

}  // namespace glimmets
