/*
 * Exercises two CloudRecordDatabase implementations, an in-memory fake and a folder-backed store,
 * against one conditional-save rule. A save without a tag creates a record. A save with the stored
 * tag replaces the record and gets a new tag. Any other save fails with serverRecordChanged and
 * carries the stored record, and an unknown name gives unknownItem. The folder tests also check
 * one 0600 JSON file per record, typed field round trips, the environment variable that picks the
 * folder, moving unreadable documents aside, and refusing bad names and values. They end with a
 * forked race in which exactly one of two writers wins.
 */
#include "AppPaths.h"
#include "AtomicFile.h"
#include "DirectoryCloudRecordDatabase.h"
#include "Foundation/Uuid.h"
#include "InMemoryCloudRecordDatabase.h"
#include "ScopedEnvironmentVariable.h"
#include "Sync/AchievementSyncPayloadCodec.h"
#include "TemporaryDataHome.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace glimmets;
namespace fs = std::filesystem;
using Operation = InMemoryCloudRecordDatabase::Operation;

namespace {

// Builds a record of type AchievementSync with one string field, "payload". A nullopt tag stands
// for a creation and any tag for a replacement of that version.
CloudRecord recordNamed(std::string name, std::optional<std::string> tag, std::string payload) {
    return {"AchievementSync", std::move(name), std::move(tag), {{"payload", std::move(payload)}}};
}

// The database's error code of a call, or 0 when it succeeded.
int errorCode(const std::function<void()>& call, std::optional<CloudRecord>* serverRecord = nullptr) {
    // Only CloudRecordDatabaseError is caught, so any other exception escapes and fails the test.
    // On failure the error's server record is copied out when the caller asks for it.
    try {
        call();
        return 0;
    } catch (const CloudRecordDatabaseError& error) {
        if (serverRecord) *serverRecord = error.serverRecord();
        return error.code();
    }
}

// The conditional-save rule, as every database keeps it.
void expectConditionalSaves(CloudRecordDatabase& database) {
    // A fresh database holds nothing, so a fetch of any name is unknownItem.
    EXPECT_EQ(errorCode([&] { database.fetch("snapshot"); }), CloudRecordDatabaseError::unknownItem);
    // A tag where nothing exists.
    EXPECT_EQ(errorCode([&] { database.save(recordNamed("snapshot", "stale", "a")); }),
              CloudRecordDatabaseError::unknownItem);

    // The returned record equals the one sent except for the tag the database assigned.
    const auto first = database.save(recordNamed("snapshot", std::nullopt, "a"));
    ASSERT_TRUE(first.changeTag);
    EXPECT_EQ(first, recordNamed("snapshot", first.changeTag, "a"));
    EXPECT_EQ(database.fetch("snapshot"), first);

    // A second creation, and a save against an old or a made-up tag, meet the stored record.
    for (const std::optional<std::string>& tag : {std::optional<std::string>(), std::optional<std::string>("made-up")}) {
        // A creation over an existing record (nullopt tag) and a save with a tag the database
        // never issued both conflict. Each error carries the stored record unchanged.
        std::optional<CloudRecord> server;
        EXPECT_EQ(errorCode([&] { database.save(recordNamed("snapshot", tag, "b")); }, &server),
                  CloudRecordDatabaseError::serverRecordChanged);
        EXPECT_EQ(server, first);
    }
    // Only the stored tag lets a save through, and every successful save issues a different tag.
    const auto second = database.save(recordNamed("snapshot", first.changeTag, "b"));
    ASSERT_TRUE(second.changeTag);
    EXPECT_NE(second.changeTag, first.changeTag);
    std::optional<CloudRecord> server;
    // After the replace, first's tag is stale. The conflict now hands back second, and the stored
    // record stays second.
    EXPECT_EQ(errorCode([&] { database.save(recordNamed("snapshot", first.changeTag, "c")); }, &server),
              CloudRecordDatabaseError::serverRecordChanged);
    EXPECT_EQ(server, second);
    EXPECT_EQ(database.fetch("snapshot"), second);

    // Records are apart by name.
    EXPECT_EQ(errorCode([&] { database.fetch("current"); }), CloudRecordDatabaseError::unknownItem);
    // A creation under another name succeeds because rules apply per name. The check that follows
    // shows snapshot was not touched.
    EXPECT_EQ(errorCode([&] { database.save(recordNamed("current", std::nullopt, "z")); }), 0);
    EXPECT_EQ(database.fetch("snapshot"), second);
}

std::string readFile(const fs::path& file) { return AtomicFile::read(file).contents; }

// Only file names are kept and sorted, so comparisons do not depend on directory order.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(InMemoryCloudRecordDatabase, KeepsTheConditionalSaveRule) {
    InMemoryCloudRecordDatabase database;
    expectConditionalSaves(database);
}

