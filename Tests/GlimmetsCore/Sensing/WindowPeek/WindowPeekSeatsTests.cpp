/*
 * Checks per-species seat offsets. The tests cover the compiled-in saved table and exact-id
 * lookup, how a pose picks one of four offsets and which edges it belongs to, the JSON record
 * form, and the C++ source text generated from a table. One test compares the generator's output
 * byte for byte with the checked-in generated file. Changing the table, the generator or that file
 * without the others therefore fails.
 */
#include "Sensing/WindowPeek/WindowPeekSavedSeatCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <vector>
#include <sstream>

using namespace glimmets;

namespace {

using Pose = WindowPeekPose;
using Edge = WindowEdgeKind;

}  // namespace

// Lookup is by exact id. Different case, a trailing space, the empty id and unlisted ids all give
// the zero offsets rather than failing.
TEST(WindowPeekSeats, TheSavedTableHoldsSevenSpeciesAndEveryOtherSitsAtZero) {
    const WindowPeekSeatTable expected{
        {"vizud", {3, 0, 0, 5}},    {"zavo", {8, 5, 0, 7}},   {"zororuzez", {0, 2, 0, 0}}, {"vozeruzo", {6, 3, 7, 19}},
        {"zuvudo", {8, 0, 7, 6}},   {"zeviriz", {0, 0, 1, 0}}, {"ruzara", {13, 0, 0, 5}},
    };
    // Comparing the whole table pins its exact contents, so any change to the saved seats must be
    // mirrored here.
    EXPECT_EQ(WindowPeekSavedSeatCatalog::savedOffsetBySpecies(), expected);
    for (const auto& [id, seats] : expected) EXPECT_EQ(WindowPeekSavedSeatCatalog::offsets(id), seats) << id;
    for (const char* id : {"vuzi", "veveru", "ruriro", "viraze", "", "Vizud", "vizud "}) {
        EXPECT_EQ(WindowPeekSavedSeatCatalog::offsets(id), WindowPeekSeatOffsets::zero) << '"' << id << '"';
    }
    EXPECT_EQ(WindowPeekSavedSeatCatalog::offsets("vozeruzo").side, 19);
}

TEST(WindowPeekSeats, EachPoseUsesItsOwnOffsetAndBelongsToItsEdges) {
    // The four values map in order to top, bottom, hang and side. Distinct values show which one
    // each pose reads.
    const WindowPeekSeatOffsets seats{1, 2, 3, 4};
    EXPECT_EQ(seats.intoWindow(Pose::top), 1);
    EXPECT_EQ(seats.intoWindow(Pose::bottom), 2);
    EXPECT_EQ(seats.intoWindow(Pose::bottomHang), 3);
    EXPECT_EQ(seats.intoWindow(Pose::side), 4);
    const auto zeviriz = WindowPeekSavedSeatCatalog::offsets("zeviriz");
    // The bottomHang pose reads the hang offset, not the bottom one. For this species they differ
    // (1 against 0).
    EXPECT_EQ(zeviriz.intoWindow(Pose::bottomHang), 1);
    EXPECT_EQ(zeviriz.intoWindow(Pose::bottom), 0);

    // A pose belongs to an edge only as listed: top on top, bottom and bottomHang on bottom, side
    // on left or right.
    const std::vector<std::tuple<Pose, Edge, bool>> pairs{
        {Pose::top, Edge::top, true},         {Pose::top, Edge::bottom, false},      {Pose::bottom, Edge::bottom, true},
        {Pose::bottomHang, Edge::bottom, true}, {Pose::bottomHang, Edge::top, false}, {Pose::side, Edge::left, true},
        {Pose::side, Edge::right, true},      {Pose::side, Edge::top, false},        {Pose::bottom, Edge::left, false},
    };
    for (const auto& [pose, edge, belongs] : pairs) {
        EXPECT_EQ(WindowPeekSeatOffsets::pose(pose, edge), belongs)
            << static_cast<int>(pose) << " on " << toString(edge);
    }
}

