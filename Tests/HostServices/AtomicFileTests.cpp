/*
 * Exercises AtomicFile's write, read and moveAside against real files in a throwaway directory. A
 * write makes any missing parent folders and leaves only the target file in its folder. A read of
 * an absent file reports the missing status rather than failing. A forked writer, ended by its
 * hook before the rename, leaves the old contents in place. A write below a regular file fails
 * with an error text. moveAside renames a file to a tagged sibling and keeps its bytes.
 */
#include "AtomicFile.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace glimmets;
namespace fs = std::filesystem;

TEST(AtomicFile, WritesWholeDocumentCreatingFolders) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "a/b/doc.json";
    ASSERT_TRUE(AtomicFile::write(file, "{\"x\":1}"));
    const auto read = AtomicFile::read(file);
    EXPECT_EQ(read.status, AtomicFile::ReadStatus::ready);
    EXPECT_EQ(read.contents, "{\"x\":1}");
    // No temp files are left behind.
    int entries = 0;
    // Every entry in the folder is counted, so a temporary file left beside doc.json would make
    // the count 2 instead of 1.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, MissingFileIsReportedAsMissing) {
    testsupport::TemporaryDirectory dir;
    EXPECT_EQ(AtomicFile::read(dir / "none.json").status, AtomicFile::ReadStatus::missing);
}

TEST(AtomicFile, CrashBetweenTempWriteAndRenameKeepsPreviousDocument) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "progress.json";
    ASSERT_TRUE(AtomicFile::write(file, "old"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The third argument is a hook that takes a path. Calling _exit(9) inside it ends the
        // child before the write can finish. Code 9 lets the parent tell this exit apart from a
        // normal return, which exits with 0.
        AtomicFile::write(file, "new document", [](const fs::path&) { ::_exit(9); });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal fails here, not at the exit-code check that follows.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);  // the writer died before the rename

    EXPECT_EQ(AtomicFile::read(file).contents, "old");
}

TEST(AtomicFile, WriteIntoUnwritablePlaceReportsFailure) {
    testsupport::TemporaryDirectory dir;
    const fs::path blocker = dir / "file";
    ASSERT_TRUE(AtomicFile::write(blocker, "x"));
    // A path below a regular file can never be a folder, so making the parent folder fails and the
    // result must carry a non-empty error.
    const auto result = AtomicFile::write(blocker / "child.json", "y");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST(AtomicFile, MoveAsideKeepsTheBytesUnderATaggedName) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "doc.json";
    ASSERT_TRUE(AtomicFile::write(file, "broken{"));
    const auto aside = AtomicFile::moveAside(file, "corrupt");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(fs::exists(file));
    // rfind with start position 0 matches only at the front, so this is a prefix check. Whatever
    // follows "corrupt-" is left unchecked.
    EXPECT_EQ(aside->filename().string().rfind("doc.json.corrupt-", 0), 0u);
    EXPECT_EQ(AtomicFile::read(*aside).contents, "broken{");
}
