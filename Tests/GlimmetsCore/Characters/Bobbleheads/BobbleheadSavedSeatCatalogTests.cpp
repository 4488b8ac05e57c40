/*
 * These tests check the saved seat catalog in two ways. First, every species lookup must equal a
 * table of 33 expected records, converted to seats. Second, a record must divide into seat
 * fractions, and must survive a JSON round trip with strict decode errors. generatedSource is
 * checked to write the records as a C++ listing in string order. The listing of the expected
 * records must also match the BobbleheadSavedSeats.cpp source byte for byte, so this table and
 * that file must be edited together.
 */
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace glimmets {
namespace {

using Records = std::map<std::string, BobbleheadSeatRecord>;

// The saved seats in record units.
const Records& savedRecords() {
    // The field order is headDown, headLeft, springTopDown, springBottomDown, springLeft,
    // headSize, bodySize, the same order the generated listing documents.
    static const Records records{
        {"ame-bobblehead", {211, 0, 84, 95, -18, 52, 100}},
        {"axius-bobblehead", {75, 38, 42, 49, 39, 100, 100}},
        {"biscuit-bobblehead", {31, -48, -19, -4, -60, 94, 100}},
        {"vizud-bobblehead", {85, 0, 28, 25, 8, 82, 100}},
        {"bragg-bobblehead", {139, 8, 30, 39, 13, 100, 100}},
        {"brainwick-bobblehead", {12, 0, 0, 8, 0, 100, 100}},
        {"zavo-bobblehead", {74, -15, 20, 23, -8, 82, 100}},
        {"captain-crayon-bobblehead", {66, 7, 45, 37, 3, 100, 100}},
        {"earl-bobblehead", {71, 67, 0, -3, 49, 100, 100}},
        {"vozeruzo-bobblehead", {37, -13, -10, -11, -7, 100, 100}},
        {"ghostie-bobblehead", {26, 0, 0, -4, 0, 100, 100}},
        {"zira-bobblehead", {81, 0, 35, 49, -8, 100, 100}},
        {"duve-bobblehead", {18, 0, -12, -12, -18, 100, 100}},
        {"zuvudo-bobblehead", {31, -58, -5, 26, -69, 100, 100}},
        {"zireduv-bobblehead", {56, 0, 0, 0, -8, 100, 100}},
        {"zadi-bobblehead", {101, 17, 78, 76, 4, 100, 100}},
        {"nibbles-bobblehead", {23, -30, 0, -7, -40, 94, 100}},
        {"dizu-bobblehead", {73, 0, 0, 0, 0, 100, 100}},
        {"vodizada-bobblehead", {7, 0, 0, 8, -15, 100, 100}},
        {"plonk-bobblehead", {19, 8, 0, -5, -6, 100, 100}},
        {"princess-dazovov-bobblehead", {56, 0, 0, -5, 0, 100, 100}},
        {"professor-scribbles-bobblehead", {31, 7, 0, -4, 9, 100, 100}},
        {"rex-tape-bobblehead", {32, -51, 0, -3, -34, 100, 100}},
        {"vaziver-bobblehead", {26, 0, 9, 10, -22, 100, 100}},
        {"shieldy-bobblehead", {130, 0, 81, 92, -6, 100, 100}},
        {"sir-ludwig-blue-bobblehead", {89, 0, 75, 63, -1, 100, 100}},
        {"sir-ludwig-red-bobblehead", {119, -10, 94, 91, -7, 100, 100}},
        {"zeviriz-bobblehead", {76, -40, 49, 57, -46, 100, 100}},
        {"ruriro-bobblehead", {27, -48, 15, 21, -26, 100, 100}},
        {"zozizaviro-bobblehead", {23, 0, 0, 0, -11, 100, 100}},
        {"stumps-bobblehead", {28, -38, -15, -5, -39, 100, 100}},
        {"tippy-bobblehead", {22, -34, -15, -8, -26, 100, 100}},
        {"ruzara-bobblehead", {52, 0, 0, 0, -8, 100, 100}},
    };
    return records;
}

TEST(BobbleheadSavedSeatCatalog, HoldsExactlyTheThirtyThreeSavedSeats) {
    ASSERT_EQ(savedRecords().size(), 33u);
    const auto& table = BobbleheadSavedSeatCatalog::savedSeatBySpecies();
    // savedSeatBySpecies returns the very object savedSeats holds, as shown by the same address.
    EXPECT_EQ(&table, &BobbleheadSavedSeatCatalog::savedSeats());
    ASSERT_EQ(table.size(), 33u);
    for (const auto& [speciesID, record] : savedRecords()) {
        EXPECT_EQ(BobbleheadSavedSeatCatalog::seat(speciesID), record.seat()) << speciesID;
    }

    // Every saved seat belongs to a desk toy; the seven others keep their authored seat.
    std::vector<std::string> without;
    // The species without saved seats are collected in allDesktop order, so the expected list also
    // pins that order.
    for (const auto& definition : BobbleheadDefinition::allDesktop()) {
        if (!BobbleheadSavedSeatCatalog::seat(definition.speciesID)) without.push_back(definition.speciesID);
    }
    EXPECT_EQ(without, (std::vector<std::string>{"rareduzude-bobblehead", "vuzi-bobblehead", "zororuzez-bobblehead",
                                                 "veveru-bobblehead", "viraze-bobblehead", "hula-lani-bobblehead",
                                                 "existential-dread-coffee-drinker"}));
    // Lookup is exact. Case, a trailing space, an empty ID and a missing suffix all miss.
    for (const char* miss : {"Vodizada-bobblehead", "vodizada-bobblehead ", "", "vodizada"}) {
        EXPECT_EQ(BobbleheadSavedSeatCatalog::seat(miss), std::nullopt) << miss;
    }
}

TEST(BobbleheadSavedSeatCatalog, SeatsAreTheRecordsDividedOut) {
    const BobbleheadSeat vodizada = *BobbleheadSavedSeatCatalog::seat("vodizada-bobblehead");
    // The down distances are divided by 672, springLeft by 480 and the sizes by 100, so 100
    // becomes a scale of 1.
    EXPECT_EQ(vodizada, (BobbleheadSeat{7.0 / 672, 0, 0, 8.0 / 672, -15.0 / 480, 1, 1}));
    const BobbleheadSeat ame = *BobbleheadSavedSeatCatalog::seat("ame-bobblehead");
    EXPECT_EQ(ame.headSeatDropFraction, 211.0 / 672);
    EXPECT_EQ(ame.headScale, 0.52);
    EXPECT_EQ(ame.springLeftFraction, -18.0 / 480);
    EXPECT_EQ((BobbleheadSeatRecord{211, 0, 84, 95, -18, 52, 100}.seat()), ame);
    // Without a saved seat the authored one is used.
    EXPECT_EQ(BobbleheadSavedSeatCatalog::seat("hula-lani-bobblehead"), std::nullopt);
    EXPECT_EQ(BobbleheadDefinition::hulaLani().authoredSeat().headSeatDropFraction, 5.0 / 42);
}

TEST(BobbleheadSeatRecord, JsonHasSevenIntegerMembers) {
    const BobbleheadSeatRecord record{211, 0, 84, 95, -18, 52, 100};
    EXPECT_EQ(BobbleheadSeatRecord::fromJson(record.toJson()), BobbleheadSeatRecordDecodeResult(record));
    // toJson writes the keys in alphabetical order with no spaces.
    EXPECT_EQ(record.toJson(),
              R"({"bodySize":100,"headDown":211,"headLeft":0,"headSize":52,"springBottomDown":95,)"
              R"("springLeft":-18,"springTopDown":84})");

    const std::string full =
        R"("headDown":1,"headLeft":-2,"springTopDown":3,"springBottomDown":4,"springLeft":5,"headSize":6,"bodySize":7)";
    // Unknown keys are ignored and key order does not matter when decoding.
    EXPECT_EQ(BobbleheadSeatRecord::fromJson("{" + full + R"(,"note":"x","extra":[1]})"),
              BobbleheadSeatRecordDecodeResult(BobbleheadSeatRecord{1, -2, 3, 4, 5, 6, 7}));
    // A whole-valued 6.0 is accepted as the integer 6, unlike 1.5.
    EXPECT_EQ(BobbleheadSeatRecord::fromJson(R"({"headDown":1,"headLeft":-2,"springTopDown":3,)"
                                             R"("springBottomDown":4,"springLeft":5,"headSize":6.0,"bodySize":7})"),
              BobbleheadSeatRecordDecodeResult(BobbleheadSeatRecord{1, -2, 3, 4, 5, 6, 7}));

    const auto withHeadDown = [](std::string value) {
        return R"({"headDown":)" + value +
               R"(,"headLeft":-2,"springTopDown":3,"springBottomDown":4,"springLeft":5,"headSize":6,"bodySize":7})";
    };
    const std::string withoutBodySize =
        R"({"headDown":1,"headLeft":-2,"springTopDown":3,"springBottomDown":4,"springLeft":5,"headSize":6})";
    // These inputs are rejected: a missing key, a fraction, a string, null, a boolean, a value too
    // large to accept, a top-level array, truncated JSON and an empty input.
    const std::string failures[] = {
        withoutBodySize,   withHeadDown("1.5"), withHeadDown(R"("1")"), withHeadDown("null"),
        withHeadDown("true"), withHeadDown("9999999999"), "[1,2,3,4,5,6,7]", "{", "",
    };
    for (const std::string& json : failures) {
        EXPECT_TRUE(std::holds_alternative<BobbleheadSeatRecordDecodeError>(BobbleheadSeatRecord::fromJson(json)))
            << json;
    }
    const auto missing = BobbleheadSeatRecord::fromJson(withoutBodySize);
    EXPECT_EQ(std::get<BobbleheadSeatRecordDecodeError>(missing).message, "missing key \"bodySize\"");
}

// The listing header runs up to the open seatTable( call, and the tail closes it. Records are
// written between the two.
constexpr const char* kListingHead =
    "#include \"Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h\"\n"
    "\n"
    "// Written by the debug Seat panel. Edit seats there, then Save.\n"
    "// Each record: headDown, headLeft, springTopDown, springBottomDown, springLeft, headSize, bodySize.\n"
    "const glimmets::BobbleheadSeatTable& glimmets::BobbleheadSavedSeatCatalog::savedSeats() {\n"
    "    static const BobbleheadSeatTable table = seatTable(";
constexpr const char* kListingTail =
    ");\n"
    "    return table;\n"
    "}\n";

TEST(BobbleheadSavedSeatCatalog, GeneratedSourceOfNoRecordsIsTheEmptyTable) {
    // No records give an inline "{}" with no entry lines.
    EXPECT_EQ(BobbleheadSavedSeatCatalog::generatedSource({}), std::string(kListingHead) + "{}" + kListingTail);
}

TEST(BobbleheadSavedSeatCatalog, GeneratedSourceWritesEntriesInCharacterCodeOrder) {
    Records records;
    // The key's characters are zeta, a backslash, a quote and x. The listing escapes both, so the
    // file holds zeta\\\"x.
    records["zeta\\\"x"] = BobbleheadSeatRecord{1, -2, 3, -4, 5, 60, 70};
    records["Alpha"] = BobbleheadSeatRecord{0, 0, 0, 0, -18, 100, 100};
    // Entries are indented eight spaces and separated by a comma and a newline, with no comma
    // after the last one. The closing brace is indented four spaces.
    const std::string expected = std::string(kListingHead) +
                                 "{\n"
                                 "        {\"Alpha\", {0, 0, 0, 0, -18, 100, 100}},\n"
                                 "        {\"zeta\\\\\\\"x\", {1, -2, 3, -4, 5, 60, 70}}\n"
                                 "    }" +
                                 kListingTail;
    EXPECT_EQ(BobbleheadSavedSeatCatalog::generatedSource(records), expected);

    // Upper case before lower case, a hyphen before letters, and "brainwick" right after "bragg".
    Records mixed;
    for (const char* id : {"captain-crayon-bobblehead", "zavo-bobblehead", "brainwick-bobblehead", "bragg-bobblehead",
                           "b-bobblehead", "Zed", "bragg"}) {
        mixed[id] = BobbleheadSeatRecord{};
    }
    const std::string source = BobbleheadSavedSeatCatalog::generatedSource(mixed);
    std::vector<std::string> order;
    const std::string entry = "        {\"";
    for (auto at = source.find(entry); at != std::string::npos; at = source.find(entry, at + 1)) {
        // Skipping 10 characters passes the eight spaces and the opening brace and quote, which
        // lands on the first character of the ID.
        const std::size_t start = at + 10;
        order.push_back(source.substr(start, source.find('"', start) - start));
    }
    // std::map orders the keys by character code. So Z (0x5A) comes before b, a hyphen before r,
    // the prefix "bragg" before "bragg-…", and g before i puts bragg before brainwick.
    EXPECT_EQ(order, (std::vector<std::string>{"Zed", "b-bobblehead", "bragg", "bragg-bobblehead",
                                               "brainwick-bobblehead", "captain-crayon-bobblehead",
                                               "zavo-bobblehead"}));
}

TEST(BobbleheadSavedSeatCatalog, TheSavedTableIsTheListingOfItsRecords) {
    // GLIMMETS_SOURCE_DIR points at the source root. The file is read in binary so line endings
    // are compared exactly.
    const std::string path =
        std::string(GLIMMETS_SOURCE_DIR) + "/Sources/GlimmetsCore/Characters/Bobbleheads/BobbleheadSavedSeats.cpp";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    const std::string listing = BobbleheadSavedSeatCatalog::generatedSource(savedRecords());
    EXPECT_EQ(text.str(), listing);
    const auto bragg = listing.find("{\"bragg-bobblehead\"");
    const auto brainwick = listing.find("{\"brainwick-bobblehead\"");
    const auto captain = listing.find("{\"captain-crayon-bobblehead\"");
    ASSERT_NE(bragg, std::string::npos);
    EXPECT_LT(bragg, brainwick);
    EXPECT_LT(brainwick, captain);
    // No entry lies between brainwick and captain-crayon, which rules out a stray entry sorted
    // between them.
    EXPECT_EQ(listing.find("{\"", brainwick + 1), captain);
}

}  // namespace
}  // namespace glimmets
