/*
 * Checks the pure rules that decide how an authorized work device is presented. These cover label
 * normalization, whether a session is the current device, when a last-used time is rewritten, and
 * which last-used phrase and day count to show. Day counts come from an IdentityCalendar, so the
 * calendar's time zone decides what counts as today, and a calendar for an unknown zone counts no
 * days. Helpers build instants from UTC wall-clock times, so the expected boundaries can be
 * written as times of day.
 */
#include "IdentityDomainFakes.h"
#include "WorkDeviceAuthorizationPresentationRules.h"

#include <chrono>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace Rules = glimmets::WorkDeviceAuthorizationPresentationRules;
using Phrase = Rules::LastUsedPhrase;

namespace {

// The instant of a UTC wall-clock time.
Timestamp utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    // sys_days counts days from the system clock's epoch, so the date becomes whole seconds before
    // the hour and minute are added.
    const sys_days date{std::chrono::year{year} / month / day};
    return {static_cast<double>(date.time_since_epoch() / seconds(1)) + hour * 3600.0 + minute * 60.0};
}

// Seconds in a 24-hour day, used to move instants by whole days.
constexpr double day = 86'400;
// Shared UTC calendar, in which whole days are plain multiples of 86,400 seconds.
const IdentityCalendar utcCalendar("UTC");

}  // namespace

TEST(WorkDeviceAuthorizationPresentationRules, DisplayLabelsAreTrimmedAndLimitedToVisibleCharacters) {
    struct Case {
        const char* name;
        std::optional<std::string> label;
        std::optional<std::string> normalized;
        bool invalid = false;
    };
    const std::string flag = "\U0001F1E9\U0001F1EA";
    // Blanks around a label are trimmed, and a blank-only or absent label becomes absent. At most
    // 64 user-perceived characters are allowed, so a two-scalar accented letter or a two-indicator
    // flag counts once. A tab or line break inside the label, zero-width joiners and malformed
    // UTF-8 raise invalidLabel instead of being removed.
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"blanks around, inner blanks kept", "  Build  box\n", "Build  box"},
        {"only blanks", "   ", std::nullopt},
        {"64 letters", std::string(64, 'a'), std::string(64, 'a')},
        {"64 letters within blanks", " " + std::string(64, 'a') + "\t ", std::string(64, 'a')},
        {"65 letters", std::string(65, 'a'), std::nullopt, true},
        {"64 accented letters of two scalars", repeated("e\u0301", 64), repeated("e\u0301", 64)},
        {"65 accented letters", repeated("e\u0301", 65), std::nullopt, true},
        {"64 flags count once each", repeated(flag, 64), repeated(flag, 64)},
        {"tab between words", "Build\tbox", std::nullopt, true},
        {"line break between words", "Build\nbox", std::nullopt, true},
        {"emoji joined by zero-width joiners", "Team \U0001F468\u200D\U0001F469\u200D\U0001F467", std::nullopt, true},
        {"malformed UTF-8", "Build\xC3", std::nullopt, true},
    };
    for (const auto& c : cases) {
        const auto error = failureOf<WorkDeviceManagedAuthorizationError>([&] { (void)Rules::normalizeDisplayLabel(c.label); });
        if (c.invalid) {
            EXPECT_EQ(error, WorkDeviceManagedAuthorizationError::invalidLabel) << c.name;
        } else {
            EXPECT_EQ(error, std::nullopt) << c.name;
            // Normalization runs a second time only when the first call threw nothing, so a
            // failing case cannot throw out of the loop and hide the cases after it.
            if (!error) {
                EXPECT_EQ(Rules::normalizeDisplayLabel(c.label), c.normalized) << c.name;
            }
        }
    }
}

