/*
 * Holds shared per-state rules that behaviour models reuse (walker roles, thrown objects, contact
 * responses) and a conformance table recording which optional capabilities each model class
 * claims. conformanceMismatches checks a built model against its row with a dynamic_cast to each
 * capability interface, plus the model's own usesPointerMicroPhysics answer. Rows reach the single
 * function-local static table through registerModelConformance, which keys them by model name.
 */
#include "Hosting/GlimmetModelConformance.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetStandStillControlling.h"

#include <cmath>

namespace glimmets {

namespace GlimmetWalkerRule {

bool isAirborne(GlimmetWalkerRole role) { return role == GlimmetWalkerRole::flying; }

bool isHeld(GlimmetWalkerRole role) { return role == GlimmetWalkerRole::grabbed; }

bool wantsGroundMotion(GlimmetWalkerRole role, bool isStandStillEnabled) {
    // Stand-still holds a walking model in place, so only walking without it asks the host for
    // ground motion.
    return role == GlimmetWalkerRole::walking && !isStandStillEnabled;
}

GlimmetPresentation presentation(GlimmetWalkerRole role, double landingStateProgress) {
    switch (role) {
    case GlimmetWalkerRole::grabbed:
    case GlimmetWalkerRole::flying: return {.isParachuteVisible = false, .landing = false, .landingProgress = 0};
    case GlimmetWalkerRole::landing:
        return {.isParachuteVisible = false, .landing = true, .landingProgress = landingStateProgress};
    // idle and other both count as fully landed, with progress 1.
    default: return {.isParachuteVisible = false, .landing = true, .landingProgress = 1};
    }
}

GlimmetActivityClass activity(GlimmetWalkerRole role, GlimmetActivityClass furtherStateClass) {
    switch (role) {
    case GlimmetWalkerRole::grabbed:
    case GlimmetWalkerRole::flying:
    case GlimmetWalkerRole::landing: return GlimmetActivityClass::realtime;
    case GlimmetWalkerRole::walking: return GlimmetActivityClass::active;
    case GlimmetWalkerRole::idle: return GlimmetActivityClass::idle;
    case GlimmetWalkerRole::other: return furtherStateClass;
    }
    // Reached only for a value outside the enumerators.
    return furtherStateClass;
}

}  // namespace GlimmetWalkerRule

namespace GlimmetThrownObjectRule {

GlimmetPresentation presentation(bool isLandingState) {
    // The progress is binary, either 1 or 0, and the parachute is never shown.
    return {.isParachuteVisible = false, .landing = isLandingState, .landingProgress = isLandingState ? 1.0 : 0.0};
}

GlimmetActivityClass activity(bool isAirborneState) {
    return isAirborneState ? GlimmetActivityClass::realtime : GlimmetActivityClass::idle;
}

}  // namespace GlimmetThrownObjectRule

namespace GlimmetContactResponse {

// Example: a velocity.x of 200 with a wallBounce of 0.5 becomes -100. velocity.y is untouched.
void bounceOffSide(DesktopPoint& velocity, double wallBounce) { velocity.x = -velocity.x * wallBounce; }

void stopRising(DesktopPoint& velocity) {
    // Only a positive (upward) y is cancelled, and a downward velocity is kept.
    if (velocity.y > 0) velocity.y = 0;
}

void turnOrBounceOffSide(bool walking, bool flying, DesktopPoint& velocity, double& facing, double wallBounce) {
    if (walking) {
        // A walker only flips its facing, for example 1 becomes -1, and its velocity is left as it
        // is.
        facing = -facing;
    } else if (flying) {
        bounceOffSide(velocity, wallBounce);
        // When the bounce leaves zero sideways speed, the facing stays as it was.
        if (velocity.x != 0) facing = velocity.x > 0 ? 1 : -1;
    }
}

bool takeContactImpulse(bool flying, DesktopPoint& velocity, DesktopPoint impulse) {
    if (flying) {
        // The impulse replaces the velocity outright rather than adding to it. The false result
        // tells the caller that no release is needed.
        velocity = impulse;
        return false;
    }
    // Uses the impulse's length: (3, 4) has length 5. The velocity is not touched on this path.
    return std::hypot(impulse.x, impulse.y) >= GlimmetBehavior::minimumContactImpulse;
}

}  // namespace GlimmetContactResponse

namespace {

void compare(std::vector<std::string>& out, const std::string& model, const char* what, bool expected, bool found) {
    if (expected == found) return;
    // Produces lines such as "DuveModel: adopts GlimmetDragFacing: expected yes, found no".
    out.push_back(model + ": " + what + ": expected " + (expected ? "yes" : "no") + ", found " + (found ? "yes" : "no"));
}

}  // namespace

// Each of the four checks adds at most one line, always in this order, so the result holds zero to
// four lines.
std::vector<std::string> conformanceMismatches(const GlimmetModelConformance& row, const GlimmetBehavior& model) {
    std::vector<std::string> out;
    compare(out, row.modelName, "adopts GlimmetDragFacing", row.adoptsDragFacing,
            dynamic_cast<const GlimmetDragFacing*>(&model) != nullptr);
    compare(out, row.modelName, "adopts GlimmetStandStillControlling", row.adoptsStandStillControlling,
            dynamic_cast<const GlimmetStandStillControlling*>(&model) != nullptr);
    compare(out, row.modelName, "adopts GlimmetInteractionControlled", row.adoptsInteractionControlled,
            dynamic_cast<const GlimmetInteractionControlled*>(&model) != nullptr);
    compare(out, row.modelName, "usesPointerMicroPhysics", row.usesPointerMicroPhysics,
            model.usesPointerMicroPhysics());
    return out;
}

GlimmetRegistrationTable<GlimmetModelConformance>& sharedModelConformanceTable() {
    // Being function-local, the table is built on first use, so rows registered from static
    // initializers in other translation units find it ready.
    static GlimmetRegistrationTable<GlimmetModelConformance> table;
    return table;
}

bool registerModelConformance(GlimmetModelConformance row) {
    // The key is copied before row is moved into the call, so the name is never read from a
    // moved-from object.
    std::string key = row.modelName;
    return sharedModelConformanceTable().addOrLog(std::move(key), std::move(row), "model conformance");
}

}  // namespace glimmets
