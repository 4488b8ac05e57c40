// A second launch hands its link only to this user's running instance in the private socket folder;
// a listener at the name the socket once had in the shared temporary folder hears nothing.

#include "App/GlimmetDeepLinkService.h"
#include "Features/Account/WebAuthCallbackRouter.h"
#include "../Features/Account/AccountCoordinatorTestSupport.h"

#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

#include "../Runtime/Catalog/CatalogTestSupport.h"

#include <QFile>
#include <QLocalServer>
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace glimmets;
using namespace glimmets::testsupport;

// The test points XDG_RUNTIME_DIR and TMPDIR at new private folders, so the service's names are
// built inside the test's own root.
TEST(GlimmetDeepLinkService, ASecondLaunchNeverSendsItsLinkToAListenerAtTheOldSharedName) {
    catalogtest::ensureWidgetApplication();
    TemporaryDirectory root;
    const auto runtime = root / "runtime";
    const auto temporary = root / "tmp";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(temporary.c_str(), 0700), 0);
    ScopedEnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.string());
    ScopedEnvironmentVariable temporaryVariable("TMPDIR", temporary.string());

    // Another local user got there first, at the old predictable name.
    QLocalServer fake;
    // World access lets any local user connect to this listener. The name is the fixed prefix
    // followed by this user's numeric id.
    fake.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(fake.listen("com.zentrova.DesktopGlimmets.deeplink." + QString::number(::getuid())));

    // The default server name lies inside the runtime folder.
    EXPECT_TRUE(GlimmetDeepLinkService::defaultServerName().startsWith(QString::fromStdString(runtime.string() + "/")));
    const QString link = "desktopglimmets://siwa/callback?code=secret-code&state=1";
    // No instance is listening in the runtime folder, so both the link and the dock-menu argument
    // fail to forward.
    EXPECT_FALSE(GlimmetDeepLinkService::forwardToRunningInstance({"DesktopGlimmets", link}));
    EXPECT_FALSE(GlimmetDeepLinkService::forwardToRunningInstance({"DesktopGlimmets", "--dock-menu=put-away-all"}));
    // Waits 300 ms for a connection that must never come.
    EXPECT_FALSE(fake.waitForNewConnection(300)) << "a link went to the shared temporary folder";
}

TEST(GlimmetDeepLinkService, AnOpenWebSignInTakesItsCallbackBeforeTheHandler) {
    catalogtest::ensureWidgetApplication();
    TemporaryDirectory root;
    struct Case {
        const char* link;
        bool taken;
    };
    const Case cases[] = {
        {"desktopglimmets://siwa/callback?code=c0de&state=ABCDEF01-2345-4678-89AB-CDEF01234567", true},
        {"desktopglimmets://siwa/callback?code=c0de&state=ABCDEF01-2345-4678-89AB-CDEF01234568", false},
    };
    for (const Case& testCase : cases) {
        std::vector<std::string> intercepted;
        std::vector<std::string> handled;
        // The interceptor records every callback it sees and takes only the link whose state ends
        // in 4567. The second case differs in its last digit, so that link is passed on to the
        // handler.
        const auto token = WebAuthCallbackRouter::shared().add([&](const std::string& url) {
            intercepted.push_back(url);
            return url.ends_with("4567");
        });
        GlimmetDeepLinkService service(
            GlimmetDeepLinkHandler([&](const std::string& code, const std::string&) { handled.push_back(code); }), {},
            QString::fromStdString((root / "links").string()));
        // A link among the start arguments is dispatched when the service starts.
        service.start({"DesktopGlimmets", testCase.link});
        ASSERT_TRUE(pumpUntil([&] { return !intercepted.empty(); })) << testCase.link;
        // Runs any pending events after interception, so a link that was passed on has reached the
        // handler before the counts are checked.
        QCoreApplication::processEvents();
        // Removes the interceptor so the next case starts with only its own.
        WebAuthCallbackRouter::shared().remove(token);
        EXPECT_EQ(intercepted, std::vector<std::string>{testCase.link});
        EXPECT_EQ(handled.size(), testCase.taken ? 0u : 1u) << testCase.link;
    }
}