TEST(WindowPeekSeats, RecordsCodeWithTheirFourKeysInOrderAndNeedAllOfThem) {
    const WindowPeekSeatOffsets seats{6, 3, 7, 19};
    // The writer always emits the keys in the order top, bottom, hang, side, with integer values.
    EXPECT_EQ(seats.toJson(), R"({"top":6,"bottom":3,"hang":7,"side":19})");
    EXPECT_EQ(WindowPeekSeatOffsets::fromJson(seats.toJson()), seats);
    // The reader ignores key order and unknown keys. It accepts 5.0 as 5 and accepts negative
    // values.
    EXPECT_EQ(WindowPeekSeatOffsets::fromJson(R"({"side":-2,"hang":0,"bottom":1,"top":5.0,"extra":true})"),
              (WindowPeekSeatOffsets{5, 1, 0, -2}));
    // Each rejected record fails in one way: a missing key, a fractional number, a string, a
    // wrongly cased key, null, an array, empty or cut-off text, or a value as large as 2^32.
    for (const char* bad : {R"({"top":6,"bottom":3,"hang":7})", R"({"top":6,"bottom":3,"hang":7,"side":1.5})",
                            R"({"top":6,"bottom":3,"hang":7,"side":"19"})", R"({"top":6,"bottom":3,"hang":7,"Side":19})",
                            R"({"top":6,"bottom":3,"hang":7,"side":null})", R"([6,3,7,19])", "", "{",
                            R"({"top":6,"bottom":3,"hang":7,"side":4294967296})"}) {
        EXPECT_FALSE(WindowPeekSeatOffsets::fromJson(bad)) << bad;
    }
}

TEST(WindowPeekSeats, TheGeneratedSourceIsTheCheckedInSavedTable) {
    // GLIMMETS_SOURCE_DIR points at the source tree, so the test reads the checked-in file rather
    // than a build copy.
    std::ifstream file(std::string(GLIMMETS_SOURCE_DIR) +
                       "/Sources/GlimmetsCore/Sensing/WindowPeek/WindowPeekSavedSeatCatalogOffsets.cpp");
    // ASSERT stops here when the file is absent, so no comparison runs against empty text.
    ASSERT_TRUE(file) << "the generated source file";
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(WindowPeekSavedSeatCatalog::generatedSource(WindowPeekSavedSeatCatalog::savedOffsetBySpecies()), text.str());
}

// The output is a fixed header followed by the table literal. Entries appear in byte order of id,
// which is why the uppercase id precedes alpha. Quotes and backslashes in ids are escaped, and
// commas separate all entries but the last.
TEST(WindowPeekSeats, TheGeneratedSourceSortsIdsEscapesThemAndWritesAnEmptyTable) {
    const std::string header =
        "#include \"Sensing/WindowPeek/WindowPeekSavedSeatCatalog.h\"\n"
        "\n"
        "// Written by the debug window-peek Seat panel. Edit seats there, then Save.\n"
        "const glimmets::WindowPeekSeatTable& glimmets::WindowPeekSavedSeatCatalog::savedOffsets() {\n"
        "    static const WindowPeekSeatTable table = ";
    // An empty table is written as {} on the same line as the header.
    EXPECT_EQ(WindowPeekSavedSeatCatalog::generatedSource({}), header + "{};\n    return table;\n}\n");

    WindowPeekSeatTable records;
    records.emplace("zeta", WindowPeekSeatOffsets{1, 2, 3, 4});
    records.emplace("Zed \"the\" \\cat", WindowPeekSeatOffsets{-1, 0, 0, 0});
    records.emplace("alpha", WindowPeekSeatOffsets{0, 0, 0, 9});
    EXPECT_EQ(WindowPeekSavedSeatCatalog::generatedSource(records),
              header +
                  "{\n"
                  "        {\"Zed \\\"the\\\" \\\\cat\", WindowPeekSeatOffsets{\n"
                  "            .top = -1,\n"
                  "            .bottom = 0,\n"
                  "            .hang = 0,\n"
                  "            .side = 0\n"
                  "        }},\n"
                  "        {\"alpha\", WindowPeekSeatOffsets{\n"
                  "            .top = 0,\n"
                  "            .bottom = 0,\n"
                  "            .hang = 0,\n"
                  "            .side = 9\n"
                  "        }},\n"
                  "        {\"zeta\", WindowPeekSeatOffsets{\n"
                  "            .top = 1,\n"
                  "            .bottom = 2,\n"
                  "            .hang = 3,\n"
                  "            .side = 4\n"
                  "        }}\n"
                  "    };\n    return table;\n}\n");
}
