// Every JSON document the app keeps, read back from hostile or damaged files: each reader turns them
// away as damaged, without crashing or overflowing the stack, and still reads its own writing.
#include "Achievements/AchievementPresentationFile.h"
#include "Achievements/AchievementProgressFile.h"
#include "AtomicFile.h"
#include "Collection/GlimmetDeskSetLibrary.h"
#include "Companion/TuckitSystemSnapshot.h"
#include "DirectoryCloudRecordDatabase.h"
#include "Features/Achievements/AchievementDocumentStore.h"
#include "Features/Achievements/Sync/AchievementUnrevisionedDocument.h"
#include "Hosting/GlimmetPersistSnapshot.h"
#include "JsonFilePreferencesSuite.h"
#include "Sync/AchievementSyncAccountCacheFile.h"
#include "Sync/AchievementSyncLocalBaseline.h"
#include "Sync/TuckitSyncRecord.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace glimmets;
namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

namespace {

// One kind of stored document: a sample of its own encoding, and a read function that reports
// whether the app would get a document from a file.
struct Reader {
    const char* name;
    std::string valid;  // what the reader's own writer makes
    // Readers without typed members skip the case of members of other types, since a changed type
    // still leaves them a valid document.
    bool typedMembers;  // false where a member may hold any type (preference values)
    // Reads the file as the app does; true when that yields a document.
    std::function<bool(const fs::path&)> accepts;
};

// Adapts a decoder of text into a file reader. Any AtomicFile status other than ready counts as a
// rejection before the decoder runs.
template <class Decode>
std::function<bool(const fs::path&)> fromBytes(Decode decode) {
    return [decode](const fs::path& file) {
        const auto read = AtomicFile::read(file);
        return read.status == AtomicFile::ReadStatus::ready && decode(read.contents);
    };
}

// Goes through the achievement document store, which does its own file reading, and accepts only a
// ready result.
template <class Document>
std::function<bool(const fs::path&)> fromStore() {
    return [](const fs::path& file) { return AchievementDocumentStore<Document>(file).read().isReady(); };
}

// Builds each sample with the real encoders and small filled-in values, so the documents have
// members and numbers for the hostile variants to change.
std::vector<Reader> readers() {
    AchievementProgressState progress;
    progress.records[AchievementID{"slime.nineSplats"}] = {4, std::nullopt, {}};
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = "ABCD-1234";
    baseline.resetGeneration = 2;
    const auto parked = AchievementSyncAccountCacheFile::park("token", baseline, progress, 3);
    GlimmetDeskSetLibrary deskSets;
    deskSets.create("Desk", {"zira"}, GlimmetDeskSet::Timestamp{}, "set-1");
    const auto deskSetBytes = deskSets.encoded().value();
    TuckitSystemSnapshot snapshot;
    snapshot.speciesId = "paratrooper";
    TuckitSyncRecord syncRecord;
    syncRecord.speciesId = "paratrooper";
    syncRecord.originX = 12.5;
    GlimmetPersistSnapshot roster;
    roster.instances.push_back({"zira", "one", 10, 20, false, std::nullopt, std::nullopt});
    const CloudRecord cloudRecord{"Progress", "progress", std::nullopt, {{"count", std::int64_t{3}}, {"x", 1.5}}};

    // Preference suites open any file, so a read counts as accepted only when it yields at least
    // one value; a rejected file shows up as an empty dictionary.
    const auto suiteHasValues = [](const fs::path& file) {
        return !JsonFilePreferencesSuite::open("prefs", file)->dictionaryRepresentation().empty();
    };
    const auto managedHasValues = [](const fs::path& file) {
        return !JsonFilePreferencesSuite::openReadOnly("managed", file)->dictionaryRepresentation().empty();
    };
    return {
        {"preferences", "{\"a\": 1, \"b\": 2.5}", false, suiteHasValues},
        {"managed preferences", "{\"a\": 1, \"b\": 2.5}", false, managedHasValues},
        {"achievement progress", AchievementProgressFile::encode(progress, 3), true,
         fromStore<AchievementProgressFile>()},
        {"achievement presentation",
         AchievementPresentationFile::encode({{AchievementID{"slime.nineSplats"}}, 3}, 3), true,
         fromStore<AchievementPresentationFile>()},
        {"sync baseline", AchievementSyncBaselineDocument::encode(baseline), true,
         fromStore<AchievementUnrevisionedDocument<AchievementSyncBaselineDocument>>()},
        {"sync account cache", AchievementSyncAccountCacheFile::encode({parked}), true,
         fromStore<AchievementUnrevisionedDocument<AchievementSyncAccountCacheFile>>()},
        {"desk sets", std::string(deskSetBytes.begin(), deskSetBytes.end()), true,
         fromBytes([](const std::string& text) {
             // The desk-set decoder takes unsigned bytes, so the string's bytes are viewed as
             // uint8_t without copying.
             const auto bytes = std::as_bytes(std::span(text));
             return GlimmetDeskSetLibrary::decodeReporting(
                        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
                        .status == GlimmetDeskSetDocumentStatus::ready;
         })},
        {"companion snapshot", snapshot.encodedJson().value(), true,
         fromBytes([](const std::string& text) { return TuckitSystemSnapshot::decodeJson(text).has_value(); })},
        {"companion sync record", syncRecord.encodedJson().value(), true,
         fromBytes([](const std::string& text) { return TuckitSyncRecord::decodeJson(text).has_value(); })},
        {"cloud record", DirectoryCloudRecordDatabase::encode(cloudRecord), true,
         fromBytes([](const std::string& text) { return DirectoryCloudRecordDatabase::decode(text).has_value(); })},
        {"desktop roster", roster.encodedJson().value(), true,
         fromBytes([](const std::string& text) { return GlimmetPersistSnapshot::decodeJson(text).has_value(); })},
    };
}

// nested(2) is "[[]]": depth openers, then the same number of closers, giving balanced arrays that
// deep.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The document with each top-level member replaced by what `change` makes of it.
std::string withMembers(const std::string& valid, const std::function<OrderedJson(const OrderedJson&)>& change) {
    // Parsing as ordered_json keeps member order, so the rewritten text differs from the valid one
    // only in its values.
    OrderedJson document = OrderedJson::parse(valid);
    for (auto& [key, value] : document.items()) value = change(value);
    return document.dump();
}

// The document with every number, at any depth, written as `token` (text that is not a JSON number).
std::string withNumbersAs(const std::string& valid, const std::string& token) {
    // JSON values can't hold NaN or -1e400, so numbers are first replaced by this marker string;
    // afterwards the marker's quoted form in the dumped text is swapped for the raw token, e.g.
    // {"a":1} becomes {"a":NaN}.
    const std::string marker = "\x01number";
    std::function<void(OrderedJson&)> mark = [&](OrderedJson& value) {
        if (value.is_number()) {
            value = marker;
        } else if (value.is_structured()) {
            for (auto& item : value) mark(item);
        }
    };
    OrderedJson document = OrderedJson::parse(valid);
    mark(document);
    std::string text = document.dump();
    // Dumping the marker by itself escapes its control character exactly as it appears in the
    // document text, so the search finds every occurrence.
    const std::string quoted = OrderedJson(marker).dump();
    // The search resumes at the replacement point, and the token never contains the marker, so the
    // loop ends.
    for (auto at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at)) text.replace(at, quoted.size(), token);
    return text;
}

// string becomes 7, number or boolean becomes "1", array becomes {}, and object or null becomes
// [].
OrderedJson ofAnotherType(const OrderedJson& value) {
    if (value.is_string()) return 7;
    if (value.is_number() || value.is_boolean()) return "1";
    if (value.is_array()) return OrderedJson::object();
    return OrderedJson::array();
}

struct Hostile {
    const char* name;
    // Set for the cases that only a reader with typed members rejects.
    bool typedOnly;
    std::function<std::string(const std::string& valid)> text;  // unused when `folder`
    bool folder = false;
};

std::vector<Hostile> hostileInputs() {
    return {
        {"nested 100,000 deep beside the members", false,
         [](const std::string& valid) {
             // Cuts the object just before its last brace and adds one more member holding 100,000
             // nested arrays, so the rest of the document stays well formed.
             return valid.substr(0, valid.rfind('}')) + ",\"zzDeep\":" + nested(100'000) + "}";
         }},
        {"nested 100,000 deep alone", false, [](const std::string&) { return std::string(100'000, '{'); }},
        {"huge", false,
         [](const std::string&) {
             std::string text = "[";
             // 500,000 copies of "0," plus a final 0 make an array of 500,001 zeros, 1,000,003
             // bytes in all.
             for (int i = 0; i < 500'000; ++i) text += "0,";
             return text + "0]";
         }},
        {"truncated", false, [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
        {"binary", false,
         [](const std::string&) {
             std::string bytes;
             // Because 37 is odd, each run of 256 bytes holds every byte value once, zero
             // included; 4096 bytes repeat that 16 times.
             for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
             return bytes;
         }},
        {"empty", false, [](const std::string&) { return std::string(); }},
        {"another type than an object", false, [](const std::string& valid) { return "[" + valid + "]"; }},
        {"members of other types", true, [](const std::string& valid) { return withMembers(valid, ofAnotherType); }},
        {"null", false, [](const std::string&) { return std::string("null"); }},
        {"members null", false,
         [](const std::string& valid) { return withMembers(valid, [](const OrderedJson&) { return nullptr; }); }},
        {"numbers NaN", false, [](const std::string& valid) { return withNumbersAs(valid, "NaN"); }},
        {"numbers out of range", false, [](const std::string& valid) { return withNumbersAs(valid, "-1e400"); }},
        {"a folder in place of the file", false, nullptr, true},
    };
}

}  // namespace

TEST(StoredDocumentHostileInput, EveryReaderTurnsAwayHostileFilesAndReadsItsOwnWriting) {
    for (const auto& reader : readers()) {
        SCOPED_TRACE(reader.name);
        {
            testsupport::TemporaryDirectory dir;
            const fs::path file = dir / "document.json";
            // Each reader must first accept its own sample, so the rejections below can't come
            // from a reader that turns everything away.
            ASSERT_TRUE(AtomicFile::write(file, reader.valid));
            EXPECT_TRUE(reader.accepts(file)) << "its own writing: " << reader.valid;
        }
        for (const auto& hostile : hostileInputs()) {
            // Reader order and case order are fixed, so SCOPED_TRACE and the streamed name
            // together identify each failing pair.
            if (hostile.typedOnly && !reader.typedMembers) continue;
            // A fresh directory for each case keeps one case's file from being seen by the next.
            testsupport::TemporaryDirectory dir;
            const fs::path file = dir / "document.json";
            if (hostile.folder) {
                // The child entry makes the path a non-empty folder, not a file.
                fs::create_directories(file / "inside");
            } else {
                ASSERT_TRUE(AtomicFile::write(file, hostile.text(reader.valid)));
            }
            EXPECT_FALSE(reader.accepts(file)) << hostile.name;
        }
    }
}