// Starting the app again while it runs never starts a second copy: a plain launch asks the running
// app to reopen, a launch with a link hands it over whether or not the running app takes it, and only
// a launch that finds no instance (or one that crashed) runs.
TEST(GlimmetDeepLinkService, ALaunchWhileTheAppRunsHandsOverAndLeaves) {
    catalogtest::ensureWidgetApplication();
    TemporaryDirectory root;
    const QString server = QString::fromStdString((root / "app.deeplink").string());
    using Outcome = GlimmetDeepLinkService::LaunchClaim::Outcome;

    // With no listener at the name, the first launch runs and holds the lock.
    auto first = GlimmetDeepLinkService::claimRunningInstance({"DesktopGlimmets"}, server);
    ASSERT_EQ(first.outcome, Outcome::run);
    ASSERT_NE(first.lock, nullptr);

    int reopens = 0;
    std::vector<std::string> links;
    std::vector<GlimmetDockMenuCommand> commands;
    GlimmetDeepLinkService running(
        GlimmetDeepLinkHandler([&](const std::string& code, const std::string&) { links.push_back(code); }),
        [&](GlimmetDockMenuCommand command) { commands.push_back(command); }, server);
    running.setReopenHandler([&] { ++reopens; });
    running.start({"DesktopGlimmets"});
    ASSERT_TRUE(running.isReceiving());

    struct Case {
        QStringList arguments;
        int reopens;
        std::vector<GlimmetDockMenuCommand> commands;
        std::vector<std::string> links;
        int refusals;
    };
    // 2100 characters, so the link is long enough to be refused. The link with a space in its code
    // is also refused, and each refusal is logged once.
    const QString overLong(2100, 'c');
    const QString state = "ABCDEF01-2345-4678-89AB-CDEF01234567";
    const Case cases[] = {
        {{"DesktopGlimmets"}, 1, {}, {}, 0},
        {{"DesktopGlimmets", "--glimmet", "duve"}, 1, {}, {}, 0},
        {{"DesktopGlimmets", "desktopglimmets://siwa/callback?code=" + overLong + "&state=" + state}, 0, {}, {}, 1},
        {{"DesktopGlimmets", "desktopglimmets://siwa/callback?code=a b&state=" + state}, 0, {}, {}, 1},
        {{"DesktopGlimmets", "--dock-menu=put-away-all"}, 0, {GlimmetDockMenuCommand::putAwayAll}, {}, 0},
        {{"DesktopGlimmets", "desktopglimmets://siwa/callback?code=taken&state=" + state}, 0, {}, {"taken"}, 0},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters so the overlong link does not flood failure messages.
        const std::string label = c.arguments.join(' ').left(80).toStdString();
        reopens = 0;
        links.clear();
        commands.clear();
        // A new capture for each case, so refusals are counted per launch.
        catalogtest::LogCapture log;
        const auto refusals = [&] {
            return std::count_if(log.lines.begin(), log.lines.end(),
                                 [](const std::string& line) { return line.starts_with("DeepLinkReceiver: refused"); });
        };
        // Every second launch hands over and gets no lock, whether or not the running app acts on
        // what it sent.
        const auto second = GlimmetDeepLinkService::claimRunningInstance(c.arguments, server);
        EXPECT_EQ(second.outcome, Outcome::handedOver) << label;
        EXPECT_EQ(second.lock, nullptr);
        // Waits until one of the possible effects shows, then runs pending events so the counts
        // are final.
        EXPECT_TRUE(pumpUntil([&] { return reopens > 0 || !commands.empty() || !links.empty() || refusals() > 0; }))
            << label;
        QCoreApplication::processEvents();
        EXPECT_EQ(reopens, c.reopens) << label;
        EXPECT_EQ(commands, c.commands) << label;
        EXPECT_EQ(links, c.links) << label;
        EXPECT_EQ(refusals(), c.refusals) << label;
    }

    // Holding the lock but not answering (starting or quitting): the launch waits, then leaves.
    running.stopReceiving();
    EXPECT_EQ(GlimmetDeepLinkService::claimRunningInstance({"DesktopGlimmets"}, server, 300).outcome,
              Outcome::runningInstanceSilent);

    // Gone (as a crash ends it, the socket file left behind): the next launch runs.
    first.lock.reset();
    {
        QFile stale(server);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    const auto next = GlimmetDeepLinkService::claimRunningInstance({"DesktopGlimmets"}, server);
    EXPECT_EQ(next.outcome, Outcome::run);
    EXPECT_NE(next.lock, nullptr);
    // Nothing reached the stopped service.
    EXPECT_EQ(reopens, 0);
}
