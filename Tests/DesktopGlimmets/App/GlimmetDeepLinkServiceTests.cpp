// A second launch hands its link only to this user's running instance in the private socket folder;
// a listener at the name the socket once had in the shared temporary folder hears nothing.

#include "App/GlimmetDeepLinkService.h"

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
