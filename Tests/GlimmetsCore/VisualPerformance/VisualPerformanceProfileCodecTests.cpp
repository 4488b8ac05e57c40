/*
 * Exercises the two layers of VisualPerformanceProfileCodec. readJSON and writeJSON convert
 * between JSON text and a VisualPerformanceProfile, throwing VisualPerformanceProfileJSONError
 * when the text breaks the format. decodeJSON and encodeJSON can also throw
 * VisualPerformanceProfileValidationError for a well-formed but invalid profile. The tests cover
 * every lane name and value, malformed documents, what the reader tolerates, the exact compact
 * key-sorted output, and the refusal to write an invalid or unrepresentable profile.
 */
#include "VisualPerformance/VisualPerformanceProfileCodec.h"
#include "VisualPerformanceTestProfiles.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::VisualPerformanceTestProfiles;

namespace {

namespace Codec = VisualPerformanceProfileCodec;
using Error = VisualPerformanceProfileValidationError;

// The required frame of a document around its cues and extra keys.
std::string document(const std::string& cues, const std::string& extra = "") {
    // Fills id p, schemaVersion 1, revision 1 and duration 10, so each case varies only the cue
    // list or an extra key. The extra text goes in front of cues and must end with its own comma.
    return R"({"id":"p","schemaVersion":1,"revision":1,"duration":10,)" + extra + R"("cues":[)" + cues + "]}";
}

std::string cue(const std::string& type, const std::string& value) {
    // One cue from 0 to 1 with a string payload of the given lane type and value name.
    return R"({"startTime":0,"endTime":1,"payload":{"type":")" + type + R"(","value":")" + value + R"("}})";
}

TEST(VisualPerformanceProfileCodec, EveryLaneAndValueNameRoundTrips) {
    struct Row {
        const char* type;
        std::vector<const char*> values;
        VisualPerformanceLane lane;
    };
    // One row per lane, in declaration order, each listing value names to round trip. The section
    // values are free text, including the empty string, while the other lanes use fixed names.
    const std::vector<Row> rows{
        {"section", {"intro", ""}, VisualPerformanceLane::section},
        {"intensity", {"neutral", "low", "medium", "high", "peak"}, VisualPerformanceLane::intensity},
        {"strumming", {"rest", "sustained", "moderateAttack", "highEnergyAttack"}, VisualPerformanceLane::strumming},
        {"accent", {"light", "medium", "strong"}, VisualPerformanceLane::accent},
        {"fretPosition", {"neutral", "lowNeck", "midNeck", "highNeck", "transition"}, VisualPerformanceLane::fretPosition},
        {"headMotion", {"neutral", "nod", "moderateHeadbang", "highEnergyHeadbang"}, VisualPerformanceLane::headMotion},
        {"bodyMotion", {"neutral", "lean", "brace", "recover"}, VisualPerformanceLane::bodyMotion},
        {"guitarMotion", {"neutral", "accent", "recoil"}, VisualPerformanceLane::guitarMotion},
        {"stringLight", {"off", "neutral", "green", "yellow", "red"}, VisualPerformanceLane::stringLight},
        {"phase", {"prepare", "start", "transition", "hold", "release", "recover", "stop"}, VisualPerformanceLane::phase},
    };
    // The table must cover every lane, in the order visualPerformanceAllCases gives them.
    ASSERT_EQ(rows.size(), visualPerformanceLaneCount);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(visualPerformanceAllCases<VisualPerformanceLane>()[i], rows[i].lane) << rows[i].type;
    }
    for (const Row& row : rows) {
        for (const char* value : row.values) {
            const std::string written = cue(row.type, value);
            // Each value goes through read, write and read again. The written text must hold the
            // payload object exactly as given, and the second read must equal the first.
            const auto profile = Codec::readJSON(document(written));
            ASSERT_EQ(profile.cues.size(), 1u);
            EXPECT_EQ(profile.cues[0].lane(), row.lane) << row.type << " " << value;
            EXPECT_NE(Codec::writeJSON(profile).find(R"("payload":{"type":")" + std::string(row.type) +
                                                     R"(","value":")" + value + R"("})"),
                      std::string::npos)
                << row.type << " " << value;
            EXPECT_EQ(Codec::readJSON(Codec::writeJSON(profile)), profile);
        }
    }
}

