/*
 * Pins the order in which TuckitSyncRecordValidator::validate checks a record and the rejection
 * each failure gives. The species id shape comes first, then the species test callback, then the
 * origin coordinates, meters, play counter and times. The first failing group names the rejection
 * even when later fields are also bad. The check helper counts species-test calls, and on
 * acceptance it requires the record to come back unchanged.
 */
#include "Sync/TuckitSyncRecordValidator.h"

#include "TuckitSyncTestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace glimmets;
using glimmets::testsupport::liveTuckitRecord;
using Rejection = TuckitSyncRecordValidator::Rejection;

namespace {

// Fixed current time handed to every validation; the time cases are offsets from it.
constexpr double now = 10'000;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// What one validation produced: the rejection, if any, and how many times the species test was
// asked.
struct Outcome {
    std::optional<Rejection> rejection;
    int speciesTests = 0;
};

// known sets what the species test answers.
Outcome check(const TuckitSyncRecord& record, bool known = true) {
    Outcome outcome;
    // The species test counts its calls and gives the same answer for every id.
    const auto result = TuckitSyncRecordValidator::validate(record, now, [&](std::string_view) {
        ++outcome.speciesTests;
        return known;
    });
    if (const auto* rejection = std::get_if<Rejection>(&result)) {
        outcome.rejection = *rejection;
    } else {
        // An accepted record must come back equal to the input.
        EXPECT_EQ(std::get<TuckitSyncRecord>(result), record);
    }
    return outcome;
}

// A change to the accepted record and the rejection it must give (none: still accepted).
struct ChangeCase {
    const char* name;
    std::function<void(TuckitSyncRecord&)> change;
    std::optional<Rejection> rejection;
};

}  // namespace

