#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/GlimmetAmbientBlink.h"

#include <functional>
#include <string_view>

namespace glimmets {

// Held only while grabbed: a squeezed pet is not held.
enum class SquishyDeskPetState { idle, squeezed, grabbed, flying, landing };

struct SquishyDeskPetTuning {
    double gravity = 0;            // points per second squared, y up
    double landingDuration = 0;    // seconds
    double airDragPerSecond = 0;   // fraction of the horizontal speed lost per second of flight
    GlimmetAmbientBlinkTuning ambientBlink;

    // What the catalogue builds every squishy pet with.
    static SquishyDeskPetTuning catalogue();

    bool operator==(const SquishyDeskPetTuning&) const = default;
};

// A static desk pet that rests on the floor and blinks, squishes while the user holds the mouse button
// on it, and can be dragged and thrown: it flies under gravity with a little horizontal air drag,
// rebounds softly from the sides, lands with a short pose and rests again. It never walks and has no
// click reaction. The squishy pets and the lines built on the same design share this machine; each
// species' own model class only names it. Main thread only.
class SquishyDeskPetModel : public GlimmetBodyBehavior<SquishyDeskPetState>, public GlimmetDragFacing {
public:
    static constexpr double wallBounce = -0.3;

    // Without a source, the blink's open intervals are drawn from the shared random source.
    SquishyDeskPetModel(std::string_view speciesID, SquishyDeskPetTuning tuning,
                        std::function<double()> randomOpenInterval = nullptr);

    std::string_view speciesIdentifier() const { return speciesID_; }
    double facing() const { return facing_; }
    bool eyesClosed() const { return eyesClosed_; }
    const SquishyDeskPetTuning& tuning() const { return tuning_; }
    bool isSqueezeHeld() const { return state_ == SquishyDeskPetState::squeezed; }
    // Through the landing pose, 0 to 1; 0 outside it.
    double landingProgress() const;

    // The view's press: true when the pet is (now) squeezed. Refused while held, flying or landing.
    bool beginSqueezeHold();
    // The press became a drag or ended without one.
    void endSqueezeHold();

    // A pet just made for the desktop: placed above the floor, and since a resting pet never starts to
    // fall by itself, it is set falling so that it comes down and lands once before it rests.
    void startFalling() {
        grab();
        release({});
    }

    void faceToward(double horizontalDirection) override;

    GlimmetPresentation presentation() const override;
    void grab() override;
    // Acts only on a held pet (so a magnet drop or a lost support leaves a resting pet where it is).
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void enter(SquishyDeskPetState state);

    std::string_view speciesID_;
    double facing_ = 1;
    bool eyesClosed_ = false;
    SquishyDeskPetTuning tuning_;
    double stateElapsed_ = 0;
    GlimmetAmbientBlink ambientBlink_;
};

}  // namespace glimmets