TEST(InMemoryCloudRecordDatabase, FailsWithTheErrorSetInAdvanceAndChangesNothing) {
    InMemoryCloudRecordDatabase database;
    // put stores the record exactly as given, tag included. A save with tag t1 into an empty
    // database would be refused under the rule above.
    database.put(recordNamed("snapshot", "t1", "a"));
    // The set error is thrown by save calls until it is cleared with nullopt. The stored record
    // stays "a" while it is set.
    database.setError(Operation::save, CloudRecordDatabaseError(CloudRecordDatabaseError::networkUnavailable, "offline"));
    EXPECT_EQ(errorCode([&] { database.save(recordNamed("snapshot", "t1", "b")); }),
              CloudRecordDatabaseError::networkUnavailable);
    EXPECT_EQ(database.fetch("snapshot"), recordNamed("snapshot", "t1", "a"));
    database.setError(Operation::save, std::nullopt);
    // Once the error is cleared, the same save goes through, and the fake gives it exactly the tag
    // "tag-1".
    EXPECT_EQ(database.save(recordNamed("snapshot", "t1", "b")).changeTag, "tag-1");
    EXPECT_EQ(database.callCount(Operation::save), 2);
    EXPECT_EQ(database.callCount(Operation::fetch), 1);
}

TEST(DirectoryCloudRecordDatabase, KeepsTheConditionalSaveRule) {
    testsupport::TemporaryDirectory folder;
    // The nested folder does not exist yet, so the database must create it on first use.
    DirectoryCloudRecordDatabase database(folder / "CloudDatabase" / "private");
    expectConditionalSaves(database);
    // Tags are fresh UUIDs.
    EXPECT_TRUE(Uuid::parse(*database.fetch("snapshot").changeTag));
}

TEST(DirectoryCloudRecordDatabase, KeepsEveryValueTypeAndAnotherProcessReadsIt) {
    testsupport::TemporaryDirectory folder;
    // One field per value kind, each with its edge case. The text holds UTF-8 and quotes, and the
    // bytes include 0, 255 and a newline. There is an empty byte array and 2.0, which must come
    // back as a double and not an integer. There is a negative fraction and the smallest int64.
    // The int64 1 must not come back as a bool.
    CloudRecord record{"Kinds", "kinds", std::nullopt,
                       {{"text", std::string("caf\xC3\xA9 \"q\"")},
                        {"bytes", std::vector<std::uint8_t>{0, 255, 10, 'a'}},
                        {"empty", std::vector<std::uint8_t>{}},
                        {"double", 2.0},
                        {"fraction", -0.125},
                        {"integer", std::numeric_limits<std::int64_t>::min()},
                        {"flag", std::int64_t{1}}}};
    // Each call uses a new database object on the same folder, so the fetch below can only see
    // what the save put on disk.
    const auto saved = DirectoryCloudRecordDatabase(folder.path()).save(record);
    record.changeTag = saved.changeTag;
    EXPECT_EQ(saved, record);
    EXPECT_EQ(DirectoryCloudRecordDatabase(folder.path()).fetch("kinds"), record);
    // encode and decode must round-trip on their own, without any file in between.
    EXPECT_EQ(DirectoryCloudRecordDatabase::decode(DirectoryCloudRecordDatabase::encode(record)), record);
}

