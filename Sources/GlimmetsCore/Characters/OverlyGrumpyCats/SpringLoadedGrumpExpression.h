#pragma once

#include "Foundation/EnumCases.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The faces every spring-mounted character can show. Art stems are built from the raw values.
enum class SpringLoadedGrumpExpression : std::uint8_t {
    idle,
    blink,
    happy,
    curious,
    surprised,
    angry,
    sleepy,
    reaching,
    yawn,
    stare,
    sneeze,
    crownSlip,
    crownNudge,
    tailNotice,
    tailStalk,
    tailRecoil,
    swipe,
    tailBonk,
};

namespace SpringLoadedGrumpExpressions {
// In declaration order.
inline constexpr std::array<SpringLoadedGrumpExpression, 18> allCases = enumCases<SpringLoadedGrumpExpression, 18>();

// The resting faces offered in the context menu, in the order a double click steps through them.
inline constexpr std::array<SpringLoadedGrumpExpression, 4> restingCycle{
    SpringLoadedGrumpExpression::idle,
    SpringLoadedGrumpExpression::happy,
    SpringLoadedGrumpExpression::sleepy,
    SpringLoadedGrumpExpression::surprised,
};
}  // namespace SpringLoadedGrumpExpressions

// The raw value ("crownSlip").
std::string_view toString(SpringLoadedGrumpExpression expression);
// Exact match of a raw value; menu titles are not raw values.
std::optional<SpringLoadedGrumpExpression> springLoadedGrumpExpressionFromString(std::string_view raw);
// The context-menu title ("Crown slip").
std::string_view menuTitle(SpringLoadedGrumpExpression expression);

}  // namespace glimmets