TEST(TuckitSyncRecordValidator, SpeciesShapeIsCheckedBeforeTheSpeciesTestThenKnownBeforeNumbers) {
    struct Case {
        std::string id;
        std::optional<Rejection> rejection;
        int speciesTests;
    };
    // Lowercase ids with hyphens and digits, up to 64 characters, reach the species test once. A
    // 65-character id, an empty id, and ids with an uppercase letter, an underscore or a space are
    // refused by shape before the test is called, so their count stays 0.
    const std::vector<Case> cases = {
        {std::string(64, 'a'), std::nullopt, 1},
        {std::string(65, 'a'), Rejection::unsafeSpeciesId, 0},
        {"", Rejection::unsafeSpeciesId, 0},
        {"Paratrooper", Rejection::unsafeSpeciesId, 0},
        {"para_trooper", Rejection::unsafeSpeciesId, 0},
        {"para trooper", Rejection::unsafeSpeciesId, 0},
        {"tiny-kaiju-9", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto record = liveTuckitRecord();
        record.speciesId = c.id;
        const auto outcome = check(record);
        EXPECT_EQ(outcome.rejection, c.rejection);
        EXPECT_EQ(outcome.speciesTests, c.speciesTests);
    }

    // An unknown species is named first even when the numbers are bad too.
    auto record = liveTuckitRecord();
    record.originX = notANumber;
    record.playCount = -5;
    EXPECT_EQ(check(record, /*known=*/false).rejection, Rejection::unknownSpeciesId);

    // The default test asks the catalogue.
    EXPECT_TRUE(TuckitSyncRecordValidator::accepted(liveTuckitRecord(), now).has_value());
    record = liveTuckitRecord();
    record.speciesId = "not-a-catalogued-species";
    EXPECT_FALSE(TuckitSyncRecordValidator::accepted(record, now).has_value());
}

TEST(TuckitSyncRecordValidator, NumbersInOrder) {
    // Coordinates may run from -100000 to 100000 inclusive. Non-finite values give
    // nonFiniteNumeric, and finite ones past the bound give coordinateOutOfBounds. Among the
    // meters, a NaN outranks a value out of range: hunger 1.5 with energy NaN reports
    // nonFiniteNumeric. Meters accept 0 to 1, including -0.0, and playCount accepts 0 to
    // 1,000,000.
    const std::vector<ChangeCase> cases = {
        {"origin at the bounds", [](auto& r) { r.originX = 100000, r.originY = -100000; }, std::nullopt},
        {"origin just past", [](auto& r) { r.originX = 100000.5; }, Rejection::coordinateOutOfBounds},
        {"infinite originY", [](auto& r) { r.originY = -infinity; }, Rejection::nonFiniteNumeric},
        {"NaN origin before far meters", [](auto& r) { r.originX = notANumber, r.hunger = 3; }, Rejection::nonFiniteNumeric},
        {"far origin before bad meters", [](auto& r) { r.originY = 2e5, r.energy = notANumber; },
         Rejection::coordinateOutOfBounds},
        {"hunger 1.5 with energy NaN", [](auto& r) { r.hunger = 1.5, r.energy = notANumber; }, Rejection::nonFiniteNumeric},
        {"hunger 1.5", [](auto& r) { r.hunger = 1.5; }, Rejection::meterOutOfRange},
        {"happiness below 0", [](auto& r) { r.happiness = -0.01; }, Rejection::meterOutOfRange},
        {"meters 0, 1 and -0", [](auto& r) { r.hunger = 0, r.energy = 1, r.happiness = -0.0; }, std::nullopt},
        {"meters before the counter", [](auto& r) { r.energy = 2, r.playCount = -1; }, Rejection::meterOutOfRange},
        {"playCount -1", [](auto& r) { r.playCount = -1; }, Rejection::counterOutOfRange},
        {"playCount 1,000,001", [](auto& r) { r.playCount = 1'000'001; }, Rejection::counterOutOfRange},
        {"playCount 0", [](auto& r) { r.playCount = 0; }, std::nullopt},
        {"playCount 1,000,000", [](auto& r) { r.playCount = 1'000'000; }, std::nullopt},
        {"counter before times", [](auto& r) { r.playCount = -1, r.careUpdatedAt = notANumber; }, Rejection::counterOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = liveTuckitRecord();
        c.change(record);
        EXPECT_EQ(check(record).rejection, c.rejection);
    }
}

TEST(TuckitSyncRecordValidator, TimesInOrderWithinADayAhead) {
    // Times run from 0 to now + 86400 inclusive. A negative time or one further ahead is
    // timestampImplausible, and a NaN or infinite one is nonFiniteNumeric. They are checked one
    // field at a time in the order originUpdatedAt, careUpdatedAt, careLastTick, deletedAt. So
    // originUpdatedAt -1 beats a NaN careUpdatedAt, and careLastTick -3 beats a NaN deletedAt.
    const std::vector<ChangeCase> cases = {
        {"careUpdatedAt a day ahead", [](auto& r) { r.careUpdatedAt = now + 86400; }, std::nullopt},
        {"careUpdatedAt a day and a second ahead", [](auto& r) { r.careUpdatedAt = now + 86401; },
         Rejection::timestampImplausible},
        {"originUpdatedAt -1", [](auto& r) { r.originUpdatedAt = -1; }, Rejection::timestampImplausible},
        {"careLastTick infinite", [](auto& r) { r.careLastTick = infinity; }, Rejection::nonFiniteNumeric},
        {"all at 0", [](auto& r) { r.originUpdatedAt = r.careUpdatedAt = r.careLastTick = 0; }, std::nullopt},
        {"origin time decides before care time", [](auto& r) { r.originUpdatedAt = -1, r.careUpdatedAt = notANumber; },
         Rejection::timestampImplausible},
        {"care time before last tick", [](auto& r) { r.careUpdatedAt = notANumber, r.careLastTick = -1; },
         Rejection::nonFiniteNumeric},
        {"deletedAt NaN after the others passed", [](auto& r) { r.deletedAt = notANumber; }, Rejection::nonFiniteNumeric},
        {"deletedAt after a bad last tick", [](auto& r) { r.careLastTick = -3, r.deletedAt = notANumber; },
         Rejection::timestampImplausible},
        {"deletedAt two days ahead", [](auto& r) { r.deletedAt = now + 2 * 86400; }, Rejection::timestampImplausible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = liveTuckitRecord();
        c.change(record);
        EXPECT_EQ(check(record).rejection, c.rejection);
        // accepted gives a value exactly when validate gives no rejection. The species test is
        // passed in here so that every id counts as known.
        EXPECT_EQ(TuckitSyncRecordValidator::accepted(record, now, [](std::string_view) { return true; }).has_value(),
                  !c.rejection.has_value());
    }

    // A tombstone passes like any record.
    EXPECT_EQ(check(TuckitSyncRecord::tombstone(now, "paratrooper")).rejection, std::nullopt);
}