TEST(WorkDeviceAuthorizationPresentationRules, CurrentDeviceIsTheStandingWorkSessionOfThatAuthorization) {
    const WorkDeviceAuthorizationID id;
    const Timestamp expires = utc(2026, 5, 1, 12);
    struct Case {
        const char* name;
        SessionClientClass clientClass;
        std::optional<WorkDeviceAuthorizationID> source;
        std::optional<Timestamp> revokedAt;
        Timestamp at;
        bool current;
    };
    // A session is the current device only for the work-device client class, with this
    // authorization as its source, not revoked, and strictly before expiresAt. Each case breaks
    // one of these conditions.
    const Case cases[] = {
        {"one second before expiry", SessionClientClass::workDevice, id, std::nullopt, expires.advanced(-1), true},
        {"at exactly expiresAt", SessionClientClass::workDevice, id, std::nullopt, expires, false},
        {"personal device", SessionClientClass::personalDevice, id, std::nullopt, expires.advanced(-1), false},
        {"no source", SessionClientClass::workDevice, std::nullopt, std::nullopt, expires.advanced(-1), false},
        {"another source", SessionClientClass::workDevice, WorkDeviceAuthorizationID(), std::nullopt,
         expires.advanced(-1), false},
        {"revoked", SessionClientClass::workDevice, id, expires.advanced(-100), expires.advanced(-1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::isCurrentDevice(id, c.clientClass, c.source, expires, c.revokedAt, c.at), c.current) << c.name;
        // The same cases go through the session-record overload, with a record created one day
        // before its expiry.
        const SessionRecord session{SessionID(),  AccountID(),     *SessionCredentialDigest::make("abc"),
                                    expires.advanced(-day), expires, c.revokedAt, c.clientClass, std::nullopt,
                                    c.source};
        EXPECT_EQ(Rules::isCurrentDevice(id, session, c.at), c.current) << c.name << " (session record)";
        // The authenticated context has no revocation time, so only unrevoked cases are checked
        // through it.
        if (!c.revokedAt) {
            const AuthenticatedSessionContext context{{AccountID(), AccountState::active}, SessionID(), c.clientClass,
                                                      expires, c.source};
            EXPECT_EQ(Rules::isCurrentDevice(id, context, c.at), c.current) << c.name << " (authenticated session)";
        }
    }
}

TEST(WorkDeviceAuthorizationPresentationRules, UsesAreRecordedOnceTheIntervalHasPassed) {
    const Timestamp last = utc(2026, 5, 1, 12);
    struct Case {
        const char* name;
        std::optional<Timestamp> lastUsed;
        Timestamp at;
        bool update;
    };
    // Reaching the interval updates, as at 3600 seconds, while 3599.5 seconds does not. A time
    // before the recorded use never updates, and a missing use always does.
    const Case cases[] = {
        {"no recorded use", std::nullopt, last, true},
        {"exactly the interval", last, last.advanced(3600), true},
        {"half a second short", last, last.advanced(3599.5), false},
        {"before the recorded use", last, last.advanced(-10), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::shouldUpdateLastUsed(c.lastUsed, c.at, Rules::lastUsedUpdateMinimumInterval), c.update)
            << c.name;
    }
}

TEST(WorkDeviceAuthorizationPresentationRules, LastUsedPhraseCountsCalendarDaysThenWholeDays) {
    const Timestamp created = utc(2026, 3, 1, 9);
    const Timestamp at = utc(2026, 3, 20, 10);
    struct Case {
        const char* name;
        std::optional<Timestamp> lastUsed;
        Timestamp createdAt;
        Phrase phrase;
    };
    // A use on the same calendar day as now gives usedToday, even a use later that day. A use at
    // 23:30 the day before falls on another calendar day and reads as recent. A last use equal to
    // the creation time reads as not used since authorization at 8 or 10 whole days, but as recent
    // at 3. Any other use reads as recent however old it is, even one in the future.
    const Case cases[] = {
        {"never used", std::nullopt, created, Phrase::notUsedSinceAuthorization},
        {"earlier today", utc(2026, 3, 20, 0, 5), created, Phrase::usedToday},
        {"later today", utc(2026, 3, 20, 23, 0), created, Phrase::usedToday},
        {"23:30 the day before", utc(2026, 3, 19, 23, 30), created, Phrase::usedRecently},
        {"exactly 7 whole days", at.advanced(-7 * day), created, Phrase::usedRecently},
        {"10 days back, after creation", at.advanced(-10 * day), created, Phrase::usedRecently},
        {"at creation, 3 days back", at.advanced(-3 * day), at.advanced(-3 * day), Phrase::usedRecently},
        {"at creation, 10 days back", at.advanced(-10 * day), at.advanced(-10 * day), Phrase::notUsedSinceAuthorization},
        {"at creation, 8 days back", at.advanced(-8 * day), at.advanced(-8 * day), Phrase::notUsedSinceAuthorization},
        {"days in the future, after creation", at.advanced(3 * day), created, Phrase::usedRecently},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::lastUsedPhrase(c.createdAt, c.lastUsed, at, utcCalendar), c.phrase) << c.name;
    }
    // A calendar that counts no days reads as a recent use.
    EXPECT_EQ(Rules::lastUsedPhrase(at, at.advanced(-30 * day), at, IdentityCalendar("Nowhere/Unknown")),
              Phrase::usedRecently);
}

