/*
 * Checks the library of named desk sets and its stored document. create, rename, replaceMembers
 * and deleteSet trim names and ids and remove duplicate members. They find sets only by exact id
 * and never hold more than twenty sets. encoded writes version 1 with the fields in a fixed order,
 * and refuses to write what could not be read back. decodeReporting normalises the sets, keeps the
 * readable ones from a damaged document and reports a status. The text-trimming helper shared by
 * these operations is checked first.
 */
#include "Collection/GlimmetDeskSetLibrary.h"
#include "Collection/GlimmetTextTrimming.h"

#include "CollectionTestValues.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace glimmets;
using namespace glimmets::CollectionTestValues;

namespace {

using Status = GlimmetDeskSetDocumentStatus;

// Turns bytes into a string, both to compare with expected JSON and to print in failure messages.
std::string text(const std::vector<std::uint8_t>& data) { return {data.begin(), data.end()}; }

nlohmann::json storedSet(const std::string& id, const std::string& name = "Set") {
    // A set as it is stored; createdAt 10 and updatedAt 20.5 decode as at(10) and at(20.5).
    return {{"id", id}, {"name", name}, {"memberSpeciesIds", {"duve"}}, {"createdAt", 10}, {"updatedAt", 20.5}};
}

// The version is a JSON value, so a test can store 2 or 1.0 as well as the default 1.
std::vector<std::uint8_t> document(const nlohmann::json& sets, const nlohmann::json& version = 1) {
    return bytes(nlohmann::json{{"version", version}, {"sets", sets}}.dump());
}

GlimmetDeskSetLibrary libraryWith(int count) {
    GlimmetDeskSetLibrary library;
    // Makes sets with ids "ID-0", "ID-1" and so on, names "Set 0" and so on, no members, and the
    // time at(i).
    for (int i = 0; i < count; ++i) library.create("Set " + std::to_string(i), {}, at(i), "ID-" + std::to_string(i));
    return library;
}

}  // namespace

TEST(GlimmetTextTrimming, TrimsUnicodeWhitespaceAtBothEndsOnly) {
    EXPECT_EQ(trimmingWhitespaceAndNewlines("  Desk  one \n"), "Desk  one");
    // Unicode spaces, line and paragraph separators and the next-line character are all trimmed,
    // like ASCII whitespace.
    EXPECT_EQ(trimmingWhitespaceAndNewlines("\u00A0\u2028\t\u3000x\u2029\u0085\u202F"), "x");
    EXPECT_EQ(trimmingWhitespaceAndNewlines(" \r\n "), "");
    EXPECT_EQ(trimmingWhitespaceAndNewlines("caf\u00E9 "), "caf\u00E9");
    // The trailing byte 0xC2 is an incomplete UTF-8 sequence, so the whole string, leading space
    // included, comes back unchanged.
    EXPECT_EQ(trimmingWhitespaceAndNewlines(" x \xC2"), " x \xC2");  // text that is not UTF-8 stays as it is
}

TEST(GlimmetDeskSetLibrary, CreateCleansNameAndMembers) {
    GlimmetDeskSetLibrary library;
    // A name that is blank after trimming, or an empty id, is refused and nothing is added.
    EXPECT_EQ(library.create("   ", {"x"}, at(1), "A"), std::nullopt);
    EXPECT_EQ(library.create("Name", {"x"}, at(1), ""), std::nullopt);
    EXPECT_TRUE(library.sets().empty());

    // Members are trimmed, blanks are dropped and only the first of each repeat is kept, giving x,
    // y and unknown-species. Ids are not checked against any catalogue, and both times are set to
    // at(5).
    auto made = library.create("  Morning crew \n", {"x", " x", "", "y", "x", "unknown-species"}, at(5), "A");
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, (GlimmetDeskSet{"A", "Morning crew", {"x", "y", "unknown-species"}, at(5), at(5)}));
    EXPECT_EQ(library.sets(), std::vector<GlimmetDeskSet>{*made});

    auto empty = library.create("Empty", {}, at(6), "B");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->memberSpeciesIds.empty());
}

