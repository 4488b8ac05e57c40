/*
 * Checks FileSecureItemStore, a file-backed store that answers add, update, copyMatching and
 * deleteItem with the same status values as a keychain-like store. The helpers build queries that
 * differ only in account, pair data with one fixed accessibility, and read a file's permission
 * bits. Each query address gets its own file. Item files are 0600 inside a 0700 folder and outlive
 * the store object. A damaged file reads as decodeFailed yet can still be deleted.
 * SecureItemStore::choose returns the file store with one stderr line when its probe reports no
 * secret service, and the secret-service store silently when it does.
 */
#include "FileSecureItemStore.h"
#include "SecretServiceSecureItemStore.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace glimmets;
namespace fs = std::filesystem;

namespace {

// Class and service are fixed, so two queries built here address different items only through
// their account or a field changed afterwards.
SecureItemQuery sessionQuery(std::string account = "application-session") {
    return {SecureItemClass::genericPassword, "com.zentrova.DesktopGlimmets.session", std::move(account), false};
}

SecureItemAttributes withData(std::string data) {
    return {std::move(data), SecureItemAccessibility::afterFirstUnlockThisDeviceOnly};
}

// Returns 0xFFFF when stat fails. No value masked with 07777 can equal it, so a missing path fails
// every mode comparison instead of reading as mode 0.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0xFFFF;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type. A regular file
    // with st_mode 0100600 yields 0600.
    return info.st_mode & 07777;
}

}  // namespace

TEST(FileSecureItemStore, FollowsTheSecureItemStatusContract) {
    testsupport::TemporaryDirectory dir;
    FileSecureItemStore store(dir / "SecureItems");
    const auto query = sessionQuery();

    // These four calls run on an empty store. They show that neither update nor delete creates the
    // item, so every one of them still reports itemNotFound.
    EXPECT_EQ(store.copyMatching(query).status, SecureItemStatus::itemNotFound);
    EXPECT_EQ(store.update(query, withData("first")), SecureItemStatus::itemNotFound);
    EXPECT_EQ(store.deleteItem(query), SecureItemStatus::itemNotFound);
    EXPECT_EQ(store.copyMatching(query).status, SecureItemStatus::itemNotFound) << "a failed update adds nothing";

    EXPECT_EQ(store.add(query, withData("first")), SecureItemStatus::success);
    // A second add to the same address fails as duplicateItem and leaves the stored data alone,
    // which is why the copy below still reads "first".
    EXPECT_EQ(store.add(query, withData("again")), SecureItemStatus::duplicateItem);
    auto copied = store.copyMatching(query);
    EXPECT_EQ(copied.status, SecureItemStatus::success);
    EXPECT_EQ(copied.data, "first");

    EXPECT_EQ(store.update(query, withData("second")), SecureItemStatus::success);
    EXPECT_EQ(store.copyMatching(query).data, "second");

    EXPECT_EQ(store.deleteItem(query), SecureItemStatus::success);
    EXPECT_EQ(store.copyMatching(query).status, SecureItemStatus::itemNotFound);
}

TEST(FileSecureItemStore, KeepsEachAddressApartAndBytesWhole) {
    testsupport::TemporaryDirectory dir;
    FileSecureItemStore store(dir / "SecureItems");
    auto synchronized = sessionQuery();
    synchronized.synchronizable = true;
    // The length is passed explicitly so the embedded NUL does not end the string. The five bytes,
    // including 0xff and a newline, must come back unchanged.
    const std::string bytes("a\0b\xff\n", 5);

    ASSERT_EQ(store.add(sessionQuery(), withData(bytes)), SecureItemStatus::success);
    ASSERT_EQ(store.add(sessionQuery("other-account"), withData("other")), SecureItemStatus::success);
    // The synchronizable variant of the default account is a separate address, so it is not found
    // even though the plain item exists.
    EXPECT_EQ(store.copyMatching(synchronized).status, SecureItemStatus::itemNotFound);
    ASSERT_EQ(store.add(synchronized, withData("synchronized")), SecureItemStatus::success);

    // Deleting the synchronizable item must leave the other two addresses intact, with the binary
    // payload whole.
    EXPECT_EQ(store.deleteItem(synchronized), SecureItemStatus::success);
    EXPECT_EQ(store.copyMatching(sessionQuery()).data, bytes);
    EXPECT_EQ(store.copyMatching(sessionQuery("other-account")).data, "other");
}

