/*
 * Tests how a world observation event is handed to one watcher candidate, how values are clamped
 * when events, capabilities and candidates are built, the text-based categories and kinds, and the
 * bounded shared activity log. Helpers at the top build a space-only capability, a candidate and a
 * meteor event with defaults. `observer` runs the assignment policy, checks that the result names
 * the event passed in, and returns only the observer id. The activity log is process-wide static
 * state, so each log test resets it at the start and at the end. The threaded test needs `record`
 * to be callable from several threads at once.
 */
#include "WorldObjects/GlimmetWorldObservation.h"
#include "WorldObjects/SpaceActivityLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <unordered_set>
#include <vector>

using namespace glimmets;

namespace {

// With the defaults this is a space watcher that accepts any importance and cannot pre-empt.
GlimmetObservationCapability spaceWatcher(int minimumImportance = 0, bool preemption = false) {
    return GlimmetObservationCapability({GlimmetObservationCategory::space}, minimumImportance, preemption);
}

// Defaults to an available, idle candidate with the default space watcher; `active` is the
// importance of the assignment it is already busy with, if any.
GlimmetObservationCandidate candidate(std::string id, DesktopPoint at,
                                      GlimmetObservationCapability capability = spaceWatcher(), bool available = true,
                                      std::optional<int> active = std::nullopt) {
    return GlimmetObservationCandidate(std::move(id), at, std::move(capability), available, active);
}

// Builds a meteor event of the space category with no source instance; an empty `at` means the
// event has no position, which changes how the winner is chosen.
GlimmetWorldObservationEvent event(std::optional<DesktopPoint> at, int importance = 50, double lifetime = 5,
                                   std::string id = "comet") {
    return GlimmetWorldObservationEvent(std::move(id), GlimmetObservationKind{"meteor"},
                                        GlimmetObservationCategory::space, std::nullopt, at, importance, lifetime);
}

// Returns nullopt when the policy assigns nobody; otherwise it also checks, without stopping the
// test, that the assignment carries this event's id.
std::optional<std::string> observer(const GlimmetWorldObservationEvent& e,
                                    const std::vector<GlimmetObservationCandidate>& candidates) {
    const auto a = GlimmetObservationAssignmentPolicy::assign(e, candidates);
    if (!a) return std::nullopt;
    EXPECT_EQ(a->eventID, e.id());
    return a->observerID;
}

}  // namespace

TEST(GlimmetObservationAssignmentPolicy, NearestEligibleWinsWithTiesToTheSmallerId) {
    auto far = candidate("a", {0, 0});
    auto nearB = candidate("b", {100, 0});
    auto nearC = candidate("c", {100, 0});
    // b and c are both 10 away from x=90 and a is 90 away; b beats c on id although c comes first
    // in the list, so input order does not break ties.
    EXPECT_EQ(observer(event(DesktopPoint{90, 0}), {far, nearC, nearB}), "b");
    EXPECT_EQ(observer(event(std::nullopt), {nearC, far, nearB}), "a");  // no point: smallest id
    // One point nearer wins whatever its id.
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {candidate("a", {11, 0}), candidate("z", {10, 0})}), "z");
}

TEST(GlimmetObservationAssignmentPolicy, SkipsTheIneligible) {
    // Each candidate in this list fails one check: busy without pre-emption, unavailable, wrong
    // category, no category even with pre-emption, a minimum of 60 above the event's 50, or an
    // empty id.
    auto busy = candidate("a", {0, 0}, spaceWatcher(), true, 10);  // busy and not pre-emptible
    auto unavailable = candidate("b", {0, 0}, spaceWatcher(), false);
    auto wrongCategory =
        candidate("c", {0, 0}, GlimmetObservationCapability({GlimmetObservationCategory::atmospheric}, 0, false));
    auto noCategory = candidate("c2", {0, 0}, GlimmetObservationCapability({}, 0, true));
    auto picky = candidate("d", {0, 0}, spaceWatcher(60));
    auto unnamed = candidate("", {0, 0});
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {busy, unavailable, wrongCategory, noCategory, picky, unnamed}),
              std::nullopt);

    // Placed far away so that only eligibility decides; the candidate is busy at `active` and may
    // be pre-empted.
    auto preemptible = [](int active) { return candidate("e", {500, 500}, spaceWatcher(0, true), true, active); };
    // The event has the default importance 50, so a pre-emptible candidate busy at 49 is taken
    // over while the non-pre-emptible busy one is still skipped.
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {busy, preemptible(49)}), "e");
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {busy, preemptible(50)}), std::nullopt);  // equal never pre-empts
    // Even an event more important than the current work, 51 over 50, cannot take a candidate
    // whose capability forbids pre-emption.
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}, 51), {candidate("f", {0, 0}, spaceWatcher(), true, 50)}),
              std::nullopt);  // pre-emption not allowed
}

