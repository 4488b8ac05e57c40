#include "DeepLinkReceiver.h"

#include "Foundation/Log.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QUuid>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace glimmets {
namespace {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "HostServicesTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// A private runtime folder and a temporary folder of the test's own, so that no socket of the user's
// session (or of another test run) is touched.
struct PrivateFolders {
    testsupport::TemporaryDirectory root;
    std::filesystem::path runtime = root / "runtime";
    std::filesystem::path temporary = root / "tmp";
    bool made = ::mkdir(runtime.c_str(), 0700) == 0 && ::mkdir(temporary.c_str(), 01777) == 0 &&
                ::chmod(temporary.c_str(), 01777) == 0;
    testsupport::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.string()};
    testsupport::ScopedEnvironmentVariable temporaryVariable{"TMPDIR", temporary.string()};
};

QString uniqueServerName() {
    return DeepLinkReceiver::serverName("test." + QUuid::createUuid().toString(QUuid::Id128));
}

mode_t modeWithoutFollowingLinks(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The log lines of one component while alive (lines may come from a forwarding thread).
class ComponentLog {
public:
    explicit ComponentLog(std::string component) : component_(std::move(component)) {
        setLogSink([this](std::string_view component, std::string_view message) {
            if (component != component_) return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(message);
        });
    }
    ~ComponentLog() { setLogSink(nullptr); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::string component_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

template <typename Predicate>
bool processEventsUntil(Predicate done, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(DeepLinkReceiver, AcceptsOneURLLineOfAtMost2048Characters) {
    const QString atLimit = "desktopglimmets://siwa/callback?code=" + QString(2048 - 37, 'a');
    ASSERT_EQ(atLimit.size(), 2048);
    struct Case {
        QByteArray received;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"desktopglimmets://siwa/callback?code=a&state=b\n", true},
        {"tuckitglimmets://playground", true},
        {atLimit.toUtf8() + "\n", true},
        {atLimit.toUtf8() + "a\n", false},
        {"", false},
        {"\n", false},
        {"desktopglimmets://a\ndesktopglimmets://b\n", false},
        {"desktopglimmets://a\n\n", false},
        {"desktopglimmets://a b", false},
        {"desktopglimmets://a\x01", false},
        {"desktopglimmets://\xff\xfe", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeepLinkReceiver::acceptedURL(c.received).has_value(), c.accepted) << c.received.left(60).data();
    }
}

TEST(DeepLinkReceiver, FindsTheLinkAmongLaunchArguments) {
    EXPECT_EQ(DeepLinkReceiver::urlArgument({"app", "--verbose", "DesktopGlimmets://siwa/callback?code=a"}),
              QString("DesktopGlimmets://siwa/callback?code=a"));
    EXPECT_EQ(DeepLinkReceiver::urlArgument({"app", "tuckitglimmets://playground"}), QString("tuckitglimmets://playground"));
    EXPECT_FALSE(DeepLinkReceiver::urlArgument({"desktopglimmets://argv-zero-is-the-program"}));
    EXPECT_FALSE(DeepLinkReceiver::urlArgument({"app", "https://example.test", "/tmp/file", ":odd"}));
}

TEST(DeepLinkReceiver, ASecondLaunchForwardsItsLinkToTheListeningInstance) {
    ensureApplication();
    PrivateFolders folders;
    ASSERT_TRUE(folders.made);
    const QString name = uniqueServerName();
    std::vector<QString> received;
    ASSERT_EQ(name.left(int(folders.runtime.string().size()) + 1), QString::fromStdString(folders.runtime.string() + "/"))
        << "the socket lives in the private runtime folder";
    DeepLinkReceiver running(name, [&](const QString& url) { received.push_back(url); });
    ASSERT_TRUE(running.listen());

    // A second receiver on the same name finds the first one running.
    DeepLinkReceiver second(name, {});
    EXPECT_FALSE(second.listen());

    // The forwarding side blocks, as a second launch does, so it runs beside the serving loop.
    const QString link = "desktopglimmets://siwa/callback?code=abc&state=1b4e28ba-2fa1-11d2-883f-0016d3cca427";
    std::atomic<int> forwarded{-1};
    std::thread secondLaunch([&] { forwarded = DeepLinkReceiver::forward(name, link) ? 1 : 0; });
    const bool arrived = processEventsUntil([&] { return received.size() == 1 && forwarded != -1; });
    secondLaunch.join();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(forwarded, 1);
    EXPECT_EQ(received[0], link);
    EXPECT_FALSE(DeepLinkReceiver::forward(uniqueServerName(), link, 200)) << "nobody listens there";
}

// Whatever a second launch hands over reaches the instance, which refuses what is not one link line
// with a single log line that never shows what was sent.
TEST(DeepLinkReceiver, RefusesOversizedAndMultiLineMessagesWithOneLogLineEach) {
    ensureApplication();
    PrivateFolders folders;
    ASSERT_TRUE(folders.made);
    const QString name = uniqueServerName();
    int received = 0;
    DeepLinkReceiver running(name, [&](const QString&) { ++received; });
    ASSERT_TRUE(running.listen());

    struct Case {
        QString message;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"desktopglimmets://siwa/callback?code=" + QString(2100, 'a'), "longer than 2048 characters"},
        {"desktopglimmets://siwa/callback?code=" + QString(200000, 'a'), "longer than 2048 characters"},
        {"desktopglimmets://siwa/callback?code=secret here", "holds a space or a control character"},
        {"desktopglimmets://a\ndesktopglimmets://b", "more than one line"},
    };
    for (const Case& c : cases) {
        ComponentLog log("DeepLinkReceiver");
        std::atomic<int> forwarded{-1};
        std::thread secondLaunch([&] { forwarded = DeepLinkReceiver::forward(name, c.message) ? 1 : 0; });
        const bool refused = processEventsUntil([&] { return !log.lines().empty() && forwarded != -1; });
        secondLaunch.join();
        ASSERT_TRUE(refused) << c.refusal;
        EXPECT_EQ(forwarded, 1) << "the running instance was reached: " << c.refusal;
        // Later events must not add a second line for the same message.
        processEventsUntil([] { return false; }, 200);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"refused what another launch handed over: " + c.refusal});
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find("secret"), std::string::npos);
    }

    // A sender writing more than the instance reads is cut off.
    ComponentLog log("DeepLinkReceiver");
    QLocalSocket client;
    client.connectToServer(name);
    ASSERT_TRUE(processEventsUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
    client.write(QByteArray(20000, 'a'));
    client.flush();
    EXPECT_TRUE(processEventsUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }));
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"refused what another launch handed over: longer than 2048 characters"});
    EXPECT_EQ(received, 0);
}

