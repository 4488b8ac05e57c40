/*
 * Covers the seat's value type and the saved seat catalog. Seats decode from JSON and encode back
 * to it, and their values can be rounded to whole numbers. The catalog looks up saved seats by id,
 * falls back to the authored seat, and writes the C++ source that holds the saved table. A test
 * holds the source file in the tree to that generator's output byte for byte, so a saved seat can
 * change only through the generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSeat.h"

using namespace glimmets;

namespace {

using Seat = SpringLoadedGrumpSeat;
namespace Saved = SpringLoadedGrumpSavedSeatCatalog;

// The ten keys every seat must have, without the three optional character adjustments.
const std::string tenKeys =
    R"({"baseSize": 110, "baseLeft": -2, "baseLift": 3.5, "springWidth": 200, "springHeight": 50,)"
    R"( "springBottom": 4, "springLeft": 1, "seatSize": 90, "seatLeft": -1, "seatDrop": 7})";

// Reports a decode error as a test failure and then returns a default seat, so the test that
// called it can go on comparing.
Seat decoded(const std::string& text) {
    auto result = Seat::decodeJson(text);
    if (auto* error = std::get_if<SpringLoadedGrumpSeatDecodeError>(&result)) ADD_FAILURE() << error->message;
    return std::holds_alternative<Seat>(result) ? std::get<Seat>(result) : Seat{};
}

// Returns "decoded" for a successful decode, a string no error message uses, so a test can compare
// one string either way.
std::string decodeError(const std::string& text) {
    auto result = Seat::decodeJson(text);
    if (std::holds_alternative<Seat>(result)) return "decoded";
    return std::get<SpringLoadedGrumpSeatDecodeError>(result).message;
}

// Turns a generator error into a test failure and returns an empty string in its place.
std::string source(const Saved::Table& seats) {
    auto result = Saved::generatedSource(seats);
    if (auto* error = std::get_if<Saved::GeneratedSourceError>(&result)) ADD_FAILURE() << error->message();
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
}

}  // namespace

TEST(SpringLoadedGrumpSeat, BuiltInSeats) {
    const Seat authored = Seat::authored;
    // The fields in order are baseSize, baseLeft, baseLift, springWidth, springHeight,
    // springBottom, springLeft, seatSize, seatLeft, seatDrop, characterSize, characterLeft and
    // characterDrop. The Grumbleton seat differs from the authored seat only in seatDrop, 12
    // instead of 0.
    EXPECT_EQ(authored, (Seat{125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, 0}));
    EXPECT_EQ(Seat::grumbleton, (Seat{125, 0, 6, 220, 40, 10, 0, 80, 0, 12, 100, 0, 0}));
}

// Halves round away from zero, as std::round does, so 2.5 gives 3 rather than the even 2. Both
// signs are checked at once by giving characterDrop the negated value.
TEST(SpringLoadedGrumpSeat, RoundedHalvesGoAwayFromZero) {
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 1}, {-0.5, -1}, {1.5, 2}, {2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.51, -3}, {7, 7},
    };
    for (const auto& [value, expected] : cases) {
        Seat seat;
        seat.springBottom = value;
        seat.characterDrop = -value;
        const Seat whole = seat.rounded();
        EXPECT_EQ(whole.springBottom, expected) << value;
        EXPECT_EQ(whole.characterDrop, -expected) << value;
        // Fields left at their defaults pass through rounding unchanged.
        EXPECT_EQ(whole.baseSize, 125);
    }
}

TEST(SpringLoadedGrumpSeat, DecodesTenKeysAndDefaultsTheCharacterAdjustments) {
    const Seat seat = decoded(tenKeys);
    // The three missing character adjustments default to 100, 0 and 0.
    EXPECT_EQ(seat, (Seat{110, -2, 3.5, 200, 50, 4, 1, 90, -1, 7, 100, 0, 0}));

    std::string withCharacter = tenKeys;
    // Replaces the closing brace with a comma so more keys can be added. An unknown key such as
    // "note" is ignored.
    withCharacter.back() = ',';
    withCharacter += R"( "characterSize": 93, "characterLeft": 2, "characterDrop": -8, "note": "ignored"})";
    EXPECT_EQ(decoded(withCharacter), (Seat{110, -2, 3.5, 200, 50, 4, 1, 90, -1, 7, 93, 2, -8}));
}

TEST(SpringLoadedGrumpSeat, EncodingWritesEveryKeyAndDecodesBackToTheSameSeat) {
    // The fractional values check that encoding keeps every digit needed to decode back to an
    // equal seat.
    const Seat seat{101.25, -3, 4, 210, 41, -2, 1.5, 79, 2, 11, 93, -1, -8};
    const std::string json = seat.encodedJson();
    for (const char* key :
         {"\"baseSize\"", "\"seatDrop\"", "\"characterSize\"", "\"characterLeft\"", "\"characterDrop\""}) {
        EXPECT_NE(json.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(decoded(json), seat);
}

TEST(SpringLoadedGrumpSeat, RejectsMissingOrNonNumericRequiredKeysAndNonObjects) {
    std::string withoutSeatDrop = tenKeys;
    // 15 is the length of the removed text `, "seatDrop": 7`.
    withoutSeatDrop.replace(withoutSeatDrop.find(R"(, "seatDrop": 7)"), 15, "");
    EXPECT_EQ(decodeError(withoutSeatDrop), "The seat has no \"seatDrop\".");

    std::string textBaseSize = tenKeys;
    textBaseSize.replace(textBaseSize.find("110"), 3, "\"110\"");
    EXPECT_EQ(decodeError(textBaseSize), "The seat's \"baseSize\" is not a number.");

    std::string nullCharacterSize = tenKeys;
    nullCharacterSize.back() = ',';
    // A null counts as not a number, just like a string.
    nullCharacterSize += R"( "characterSize": null})";
    EXPECT_EQ(decodeError(nullCharacterSize), "The seat's \"characterSize\" is not a number.");

    EXPECT_EQ(decodeError("[1, 2]"), "The seat is not a JSON object.");
    // Truncated JSON and empty text give the same error, and the object check comes only after the
    // text has parsed.
    EXPECT_EQ(decodeError("{\"baseSize\": "), "The seat is not valid JSON.");
    EXPECT_EQ(decodeError(""), "The seat is not valid JSON.");
}

TEST(SpringLoadedGrumpSavedSeatCatalog, TheEightSavedSeats) {
    // Only these fields differ from the authored seat.
    struct Row {
        std::string id;
        double springHeight, springBottom, seatDrop, characterSize, characterDrop;
    };
    // Every saved seat starts from the authored seat and changes only these five fields.
    const std::vector<Row> rows = {
        {"grumble", 44, 10, 0, 100, -5},       {"grumbleton", 40, 1, 12, 100, 0}, {"munch", 40, 10, 0, 100, -5},
        {"roamer", 40, 10, 0, 100, -5},        {"scratch", 40, 10, 0, 100, -7},   {"shimmy", 40, 10, 0, 93, -8},
        {"sir-hissington", 40, 10, 0, 100, 0}, {"stretch", 40, 10, 0, 100, -5},
    };
    Saved::Table expected;
    for (const Row& row : rows) {
        Seat seat = Seat::authored;
        seat.springHeight = row.springHeight;
        seat.springBottom = row.springBottom;
        seat.seatDrop = row.seatDrop;
        seat.characterSize = row.characterSize;
        seat.characterDrop = row.characterDrop;
        expected[row.id] = seat;
    }
    EXPECT_EQ(Saved::savedSeats(), expected);
}

TEST(SpringLoadedGrumpSavedSeatCatalog, LookupPrefersTheSavedSeatThenTheBuiltInOne) {
    // Lookup is by exact id: "Grumbleton" with a capital letter finds no saved seat and falls back
    // to the authored seat, as do ids with nothing saved.
    EXPECT_EQ(Saved::seat("lord-void"), std::nullopt);
    EXPECT_EQ(Saved::seatOrBuiltIn("lord-void"), Seat::authored);
    EXPECT_EQ(Saved::seatOrBuiltIn("booster-spring"), Seat::authored);
    EXPECT_EQ(Saved::seatOrBuiltIn("Grumbleton"), Seat::authored);

    // The saved Grumbleton seat wins over the built-in one (spring bottom 1, not 10).
    const Seat grumbleton = Saved::seatOrBuiltIn("grumbleton");
    EXPECT_EQ(grumbleton.springBottom, 1);
    EXPECT_EQ(grumbleton.seatDrop, 12);
    EXPECT_EQ(Saved::seat("grumbleton"), grumbleton);
    EXPECT_EQ(Saved::seatOrBuiltIn("shimmy").characterSize, 93);
}

TEST(SpringLoadedGrumpSavedSeatCatalog, TheCheckedInTableIsTheGeneratorsOwnOutput) {
    // GLIMMETS_SOURCE_DIR is set by the build, so the test reads the file in the source tree
    // itself and not a copy.
    const std::string path = std::string(GLIMMETS_SOURCE_DIR) +
                             "/Sources/GlimmetsCore/Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeats.cpp";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(source(Saved::savedSeats()), text.str());
}

TEST(SpringLoadedGrumpSavedSeatCatalog, GeneratedSourceSortsEscapesAndRounds) {
    Seat odd = Seat::authored;
    odd.baseSize = 124.5;
    odd.characterDrop = -7.5;
    odd.seatLeft = -0.4;
    // The id holds a quote and a backslash. The odd seat has values to round: 124.5 goes to 125,
    // −7.5 to −8 and −0.4 to 0.
    const Saved::Table seats = {{"zeta", Seat::authored}, {"a\"b\\c", odd}, {"m", Seat::grumbleton}};
    const std::string text = source(seats);

    EXPECT_NE(text.find("// Written by the debug Adjust seat panel. Edit the seat there, then Save.\n"),
              std::string::npos);
    EXPECT_NE(text.find("// Each seat: baseSize, baseLeft, baseLift, springWidth, springHeight, springBottom, "
                        "springLeft, seatSize, seatLeft, seatDrop, characterSize, characterLeft, characterDrop.\n"),
              std::string::npos);
    // Seats come out in id order, with the quote and backslash escaped. Each seat is written as
    // whole numbers in field order, and the last entry has no trailing comma.
    EXPECT_NE(text.find("    static const Table table = {\n"
                        "        {\"a\\\"b\\\\c\", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, -8}},\n"
                        "        {\"m\", {125, 0, 6, 220, 40, 10, 0, 80, 0, 12, 100, 0, 0}},\n"
                        "        {\"zeta\", {125, 0, 6, 220, 40, 10, 0, 80, 0, 0, 100, 0, 0}}\n"
                        "    };\n    return table;\n}\n"),
              std::string::npos);
}

TEST(SpringLoadedGrumpSavedSeatCatalog, EmptyTableGivesTheWrapperAroundAnEmptyTable) {
    EXPECT_EQ(source({}),
              "#include \"SpringLoadedGrumpSavedSeatCatalog.h\"\n"
              "\n"
              "namespace glimmets {\n"
              "\n"
              "// Written by the debug Adjust seat panel. Edit the seat there, then Save.\n"
              "// Each seat: baseSize, baseLeft, baseLift, springWidth, springHeight, springBottom, springLeft, "
              "seatSize, seatLeft, seatDrop, characterSize, characterLeft, characterDrop.\n"
              "const SpringLoadedGrumpSavedSeatCatalog::Table& SpringLoadedGrumpSavedSeatCatalog::savedSeats() {\n"
              "    static const Table table = {};\n"
              "    return table;\n"
              "}\n"
              "\n"
              "}  // namespace glimmets\n");
}

// NaN, both infinities, 1e19 and −2^63 cannot be written as whole numbers inside the range, so
// generation fails. The error names the broken entry, "shimmy", and its field, not the valid "aaa"
// seat that comes before it.
TEST(SpringLoadedGrumpSavedSeatCatalog, ValuesThatAreNoWholeNumberFailNamingSpeciesAndField) {
    struct Case {
        double SpringLoadedGrumpSeat::*member;
        double value;
        std::string field;
    };
    const std::vector<Case> cases = {
        {&Seat::baseSize, std::numeric_limits<double>::quiet_NaN(), "baseSize"},
        {&Seat::springLeft, std::numeric_limits<double>::infinity(), "springLeft"},
        {&Seat::seatDrop, -std::numeric_limits<double>::infinity(), "seatDrop"},
        {&Seat::characterDrop, 1e19, "characterDrop"},
        {&Seat::characterLeft, -9223372036854775808.0, "characterLeft"},
    };
    for (const Case& c : cases) {
        Seat broken = Seat::authored;
        broken.*c.member = c.value;
        const auto result = Saved::generatedSource({{"aaa", Seat::authored}, {"shimmy", broken}});
        ASSERT_TRUE(std::holds_alternative<Saved::GeneratedSourceError>(result)) << c.field;
        const auto& error = std::get<Saved::GeneratedSourceError>(result);
        EXPECT_EQ(error, (Saved::GeneratedSourceError{"shimmy", c.field}));
        EXPECT_NE(error.message().find("\"shimmy\""), std::string::npos);
        EXPECT_NE(error.message().find(c.field), std::string::npos);
    }
    // The largest whole numbers inside the range are still written.
    Seat far = Seat::authored;
    // These are the doubles just inside ±2^63, −2^63 + 1024 and 2^63 − 1024. Both must still be
    // written in full.
    far.springLeft = -9223372036854774784.0;
    far.seatLeft = 9223372036854774784.0;
    const std::string text = source({{"far", far}});
    EXPECT_NE(text.find("{\"far\", {125, 0, 6, 220, 40, 10, -9223372036854774784, 80, 9223372036854774784, 0, 100, 0, 0}}"),
              std::string::npos);
}