TEST(WorkDeviceAuthorizationPresentationRules, TheCalendarsTimeZoneDecidesWhatToday) {
    // 23:30 and 00:10 UTC: two days in UTC, one day (08:30 and 09:10) nine hours east.
    const Timestamp lastUsed = utc(2026, 3, 19, 23, 30);
    // Only 40 minutes separate the two instants, so whole days are 0 in either zone, and the
    // phrase depends only on whether the calendar day matches.
    const Timestamp at = utc(2026, 3, 20, 0, 10);
    EXPECT_EQ(Rules::lastUsedPhrase(lastUsed, lastUsed, at, utcCalendar), Phrase::usedRecently);
    EXPECT_EQ(Rules::lastUsedPhrase(lastUsed, lastUsed, at, IdentityCalendar("UTC+09:00")), Phrase::usedToday);
    // daysSinceLastUsed counts elapsed whole days, not calendar days, so crossing midnight in UTC
    // still gives 0.
    EXPECT_EQ(Rules::daysSinceLastUsed(lastUsed, at, utcCalendar), 0);
}

TEST(WorkDeviceAuthorizationPresentationRules, DaysSinceLastUseAreWholeDaysNeverNegative) {
    const Timestamp at = utc(2026, 3, 20, 10);
    struct Case {
        const char* name;
        std::optional<Timestamp> lastUsed;
        std::optional<std::int64_t> days;
    };
    // Days are floored, so a second short of 10 days gives 9, and a future use clamps to 0 instead
    // of going negative.
    const Case cases[] = {
        {"no use", std::nullopt, std::nullopt},
        {"a few hours ago", at.advanced(-5 * 3600), 0},
        {"in the future", at.advanced(3 * day), 0},
        {"10 whole days", at.advanced(-10 * day), 10},
        {"a second short of 10 days", at.advanced(-10 * day + 1), 9},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::daysSinceLastUsed(c.lastUsed, at, utcCalendar), c.days) << c.name;
    // A calendar that cannot count days gives 0 here rather than an absent value.
    EXPECT_EQ(Rules::daysSinceLastUsed(at.advanced(-30 * day), at, IdentityCalendar("Nowhere/Unknown")), 0);
}

TEST(WorkDeviceAuthorizationPresentationRules, WholeDaysFollowWallClockTimeAcrossDaylightSaving) {
    const IdentityCalendar berlin("Europe/Berlin");
    // The probe spans one plain day; a false result means the zone is unknown, so the test is
    // skipped instead of failing.
    if (!berlin.wholeDays(utc(2026, 1, 1), utc(2026, 1, 2))) GTEST_SKIP() << "no time zone data for Europe/Berlin";
    // Clocks go forward on 29 March 2026: noon to noon is one calendar day of 23 hours.
    const Timestamp before = utc(2026, 3, 28, 11);  // 12:00 in Berlin
    EXPECT_EQ(berlin.wholeDays(before, before.advanced(23 * 3600)), 1);
    EXPECT_EQ(berlin.wholeDays(before, before.advanced(23 * 3600 - 1)), 0);
    // wholeDays itself is signed: swapping the instants gives -1, which daysSinceLastUsed would
    // clamp to 0.
    EXPECT_EQ(berlin.wholeDays(before.advanced(23 * 3600), before), -1);
    // In UTC the same 23 hours fall short of a day, so the count is 0.
    EXPECT_EQ(utcCalendar.wholeDays(before, before.advanced(23 * 3600)), 0);
}

TEST(WorkDeviceAuthorizationPresentationRules, PhrasesAreMadeOnlyFromTheirExactWording) {
    // Each phrase has one exact wording, used both to write it and to read it back.
    const std::pair<Phrase, const char*> phrases[] = {
        {Phrase::usedToday, "Used today"},
        {Phrase::usedRecently, "Used recently"},
        {Phrase::notUsedSinceAuthorization, "Not used since authorization"},
    };
    for (const auto& [phrase, text] : phrases) {
        EXPECT_EQ(Rules::rawValue(phrase), text);
        EXPECT_EQ(Rules::lastUsedPhraseFromRawValue(text), phrase);
    }
    // Parsing matches case and trailing white space exactly, so near misses give nullopt.
    EXPECT_EQ(Rules::lastUsedPhraseFromRawValue("used today"), std::nullopt);
    EXPECT_EQ(Rules::lastUsedPhraseFromRawValue("Used today "), std::nullopt);
}