TEST(GlimmetDeskSetLibrary, HoldsAtMostTwentySets) {
    GlimmetDeskSetLibrary library = libraryWith(19);
    EXPECT_TRUE(library.create("Twentieth", {"x"}, at(1), "T"));
    EXPECT_EQ(library.sets().size(), 20u);
    // A copy of the full library, so the refused create can be shown to leave everything
    // unchanged.
    const GlimmetDeskSetLibrary full = library;
    EXPECT_EQ(library.create("One more", {"x"}, at(1), "M"), std::nullopt);
    EXPECT_EQ(library, full);
}

TEST(GlimmetDeskSetLibrary, EditsFindSetsByExactId) {
    GlimmetDeskSetLibrary library = libraryWith(3);
    library.create("Set 1", {}, at(1), "DUP-NAME");

    // The name is trimmed before it is stored, and another set may already have the same name.
    EXPECT_TRUE(library.rename("ID-0", " Set 1 ", at(50)));  // names need not be unique
    EXPECT_EQ(library.sets()[0].name, "Set 1");
    EXPECT_EQ(library.sets()[0].updatedAt, at(50));
    EXPECT_TRUE(library.rename("ID-0", "Set 1", at(60)));  // same name still moves the time
    EXPECT_EQ(library.sets()[0].updatedAt, at(60));

    const GlimmetDeskSetLibrary before = library;
    EXPECT_FALSE(library.rename("ID-0", " \t", at(70)));
    // Matching is exact: a different case, a leading or trailing space, or an absent id all fail,
    // and so do all three edits.
    for (const char* id : {"id-0", " ID-0", "ID-0 ", "missing"}) {
        EXPECT_FALSE(library.rename(id, "Other", at(70))) << id;
        EXPECT_FALSE(library.replaceMembers(id, {"x"}, at(70))) << id;
        EXPECT_FALSE(library.deleteSet(id)) << id;
    }
    EXPECT_EQ(library, before);

    // The members are cleaned as create cleans them. Only updatedAt changes; createdAt stays
    // at(1).
    EXPECT_TRUE(library.replaceMembers("ID-1", {" a", "a", "b"}, at(80)));
    EXPECT_EQ(library.sets()[1], (GlimmetDeskSet{"ID-1", "Set 1", {"a", "b"}, at(1), at(80)}));
    EXPECT_TRUE(library.replaceMembers("ID-1", {}, at(90)));
    EXPECT_TRUE(library.sets()[1].memberSpeciesIds.empty());

    // Deleting a set keeps the remaining sets in their order.
    EXPECT_TRUE(library.deleteSet("ID-1"));
    ASSERT_EQ(library.sets().size(), 3u);
    EXPECT_EQ(library.sets()[0].id, "ID-0");
    EXPECT_EQ(library.sets()[1].id, "ID-2");
    EXPECT_EQ(library.sets()[2].id, "DUP-NAME");
}

TEST(GlimmetDeskSetLibrary, DocumentIsWrittenInFieldOrderAndReadsBack) {
    GlimmetDeskSetLibrary library;
    library.create("Desk", {"duve", "not-in-any-catalogue"}, at(1700000000.25), "ABC");
    const auto data = library.encoded();
    ASSERT_TRUE(data);
    // The fields appear in this order, and a fraction such as .25 is written exactly, so decoding
    // gives back an equal library.
    EXPECT_EQ(text(*data),
              R"({"version":1,"sets":[{"id":"ABC","name":"Desk","memberSpeciesIds":["duve","not-in-any-catalogue"],)"
              R"("createdAt":1700000000.25,"updatedAt":1700000000.25}]})");
    const auto decoded = GlimmetDeskSetLibrary::decodeReporting(*data);
    EXPECT_EQ(decoded.status, Status::ready);
    EXPECT_EQ(decoded.library, library);

    library.deleteSet("ABC");
    EXPECT_EQ(text(*library.encoded()), R"({"version":1,"sets":[]})");
}

TEST(GlimmetDeskSetLibrary, EncodingRefusesWhatCouldNotBeReadBack) {
    GlimmetDeskSetLibrary badText;
    // create accepts a name that is not valid UTF-8 and a time that is not finite, but encoded
    // returns nullopt for either.
    badText.create("bad \xFF name", {}, at(1), "A");
    EXPECT_EQ(badText.encoded(), std::nullopt);
    GlimmetDeskSetLibrary badTime;
    badTime.create("Name", {}, at(std::numeric_limits<double>::infinity()), "A");
    EXPECT_EQ(badTime.encoded(), std::nullopt);
}