// A zero or NaN lifetime, or an empty event id, each makes assign return nothing even though the
// only candidate is eligible.
TEST(GlimmetObservationAssignmentPolicy, AnEventWithoutIdOrLifetimeIsNeverAssigned) {
    const std::vector<GlimmetObservationCandidate> one{candidate("a", {0, 0})};
    EXPECT_EQ(observer(event(std::nullopt, 50, 0), one), std::nullopt);
    EXPECT_EQ(observer(event(std::nullopt, 50, std::numeric_limits<double>::quiet_NaN()), one), std::nullopt);
    EXPECT_FALSE(GlimmetObservationAssignmentPolicy::assign(event(std::nullopt, 50, 5, ""), one));
}

TEST(GlimmetObservationRecords, ConstructionBringsValuesIntoRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int importance;
        double lifetime;
        int storedImportance;
        double storedLifetime;
    };
    // Each case gives an input importance and lifetime, then what the event stores: importance is
    // clamped to 0..100, and a negative, NaN or infinite lifetime becomes 0.
    for (const Case& c : std::vector<Case>{{250, 5, 100, 5}, {-3, -1, 0, 0}, {40, nan, 40, 0}, {40, inf, 40, 0}}) {
        const auto e = event(std::nullopt, c.importance, c.lifetime);
        EXPECT_EQ(e.importance(), c.storedImportance) << c.importance;
        EXPECT_EQ(e.lifetime(), c.storedLifetime) << c.lifetime;
    }
    // minimumImportance and activeAssignmentImportance use the same 0..100 clamp, and an absent
    // active importance stays absent instead of becoming 0.
    EXPECT_EQ(spaceWatcher(-5).minimumImportance(), 0);
    EXPECT_EQ(spaceWatcher(101).minimumImportance(), 100);
    EXPECT_EQ(candidate("a", {0, 0}, spaceWatcher(), true, 300).activeAssignmentImportance(), 100);
    EXPECT_EQ(candidate("a", {0, 0}, spaceWatcher(), true, -7).activeAssignmentImportance(), 0);
    EXPECT_EQ(candidate("a", {0, 0}).activeAssignmentImportance(), std::nullopt);
    // A busy observer at a clamped 100 can no longer be taken by anything.
    EXPECT_EQ(observer(event(std::nullopt, 250), {candidate("a", {0, 0}, spaceWatcher(0, true), true, 180)}),
              std::nullopt);
}

