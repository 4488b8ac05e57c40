/*
 * Table-drives the profile validator and checks which error it reports first when a profile breaks
 * several rules. validationError turns the thrown error into an optional, so each case compares
 * against an expected error or nullopt. The cases fix several priorities: a blank id beats every
 * other fault, schema beats revision, and cue bounds beat cross-lane ordering. Further tests check
 * that NaN in any field lands on that field's error, and how errors compare and print.
 */
#include "VisualPerformance/VisualPerformanceProfileValidator.h"
#include "VisualPerformanceTestProfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace glimmets;
using namespace glimmets::VisualPerformanceTestProfiles;

namespace {

using Error = VisualPerformanceProfileValidationError;
constexpr double inf = std::numeric_limits<double>::infinity();

struct Case {
    std::string name;
    VisualPerformanceProfile profile;
    std::optional<Error> expected;  // none: valid
};

// Takes the profile by value, applies the change, and returns the copy, so base is never modified
// between cases.
VisualPerformanceProfile with(VisualPerformanceProfile profile, auto change) {
    change(profile);
    return profile;
}

std::vector<Case> cases() {
    // base is valid: duration 10, no cues, and the helpers' id, schema 1 and revision 1.
    const auto base = profile(10, {});
    // The default offset may lie anywhere in [-duration, duration], with both ends allowed, so ±10
    // pass and ±10.5 fail. InvalidCueTime holds the cue's index, start and end: the empty accent
    // at index 1 gives {1, 2, 2}. CueOutOfBounds holds the index, the end and the duration. The
    // overlap index 2 refers to the third cue, which is checked against the previous strumming cue
    // while the accent between them is skipped. Starts must not decrease across the whole list,
    // but equal starts on different lanes are allowed.
    return {
        {"empty cue list is valid", base, std::nullopt},
        {"blank id wins over every other fault",
         with(profile(inf, {strumming(2, 2)}, 50.0),
              [](auto& p) {
                  // The id consists only of whitespace, including non-ASCII spaces. The profile
                  // also breaks the schema, revision, duration and offset rules and holds an empty
                  // cue, yet the id error must still be reported.
                  p.id.rawValue = " \n\t\u00a0\u2028";
                  p.schemaVersion = 2;
                  p.revision = 0;
              }),
         Error::EmptyProfileID{}},
        {"empty id", with(base, [](auto& p) { p.id.rawValue.clear(); }), Error::EmptyProfileID{}},
        {"id with inner spaces is fine", with(base, [](auto& p) { p.id.rawValue = " a b "; }), std::nullopt},
        {"schema 0", with(base, [](auto& p) { p.schemaVersion = 0; }), Error::UnsupportedSchemaVersion{0}},
        {"schema 2 before revision",
         with(base,
              [](auto& p) {
                  p.schemaVersion = 2;
                  p.revision = 0;
              }),
         Error::UnsupportedSchemaVersion{2}},
        {"revision 0", with(base, [](auto& p) { p.revision = 0; }), Error::InvalidRevision{0}},
        {"revision -3", with(base, [](auto& p) { p.revision = -3; }), Error::InvalidRevision{-3}},
        {"duration 0", profile(0, {}), Error::InvalidDuration{0}},
        {"negative duration", profile(-1, {}), Error::InvalidDuration{-1}},
        {"infinite duration", profile(inf, {}), Error::InvalidDuration{inf}},
        {"offset -10 at duration 10", profile(10, {}, -10.0), std::nullopt},
        {"offset 10 at duration 10", profile(10, {}, 10.0), std::nullopt},
        {"offset 10.5 at duration 10", profile(10, {}, 10.5), Error::InvalidDefaultOffset{10.5}},
        {"offset -10.5 at duration 10", profile(10, {}, -10.5), Error::InvalidDefaultOffset{-10.5}},
        {"infinite offset", profile(10, {}, -inf), Error::InvalidDefaultOffset{-inf}},
        {"empty cue span", profile(10, {strumming(0, 1), accent(2, 2)}), Error::InvalidCueTime{1, 2, 2}},
        {"cue before the start", profile(10, {strumming(-0.1, 1)}), Error::InvalidCueTime{0, -0.1, 1}},
        {"reversed cue", profile(10, {strumming(3, 1)}), Error::InvalidCueTime{0, 3, 1}},
        {"infinite cue end", profile(10, {strumming(0, inf)}), Error::InvalidCueTime{0, 0, inf}},
        {"cue ending at the duration", profile(10, {strumming(9, 10)}), std::nullopt},
        {"bounds are checked before order", profile(10, {strumming(1, 2), accent(0.5, 11)}),
         Error::CueOutOfBounds{1, 11, 10}},
        {"overlap on one lane", profile(10, {strumming(0, 2), accent(1, 1.5), strumming(1.5, 3)}),
         Error::OverlappingLaneCue{VisualPerformanceLane::strumming, 2}},
        {"one lane cue starting where the last ended", profile(10, {strumming(0, 2), accent(1, 1.5), strumming(2, 3)}),
         std::nullopt},
        {"order across lanes", profile(10, {strumming(1, 2), accent(0, 1)}), Error::NonMonotonicCueOrder{1}},
        {"equal starts on different lanes", profile(10, {accent(1, 2), strumming(1, 3)}), std::nullopt},
    };
}

// Each case's name goes into the failure message, so a failing row can be identified.
TEST(VisualPerformanceProfileValidator, ReportsTheFirstBrokenRuleInOrder) {
    for (const Case& c : cases()) {
        EXPECT_EQ(validationError(c.profile), c.expected) << c.name;
    }
}

// Every comparison with NaN is false, so these rows check that NaN still lands on the same error
// as other bad values of its field. reasonIndex is the position of the expected alternative in the
// reason variant.
TEST(VisualPerformanceProfileValidator, NotANumberIsNeverValid) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<VisualPerformanceProfile, std::size_t>> rows{
        {profile(nan, {}), 2},                   // InvalidDuration
        {profile(10, {}, nan), 3},               // InvalidDefaultOffset
        {profile(10, {strumming(nan, 1)}), 5},   // InvalidCueTime
        {profile(10, {strumming(0, nan)}), 5},   // InvalidCueTime
    };
    for (const auto& [profile, reasonIndex] : rows) {
        const auto error = validationError(profile);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->reason().index(), reasonIndex) << error->what();
    }
}

// Errors are equal only when both the alternative and its fields match. what() renders the case
// name followed by its values.
TEST(VisualPerformanceProfileValidator, ErrorsCompareByCaseAndValues) {
    EXPECT_EQ(Error(Error::InvalidCueTime{1, 2, 2}), Error(Error::InvalidCueTime{1, 2, 2}));
    EXPECT_NE(Error(Error::InvalidCueTime{1, 2, 2}), Error(Error::InvalidCueTime{1, 2, 3}));
    EXPECT_NE(Error(Error::InvalidRevision{2}), Error(Error::UnsupportedSchemaVersion{2}));
    EXPECT_STREQ(Error(Error::OverlappingLaneCue{VisualPerformanceLane::strumming, 2}).what(),
                 "overlappingLaneCue(lane: strumming, index: 2)");
    EXPECT_STREQ(Error(Error::InvalidDefaultOffset{10.5}).what(), "invalidDefaultOffset(10.5)");
}

}  // namespace
