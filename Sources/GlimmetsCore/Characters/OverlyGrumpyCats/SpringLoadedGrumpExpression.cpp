/*
 * Maps each spring-mounted expression to its raw value and context-menu title through one table
 * indexed by the enum's underlying value, and parses raw values back by searching every case.
 */
#include "SpringLoadedGrumpExpression.h"

#include "Catalog/EnumRawValue.h"

namespace glimmets {

namespace {

// One table row per expression, holding the raw value and the menu title.
struct ExpressionRow {
    std::string_view rawValue;
    std::string_view menuTitle;
};

// In case order.
constexpr std::array<ExpressionRow, 18> expressionRows{{
    {"idle", "Idle"},
    {"blink", "Blink"},
    {"happy", "Happy"},
    {"curious", "Curious"},
    {"surprised", "Surprised"},
    {"angry", "Angry"},
    {"sleepy", "Sleepy"},
    {"reaching", "Reaching"},
    {"yawn", "Yawn"},
    {"stare", "Stare"},
    {"sneeze", "Sneeze"},
    {"crownSlip", "Crown slip"},
    {"crownNudge", "Crown nudge"},
    {"tailNotice", "Tail notice"},
    {"tailStalk", "Tail stalk"},
    {"tailRecoil", "Tail recoil"},
    {"swipe", "Swipe"},
    {"tailBonk", "Tail bonk"},
}};

// Indexes by the underlying value, so the rows must stay in case order and number exactly the
// eighteen cases.
const ExpressionRow& rowOf(SpringLoadedGrumpExpression expression) { return expressionRows[static_cast<std::size_t>(expression)]; }

}  // namespace

std::string_view toString(SpringLoadedGrumpExpression expression) { return rowOf(expression).rawValue; }

// Matches against raw values only, via allCases, so "Crown slip" yields nullopt.
std::optional<SpringLoadedGrumpExpression> springLoadedGrumpExpressionFromString(std::string_view raw) {
    return enumFromRawValue(SpringLoadedGrumpExpressions::allCases, raw);
}

// Uses the same row as toString, so a title and its raw value never drift apart.
std::string_view menuTitle(SpringLoadedGrumpExpression expression) { return rowOf(expression).menuTitle; }

}  // namespace glimmets
