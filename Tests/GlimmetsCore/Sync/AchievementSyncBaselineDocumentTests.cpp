/*
 * Checks the versioned JSON document that holds a device's local sync baseline. decode reports
 * corrupt, unsupported schema or ready. encode writes keys in sorted order and leaves out unset
 * fields. A fully populated baseline comes back equal after a round trip.
 */
#include "Sync/AchievementSyncLocalBaseline.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Read = AchievementSyncBaselineRead;
using Status = AchievementDocumentReadStatus;

namespace {

// The smallest baseline that decodes: an actor id that passes the opaque rule, a reset generation
// and the imported flag.
AchievementSyncLocalBaseline minimal() {
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = "DEVICE-12";
    baseline.resetGeneration = 2;
    baseline.localProgressImported = true;
    return baseline;
}

}  // namespace

TEST(AchievementSyncBaselineDocument, ReadsOnlyAUsableVersionOne) {
    struct Case {
        const char* bytes;
        Read expected;
    };
    // The expected result for the cases that decode, with no account token.
    auto tokenless = minimal();
    // Schema 2 is reported as unsupported even when its other fields have wrong types, so the
    // version is judged before the content; a version that is zero, negative, fractional or absent
    // is corrupt. Under version 1, a missing or null required field, a seven-character actor id,
    // an actor id with an underscore and a non-string account token are corrupt, while null
    // optional fields and unknown keys are accepted.
    const std::vector<Case> cases = {
        {"", Read::corrupt()},
        {"[]", Read::corrupt()},
        {"not json", Read::corrupt()},
        {R"({"schemaVersion":2})", Read::unsupportedSchema(2)},
        {R"({"schemaVersion":2,"actorRawValue":7,"resetGeneration":"x"})", Read::unsupportedSchema(2)},
        {R"({"schemaVersion":0,"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true})", Read::corrupt()},
        {R"({"schemaVersion":-1,"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true})", Read::corrupt()},
        {R"({"schemaVersion":1.5,"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true})", Read::corrupt()},
        {R"({"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true})", Read::corrupt()},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE-12","resetGeneration":2})", Read::corrupt()},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE-12","resetGeneration":null,"localProgressImported":true})", Read::corrupt()},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE1","resetGeneration":2,"localProgressImported":true})", Read::corrupt()},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE_12","resetGeneration":2,"localProgressImported":true})", Read::corrupt()},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true,"accountToken":5})", Read::corrupt()},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true})", Read::ready(tokenless, 0)},
        {R"({"schemaVersion":1,"actorRawValue":"DEVICE-12","resetGeneration":2,"localProgressImported":true,"accountToken":null,"pendingResetGeneration":null,"futureField":[1]})",
         Read::ready(tokenless, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(AchievementSyncBaselineDocument::decode(c.bytes), c.expected) << c.bytes;
}

TEST(AchievementSyncBaselineDocument, WritesSortedKeysWithoutAbsentFields) {
    // Only the four set fields appear, in sorted key order.
    EXPECT_EQ(AchievementSyncBaselineDocument::encode(minimal()),
              R"({"actorRawValue":"DEVICE-12","localProgressImported":true,"resetGeneration":2,"schemaVersion":1})");

    auto full = minimal();
    full.accountToken = "account-1";
    full.handedOffResetGeneration = 2;
    // Unlock ids keep their given order rather than being sorted.
    full.handedOffUnlockIDs = std::vector<std::string>{"z.last", "a.first"};
    full.pendingResetGeneration = 3;
    const std::string bytes = AchievementSyncBaselineDocument::encode(full);
    EXPECT_EQ(bytes, R"({"accountToken":"account-1","actorRawValue":"DEVICE-12","handedOffResetGeneration":2,)"
                     R"("handedOffUnlockIDs":["z.last","a.first"],"localProgressImported":true,)"
                     R"("pendingResetGeneration":3,"resetGeneration":2,"schemaVersion":1})");
    // Decoding the full document restores every optional field.
    EXPECT_EQ(AchievementSyncBaselineDocument::decode(bytes), Read::ready(full, 0));
}