TEST(VisualPerformanceProfileCodec, RefusesDocumentsThatBreakTheFormat) {
    // Each row breaks one rule: a missing, null or mistyped required key; a whole number that is
    // fractional, a string or beyond 64 bits; a mistyped optional; a missing or null cue field; or
    // a lane or value name not matched exactly. A name from another lane is refused too, so accent
    // with peak fails even though peak is an intensity value.
    const std::vector<std::pair<const char*, std::string>> rows{
        {"not JSON", "{"},
        {"not an object", "[]"},
        {"id missing", R"({"schemaVersion":1,"revision":1,"duration":10,"cues":[]})"},
        {"id null", R"({"id":null,"schemaVersion":1,"revision":1,"duration":10,"cues":[]})"},
        {"schemaVersion missing", R"({"id":"p","revision":1,"duration":10,"cues":[]})"},
        {"revision missing", R"({"id":"p","schemaVersion":1,"duration":10,"cues":[]})"},
        {"duration missing", R"({"id":"p","schemaVersion":1,"revision":1,"cues":[]})"},
        {"cues missing", R"({"id":"p","schemaVersion":1,"revision":1,"duration":10})"},
        {"cues null", R"({"id":"p","schemaVersion":1,"revision":1,"duration":10,"cues":null})"},
        {"cues an object", R"({"id":"p","schemaVersion":1,"revision":1,"duration":10,"cues":{}})"},
        {"schemaVersion 1.5", R"({"id":"p","schemaVersion":1.5,"revision":1,"duration":10,"cues":[]})"},
        {"schemaVersion \"1\"", R"({"id":"p","schemaVersion":"1","revision":1,"duration":10,"cues":[]})"},
        {"revision beyond 64 bits", R"({"id":"p","schemaVersion":1,"revision":1e30,"duration":10,"cues":[]})"},
        {"duration a string", R"({"id":"p","schemaVersion":1,"revision":1,"duration":"10","cues":[]})"},
        {"id a number", R"({"id":7,"schemaVersion":1,"revision":1,"duration":10,"cues":[]})"},
        {"workingTitle a number", document("", R"("workingTitle":5,)")},
        {"provenance a string", document("", R"("provenance":"x",)")},
        {"authoringNote a number", document("", R"("provenance":{"authoringNote":1},)")},
        {"cue startTime missing", document(R"({"endTime":1,"payload":{"type":"accent","value":"light"}})")},
        {"cue endTime null", document(R"({"startTime":0,"endTime":null,"payload":{"type":"accent","value":"light"}})")},
        {"cue payload missing", document(R"({"startTime":0,"endTime":1})")},
        {"payload type missing", document(R"({"startTime":0,"endTime":1,"payload":{"value":"light"}})")},
        {"payload value missing", document(R"({"startTime":0,"endTime":1,"payload":{"type":"accent"}})")},
        {"payload value a number", document(R"({"startTime":0,"endTime":1,"payload":{"type":"section","value":3}})")},
        {"unknown lane", document(cue("tempo", "fast"))},
        {"lane names match exactly", document(cue("Accent", "light"))},
        {"unknown string light", document(cue("stringLight", "blue"))},
        {"a value of another lane", document(cue("accent", "peak"))},
    };
    // Both the plain reader and the validating decoder must throw the format error for each row.
    for (const auto& [name, json] : rows) {
        EXPECT_THROW(Codec::readJSON(json), VisualPerformanceProfileJSONError) << name;
        EXPECT_THROW(Codec::decodeJSON(json), VisualPerformanceProfileJSONError) << name;
    }
}

TEST(VisualPerformanceProfileCodec, ReadsWhatTheFormatAllows) {
    // Profiles as the frame of `document` gives them.
    const auto framed = [](std::vector<VisualPerformanceCue> cues) {
        auto p = profile(10, std::move(cues));
        p.id.rawValue = "p";
        return p;
    };
    const auto empty = framed({});
    auto renamed = empty;
    renamed.id.rawValue = "q";
    // Null optionals read as absent and unknown keys at any level are ignored. Whole-number floats
    // such as 1.0 and 1e0 fill integer fields. A provenance whose authoringNote is null reads as
    // an empty provenance rather than none.
    const std::vector<std::tuple<const char*, std::string, VisualPerformanceProfile>> rows{
        {"empty cue list", document(""), empty},
        {"null optionals are absent",
         document("", R"("workingTitle":null,"defaultVisualOffset":null,"provenance":null,)"), empty},
        {"unknown keys at every level",
         R"({"id":"p","schemaVersion":1,"revision":1,"duration":10,"tempo":120,"cues":[{"startTime":0,"endTime":1,"x":[],)"
         R"("payload":{"type":"accent","value":"light","y":{}}}]})",
         framed({accent(0, 1, VisualPerformanceAccent::light)})},
        {"whole-number floats for integers", R"({"id":"p","schemaVersion":1.0,"revision":1e0,"duration":10,"cues":[]})",
         empty},
        {"integers for doubles", R"({"id":"q","schemaVersion":1,"revision":1,"duration":10,"cues":[]})", renamed},
        {"empty notes",
         document("", R"("provenance":{"authoringNote":null},)"),
         [&] {
             auto p = empty;
             p.provenance = VisualPerformanceProvenance{};
             return p;
         }()},
    };
    for (const auto& [name, json, expected] : rows) {
        EXPECT_EQ(Codec::readJSON(json), expected) << name;
    }

    // The schema version is the validator's business, not the reader's.
    const std::string schema2 = R"({"id":"p","schemaVersion":2,"revision":1,"duration":10,"cues":[]})";
    EXPECT_EQ(Codec::readJSON(schema2).schemaVersion, 2);
    // The thrown error must carry the version that was read, 2.
    try {
        Codec::decodeJSON(schema2);
        ADD_FAILURE() << "schema 2 was accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::UnsupportedSchemaVersion{2}));
    }
    // A cue whose start equals its end, 2 to 2, reads as valid JSON but fails validation.
    EXPECT_THROW(Codec::decodeJSON(document(R"({"startTime":2,"endTime":2,"payload":{"type":"accent","value":"light"}})")),
                 Error);
}

