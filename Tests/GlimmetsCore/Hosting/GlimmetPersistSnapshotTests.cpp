/*
 * Checks the version 2 persistence snapshot: sanitizing an older snapshot, replacing entries by
 * instance id, and encoding to and decoding from JSON. sanitized and upsert return new snapshots,
 * which the tests compare field by field against instances built with the at helper. Decoding is
 * expected to fail as a whole on any malformed field, and encoding fails when an origin is not
 * finite.
 */
#include "Hosting/GlimmetPersistSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmets;

namespace {

// Builds an instance in field order: species, instance id, origin x, origin y (0 here), airborne
// (false), support instance id and support anchor x.
GlimmetPersistInstance at(std::string species, std::string id, double x = 0, std::optional<std::string> support = {},
                          std::optional<double> anchor = {}) {
    return {std::move(species), std::move(id), x, 0, false, std::move(support), anchor};
}

std::vector<std::string> ids(const GlimmetPersistSnapshot& s) {
    std::vector<std::string> out;
    for (const auto& i : s.instances) out.push_back(i.instanceId);
    return out;
}

}  // namespace

TEST(GlimmetPersistV2, SanitizingMapsLegacyIdsAndKeepsTheLastOfEachId) {
    struct Case {
        const char* name;
        std::vector<GlimmetPersistInstance> input;
        std::vector<GlimmetPersistInstance> expected;
    };
    GlimmetPersistInstance airborne = at("hopper", "hopper");
    airborne.isAirborne = true;
    // Inputs are version 1, and each result is version 2. Duplicates are resolved after legacy ids
    // are mapped. So the last entry of an id keeps its own position, and a later canonical entry
    // replaces an earlier mapped legacy one.
    const Case cases[] = {
        {"the last duplicate survives at its own place",
         {at("a", "x", 1), at("b", "y"), at("a", "x", 2)},
         {at("b", "y"), at("a", "x", 2)}},
        {"a legacy species takes the canonical id", {at("cat", "cat")}, {at("pets-marmalade", "pets-marmalade")}},
        {"a legacy instance id alone takes the species id", {at("paratrooper", "pet")}, {at("paratrooper", "paratrooper")}},
        {"a later canonical entry wins over a mapped legacy one",
         {at("cat", "cat", 1), at("pets-marmalade", "pets-marmalade", 2)},
         {at("pets-marmalade", "pets-marmalade", 2)}},
        {"empty ids and airborne creatures are dropped",
         {at("", "x"), at("y", ""), airborne, at("keep", "keep")},
         {at("keep", "keep")}},
    };
    for (const auto& c : cases) {
        const auto result = GlimmetPersistV2::sanitized({1, c.input});
        EXPECT_EQ(result.version, 2) << c.name;
        EXPECT_EQ(result.instances, c.expected) << c.name;
    }
}

TEST(GlimmetPersistV2, SanitizingRemovesSupportsToNothingToItselfAndAroundCycles) {
    // Indices 0 to 9 hold a through anchor. a and b support each other, c rests on that cycle,
    // self rests on itself, and lost rests on an id absent from the snapshot, so all five lose
    // both support id and anchor. d keeps e, m's legacy support "pet" is renamed, and no instance
    // is dropped.
    const auto result = GlimmetPersistV2::sanitized(
        {2,
         {at("a", "a", 0, "b", 1), at("b", "b", 0, "a", 2), at("c", "c", 0, "a", 3), at("d", "d", 0, "e", 4),
          at("e", "e"), at("self", "self", 0, "self", 5), at("lost", "lost", 0, "nobody", 6),
          at("m", "m", 0, "pet", 7), at("pets-marmalade", "pets-marmalade"), at("anchor", "anchor", 0, {}, 9)}});
    const auto& in = result.instances;
    ASSERT_EQ(in.size(), 10u);
    for (int i : {0, 1, 2, 5, 6}) {
        EXPECT_FALSE(in[i].supportInstanceId) << in[i].instanceId;
        EXPECT_FALSE(in[i].supportAnchorX) << in[i].instanceId;
    }
    EXPECT_EQ(in[3].supportInstanceId, "e");
    EXPECT_EQ(in[3].supportAnchorX, 4);
    EXPECT_EQ(in[7].supportInstanceId, "pets-marmalade");
    EXPECT_EQ(in[9].supportAnchorX, 9);  // an anchor without a support stays
}

