#include "AtomicFile.h"
#include "JsonFilePreferencesSuite.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace glimmets;
namespace fs = std::filesystem;

TEST(JsonFilePreferencesSuite, EveryValueTypeSurvivesAReopen) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    const PreferenceValue dictionary(PreferenceValue::Dictionary{{"k", PreferenceValue("v")}, {"n", PreferenceValue(3)}});
    {
        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        EXPECT_TRUE(suite->set("bool", true));
        EXPECT_TRUE(suite->set("int", std::int64_t{-42}));
        EXPECT_TRUE(suite->set("double", 2.0));
        // A non-ASCII string must come back byte for byte.
        EXPECT_TRUE(suite->set("string", "héllo"));
        // Binary data, including the bytes 0 and 255, must survive the trip through JSON.
        EXPECT_TRUE(suite->set("data", PreferenceValue::Data{0, 1, 254, 255, 7}));
        EXPECT_TRUE(suite->set("array", PreferenceValue::Array{PreferenceValue(1), PreferenceValue("two")}));
        EXPECT_TRUE(suite->set("dict", dictionary));
        // A key that is set and then removed before the write must be absent after the reopen.
        EXPECT_TRUE(suite->set("gone", 1));
        EXPECT_TRUE(suite->remove("gone"));
    }
    auto reopened = JsonFilePreferencesSuite::open("prefs", file);
    EXPECT_EQ(reopened->object("bool"), PreferenceValue(true));
    EXPECT_EQ(reopened->object("int"), PreferenceValue(std::int64_t{-42}));
    EXPECT_EQ(reopened->object("double"), PreferenceValue(2.0));
    EXPECT_EQ(reopened->object("string"), PreferenceValue("héllo"));
    EXPECT_EQ(reopened->object("data"), PreferenceValue(PreferenceValue::Data{0, 1, 254, 255, 7}));
    EXPECT_EQ(reopened->object("array"), PreferenceValue(PreferenceValue::Array{PreferenceValue(1), PreferenceValue("two")}));
    EXPECT_EQ(reopened->object("dict"), dictionary);
    EXPECT_FALSE(reopened->contains("gone"));
}

TEST(JsonFilePreferencesSuite, CorruptDocumentIsKeptAsideNotOverwritten) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    // The document breaks off after its first member, so nothing from it can be used.
    ASSERT_TRUE(AtomicFile::write(file, "{\"a\": 1, broken"));

    auto suite = JsonFilePreferencesSuite::open("prefs", file);
    EXPECT_FALSE(suite->contains("a"));
    bool foundAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        // The moved-aside copy's name starts with the document's file name plus ".corrupt-", and
        // it must hold the original bytes.
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            foundAside = true;
            EXPECT_EQ(AtomicFile::read(entry.path()).contents, "{\"a\": 1, broken");
        }
    }
    EXPECT_TRUE(foundAside);
    // After the move, writing creates a fresh valid document at the original path.
    EXPECT_TRUE(suite->set("b", 2));
    EXPECT_TRUE(suite->flush());
    EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->integerValue("b"), 2);
}

TEST(JsonFilePreferencesSuite, ChangesAreVisibleAtOnceAndReachTheDiskInOneBackgroundWrite) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    auto suite = JsonFilePreferencesSuite::open("prefs", file);
    std::mutex mutex;
    std::vector<std::thread::id> writers;
    // The observer runs once for each disk write and records the thread it ran on.
    suite->setWriteObserver([&] {
        std::lock_guard lock(mutex);
        writers.push_back(std::this_thread::get_id());
    });
    // Fifty sets across five keys x0 to x4 (i % 5). The last value stored in x4 is 49 and the last
    // in x0 is 45.
    for (int i = 0; i < 50; ++i) suite->set("x" + std::to_string(i % 5), i);
    EXPECT_EQ(suite->integerValue("x4"), 49) << "readable before any write";
    EXPECT_TRUE(suite->flush());
    {
        std::lock_guard lock(mutex);
        ASSERT_FALSE(writers.empty());
        // Fifty changes reach the disk in one or two writes, because the writer merges what is
        // pending.
        EXPECT_LE(writers.size(), 2u) << "fifty changes coalesce";
        // Every write happens on the background writer, never on the thread that called set or
        // flush.
        for (const auto& id : writers) EXPECT_NE(id, std::this_thread::get_id()) << "never on the caller's thread";
    }
    // The suite name does not choose the file; opening under another name reads the same document.
    auto reread = JsonFilePreferencesSuite::open("other", file);
    EXPECT_EQ(reread->integerValue("x4"), 49);
    EXPECT_EQ(reread->integerValue("x0"), 45);

    // A suite that goes away writes what is pending.
    suite->set("last", 7);
    // Destroying the last owner writes the pending change before the file is read again.
    suite.reset();
    EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->integerValue("last"), 7);
}