TEST(GlimmetDeskSetLibrary, DecodeNormalisesValidDocuments) {
    nlohmann::json sets = nlohmann::json::array();
    // Ids and names are trimmed when decoded. The second "A" then repeats an id and is dropped,
    // and so is the set with a blank name; neither takes a place or marks the document as damaged.
    sets.push_back(storedSet("  A  ", "  Alpha "));
    sets.push_back(storedSet("A", "Second A"));  // the first of a repeated id wins
    sets.push_back(storedSet("B", "   "));        // blank name: dropped, does not count
    for (int i = 0; i < 25; ++i) sets.push_back(storedSet("S" + std::to_string(i)));
    const auto decoded = GlimmetDeskSetLibrary::decodeReporting(document(sets));
    EXPECT_EQ(decoded.status, Status::ready);
    ASSERT_EQ(decoded.library.sets().size(), 20u);
    EXPECT_EQ(decoded.library.sets()[0], (GlimmetDeskSet{"A", "Alpha", {"duve"}, at(10), at(20.5)}));
    EXPECT_EQ(decoded.library.sets()[1].id, "S0");
    // "A" takes one of the twenty places, so only S0 to S18 fit.
    EXPECT_EQ(decoded.library.sets()[19].id, "S18");
}

TEST(GlimmetDeskSetLibrary, DecodeKeepsTheReadableSetsOfADamagedDocument) {
    nlohmann::json lacksUpdatedAt = storedSet("BAD");
    lacksUpdatedAt.erase("updatedAt");
    nlohmann::json numericMember = storedSet("BAD2");
    numericMember["memberSpeciesIds"] = {"duve", 7};
    const auto decoded = GlimmetDeskSetLibrary::decodeReporting(
        document(nlohmann::json::array({storedSet("A"), lacksUpdatedAt, numericMember, "text", storedSet("B")})));
    EXPECT_EQ(decoded.status, Status::corrupt);
    EXPECT_EQ(decoded.unreadableSetCount, 3u);
    ASSERT_EQ(decoded.library.sets().size(), 2u);
    EXPECT_EQ(decoded.library.sets()[1].id, "B");

    // A document without a version is reported as corrupt, but its sets are still read.
    const auto unversioned = GlimmetDeskSetLibrary::decodeReporting(bytes(R"({"sets":[)" + storedSet("A").dump() + "]}"));
    EXPECT_EQ(unversioned.status, Status::corrupt);
    EXPECT_EQ(unversioned.library.sets().size(), 1u);
}

TEST(GlimmetDeskSetLibrary, DecodeReportsWhatItCouldNotRead) {
    struct Case {
        std::vector<std::uint8_t> data;
        Status status;
    };
    // Empty data is reported as missing. Text that is not JSON, a top-level array, or "sets" that
    // is not an array are corrupt. Version 2 is not supported, while 1.0 is read as version 1.
    const Case cases[] = {
        {{}, Status::missing},
        {bytes("{}"), Status::corrupt},
        {bytes("not json"), Status::corrupt},
        {bytes("[1,2]"), Status::corrupt},
        {bytes(R"({"version":1,"sets":{}})"), Status::corrupt},
        {document(nlohmann::json::array({storedSet("A")}), 2), Status::unsupportedSchema},
        {document(nlohmann::json::array({storedSet("A")}), 1.0), Status::ready},
        {document(nlohmann::json::array()), Status::ready},
    };
    for (const Case& c : cases) {
        const auto decoded = GlimmetDeskSetLibrary::decodeReporting(c.data);
        EXPECT_EQ(decoded.status, c.status) << text(c.data);
        if (c.status != Status::ready) {
            EXPECT_TRUE(decoded.library.sets().empty()) << text(c.data);
        }
    }
    // decode returns only the library, so a document with an unsupported version gives an empty
    // one.
    EXPECT_TRUE(GlimmetDeskSetLibrary::decode(document(nlohmann::json::array({storedSet("A")}), 2)).sets().empty());
}
