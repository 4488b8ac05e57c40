/*
 * Checks roster rules of schema 2 persisted snapshots. The tests cover restore order, in which
 * each instance's support is restored before the instance resting on it, removal of an instance
 * together with support references to it, and records built from schema 1 origins.
 */
#include "Hosting/GlimmetPersistSnapshot.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// The id fills both of the first two fields. The origin is (1, 2) and the support is optional.
GlimmetPersistInstance at(std::string id, std::optional<std::string> support = std::nullopt) {
    GlimmetPersistInstance instance{id, id, 1, 2, false, std::move(support), std::nullopt};
    return instance;
}

std::vector<std::string> ids(const std::vector<GlimmetPersistInstance>& instances) {
    std::vector<std::string> result;
    for (const auto& instance : instances) result.push_back(instance.instanceId);
    return result;
}

TEST(GlimmetPersistRosterRules, RestoreOrderPutsSupportsFirstLayerByLayer) {
    using Ids = std::vector<std::string>;
    // Instances without a support come first in listed order, then those whose support is already
    // placed. For example, x and z form the first layer and y the second.
    EXPECT_EQ(ids(GlimmetPersistV2::restoreOrder({2, {at("c", "b"), at("b", "a"), at("a")}})), (Ids{"a", "b", "c"}));
    EXPECT_EQ(ids(GlimmetPersistV2::restoreOrder({2, {at("x"), at("y", "x"), at("z")}})), (Ids{"x", "z", "y"}));
    // Cycles are cut by sanitizing, so every instance is still placed once.
    EXPECT_EQ(ids(GlimmetPersistV2::restoreOrder({2, {at("a", "b"), at("b", "a")}})), (Ids{"a", "b"}));
    EXPECT_TRUE(GlimmetPersistV2::restoreOrder({}).empty());
}

TEST(GlimmetPersistRosterRules, RemovingForgetsOneCreatureAndSupportsOnIt) {
    const GlimmetPersistSnapshot roster{2, {at("a"), at("b", "a"), at("c")}};
    // Removing a also clears b's support on it, so b remains with no support.
    const GlimmetPersistSnapshot next = GlimmetPersistV2::removing("a", roster);
    ASSERT_EQ(ids(next.instances), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(next.instances[0].supportInstanceId);
    // Removing an unknown id still returns the sanitized roster, not the input unchanged.
    EXPECT_EQ(GlimmetPersistV2::removing("nobody", roster), GlimmetPersistV2::sanitized(roster));
}

TEST(GlimmetPersistRosterRules, SchemaOneRecordsAndInferredSupports) {
    const auto instance = GlimmetPersistV2::instanceFromV1Origin("cat", 10, 20);
    EXPECT_EQ(instance, (GlimmetPersistInstance{"cat", "cat", 10, 20, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(instance.origin(), (DesktopPoint{10, 20}));
    // These two frames give no inferred support for x.
    EXPECT_FALSE(GlimmetPersistV2::inferredSupportInstanceId({0, 10, 10, 10}, {0, 0, 10, 10}, "x"));
}

}  // namespace
