/*
 * Checks per-pose scale factors: clamping them to the allowed range, applying one to a size, and
 * looking a scale up in a live table before a saved one. It also checks writing the table as
 * generated source and reading it back. The read-back test cuts the table text out of the
 * generated source and parses it, so generatedSource and parseTableText must agree on the format.
 */
#include "Rendering/GlimmetPoseScaleCatalog.h"
#include "Rendering/GlimmetPoseScaleRules.h"
#include "Rendering/GlimmetPoseScaleSavedTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmets;

TEST(GlimmetPoseScaleRules, ClampAndApply) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in, out;
    };
    for (const Case& c : {Case{0.5, 0.5}, Case{0.49, 0.5}, Case{2, 2}, Case{2.01, 2}, Case{inf, 1}, Case{-inf, 1},
                          Case{std::nan(""), 1}, Case{-3, 0.5}, Case{1.3, 1.3}}) {
        // Finite scales are held to 0.5…2, while infinities and NaN become 1.
        EXPECT_EQ(GlimmetPoseScaleRules::clamp(c.in), c.out) << c.in;
    }
    // A scale this close to 1 leaves the size exactly as it was.
    EXPECT_EQ(GlimmetPoseScaleRules::applying(1.00005, {10, 20}), (DesktopSize{10, 20}));
    EXPECT_EQ(GlimmetPoseScaleRules::applying(1.5, {10, 20}), (DesktopSize{15, 30}));
    // 9 is clamped to 2 before it is applied.
    EXPECT_EQ(GlimmetPoseScaleRules::applying(9, {10, 20}), (DesktopSize{20, 40}));
}

TEST(GlimmetPoseScaleRules, LiveTableBeforeSavedTable) {
    const GlimmetPoseScaleTable saved{{"duve", {{"duve-walk-00", 0.8}, {"duve-idle", 0.7}}}};
    const GlimmetPoseScaleTable live{{"duve", {{"duve-walk-00", 3}, {"duve-sit", std::nan("")}}}};
    // The live value 3 is clamped to 2.
    EXPECT_EQ(GlimmetPoseScaleRules::scale("duve", "duve-walk-00", live, saved), 2);
    EXPECT_EQ(GlimmetPoseScaleRules::scale("duve", "duve-idle", live, saved), 0.7);  // species without the stem
    EXPECT_EQ(GlimmetPoseScaleRules::scale("duve", "duve-sit", live, saved), 1);     // a NaN does not fall back
    EXPECT_EQ(GlimmetPoseScaleRules::scale("vav", "vav-idle", live, saved), 1);
    // With an empty saved table compiled in, catalogue lookups give 1.
    EXPECT_EQ(GlimmetPoseScaleCatalog::scale("duve", "duve-walk-00"), 1);
    EXPECT_TRUE(GlimmetPoseScaleCatalog::savedScaleBySpecies().empty());
}

TEST(GlimmetPoseScaleCatalog, GeneratedSourceWritesTheTableText) {
    const std::string empty = GlimmetPoseScaleCatalog::generatedSource({});
    EXPECT_NE(empty.find("// Written by the DEBUG Pose size panel. Edit scales there, then Save.\n"), std::string::npos);
    EXPECT_NE(empty.find("savedScales = R\"pose-scales([:])pose-scales\";\n}\n"), std::string::npos);
    // A species with no stems writes the same text as an empty table.
    EXPECT_EQ(GlimmetPoseScaleCatalog::generatedSource({{"duve", {}}}), empty);

    const GlimmetPoseScaleTable table{{"zira", {{"zira-b", 0.3}, {"zira-\"a\\", 1.25}}}, {"duve", {{"duve-x", 9}}}};
    // Species and stems come out sorted and values are clamped (9 → 2, 0.3 → 0.5) and written with
    // four decimals. Quotes and backslashes in keys are escaped.
    const std::string source = GlimmetPoseScaleCatalog::generatedSource(table);
    const std::string expected =
        "[\n"
        "        \"duve\": [\n"
        "            \"duve-x\": 2.0000\n"
        "        ],\n"
        "        \"zira\": [\n"
        "            \"zira-\\\"a\\\\\": 1.2500,\n"
        "            \"zira-b\": 0.5000\n"
        "        ]\n"
        "    ]";
    EXPECT_NE(source.find("= R\"pose-scales(" + expected + ")pose-scales\";\n}\n"), std::string::npos) << source;
}

TEST(GlimmetPoseScaleCatalog, GeneratedTableReadsBack) {
    // The values lie inside 0.5…2, so clamping cannot change them on the round trip.
    const GlimmetPoseScaleTable table{{"zira", {{"zira-b", 0.75}, {"zira-\"a\\", 1.25}}}, {"duve", {{"duve-x", 2}}}};
    const std::string source = GlimmetPoseScaleCatalog::generatedSource(table);
    // 14 is the length of the opening raw-string marker, so open points at the first character of
    // the table text.
    const auto open = source.find("R\"pose-scales(") + 14;
    const auto close = source.find(")pose-scales\"");
    EXPECT_EQ(GlimmetPoseScaleCatalog::parseTableText(source.substr(open, close - open)), table);
    EXPECT_EQ(GlimmetPoseScaleCatalog::parseTableText(GlimmetPoseScaleSavedTable::savedScales), GlimmetPoseScaleTable{});
    // An empty string, an unclosed bracket, an empty value, a missing colon and trailing text all
    // fail to parse.
    for (const char* bad : {"", "[", "[\"a\": [\"b\": ]]", "[\"a\" [\"b\": 1]]", "[:] x"}) {
        EXPECT_EQ(GlimmetPoseScaleCatalog::parseTableText(bad), std::nullopt) << bad;
    }
}
