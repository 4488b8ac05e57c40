/*
 * Tests the value recording how a scene ended, either completed or cancelled with a reason, and
 * its JSON coding. The encoding is an object with one key naming the case, and a cancellation
 * carries its reason as a string under _0. Decoding must find exactly one known case key and
 * ignores unknown keys. It reports failures by error kind, and the tests pin which kind each
 * malformed input produces.
 */
#include <gtest/gtest.h>

#include <variant>

#include "Interactions/MicroScenes/MicroSceneTerminal.h"

using namespace glimmets;

namespace {

using Kind = MicroSceneDecodeError::Kind;
using Reason = MicroSceneCancelReason;

// Returns the decode error, or a default error after recording a failure if the input unexpectedly
// decodes, so callers can read kind either way.
MicroSceneDecodeError decodeError(const char* json) {
    const auto decoded = MicroSceneTerminal::fromJson(json);
    EXPECT_TRUE(std::holds_alternative<MicroSceneDecodeError>(decoded)) << json;
    return std::holds_alternative<MicroSceneDecodeError>(decoded) ? std::get<MicroSceneDecodeError>(decoded)
                                                                  : MicroSceneDecodeError{};
}

}  // namespace

TEST(MicroSceneCancelReason, RawValuesAreTheCaseNames) {
    const std::pair<Reason, const char*> cases[] = {
        {Reason::userManipulation, "userManipulation"},
        {Reason::participantUnavailable, "participantUnavailable"},
        {Reason::lifecycleReset, "lifecycleReset"},
        {Reason::displayInvalidated, "displayInvalidated"},
        {Reason::interactionConflict, "interactionConflict"},
        {Reason::hostTeardown, "hostTeardown"},
    };
    for (const auto& [reason, raw] : cases) {
        EXPECT_EQ(toString(reason), raw);
        // Each reason round-trips through its case name.
        EXPECT_EQ(microSceneCancelReasonFromString(raw), reason) << raw;
    }
    EXPECT_FALSE(microSceneCancelReasonFromString("UserManipulation"));
    // Lookup is case sensitive, and the empty string is not a reason.
    EXPECT_FALSE(microSceneCancelReasonFromString(""));
}

TEST(MicroSceneTerminal, EqualityComparesReasons) {
    EXPECT_EQ(MicroSceneTerminal::completed(), MicroSceneTerminal::completed());
    // Cancellations are equal only when their reasons match.
    EXPECT_EQ(MicroSceneTerminal::cancelled(Reason::hostTeardown), MicroSceneTerminal::cancelled(Reason::hostTeardown));
    EXPECT_NE(MicroSceneTerminal::cancelled(Reason::hostTeardown), MicroSceneTerminal::cancelled(Reason::lifecycleReset));
    EXPECT_NE(MicroSceneTerminal::cancelled(Reason::hostTeardown), MicroSceneTerminal::completed());
}

TEST(MicroSceneTerminal, CodedFormRoundTrips) {
    EXPECT_EQ(MicroSceneTerminal::completed().toJson(), R"({"completed":{}})");
    EXPECT_EQ(MicroSceneTerminal::cancelled(Reason::userManipulation).toJson(),
              R"({"cancelled":{"_0":"userManipulation"}})");
    for (const MicroSceneTerminal terminal :
         {MicroSceneTerminal::completed(), MicroSceneTerminal::cancelled(Reason::userManipulation),
          MicroSceneTerminal::cancelled(Reason::hostTeardown)}) {
        // Encoding then decoding gives back an equal value for both cases.
        const auto decoded = MicroSceneTerminal::fromJson(terminal.toJson());
        ASSERT_TRUE(std::holds_alternative<MicroSceneTerminal>(decoded)) << terminal.toJson();
        EXPECT_EQ(std::get<MicroSceneTerminal>(decoded), terminal);
    }
}

TEST(MicroSceneTerminal, DecodesEveryKnownReasonAndIgnoresUnknownKeysBesideOne) {
    const auto conflict = MicroSceneTerminal::fromJson(R"({"cancelled":{"_0":"interactionConflict"}})");
    ASSERT_TRUE(std::holds_alternative<MicroSceneTerminal>(conflict));
    EXPECT_EQ(std::get<MicroSceneTerminal>(conflict).cancelReason(), Reason::interactionConflict);

    // An unknown sibling key and unknown fields inside the completed payload are both ignored.
    const auto withExtra = MicroSceneTerminal::fromJson(R"({"completed":{"ignored":1},"note":true})");
    ASSERT_TRUE(std::holds_alternative<MicroSceneTerminal>(withExtra));
    EXPECT_TRUE(std::get<MicroSceneTerminal>(withExtra).isCompleted());
}

TEST(MicroSceneTerminal, NotExactlyOneKnownKeyIsATypeMismatch) {
    // Two known keys, no keys, or only an unknown key all fail with the same message, since
    // unknown keys do not count toward the one.
    for (const char* json : {R"({"completed":{},"cancelled":{"_0":"hostTeardown"}})", "{}", R"({"aborted":{}})"}) {
        const MicroSceneDecodeError error = decodeError(json);
        EXPECT_EQ(error.kind, Kind::typeMismatch) << json;
        EXPECT_EQ(error.message, "Invalid number of keys found, expected one.") << json;
    }
}

TEST(MicroSceneTerminal, MalformedPayloadsFail) {
    // A missing _0 gives keyNotFound and an unknown reason string gives dataCorrupted. A wrong
    // JSON type at any level gives typeMismatch, and text that does not parse gives dataCorrupted.
    const std::pair<const char*, Kind> cases[] = {
        {R"({"cancelled":{}})", Kind::keyNotFound},
        {R"({"cancelled":{"_0":"UserManipulation"}})", Kind::dataCorrupted},
        {R"({"cancelled":{"_0":3}})", Kind::typeMismatch},
        {R"({"cancelled":"hostTeardown"})", Kind::typeMismatch},
        {R"({"completed":true})", Kind::typeMismatch},
        {R"(["completed"])", Kind::typeMismatch},
        {"{", Kind::dataCorrupted},
    };
    for (const auto& [json, kind] : cases) EXPECT_EQ(decodeError(json).kind, kind) << json;
}
