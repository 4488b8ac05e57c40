#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/PlayfieldBounds.h"
#include "WorldObjects/GlimmetReturningPropPath.h"

#include <cstdint>
#include <optional>
#include <string>

namespace glimmets {

// In flight order; `complete` and `cancelled` are terminal.
enum class GlimmetReturningPropSessionPhase : std::uint8_t {
    outbound, nearMiss, returning, optionalContact, ownerReturn, complete, cancelled,
};

enum class GlimmetReturningPropReturnAnchorPolicy : std::uint8_t {
    fixedSnapshot,    // back to the path's owner return point
    followLiveOwner,  // back to the owner's last reported position
};

struct GlimmetReturningPropSessionIdentity {
    std::string sessionId;
    std::string ownerId;
    std::optional<std::string> targetId;  // none: a throw at nobody

    bool operator==(const GlimmetReturningPropSessionIdentity&) const = default;
};

// Phase durations in seconds; one of 0 or less ends its phase at the next tick that moves time.
struct GlimmetReturningPropSessionTuning {
    double outboundDuration = 0;
    double nearMissDuration = 0;
    double returningDuration = 0;
    double optionalContactDuration = 0;
    double ownerReturnDuration = 0;

    bool operator==(const GlimmetReturningPropSessionTuning&) const = default;
};

// The usable screen area captured when the throw starts.
struct GlimmetReturningPropFrozenPlayfield {
    DesktopRect rect;

    GlimmetReturningPropFrozenPlayfield() = default;
    explicit GlimmetReturningPropFrozenPlayfield(const DesktopRect& rect) : rect(rect) {}
    explicit GlimmetReturningPropFrozenPlayfield(const PlayfieldBounds& bounds) : rect(bounds.rect) {}

    bool operator==(const GlimmetReturningPropFrozenPlayfield&) const = default;
};

struct GlimmetReturningPropSessionInputs {
    GlimmetReturningPropSessionIdentity identity;
    bool contactEnabled = false;
    GlimmetReturningPropSessionTuning tuning;
    std::optional<GlimmetReturningPropPath> path;
    GlimmetReturningPropReturnAnchorPolicy returnAnchorPolicy = GlimmetReturningPropReturnAnchorPolicy::fixedSnapshot;
    std::optional<GlimmetReturningPropFrozenPlayfield> playfield;
    double authoredArcAmplitude = 0;  // sideways bow of both legs in points, before fitting

    bool operator==(const GlimmetReturningPropSessionInputs&) const = default;
};

struct GlimmetReturningPropSessionSample {
    GlimmetReturningPropSessionPhase phase = GlimmetReturningPropSessionPhase::outbound;
    double progress = 0;  // 0 to 1 of the current phase
    DesktopPoint position;
    bool contactOccurred = false;
    bool catchCompleted = false;

    bool operator==(const GlimmetReturningPropSessionSample&) const = default;
};

// One flight of a returning prop from throw to catch. The path is fitted into the frozen playfield once,
// at creation; time moves only through tick(), so the flight replays exactly. A tick allocates nothing.
class GlimmetReturningPropSession final {
public:
    // Half the prop's panel: the whole prop stays inside the playfield.
    static constexpr double playfieldHalfExtent = 24;
    // Once the prop has touched the target, at most this much of the return leg remains.
    static constexpr double hurryAfterContact = 0.24;
    // Samples of the return leg tested for contact when the leg ends.
    static constexpr int returnLegContactSamples = 24;

    explicit GlimmetReturningPropSession(GlimmetReturningPropSessionInputs inputs);

    // Starts the same flight over; the fitted path is kept.
    void begin();
    GlimmetReturningPropSessionSample tick(double deltaTime);
    void updateLiveOwnerReturn(DesktopPoint point);
    void notifyOwnerInvalidated();
    void cancel();
    void complete();

    const GlimmetReturningPropSessionInputs& inputs() const { return inputs_; }
    const std::optional<DesktopPoint>& resolvedNearMiss() const { return resolvedNearMiss_; }
    const std::optional<GlimmetReturningPropPath>& effectivePath() const { return effectivePath_; }
    const std::optional<GlimmetReturningPropPathConstraintResult>& pathConstraint() const { return pathConstraint_; }
    GlimmetReturningPropSessionPhase phase() const { return phase_; }
    double elapsed() const { return elapsed_; }
    bool didFireContact() const { return didFireContact_; }
    bool didCatchComplete() const { return didCatchComplete_; }
    const std::optional<DesktopPoint>& liveOwnerReturn() const { return liveOwnerReturn_; }

    double arcAmplitude() const;
    DesktopPoint returnTarget() const;
    double progress() const;
    DesktopPoint position() const;
    bool isTerminal() const;
    bool outboundClearsContact() const;
    GlimmetReturningPropSessionSample sample() const;

private:
    double duration(GlimmetReturningPropSessionPhase phase) const;
    void advanceIfDue();
    void enter(GlimmetReturningPropSessionPhase next);
    void fireContactIfReturnLegTouches();
    bool contactPossible() const;

    GlimmetReturningPropSessionInputs inputs_;
    std::optional<DesktopPoint> resolvedNearMiss_;
    std::optional<GlimmetReturningPropPath> effectivePath_;
    std::optional<GlimmetReturningPropPathConstraintResult> pathConstraint_;
    GlimmetReturningPropSessionPhase phase_ = GlimmetReturningPropSessionPhase::outbound;
    double elapsed_ = 0;
    bool didFireContact_ = false;
    bool didCatchComplete_ = false;
    std::optional<DesktopPoint> liveOwnerReturn_;
};

}  // namespace glimmets