// The full profile for the writer tests: revision 2, duration 4, offset -0.25, a working title and
// a note. It has a verse section cue from 0 to 4 and an accent cue from 1 to 1.5, which the
// encoded text shows as strong.
VisualPerformanceProfile fixture() {
    return {VisualPerformanceProfileID{"demo"},
            1,
            2,
            "Warm-up",
            4,
            -0.25,
            VisualPerformanceProvenance{"by hand", std::nullopt},
            {
                {0, 4, VisualPerformanceSectionID{"verse"}},
                accent(1, 1.5),
            }};
}

TEST(VisualPerformanceProfileCodec, WritesCompactSortedJSON) {
    // The output has no whitespace and keys sorted by name at every level. Doubles always carry a
    // fraction (4.0, 0.0), while revision and schemaVersion are written as integers.
    EXPECT_EQ(Codec::encodeJSON(fixture()),
              R"({"cues":[{"endTime":4.0,"payload":{"type":"section","value":"verse"},"startTime":0.0},)"
              R"({"endTime":1.5,"payload":{"type":"accent","value":"strong"},"startTime":1.0}],)"
              R"("defaultVisualOffset":-0.25,"duration":4.0,"id":"demo","provenance":{"authoringNote":"by hand"},)"
              R"("revision":2,"schemaVersion":1,"workingTitle":"Warm-up"})");
    EXPECT_EQ(Codec::decodeJSON(Codec::encodeJSON(fixture())), fixture());

    // Absent workingTitle and defaultVisualOffset are left out. An empty provenance is still
    // written as {}, and only a reset provenance drops the key. Each form decodes back to itself.
    auto bare = fixture();
    bare.workingTitle.reset();
    bare.defaultVisualOffset.reset();
    bare.provenance = VisualPerformanceProvenance{};
    bare.cues.clear();
    EXPECT_EQ(Codec::encodeJSON(bare), R"({"cues":[],"duration":4.0,"id":"demo","provenance":{},"revision":2,"schemaVersion":1})");
    EXPECT_EQ(Codec::decodeJSON(Codec::encodeJSON(bare)), bare);
    bare.provenance.reset();
    EXPECT_EQ(Codec::encodeJSON(bare), R"({"cues":[],"duration":4.0,"id":"demo","revision":2,"schemaVersion":1})");
    EXPECT_EQ(Codec::decodeJSON(Codec::encodeJSON(bare)), bare);
}

TEST(VisualPerformanceProfileCodec, NeverWritesAnInvalidProfile) {
    auto invalid = fixture();
    // Revision 0 fails validation, so encodeJSON throws InvalidRevision carrying 0.
    invalid.revision = 0;
    try {
        Codec::encodeJSON(invalid);
        ADD_FAILURE() << "an invalid profile was written";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::InvalidRevision{0}));
    }
    // Written without the validator, as it is.
    EXPECT_NE(Codec::writeJSON(invalid).find(R"("revision":0)"), std::string::npos);

    // JSON has no infinity: refused rather than written as null.
    auto endless = fixture();
    // The unvalidated writer throws here too, as a format error rather than a validation error.
    endless.duration = std::numeric_limits<double>::infinity();
    EXPECT_THROW(Codec::writeJSON(endless), VisualPerformanceProfileJSONError);
    auto brokenText = fixture();
    // A lone 0xff byte is not valid UTF-8, so the title cannot be written and encoding throws the
    // format error.
    brokenText.workingTitle = "\xff";
    EXPECT_THROW(Codec::encodeJSON(brokenText), VisualPerformanceProfileJSONError);
}

}  // namespace
