/*
 * Supplies the stone gargoyles' short procedural micro acts and their click reactions as pure
 * functions over fixed per-identity tables. gargoyleRow turns an identity into one row index
 * shared by the click table and the duration table. duration gates pose, which shapes each act
 * with a half-sine envelope that rises from 0 to 1 and falls back over the act. clickResponse
 * mirrors a click row to the side it is asked for.
 */
#include "SpringLoadedGrumpLifeTypes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace glimmets::BoredGargoyleMicroAct {

namespace {

// One gargoyle's click reaction, stored for a rightward click; clickResponse mirrors x and the
// spin for a leftward one, while y, face time and dust stay as stored.
struct ClickRow {
    SpringLoadedGrumpExpression expression;
    double x;
    double y;
    double angular;
    double faceDuration;
    double dustStrength;
};

// grumble, stretch, munch, roamer, shimmy, scratch.
constexpr std::array<ClickRow, 6> clickRows{{
    {SpringLoadedGrumpExpression::angry, 36, 18, 0.32, 0.48, 0.4},
    {SpringLoadedGrumpExpression::sleepy, 21, 11, 0.2, 0.8, 0.35},
    {SpringLoadedGrumpExpression::surprised, 60, 32, 0.65, 0.68, 0.6},
    {SpringLoadedGrumpExpression::curious, 58, 43, 0.5, 0.57, 0.65},
    {SpringLoadedGrumpExpression::happy, 75, 25, 1.0, 0.63, 0.55},
    {SpringLoadedGrumpExpression::angry, 86, 37, 0.8, 0.43, 0.8},
}};

// The subtraction yields 0 to 5 only while the identities accepted by supportsSpringLoadedShimmy
// start at grumble and follow the table order; any other identity gives none, and both tables are
// indexed through this.
std::optional<std::size_t> gargoyleRow(SpringLoadedGrumpIdentity identity) {
    if (!supportsSpringLoadedShimmy(identity)) return std::nullopt;
    return static_cast<std::size_t>(identity) - static_cast<std::size_t>(SpringLoadedGrumpIdentity::grumble);
}

// grumble, stretch, munch, roamer, shimmy, scratch.
constexpr std::array<double, 6> microDurations{1.65, 2.2, 1.5, 2.0, 1.75, 1.25};

}  // namespace

double duration(SpringLoadedGrumpIdentity identity) {
    const auto row = gargoyleRow(identity);
    return row ? microDurations[*row] : 0;
}

std::optional<BoredGargoyleMicroPose> pose(SpringLoadedGrumpIdentity identity, double elapsed, int variation) {
    using Identity = SpringLoadedGrumpIdentity;
    using Expression = SpringLoadedGrumpExpression;
    // A non-gargoyle has duration 0, which fails the first test and yields no pose; elapsed equal
    // to the duration already counts as outside.
    const double length = duration(identity);
    if (!(length > 0) || !(elapsed >= 0 && elapsed < length)) return std::nullopt;
    // Any odd variation flips the side, negative ones too, since -3 % 2 is -1 and still non-zero.
    const double s = variation % 2 != 0 ? -1 : 1;
    // The envelope is 0 at both ends and 1 halfway. For example, 0.825 s into grumble's 1.65 s
    // gives w = 1, so x is 0.75·s and the angle is -0.035·s.
    const double w = std::sin(std::numbers::pi * elapsed / length);
    switch (identity) {
    case Identity::grumble:
        return BoredGargoyleMicroPose{Expression::angry, {0.75 * s * w, 0}, -0.035 * s * w};
    case Identity::stretch:
        // The stretch sinks straight down; only its tilt follows the variation.
        return BoredGargoyleMicroPose{Expression::sleepy, {0, -1.9 * w}, 0.02 * s * w};
    case Identity::munch:
        return BoredGargoyleMicroPose{Expression::curious, {s * w, 0.55 * w}, -0.045 * s * w};
    case Identity::roamer:
        return BoredGargoyleMicroPose{Expression::curious, {1.65 * s * w, 0.35 * w}, -0.052 * s * w};
    case Identity::shimmy: {
        // A wiggle that ignores the variation.
        const double f = std::sin(4 * std::numbers::pi * elapsed / length);
        return BoredGargoyleMicroPose{Expression::happy, {1.5 * w * f, 0.5 * w}, -0.04 * w * f};
    }
    case Identity::scratch: {
        // Three half-periods make one and a half scratch strokes, mirrored by the variation
        // through s.
        const double f = std::sin(3 * std::numbers::pi * elapsed / length);
        return BoredGargoyleMicroPose{Expression::angry, {1.25 * s * w * f, 0.35 * w}, -0.028 * s * w * f};
    }
    default:
        return std::nullopt;
    }
}

std::optional<BoredGargoyleClickResponse> clickResponse(SpringLoadedGrumpIdentity identity, double direction) {
    const auto index = gargoyleRow(identity);
    if (!index) return std::nullopt;
    const ClickRow& row = clickRows[*index];
    // Zero counts as rightward. For grumble at -1 this gives impulse (-36, 18) and angular impulse
    // 0.32; at +1 it gives (36, 18) and -0.32.
    const double d = direction >= 0 ? 1 : -1;
    return BoredGargoyleClickResponse{row.expression, DesktopPoint{d * row.x, row.y}, -(d * row.angular),
                                      row.faceDuration, row.dustStrength};
}

}  // namespace glimmets::BoredGargoyleMicroAct
