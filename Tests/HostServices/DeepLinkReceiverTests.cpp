#include "DeepLinkReceiver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QUuid>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace glimmets {
namespace {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "HostServicesTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

QString uniqueServerName() {
    return DeepLinkReceiver::serverName("test." + QUuid::createUuid().toString(QUuid::Id128));
}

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
    const QString name = uniqueServerName();
    std::vector<QString> received;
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

TEST(DeepLinkReceiver, DropsOversizedAndMultiLineMessages) {
    ensureApplication();
    const QString name = uniqueServerName();
    int received = 0;
    DeepLinkReceiver running(name, [&](const QString&) { ++received; });
    ASSERT_TRUE(running.listen());

    for (const QByteArray& message : {QByteArray(20000, 'a'), QByteArray("desktopglimmets://a\ndesktopglimmets://b\n")}) {
        QLocalSocket client;
        client.connectToServer(name);
        ASSERT_TRUE(processEventsUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
        client.write(message);
        client.flush();
        client.disconnectFromServer();
        processEventsUntil([&] { return client.state() == QLocalSocket::UnconnectedState; });
        processEventsUntil([] { return false; }, 200);
    }
    EXPECT_EQ(received, 0);
}

TEST(DeepLinkReceiver, ReplacesASocketLeftBehindByACrashedInstance) {
    ensureApplication();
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

}  // namespace
}  // namespace glimmets