TEST(GlimmetPersistV2, UpsertReplacesByInstanceIdAndMovesItLast) {
    GlimmetPersistSnapshot snapshot = GlimmetPersistV2::upsert(at("a", "a", 1), {});
    EXPECT_EQ(ids(snapshot), std::vector<std::string>{"a"});
    snapshot = GlimmetPersistV2::upsert(at("b", "b"), snapshot);
    // Replacing a by id moves it behind b and takes its new origin x of 5.
    snapshot = GlimmetPersistV2::upsert(at("a", "a", 5), snapshot);
    EXPECT_EQ(ids(snapshot), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(snapshot.instances.back().originX, 5);
    GlimmetPersistInstance falling = at("b", "b");
    falling.isAirborne = true;
    // Upserting an airborne instance removes the stored entry with its id instead of storing it.
    EXPECT_EQ(ids(GlimmetPersistV2::upsert(falling, snapshot)), std::vector<std::string>{"a"});
}

TEST(GlimmetPersistSnapshot, JsonRoundTripWritesOptionalFieldsOnlyWhenPresent) {
    const GlimmetPersistSnapshot snapshot{2, {at("paratrooper", "paratrooper", 640), at("a", "a", 1.5, "paratrooper", 3)}};
    const auto text = snapshot.encodedJson();
    ASSERT_TRUE(text);
    // Absent optional fields are left out rather than written as null, and decoding the text gives
    // back an equal snapshot.
    EXPECT_EQ(text->find("null"), std::string::npos);
    EXPECT_NE(text->find("\"supportInstanceId\":\"paratrooper\""), std::string::npos);
    EXPECT_EQ(GlimmetPersistSnapshot::decodeJson(*text), snapshot);
    // A decoded instance without the optional keys has both of them empty.
    EXPECT_EQ(GlimmetPersistSnapshot::decodeJson(
                  R"({"version":2,"instances":[{"speciesId":"paratrooper","instanceId":"paratrooper","originX":640,"originY":96,"isAirborne":false}]})"),
              (GlimmetPersistSnapshot{2, {{"paratrooper", "paratrooper", 640, 96, false, {}, {}}}}));
}

TEST(GlimmetPersistSnapshot, DecodingIsAllOrNothing) {
    // Each text is wrong in one way: not an object, a missing or non-integer version, a missing
    // originY, a number for isAirborne, or a string for supportAnchorX. Any one of these fails the
    // whole decode.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"instances":[]})",
        R"({"version":"2","instances":[]})",
        R"({"version":2.5,"instances":[]})",
        R"({"version":2,"instances":[{"speciesId":"a","instanceId":"a","originX":1,"isAirborne":false}]})",
        R"({"version":2,"instances":[{"speciesId":"a","instanceId":"a","originX":1,"originY":2,"isAirborne":0}]})",
        R"({"version":2,"instances":[{"speciesId":"a","instanceId":"a","originX":1,"originY":2,"isAirborne":false,"supportAnchorX":"x"}]})",
    };
    for (const char* text : bad) EXPECT_FALSE(GlimmetPersistSnapshot::decodeJson(text)) << text;
    // Accepted here: a version of 7, an unknown key, and an explicit null that reads as an absent
    // support.
    auto ok = GlimmetPersistSnapshot::decodeJson(
        R"({"version":7,"extra":1,"instances":[{"speciesId":"a","instanceId":"a","originX":1,"originY":2,"isAirborne":false,"supportInstanceId":null}]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->version, 7);
    EXPECT_FALSE(ok->instances[0].supportInstanceId);
}

TEST(GlimmetPersistSnapshot, AnOriginThatIsNotFiniteCannotBeEncoded) {
    GlimmetPersistSnapshot snapshot{2, {at("a", "a", std::numeric_limits<double>::infinity())}};
    // Either an infinite originX or a NaN originY makes encoding return nothing.
    EXPECT_FALSE(snapshot.encodedJson());
    snapshot.instances[0].originX = 0;
    snapshot.instances[0].originY = std::nan("");
    EXPECT_FALSE(snapshot.encodedJson());
}
