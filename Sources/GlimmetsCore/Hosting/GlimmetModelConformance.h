#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetActivityClass.h"
#include "Hosting/GlimmetPresentation.h"
#include "Hosting/GlimmetRegistrationTable.h"

#include <string>
#include <vector>

namespace glimmets {

class GlimmetBehavior;

// The part one of a model's own states plays under the walker rule that most models follow
// (idle, walking, grabbed, flying and landing, possibly with further states of their own).
enum class GlimmetWalkerRole { idle, walking, grabbed, flying, landing, other };

namespace GlimmetWalkerRule {

bool isAirborne(GlimmetWalkerRole role);  // exactly in flying
bool isHeld(GlimmetWalkerRole role);      // exactly in grabbed
bool wantsGroundMotion(GlimmetWalkerRole role, bool isStandStillEnabled);
// Grabbed and flying: not landing, progress 0. Landing: landing with landingStateProgress (1, or the
// model's own landing progress where it keeps one). Every other state: landing, progress 1.
GlimmetPresentation presentation(GlimmetWalkerRole role, double landingStateProgress = 1);
// Grabbed, flying and landing: realtime; walking: active; idle: idle; further states: their own class.
GlimmetActivityClass activity(GlimmetWalkerRole role,
                              GlimmetActivityClass furtherStateClass = GlimmetActivityClass::idle);

}  // namespace GlimmetWalkerRule

// Thrown objects (idle, grabbed, airborne, landing, controlled): never held, never steering.
namespace GlimmetThrownObjectRule {

GlimmetPresentation presentation(bool isLandingState);  // landing, progress 1 only while landing
GlimmetActivityClass activity(bool isAirborneState);    // realtime in the air, idle otherwise

}  // namespace GlimmetThrownObjectRule

// The contact callbacks most models share.
namespace GlimmetContactResponse {

// The horizontal velocity reverses, scaled by the wall-bounce factor.
void bounceOffSide(DesktopPoint& velocity, double wallBounce);
// An upward vertical velocity stops.
void stopRising(DesktopPoint& velocity);
// Walking into a side turns the walker round; flying into it bounces off as above and then faces the way
// it moves (as it was when the bounce leaves no sideways speed). Any other state goes on.
void turnOrBounceOffSide(bool walking, bool flying, DesktopPoint& velocity, double& facing, double wallBounce);
// In flight the impulse becomes the velocity (false); at rest, true when the impulse is strong enough
// (minimumContactImpulse) for the caller to release the creature with it.
bool takeContactImpulse(bool flying, DesktopPoint& velocity, DesktopPoint impulse);

}  // namespace GlimmetContactResponse

// One row of the model conformance table: which optional capabilities a model class adopts.
// Creature code adds the row for its model next to its makers; a check then builds the model and
// compares it with the row.
struct GlimmetModelConformance {
    std::string modelName;  // the class name, as in the species factory table ("DuveModel")
    bool adoptsDragFacing = false;
    bool adoptsStandStillControlling = false;
    bool adoptsInteractionControlled = false;
    bool usesPointerMicroPhysics = false;

    bool operator==(const GlimmetModelConformance&) const = default;
};

// Each way in which the model differs from its row, as one readable line; empty when it conforms.
std::vector<std::string> conformanceMismatches(const GlimmetModelConformance& row, const GlimmetBehavior& model);

// The rows registered so far, keyed by model name.
GlimmetRegistrationTable<GlimmetModelConformance>& sharedModelConformanceTable();
// Adds a row to the shared table; a second row for one model is refused and logged.
bool registerModelConformance(GlimmetModelConformance row);

}  // namespace glimmets