TEST(DirectoryCloudRecordDatabase, ARecordIsOnePrivateFileHoldingThePayloadText) {
    testsupport::TemporaryDirectory shared;
    testsupport::ScopedEnvironmentVariable variable(DirectoryCloudRecordDatabase::folderVariable, shared.path().string());
    const AchievementSyncSnapshot snapshot{AchievementSyncSnapshot::currentSchemaVersion, 0, 2,
                                           {{AchievementID{"walk/far"}, AchievementSyncProgress::boolean(true)}}};
    const auto payload = AchievementSyncPayloadCodec::encode(snapshot);
    DirectoryCloudRecordDatabase database(DirectoryCloudRecordDatabase::privateFolder(AppPaths("com.example.glimmets")));
    // A nullopt tag makes this a creation, which is valid in the empty shared folder.
    const auto saved = database.save(recordNamed("snapshot", std::nullopt, payload));

    // The folder ends up with exactly one file, named after the record plus .json, and no
    // temporary or lock files.
    EXPECT_EQ(entries(shared.path()), std::vector<fs::path>{"snapshot.json"});
    const auto document = nlohmann::json::parse(readFile(shared / "snapshot.json"));
    // On disk each field maps its name to an object keyed by the value's kind. Here that key is
    // "string", which holds the codec's text unchanged.
    EXPECT_EQ(document["fields"]["payload"]["string"], payload);
    EXPECT_EQ(document["changeTag"], *saved.changeTag);
    EXPECT_EQ(AchievementSyncPayloadCodec::decode(document["fields"]["payload"]["string"].get<std::string>()), snapshot);
    struct stat status {};
    ASSERT_EQ(::stat((shared / "snapshot.json").c_str(), &status), 0);
    // Only the permission bits are compared: the file must be readable and writable by its owner
    // alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(DirectoryCloudRecordDatabase, LivesInTheDataFolderUnlessTheVariableNamesAnother) {
    testsupport::TemporaryDataHome dataHome;
    const AppPaths paths("com.example.glimmets");
    {
        // An unset variable and an empty one both fall back to the data folder's
        // CloudDatabase/private.
        testsupport::ScopedEnvironmentVariable unset(DirectoryCloudRecordDatabase::folderVariable, std::nullopt);
        EXPECT_EQ(DirectoryCloudRecordDatabase::privateFolder(paths), paths.dataDirectory() / "CloudDatabase" / "private");
    }
    {
        testsupport::ScopedEnvironmentVariable empty(DirectoryCloudRecordDatabase::folderVariable, "");
        EXPECT_EQ(DirectoryCloudRecordDatabase::privateFolder(paths), paths.dataDirectory() / "CloudDatabase" / "private");
    }
    testsupport::ScopedEnvironmentVariable shared(DirectoryCloudRecordDatabase::folderVariable, "/srv/shared-cloud");
    EXPECT_EQ(DirectoryCloudRecordDatabase::privateFolder(paths), fs::path("/srv/shared-cloud"));
}