TEST(JsonFilePreferencesSuite, FlushAllWritesEveryOpenSuite) {
    testsupport::TemporaryDirectory dir;
    auto a = JsonFilePreferencesSuite::open("a", dir / "a.json");
    auto b = JsonFilePreferencesSuite::open("b", dir / "b.json");
    a->set("k", 1);
    b->set("k", 2);
    // flushAll writes every suite still open, whatever its file.
    JsonFilePreferencesSuite::flushAll();
    EXPECT_NE(AtomicFile::read(dir / "a.json").contents.find("\"k\""), std::string::npos);
    EXPECT_NE(AtomicFile::read(dir / "b.json").contents.find("\"k\""), std::string::npos);
}

TEST(JsonFilePreferencesSuite, TempFilesOfAKilledWriterAreRemovedOnOpen) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(file, "{\"a\": 1}"));
    // A process that has certainly exited: a child that ends at once, then is reaped.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const fs::path abandoned = dir / (".prefs.json.tmp-" + std::to_string(gone) + "-0");
    const fs::path ours = dir / (".prefs.json.tmp-" + std::to_string(::getpid()) + "-9");
    const fs::path unrelated = dir / ".other.json.tmp-1-0";
    for (const auto& path : {abandoned, ours, unrelated}) ASSERT_TRUE(AtomicFile::write(path, "{\"half"));

    auto suite = JsonFilePreferencesSuite::open("prefs", file);
    EXPECT_EQ(suite->integerValue("a"), 1);
    EXPECT_FALSE(fs::exists(abandoned));
    // A temp file carrying this process's own ID belongs to a live writer and is kept.
    EXPECT_TRUE(fs::exists(ours)) << "a live writer's file is left alone";
    // A temp file for another document name is left alone even though its ID is not checked here.
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST(JsonFilePreferencesSuite, ManagedSuiteIsReadOnlyAndNeverRewritten) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "managed.json";
    ASSERT_TRUE(AtomicFile::write(file, R"({"deploymentMode": "managed"})"));
    auto managed = JsonFilePreferencesSuite::openReadOnly("managed", file);
    EXPECT_EQ(managed->stringValue("deploymentMode"), "managed");
    // set and remove on a read-only suite return false, and the file keeps its exact bytes.
    EXPECT_FALSE(managed->set("deploymentMode", "other"));
    EXPECT_FALSE(managed->remove("deploymentMode"));
    EXPECT_EQ(AtomicFile::read(file).contents, R"({"deploymentMode": "managed"})");

    // A missing managed file gives an empty read-only suite instead of an error.
    auto absent = JsonFilePreferencesSuite::openReadOnly("managed", dir / "none.json");
    EXPECT_TRUE(absent->dictionaryRepresentation().empty());
}

TEST(JsonFilePreferencesSuiteProvider, OpensSuitesAsFilesAndRefusesUnsafeNames) {
    testsupport::TemporaryDirectory dir;
    // The provider takes the folder for suite files, the name of the standard suite and the path
    // of the managed document.
    JsonFilePreferencesSuiteProvider provider(dir.path(), "com.zentrova.DesktopGlimmets", dir / "managed.json");
    auto standard = provider.standardSuite();
    ASSERT_TRUE(standard);
    // The standard suite and suiteNamed with the same name must return the same object.
    EXPECT_EQ(standard, provider.suiteNamed("com.zentrova.DesktopGlimmets"));
    standard->set("k", 1);
    JsonFilePreferencesSuite::flushAll();
    // A suite named N is stored as <folder>/N.json.
    EXPECT_TRUE(fs::exists(dir / "com.zentrova.DesktopGlimmets.json"));
    // Empty names, parent steps, slashes and a leading dot all return nullptr instead of a suite.
    for (const char* bad : {"", "../escape", "a/b", ".hidden"}) EXPECT_EQ(provider.suiteNamed(bad), nullptr) << bad;
    EXPECT_TRUE(provider.managedSuite()->isReadOnly());
}

