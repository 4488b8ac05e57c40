/*
 * Checks the built-in environment catalogue and the descriptor queries. It covers the two shipped
 * descriptors and their order, lookup by id through both the string and ID overloads, spawn-point
 * preference, anchor lookup by id and by role, and hashing of ids. Custom descriptors built here
 * show that each of these comparisons is exact, with no trimming or case folding.
 */
#include "Companion/TuckitEnvironmentCatalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace glimmets;

namespace {

using Anchors = std::vector<TuckitEnvironmentAnchor>;

}  // namespace

TEST(TuckitEnvironmentCatalog, HoldsTheTwoBuiltInEnvironmentsInOrder) {
    struct Case {
        const TuckitEnvironmentDescriptor& descriptor;
        std::string id;
        std::string displayName;
        std::string backgroundToken;
        Anchors anchors;
    };
    // Playroom has the same ground and stage anchors as the open playground plus a spawnSafe
    // anchor at (0.5, 0.18).
    const Case cases[] = {
        {TuckitEnvironmentCatalog::openPlayground(), "open-playground", "Open Playground", "openSky",
         {{"ground-center", 0.5, 0.0, "groundZone"}, {"center-stage", 0.5, 0.5, "centerStage"}}},
        {TuckitEnvironmentCatalog::playroom(), "playroom", "Playroom", "playroomWarm",
         {{"ground-center", 0.5, 0.0, "groundZone"},
          {"center-stage", 0.5, 0.5, "centerStage"},
          {"spawn-safe", 0.5, 0.18, "spawnSafe"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.descriptor.idString(), c.id);
        // idString and id agree: the ID built from the same string compares equal.
        EXPECT_EQ(c.descriptor.id(), TuckitEnvironmentID(c.id));
        EXPECT_EQ(c.descriptor.displayName(), c.displayName);
        EXPECT_EQ(c.descriptor.backgroundToken(), c.backgroundToken);
        EXPECT_EQ(c.descriptor.anchors(), c.anchors);
    }
    EXPECT_EQ(TuckitEnvironmentCatalog::openPlaygroundID().rawValue, "open-playground");
    EXPECT_EQ(TuckitEnvironmentCatalog::playroomID().rawValue, "playroom");
    // all() holds exactly these two, open playground first, and its elements equal the individual
    // accessors.
    ASSERT_EQ(TuckitEnvironmentCatalog::all().size(), 2u);
    EXPECT_EQ(TuckitEnvironmentCatalog::all()[0], TuckitEnvironmentCatalog::openPlayground());
    EXPECT_EQ(TuckitEnvironmentCatalog::all()[1], TuckitEnvironmentCatalog::playroom());
}

TEST(TuckitEnvironmentCatalog, LooksUpEnvironmentsByTheirExactId) {
    struct Case {
        std::string id;
        std::optional<std::string> found;
    };
    // Only exact ids match: a changed case, a leading space, the empty string and a camel-case
    // spelling all miss.
    const Case cases[] = {
        {"playroom", "playroom"},
        {"open-playground", "open-playground"},
        {"Playroom", std::nullopt},
        {" playroom", std::nullopt},
        {"", std::nullopt},
        {"openPlayground", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto byString = TuckitEnvironmentCatalog::descriptor(c.id);
        const auto byID = TuckitEnvironmentCatalog::descriptor(TuckitEnvironmentID(c.id));
        EXPECT_EQ(byString.has_value(), c.found.has_value());
        // Both overloads must agree whether or not they find a descriptor.
        EXPECT_EQ(byString, byID);
        if (byString && c.found) {
            EXPECT_EQ(byString->idString(), *c.found);
        }
    }
}

TEST(TuckitEnvironmentCatalog, PrefersTheSpawnSafeAnchorThenTheGround) {
    struct Case {
        const char* name;
        Anchors anchors;
        std::optional<PlayfieldNormalizedPoint> spawn;
    };
    // The first spawnSafe anchor wins even when a ground anchor comes earlier. Without one, the
    // first groundZone anchor is used. A role stored with a leading space is not treated as
    // spawnSafe, and with neither role the result is nullopt.
    const Case cases[] = {
        {"spawn-safe after ground",
         {{"g", 0.1, 0.0, "groundZone"}, {"s1", 0.2, 0.3, "spawnSafe"}, {"s2", 0.9, 0.9, "spawnSafe"}},
         PlayfieldNormalizedPoint{0.2, 0.3}},
        {"first ground only",
         {{"c", 0.5, 0.5, "centerStage"}, {"g1", 0.4, 0.0, "groundZone"}, {"g2", 0.6, 0.0, "groundZone"}},
         PlayfieldNormalizedPoint{0.4, 0.0}},
        {"roles compared as stored", {{"s", 0.2, 0.3, " spawnSafe"}, {"g", 0.7, 0.1, "groundZone"}},
         PlayfieldNormalizedPoint{0.7, 0.1}},
        {"neither", {{"c", 0.5, 0.5, "centerStage"}, {"p", 0.1, 0.1, "propSlot"}}, std::nullopt},
        {"no anchors", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TuckitEnvironmentDescriptor descriptor("custom", "Custom", std::nullopt, c.anchors);
        EXPECT_EQ(descriptor.preferredSpawnNormalizedPoint(), c.spawn);
        // The static form must give the same result as the member call.
        EXPECT_EQ(TuckitEnvironmentDescriptor::preferredSpawnNormalizedPoint(descriptor), c.spawn);
    }
    // Playroom spawns at its spawnSafe anchor; the open playground, which has none, falls back to
    // its ground anchor at (0.5, 0).
    EXPECT_EQ(TuckitEnvironmentCatalog::playroom().preferredSpawnNormalizedPoint(),
              (PlayfieldNormalizedPoint{0.5, 0.18}));
    EXPECT_EQ(TuckitEnvironmentCatalog::openPlayground().preferredSpawnNormalizedPoint(),
              (PlayfieldNormalizedPoint{0.5, 0.0}));
}

TEST(TuckitEnvironmentCatalog, FindsAnchorsByExactIdAndRole) {
    // Two anchors share the id 'slot' so the test can show which one anchor(id) returns.
    const TuckitEnvironmentDescriptor descriptor(
        TuckitEnvironmentID("custom"), "Custom", std::nullopt,
        {{"slot", 0.1, 0.2, "propSlot"}, {"slot", 0.3, 0.4, "propSlot"}, {"ground", 0.5, 0.0, "groundZone"}});
    // anchor returns the first match in stored order, here the one at (0.1, 0.2); lookup is
    // case-sensitive.
    EXPECT_EQ(descriptor.anchor("slot"), TuckitEnvironmentAnchor("slot", 0.1, 0.2, "propSlot"));
    EXPECT_EQ(descriptor.anchor("Slot"), std::nullopt);
    EXPECT_EQ(descriptor.anchor("ground")->normalizedPoint, (PlayfieldNormalizedPoint{0.5, 0.0}));
    // anchors(role) keeps every match, duplicates included, in stored order; 'propslot' in lower
    // case matches nothing.
    EXPECT_EQ(descriptor.anchors("propSlot"),
              (Anchors{{"slot", 0.1, 0.2, "propSlot"}, {"slot", 0.3, 0.4, "propSlot"}}));
    EXPECT_TRUE(descriptor.anchors("spawnSafe").empty());
    EXPECT_TRUE(descriptor.anchors("propslot").empty());
    // The point constructor and the x, y constructor build equal anchors.
    EXPECT_EQ(TuckitEnvironmentAnchor("a", PlayfieldNormalizedPoint{0.25, 0.75}, "r"),
              TuckitEnvironmentAnchor("a", 0.25, 0.75, "r"));
}

TEST(TuckitEnvironmentCatalog, IdsCompareAndHashByTheirString) {
    // Two equal ids collapse to one set entry while a different case stays separate, so equality
    // and hashing both follow the exact string.
    std::unordered_set<TuckitEnvironmentID> ids{TuckitEnvironmentID("playroom"), TuckitEnvironmentID("playroom"),
                                                TuckitEnvironmentID("Playroom")};
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids.contains(TuckitEnvironmentCatalog::playroomID()));
    EXPECT_NE(TuckitEnvironmentID("a"), TuckitEnvironmentID("b"));
}