TEST(DirectoryCloudRecordDatabase, AnUnreadableDocumentIsMovedAsideAndTheRecordStartsAfresh) {
    // Each document is unreadable for its own reason. They are not JSON, not an object, a record
    // named other than its file, an unknown value kind, an integer beyond the int64 range, and a
    // non-string changeTag.
    for (const char* text : {"{not json", "[]", R"({"recordType":"A","recordName":"other","fields":{}})",
                             R"({"recordType":"A","recordName":"snapshot","fields":{"x":{"date":1}}})",
                             R"({"recordType":"A","recordName":"snapshot","fields":{"x":{"integer":18446744073709551615}}})",
                             R"({"recordType":"A","recordName":"snapshot","changeTag":7,"fields":{}})"}) {
        SCOPED_TRACE(text);
        testsupport::TemporaryDirectory folder;
        ASSERT_TRUE(AtomicFile::write(folder / "snapshot.json", text));
        DirectoryCloudRecordDatabase database(folder.path());
        // The fetch reports unknownItem as if nothing were stored. It also renames the file to
        // snapshot.json.corrupt-… and keeps its bytes, as the next checks show.
        EXPECT_EQ(errorCode([&] { database.fetch("snapshot"); }), CloudRecordDatabaseError::unknownItem);
        const auto files = entries(folder.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].string().rfind("snapshot.json.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(readFile(folder.path() / files[0]), text);
        // With the bad document out of the way, a creation without a tag succeeds.
        EXPECT_EQ(errorCode([&] { database.save(recordNamed("snapshot", std::nullopt, "fresh")); }), 0);
    }
}

TEST(DirectoryCloudRecordDatabase, RefusesWhatItCannotStoreAndWritesNothing) {
    testsupport::TemporaryDirectory root;
    const fs::path folder = root / "db";
    DirectoryCloudRecordDatabase database(folder);
    // Each name is refused for both save and fetch: empty, leading dot, path separators, a space,
    // and a trailing newline.
    for (const char* name : {"", ".hidden", "../escape", "a/b", "sp ace", "snapshot\n"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorCode([&] { database.save(recordNamed(name, std::nullopt, "x")); }),
                  CloudRecordDatabaseError::invalidArguments);
        EXPECT_EQ(errorCode([&] { database.fetch(name); }), CloudRecordDatabaseError::invalidArguments);
    }
    auto notANumber = recordNamed("snapshot", std::nullopt, "x");
    // A NaN field and text ending in a lone UTF-8 lead byte are both refused as invalidArguments.
    notANumber.fields["value"] = std::nan("");
    EXPECT_EQ(errorCode([&] { database.save(notANumber); }), CloudRecordDatabaseError::invalidArguments);
    EXPECT_EQ(errorCode([&] { database.save(recordNamed("snapshot", std::nullopt, "bad \xC3")); }),
              CloudRecordDatabaseError::invalidArguments);
    // The database may or may not have made its folder by now. Either way nothing beyond that
    // folder exists, and the folder holds no file.
    EXPECT_EQ(entries(root.path()), (fs::is_directory(folder) ? std::vector<fs::path>{"db"} : std::vector<fs::path>{}));
    if (fs::is_directory(folder)) {
        EXPECT_TRUE(entries(folder).empty());
    }

    // A folder that cannot be made is the service's own failure, passed on as such.
    ASSERT_TRUE(AtomicFile::write(root / "file", "x"));
    // The folder cannot be made below a regular file, so fetch and save both report internalError
    // instead of invalidArguments or unknownItem.
    DirectoryCloudRecordDatabase blocked(root / "file" / "db");
    EXPECT_EQ(errorCode([&] { blocked.fetch("snapshot"); }), CloudRecordDatabaseError::internalError);
    EXPECT_EQ(errorCode([&] { blocked.save(recordNamed("snapshot", std::nullopt, "x")); }),
              CloudRecordDatabaseError::internalError);
}

namespace {

// One writer in a child process: waits for the start signal, saves its payload against `expectedTag` and
// reports "won <tag>" or "lost <code> <server payload> <server tag>" on `report`.
[[noreturn]] void raceChild(const fs::path& folder, const std::string& payload, const std::string& expectedTag,
                            int start, int report) {
    char go = 0;
    // Blocks until the parent writes to the start pipe. A short or failed read skips the save and
    // reports "failed".
    const bool started = ::read(start, &go, 1) == 1;
    std::string result = "failed";
    if (started) {
        DirectoryCloudRecordDatabase database(folder);
        // Holds the write back a little so that an unlocked compare would let both writers through.
        database.beforeWrite = [] { ::usleep(30'000); };
        try {
            const auto saved = database.save(recordNamed("snapshot", expectedTag, payload));
            result = "won " + *saved.changeTag;
        } catch (const CloudRecordDatabaseError& error) {
            const auto& server = error.serverRecord();
            // The payload text is taken only when the server record's payload holds a string.
            // Otherwise "-" is reported.
            const auto* text = server ? std::get_if<std::string>(&server->fields.at("payload")) : nullptr;
            result = "lost " + std::to_string(error.code()) + " " + (text ? *text : "-") + " " +
                     (server && server->changeTag ? *server->changeTag : "-");
        } catch (...) {
        }
    }
    // The exit status is 0 only if the whole report was written, which the parent checks after
    // waiting.
    const bool written = ::write(report, result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(written ? 0 : 1);
}

// Reads until read returns 0 (end of file) or an error. End of file comes once the child has
// exited, because the parent has already closed its own write end.
std::string drain(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

TEST(DirectoryCloudRecordDatabase, OfTwoProcessesSavingAgainstTheSameTagExactlyOneWins) {
    testsupport::TemporaryDirectory folder;
    DirectoryCloudRecordDatabase database(folder.path());
    // Every round races both children against the tag stored at the start of that round.
    auto current = database.save(recordNamed("snapshot", std::nullopt, "origin"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // One start pipe is shared by both children, so a single write releases them together.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<std::pair<pid_t, int>> children;
        const std::string payloads[] = {"left-" + std::to_string(round), "right-" + std::to_string(round)};
        for (const auto& payload : payloads) {
            int report[2];
            ASSERT_EQ(::pipe(report), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child closes the pipe ends it does not use. raceChild never returns, so the
            // child never runs the parent's loop.
            if (child == 0) {
                ::close(start[1]);
                ::close(report[0]);
                raceChild(folder.path(), payload, *current.changeTag, start[0], report[1]);
            }
            ::close(report[1]);
            children.emplace_back(child, report[0]);
        }
        ::close(start[0]);
        // Two bytes are written, one for each child's one-byte read, so both children start at
        // once.
        ASSERT_EQ(::write(start[1], "gg", 2), 2);
        ::close(start[1]);

        std::vector<std::string> reports;
        // The report is drained before waitpid. drain returns only at end of file, which comes
        // when the child exits.
        for (const auto& [child, report] : children) {
            reports.push_back(drain(report));
            ::close(report);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        const auto stored = database.fetch("snapshot");
        const auto& storedPayload = std::get<std::string>(stored.fields.at("payload"));
        // The stored payload decides which child won, and the next check confirms it is one of the
        // two.
        const int winner = storedPayload == payloads[0] ? 0 : 1;
        ASSERT_EQ(storedPayload, payloads[winner]);
        EXPECT_EQ(reports[winner], "won " + *stored.changeTag);
        // The loser's report must name the winner's payload and the stored tag. This shows its
        // conflict error carried the record that won.
        EXPECT_EQ(reports[1 - winner], "lost 14 " + payloads[winner] + " " + *stored.changeTag);
        // The next round races against the winner's new tag.
        current = stored;
    }
    // After three rounds only snapshot.json remains, so no temporary or lock files are left
    // behind.
    EXPECT_EQ(entries(folder.path()), std::vector<fs::path>{"snapshot.json"});
}