TEST(JsonFilePreferencesSuite, DecodeRefusesWhatIsNotAnObjectAndDropsValuesThatDoNotDecode) {
    // decode gives an empty result when the top level is not an object or the text does not parse.
    EXPECT_FALSE(JsonFilePreferencesSuite::decode("[1,2]"));
    EXPECT_FALSE(JsonFilePreferencesSuite::decode("{\"a\": 1, broken"));
    const auto decoded =
        JsonFilePreferencesSuite::decode("{\"a\": null, \"b\": {\"$data\": \"***\"}, \"c\": 1e400, \"d\": [1, null], \"e\": 2}");
    ASSERT_TRUE(decoded);
    // null, a malformed "$data" object, 1e400 (beyond a double's range) and an array holding null
    // are dropped. Their keys are listed in document order, and only "e" is kept.
    EXPECT_EQ(decoded->droppedKeys, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(decoded->values.size(), 1u);
    EXPECT_EQ(decoded->values.at("e"), PreferenceValue(2));
    // An empty object decodes successfully to no values.
    EXPECT_TRUE(JsonFilePreferencesSuite::decode("{}"));
}

namespace {

std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// depth opening brackets followed by as many closing ones; for example, 2 gives "[[]]".
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonFilePreferencesSuite, DocumentsNestedPastTheLimitAreKeptAsideAndTheSuiteStartsEmpty) {
    // A 100,000-deep array inside a valid object, 100,000 unclosed braces, and an array exactly
    // kJsonMaximumNesting deep that, counting the outer object, goes one level past the limit.
    const std::vector<std::string> documents = {
        "{\"a\": 1, \"deep\": " + nestedArrays(100'000) + "}",
        std::string(100'000, '{'),
        "{\"a\": " + nestedArrays(kJsonMaximumNesting) + "}",
    };
    for (const auto& document : documents) {
        testsupport::TemporaryDirectory dir;
        const fs::path file = dir / "prefs.json";
        ASSERT_TRUE(AtomicFile::write(file, document));

        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        EXPECT_TRUE(suite->dictionaryRepresentation().empty());
        const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        // Exactly one aside file per open, holding the original bytes, even for the deepest input.
        ASSERT_EQ(aside.size(), 1u) << document.size();
        EXPECT_EQ(AtomicFile::read(aside.front()).contents, document);
        EXPECT_TRUE(suite->set("b", 2));
        EXPECT_TRUE(suite->flush());
        EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->integerValue("b"), 2);

        // The managed document cannot be moved: it is ignored and left as it is.
        auto managed = JsonFilePreferencesSuite::openReadOnly("managed", aside.front());
        EXPECT_TRUE(managed->dictionaryRepresentation().empty());
        EXPECT_EQ(AtomicFile::read(aside.front()).contents, document);
    }
}

TEST(JsonFilePreferencesSuite, AValueThatDoesNotDecodeCostsThatValueOnlyAndTheOriginalIsKeptOnce) {
    // The bad texts run from values that parse but cannot be stored to text that is not valid
    // JSON. In every case the neighbours "a" and "z" must survive.
    for (const std::string bad : {"null", "1e400", "-1e400", "{\"$data\": \"***\"}", "{\"$data\": \"QQ\"}",
                                  "[1, null]", "{\"x\": {\"y\": null}}", "\"\\q\"", "[1,}", "NaN", ""}) {
        testsupport::TemporaryDirectory dir;
        const fs::path file = dir / "prefs.json";
        const std::string document = "{\"a\": 1, \"bad\": " + bad + ", \"z\": \"kept\"}";
        ASSERT_TRUE(AtomicFile::write(file, document));
        {
            auto suite = JsonFilePreferencesSuite::open("prefs", file);
            EXPECT_EQ(suite->integerValue("a"), 1) << bad;
            EXPECT_EQ(suite->stringValue("z"), "kept") << bad;
            EXPECT_FALSE(suite->contains("bad")) << bad;
            // flush rewrites the document without the dropped key.
            EXPECT_TRUE(suite->flush()) << bad;
        }
        const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << bad;
        EXPECT_EQ(AtomicFile::read(aside.front()).contents, document);
        // The document was rewritten without the value, so the next start keeps nothing aside again.
        EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->stringValue("z"), "kept");
        // Because the document was rewritten without the bad value, the next open finds nothing to
        // drop and makes no second aside file.
        EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 1u) << bad;

        // The managed suite drops the value too, and touches nothing.
        const fs::path managedFile = dir / "managed.json";
        ASSERT_TRUE(AtomicFile::write(managedFile, document));
        auto managed = JsonFilePreferencesSuite::openReadOnly("managed", managedFile);
        EXPECT_EQ(managed->integerValue("a"), 1) << bad;
        EXPECT_FALSE(managed->contains("bad")) << bad;
        // The managed suite drops the value in memory but creates no aside or temp file next to
        // its document.
        EXPECT_TRUE(filesStartingWith(dir.path(), "managed.json.").empty());
    }
}

TEST(JsonFilePreferencesSuite, ADocumentThatCannotBeReadIsMovedAsideOrNeverWrittenOver) {
    {
        // A folder where the document should be: it reads as unreadable and goes aside whole.
        testsupport::TemporaryDirectory dir;
        const fs::path file = dir / "prefs.json";
        // A folder stands where the document should be, so the path reads as unreadable.
        fs::create_directory(file);
        ASSERT_TRUE(AtomicFile::write(file / "inside", "x"));
        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The folder is moved aside whole, together with its contents.
        EXPECT_TRUE(fs::exists(aside.front() / "inside"));
        EXPECT_TRUE(suite->set("k", 1));
        EXPECT_TRUE(suite->flush());
        EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->integerValue("k"), 1);
    }
    {
        // Where it cannot even be moved (its aside name would be too long), it is never written over:
        // changes stay in memory and flush() says they were not saved.
        testsupport::TemporaryDirectory dir;
        // With ".corrupt-" appended, the 245-character name reaches 254 characters before any
        // suffix. That passes the common 255-byte limit on a file name, so the move fails.
        const fs::path file = dir / (std::string(240, 'p') + ".json");
        fs::create_directory(file);
        ASSERT_TRUE(AtomicFile::write(file / "inside", "x"));
        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        int writes = 0;
        suite->setWriteObserver([&] { ++writes; });
        EXPECT_TRUE(suite->set("k", 1));
        EXPECT_EQ(suite->integerValue("k"), 1);
        // Because the document could not be moved, flush reports failure and the observer sees no
        // write. The folder and its contents stay as they were.
        EXPECT_FALSE(suite->flush());
        EXPECT_EQ(writes, 0);
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_EQ(AtomicFile::read(file / "inside").contents, "x");
    }
    // Skipped for root, which can read a file with mode 000 anyway.
    if (::geteuid() != 0) {
        // A document left unreadable (mode 000; root reads it anyway) is moved aside, not written over.
        testsupport::TemporaryDirectory dir;
        const fs::path file = dir / "prefs.json";
        ASSERT_TRUE(AtomicFile::write(file, "{\"a\": 1}"));
        fs::permissions(file, fs::perms::none);
        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The aside copy keeps mode 000, so read permission is given back before checking its
        // bytes.
        fs::permissions(aside.front(), fs::perms::owner_read);
        EXPECT_EQ(AtomicFile::read(aside.front()).contents, "{\"a\": 1}");
    }
}

