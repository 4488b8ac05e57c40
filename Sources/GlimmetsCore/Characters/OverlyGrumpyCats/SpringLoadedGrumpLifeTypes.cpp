#include "SpringLoadedGrumpLifeTypes.h"

#include <array>

namespace glimmets::BoredGargoyleMicroAct {

namespace {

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

}  // namespace

std::optional<BoredGargoyleClickResponse> clickResponse(SpringLoadedGrumpIdentity identity, double direction) {
    if (!supportsSpringLoadedShimmy(identity)) return std::nullopt;
    const ClickRow& row =
        clickRows[static_cast<std::size_t>(identity) - static_cast<std::size_t>(SpringLoadedGrumpIdentity::grumble)];
    const double d = direction >= 0 ? 1 : -1;
    return BoredGargoyleClickResponse{row.expression, DesktopPoint{d * row.x, row.y}, -(d * row.angular),
                                      row.faceDuration, row.dustStrength};
}

}  // namespace glimmets::BoredGargoyleMicroAct