// Categories and kinds compare by their raw text, so "space" built by hand equals the predefined
// value and two separately built "aurora" values hash alike.
TEST(GlimmetObservationRecords, CategoriesAndKindsAreAnyTextAndCapabilitiesAcceptByCategoryAndImportance) {
    EXPECT_EQ(GlimmetObservationCategory::space.rawValue, "space");
    EXPECT_EQ(GlimmetObservationCategory::atmospheric.rawValue, "atmospheric");
    EXPECT_EQ(GlimmetObservationCategory::unusual.rawValue, "unusual");
    EXPECT_EQ(GlimmetObservationCategory{"space"}, GlimmetObservationCategory::space);
    const GlimmetObservationCategory aurora{"aurora"};
    std::unordered_set<GlimmetObservationCategory> seen{aurora, GlimmetObservationCategory{"aurora"},
                                                        GlimmetObservationCategory::space};
    // The two "aurora" values collapse into one element, and space adds the second.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ((GlimmetObservationKind{"eclipse"}), (GlimmetObservationKind{"eclipse"}));
    // Kind comparison is case-sensitive.
    EXPECT_NE((GlimmetObservationKind{"eclipse"}), (GlimmetObservationKind{"Eclipse"}));

    // The arguments are id, kind, category, source instance id, position, importance 30 and
    // lifetime 4.
    const GlimmetWorldObservationEvent strange("e", GlimmetObservationKind{"glow"}, aurora, std::string("vav"),
                                               DesktopPoint{1, 2}, 30, 4);
    EXPECT_EQ(strange.category().rawValue, "aurora");
    EXPECT_EQ(strange.kind().rawValue, "glow");
    EXPECT_EQ(strange.sourceInstanceID(), "vav");
    const GlimmetObservationCapability auroraWatcher({aurora}, 30, false);
    // accepts needs a listed category and an event importance at least the minimum: 30 passes at a
    // minimum of 30 and fails at 31.
    EXPECT_TRUE(auroraWatcher.accepts(strange));
    EXPECT_FALSE(GlimmetObservationCapability({aurora}, 31, false).accepts(strange));
    EXPECT_FALSE(spaceWatcher().accepts(strange));
    // The space-only candidate at the origin is nearer but refused by category, so the farther
    // aurora watcher wins.
    EXPECT_EQ(observer(strange, {candidate("space-only", {0, 0}), candidate("aurora", {9, 9}, auroraWatcher)}),
              "aurora");
}

// Events come back oldest first in recording order; the two astronomer events carry no id and each
// compares equal only to an event of its own kind.
TEST(SpaceActivityLog, KeepsTheNewestEventsOldestFirstUntilReset) {
    // The log is shared by every test, so it is emptied before use.
    SpaceActivityLog::reset();
    SpaceActivityLog::record(SpaceActivityEvent::observationCompleted("comet-1", "meteor"));
    SpaceActivityLog::record(SpaceActivityEvent::astronomerAmbientObservationCompleted());
    SpaceActivityLog::record(SpaceActivityEvent::astronomerSleepCycleCompleted());
    const auto events = SpaceActivityLog::recordedEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind(), SpaceActivityEvent::Kind::observationCompleted);
    EXPECT_EQ(events[0].eventID(), "comet-1");
    EXPECT_EQ(events[0].kindRawValue(), "meteor");
    EXPECT_EQ(events[1], SpaceActivityEvent::astronomerAmbientObservationCompleted());
    EXPECT_EQ(events[2], SpaceActivityEvent::astronomerSleepCycleCompleted());
    EXPECT_NE(events[1], events[2]);

    SpaceActivityLog::reset();
    EXPECT_TRUE(SpaceActivityLog::recordedEvents().empty());
}

TEST(SpaceActivityLog, StaysBoundedUnderWritersOnSeveralThreads) {
    SpaceActivityLog::reset();
    std::vector<std::thread> writers;
    // Four threads write 200 events each, 800 in all; the size check below holds only if capacity
    // is at most 800, and it shows the log stops growing at capacity.
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                SpaceActivityLog::record(
                    SpaceActivityEvent::observationCompleted(std::to_string(t * 1000 + i), "meteor"));
            }
        });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(SpaceActivityLog::recordedEvents().size(), SpaceActivityLog::capacity);
    // Once the log is full, one more record keeps the size at capacity and puts the new event
    // last, so an earlier entry is dropped instead of the new one.
    SpaceActivityLog::record(SpaceActivityEvent::astronomerSleepCycleCompleted());
    const auto events = SpaceActivityLog::recordedEvents();
    EXPECT_EQ(events.size(), SpaceActivityLog::capacity);
    EXPECT_EQ(events.back(), SpaceActivityEvent::astronomerSleepCycleCompleted());
    // Emptied again so later tests start from an empty log.
    SpaceActivityLog::reset();
}
