// A second launch hands its link only to this user's running instance in the private socket folder;
// a listener at the name the socket once had in the shared temporary folder hears nothing.

#include "App/GlimmetDeepLinkService.h"
#include "Features/Account/WebAuthCallbackRouter.h"
#include "../Features/Account/AccountCoordinatorTestSupport.h"

#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

#include "../Runtime/Catalog/CatalogTestSupport.h"

#include <QLocalServer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace glimmets;
using namespace glimmets::testsupport;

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
    fake.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(fake.listen("com.zentrova.DesktopGlimmets.deeplink." + QString::number(::getuid())));

    EXPECT_TRUE(GlimmetDeepLinkService::defaultServerName().startsWith(QString::fromStdString(runtime.string() + "/")));
    const QString link = "desktopglimmets://siwa/callback?code=secret-code&state=1";
    EXPECT_FALSE(GlimmetDeepLinkService::forwardToRunningInstance({"DesktopGlimmets", link}));
    EXPECT_FALSE(GlimmetDeepLinkService::forwardToRunningInstance({"DesktopGlimmets", "--dock-menu=put-away-all"}));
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
        const auto token = WebAuthCallbackRouter::shared().add([&](const std::string& url) {
            intercepted.push_back(url);
            return url.ends_with("4567");
        });
        GlimmetDeepLinkService service(
            GlimmetDeepLinkHandler([&](const std::string& code, const std::string&) { handled.push_back(code); }), {},
            QString::fromStdString((root / "links").string()));
        service.start({"DesktopGlimmets", testCase.link});
        ASSERT_TRUE(pumpUntil([&] { return !intercepted.empty(); })) << testCase.link;
        QCoreApplication::processEvents();
        WebAuthCallbackRouter::shared().remove(token);
        EXPECT_EQ(intercepted, std::vector<std::string>{testCase.link});
        EXPECT_EQ(handled.size(), testCase.taken ? 0u : 1u) << testCase.link;
    }
}