TEST(JsonFilePreferencesSuite, ASavedDocumentGrowsWithItsValuesNotWithTheirDepth) {
    // Wraps "leaf" in depth single-key dictionaries.
    auto nestedDictionaries = [](int depth) {
        PreferenceValue value("leaf");
        for (int i = 0; i < depth; ++i) value = PreferenceValue(PreferenceValue::Dictionary{{"k", value}});
        return value;
    };
    struct Case {
        const char* name;
        std::string document;
    };
    const std::vector<Case> cases = {
        {"deepest storable", JsonFilePreferencesSuite::encode({{"deep", nestedDictionaries(kJsonMaximumNesting - 1)}})},
        {"twenty thousand levels", "{\"deep\": " + nestedArrays(20'000) + "}"},
        {"wide", [] {
             std::string text = "{";
             // Two thousand keys, each holding a six-deep array: wide but shallow, so it loads
             // whole.
             for (int i = 0; i < 2000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":[[[[[[1]]]]]]";
             return text + "}";
         }()},
    };
    for (const auto& c : cases) {
        testsupport::TemporaryDirectory dir;
        const fs::path file = dir / "prefs.json";
        ASSERT_TRUE(AtomicFile::write(file, c.document));
        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        EXPECT_TRUE(suite->set("added", 1));
        ASSERT_TRUE(suite->flush());
        const auto written = AtomicFile::read(file).contents;
        // The saved document must stay under twice the input's size, so the encoding does not grow
        // faster than the values themselves.
        EXPECT_LT(written.size(), 2 * c.document.size()) << c.name;
        // A fresh open of the written file must match the in-memory values exactly.
        EXPECT_EQ(JsonFilePreferencesSuite::open("again", file)->dictionaryRepresentation(),
                  suite->dictionaryRepresentation())
            << c.name;
    }
}

TEST(JsonFilePreferencesSuite, SetRefusesValuesThatWouldNotReadBack) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    auto suite = JsonFilePreferencesSuite::open("prefs", file);
    // A known value is flushed before the observer is attached, so only writes caused by the bad
    // sets would be counted.
    ASSERT_TRUE(suite->set("x", 5.0));
    ASSERT_TRUE(suite->flush());
    int writes = 0;
    suite->setWriteObserver([&] { ++writes; });
    // NaN, positive infinity, and an array holding negative infinity have no JSON form and so
    // could not be read back.
    for (const PreferenceValue& bad : {PreferenceValue(std::nan("")), PreferenceValue(INFINITY),
                                       PreferenceValue(PreferenceValue::Array{PreferenceValue(-INFINITY)})}) {
        // Each refused set returns false and leaves the old value of 5.0 in place.
        EXPECT_FALSE(suite->set("x", bad));
        EXPECT_EQ(suite->doubleValue("x"), 5.0);
    }
    EXPECT_TRUE(suite->flush());
    // With every change refused, flush has nothing to write and the observer never runs.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->doubleValue("x"), 5.0);
}
