#include "WorldObjects/GlimmetWorldObservation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

namespace {

GlimmetObservationCandidate candidate(std::string id, DesktopPoint at) {
    GlimmetObservationCandidate c;
    c.observerID = std::move(id);
    c.position = at;
    c.capability.categories = {GlimmetObservationCategory::space};
    c.isAvailable = true;
    return c;
}

GlimmetWorldObservationEvent event(std::optional<DesktopPoint> at, int importance = 50) {
    GlimmetWorldObservationEvent e;
    e.id = "comet";
    e.category = GlimmetObservationCategory::space;
    e.worldPoint = at;
    e.importance = importance;
    e.lifetime = 5;
    return e;
}

std::optional<std::string> observer(const GlimmetWorldObservationEvent& e,
                                    const std::vector<GlimmetObservationCandidate>& candidates) {
    const auto a = GlimmetObservationAssignmentPolicy::assign(e, candidates);
    if (!a) return std::nullopt;
    EXPECT_EQ(a->eventID, e.id);
    return a->observerID;
}

}  // namespace

TEST(GlimmetObservationAssignmentPolicy, NearestEligibleWinsWithTiesToTheSmallerId) {
    auto far = candidate("a", {0, 0});
    auto nearB = candidate("b", {100, 0});
    auto nearC = candidate("c", {100, 0});
    EXPECT_EQ(observer(event(DesktopPoint{90, 0}), {far, nearC, nearB}), "b");
    EXPECT_EQ(observer(event(std::nullopt), {nearC, far, nearB}), "a");  // no point: smallest id
}

TEST(GlimmetObservationAssignmentPolicy, SkipsTheIneligible) {
    auto busy = candidate("a", {0, 0});
    busy.activeAssignmentImportance = 10;  // busy and not pre-emptible
    auto unavailable = candidate("b", {0, 0});
    unavailable.isAvailable = false;
    auto wrongCategory = candidate("c", {0, 0});
    wrongCategory.capability.categories = {GlimmetObservationCategory::atmospheric};
    auto picky = candidate("d", {0, 0});
    picky.capability.minimumImportance = 60;
    auto unnamed = candidate("", {0, 0});
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {busy, unavailable, wrongCategory, picky, unnamed}), std::nullopt);

    auto preemptible = candidate("e", {500, 500});
    preemptible.capability.allowsHigherPriorityPreemption = true;
    preemptible.activeAssignmentImportance = 49;
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {busy, preemptible}), "e");
    preemptible.activeAssignmentImportance = 50;  // not lower than the event's importance
    EXPECT_EQ(observer(event(DesktopPoint{0, 0}), {busy, preemptible}), std::nullopt);
}

TEST(GlimmetObservationAssignmentPolicy, AnEventWithoutIdOrLifetimeIsNeverAssigned) {
    auto e = event(std::nullopt);
    e.lifetime = 0;
    EXPECT_EQ(observer(e, {candidate("a", {0, 0})}), std::nullopt);
    e = event(std::nullopt);
    e.id.clear();
    EXPECT_FALSE(GlimmetObservationAssignmentPolicy::assign(e, std::vector{candidate("a", {0, 0})}));
}
