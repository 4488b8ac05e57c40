#include "SingleInstanceLock.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmets {
namespace {

bool acquired(const SingleInstanceLock::Attempt& attempt) {
    return std::holds_alternative<std::unique_ptr<SingleInstanceLock>>(attempt);
}
bool heldElsewhere(const SingleInstanceLock::Attempt& attempt) {
    return std::holds_alternative<SingleInstanceLock::HeldElsewhere>(attempt);
}

TEST(SingleInstanceLock, OneHolderAtATimeAndFreeAgainWhenLetGo) {
    testsupport::TemporaryDirectory folder;
    const std::string path = (folder / "app.lock").string();
    {
        auto first = SingleInstanceLock::tryAcquire(path);
        ASSERT_TRUE(acquired(first));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(heldElsewhere(SingleInstanceLock::tryAcquire(path)));
    }
    // The file stays; the lock went with its holder.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(acquired(SingleInstanceLock::tryAcquire(path)));
}

// What a crashed instance leaves behind never keeps the next launch out.
TEST(SingleInstanceLock, AKilledHolderLeavesTheLockFree) {
    testsupport::TemporaryDirectory folder;
    const std::string path = (folder / "app.lock").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto attempt = SingleInstanceLock::tryAcquire(path);
        const char held = acquired(attempt) ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(heldElsewhere(SingleInstanceLock::tryAcquire(path)));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(acquired(SingleInstanceLock::tryAcquire(path)));
}

TEST(SingleInstanceLock, AFolderThatCannotHoldTheFileIsUnavailable) {
    testsupport::TemporaryDirectory folder;
    const auto attempt = SingleInstanceLock::tryAcquire((folder / "missing" / "app.lock").string());
    EXPECT_TRUE(std::holds_alternative<SingleInstanceLock::Unavailable>(attempt));
}

}  // namespace
}  // namespace glimmets