TEST(FileSecureItemStore, WritesPrivateFilesInAPrivateFolderThatOutliveTheStore) {
    testsupport::TemporaryDirectory dir;
    const fs::path folder = FileSecureItemStore::defaultFolder(dir.path());
    EXPECT_EQ(folder, dir / "SecureItems");
    // An account made of parent-directory steps must not steer where the item file lands.
    auto hostile = sessionQuery("../../escape");
    {
        FileSecureItemStore store(folder);
        ASSERT_EQ(store.add(sessionQuery(), withData("payload")), SecureItemStatus::success);
        ASSERT_EQ(store.add(hostile, withData("payload")), SecureItemStatus::success);
        // The item file sits directly in the folder whatever the account says, and the loop below
        // checks that no filename contains the account text.
        EXPECT_EQ(store.itemFile(hostile).parent_path(), folder) << "no account text becomes part of a path";
        EXPECT_EQ(modeOf(store.itemFile(sessionQuery())), 0600u);
    }
    // Modes are checked after the inner scope has destroyed the store, so they are what stays on
    // disk.
    EXPECT_EQ(modeOf(folder), 0700u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
        EXPECT_EQ(entry.path().filename().string().find("escape"), std::string::npos);
    }
    // One entry per added item; any temporary file used while writing must be gone once add
    // returns.
    EXPECT_EQ(files, 2u) << "no temp file is left behind";

    // A new store on the same folder stands for a later process and must read the earlier item
    // back.
    FileSecureItemStore nextProcess(folder);
    EXPECT_EQ(nextProcess.copyMatching(sessionQuery()).data, "payload");
}

TEST(FileSecureItemStore, ReportsAnUnreadableItemAndStillDeletesIt) {
    testsupport::TemporaryDirectory dir;
    FileSecureItemStore store(dir / "SecureItems");
    ASSERT_EQ(store.add(sessionQuery(), withData("payload")), SecureItemStatus::success);
    {
        // Truncates the item file and fills it with text that is not JSON, so the item exists but
        // cannot be decoded.
        std::ofstream damaged(store.itemFile(sessionQuery()), std::ios::trunc);
        damaged << "{not json";
    }
    const auto copied = store.copyMatching(sessionQuery());
    // decodeFailed differs from both success and itemNotFound, so a caller can tell a damaged item
    // from a missing one.
    EXPECT_EQ(copied.status, SecureItemStatus::decodeFailed);
    EXPECT_NE(copied.status, SecureItemStatus::success);
    EXPECT_NE(copied.status, SecureItemStatus::itemNotFound);
    // Deletion does not need a readable item; afterwards the address reads as absent.
    EXPECT_EQ(store.deleteItem(sessionQuery()), SecureItemStatus::success);
    EXPECT_EQ(store.copyMatching(sessionQuery()).status, SecureItemStatus::itemNotFound);
}

TEST(FileSecureItemStore, IsChosenWithOneLogLineWhenNoSecretServiceAnswers) {
    testsupport::TemporaryDirectory dir;
    // stderr is captured around choose so that the lines it logs can be counted.
    testing::internal::CaptureStderr();
    // The lambda is the probe for a secret service; returning false forces the file store, placed
    // at the default folder under the given directory.
    const auto fallback = SecureItemStore::choose(dir.path(), [] { return false; });
    const std::string log = testing::internal::GetCapturedStderr();
    const auto* files = dynamic_cast<FileSecureItemStore*>(fallback.get());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->folder(), dir / "SecureItems");
    // Exactly one newline in the captured output means choose logs a single line for the fallback.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("SecureItemStore: "), std::string::npos) << log;

    testing::internal::CaptureStderr();
    const auto service = SecureItemStore::choose(dir.path(), [] { return true; });
    // When the probe answers true, choose writes nothing to stderr and returns the secret-service
    // store.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(dynamic_cast<SecretServiceSecureItemStore*>(service.get()), nullptr);
}