TEST(DeepLinkReceiver, ReplacesASocketLeftBehindByACrashedInstance) {
    ensureApplication();
    PrivateFolders folders;
    ASSERT_TRUE(folders.made);
    const QString name = uniqueServerName();
    {
        QLocalServer stale;
        ASSERT_TRUE(stale.listen(name));
        // Closing a server removes its socket; simulate a crash by leaving the file behind.
        const QString path = stale.fullServerName();
        stale.close();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DeepLinkReceiver running(name, {});
    EXPECT_TRUE(running.listen());
}

// Where the socket lives: $XDG_RUNTIME_DIR when it is private to this user, else a private folder of
// ours in the temporary folder, refused when someone else could have put it there.
TEST(DeepLinkReceiver, TheSocketLivesOnlyInAFolderPrivateToThisUser) {
    PrivateFolders folders;
    ASSERT_TRUE(folders.made);
    const std::string uid = std::to_string(::getuid());
    const auto fallback = folders.temporary / ("app.test-" + uid);
    const QString fallbackName = QString::fromStdString((fallback / "app.test.deeplink").string());

    EXPECT_EQ(DeepLinkReceiver::serverName("app.test"),
              QString::fromStdString((folders.runtime / "app.test.deeplink").string()));

    // A runtime folder others may enter is not used: a private folder of ours is made instead.
    ASSERT_EQ(::chmod(folders.runtime.c_str(), 0755), 0);
    EXPECT_EQ(DeepLinkReceiver::serverName("app.test"), fallbackName);
    EXPECT_EQ(modeWithoutFollowingLinks(fallback), 0700u);
    {
        testsupport::ScopedEnvironmentVariable unset("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(DeepLinkReceiver::serverName("app.test"), fallbackName);
        // Ours but opened up: closed again and used.
        ASSERT_EQ(::chmod(fallback.c_str(), 0777), 0);
        EXPECT_EQ(DeepLinkReceiver::serverName("app.test"), fallbackName);
        EXPECT_EQ(modeWithoutFollowingLinks(fallback), 0700u);

        // A link put in its place (pointing at a folder of ours) is refused, and so the socket too.
        std::filesystem::remove(fallback);
        std::filesystem::create_directory_symlink(folders.runtime, fallback);
        EXPECT_EQ(DeepLinkReceiver::serverName("app.test"), QString());
        DeepLinkReceiver receiver(DeepLinkReceiver::serverName("app.test"), {});
        EXPECT_FALSE(receiver.listen());
        EXPECT_FALSE(DeepLinkReceiver::forward(DeepLinkReceiver::serverName("app.test"), "desktopglimmets://a", 100));
        std::filesystem::remove(fallback);

        // A folder of another user (only root can make one here).
        if (::geteuid() == 0) {
            ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
            ASSERT_EQ(::chown(fallback.c_str(), 65534, 65534), 0);
            EXPECT_EQ(DeepLinkReceiver::serverName("app.test"), QString());
        }
    }
}

// Someone listening at the name the socket used to have in the shared temporary folder never hears a
// link: a second launch looks only in the private folder.
TEST(DeepLinkReceiver, ALinkIsNeverSentToAListenerAtTheOldSharedName) {
    ensureApplication();
    PrivateFolders folders;
    ASSERT_TRUE(folders.made);
    const QString bundle = "com.zentrova.DesktopGlimmets";
    QLocalServer fake;
    fake.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(fake.listen(bundle + ".deeplink." + QString::number(::getuid())));
    ASSERT_TRUE(fake.fullServerName().startsWith(QString::fromStdString(folders.temporary.string())));

    const QString link = "desktopglimmets://siwa/callback?code=secret&state=1";
    EXPECT_FALSE(DeepLinkReceiver::forward(DeepLinkReceiver::serverName(bundle), link, 300));
    EXPECT_FALSE(fake.waitForNewConnection(300)) << "the link went to the shared folder";
}

// Both ends check the other's user id before anything is read or sent.
TEST(DeepLinkReceiver, PeersOfAnotherUserAreDroppedOnBothEnds) {
    ensureApplication();
    PrivateFolders folders;
    ASSERT_TRUE(folders.made);
    const uid_t stranger = ::getuid() + 1;
    const QString link = "desktopglimmets://siwa/callback?code=secret&state=1";

    // The running instance hears only its own user.
    const QString name = uniqueServerName();
    std::vector<QString> received;
    DeepLinkReceiver running(name, [&](const QString& url) { received.push_back(url); }, nullptr, stranger);
    ASSERT_TRUE(running.listen());
    {
        // Well before an idle peer's time runs out, the instance hangs up.
        QLocalSocket waiting;
        waiting.connectToServer(name);
        ASSERT_TRUE(processEventsUntil([&] { return waiting.state() == QLocalSocket::ConnectedState; }));
        EXPECT_TRUE(processEventsUntil([&] { return waiting.state() == QLocalSocket::UnconnectedState; }, 1000))
            << "the instance hangs up on another user";
    }
    // A whole message, sent and closed as a second launch does, is not taken.
    QLocalSocket sender;
    sender.connectToServer(name);
    ASSERT_TRUE(processEventsUntil([&] { return sender.state() == QLocalSocket::ConnectedState; }));
    sender.write(link.toUtf8() + '\n');
    sender.flush();
    sender.disconnectFromServer();
    processEventsUntil([&] { return !received.empty(); }, 500);
    EXPECT_TRUE(received.empty());

    // A second launch sends nothing to a listener of another user.
    const QString otherName = uniqueServerName();
    QLocalServer listener;
    ASSERT_TRUE(listener.listen(otherName));
    EXPECT_FALSE(DeepLinkReceiver::forward(otherName, link, 500, stranger));
    ASSERT_TRUE(listener.waitForNewConnection(500));
    QLocalSocket* accepted = listener.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    accepted->waitForReadyRead(200);
    EXPECT_EQ(accepted->readAll(), QByteArray());
}

}  // namespace
}  // namespace glimmets
