/*
 * Tests the menu router that starts a work-device authorization window. The fixture wires a real
 * DesktopAccountCoordinator over a scripted account adapter and a fake HTTP client. The router
 * gets the same settings sources, the HTTP client and a fake secure store, and it records alerts
 * instead of showing them. signIn moves the coordinator into a chosen state through restore. Tests
 * then call present or authorizeThisMac and check the alerts, the window controller and the HTTP
 * requests the window sends.
 */
#include "Features/Account/DesktopWorkDeviceAuthorizationMenuRouter.h"

#include "AccountCoordinatorTestSupport.h"
#include "FakeHttpClient.h"
#include "FakeSecureItemStore.h"
#include "Foundation/Log.h"
#include "ScopedTestApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Router = DesktopWorkDeviceAuthorizationMenuRouter;
using Alert = Router::Alert;

class DesktopWorkDeviceAuthorizationMenuRouterTest : public ::testing::Test {
protected:
    ScopedTestApplication application;
    GlimmetNotificationCenter center;
    PostedAccountChanges changes{center};
    AccountSettings settings;
    std::shared_ptr<ScriptedAccountAdapter> adapter = std::make_shared<ScriptedAccountAdapter>();
    std::shared_ptr<DesktopAccountCoordinator> coordinator;
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::shared_ptr<FakeSecureItemStore> secureItems = std::make_shared<FakeSecureItemStore>();
    std::vector<Alert> alerts;
    std::unique_ptr<Router> router;

    void SetUp() override {
        // Silences logging during the test; TearDown clears the sink again.
        setLogSink([](std::string_view, std::string_view) {});
        DesktopAccountCoordinator::Environment environment;
        // Tests change settings.environment after SetUp and rely on the router seeing that change
        // when it runs.
        environment.sources = settings.sources();
        environment.http = http;
        environment.notifications = &center;
        coordinator = DesktopAccountCoordinator::make(adapter, std::make_shared<HeldWebPresenter>(), environment);
        Router::Environment routing;
        routing.sources = settings.sources();
        routing.services = {http, secureItems};
        routing.showAlert = [this](const Alert& alert) { alerts.push_back(alert); };
        router = std::make_unique<Router>(std::move(routing));
        // The router consults this coordinator's state before opening a window.
        router->setAccountCoordinator(coordinator);
    }
    void TearDown() override {
        // Hides any window the router opened, so it does not outlive the test's application.
        if (router->windowController()) router->windowController()->window()->hide();
        setLogSink({});
    }

    void signIn(ClientAuthenticationState state) {
        // restore completes asynchronously, so events are pumped until the coordinator reports the
        // scripted state.
        adapter->restoreAnswer = state;
        coordinator->restore();
        ASSERT_TRUE(pumpUntil([&] { return coordinator->state() == state; }));
    }
};

TEST_F(DesktopWorkDeviceAuthorizationMenuRouterTest, AnExistingSessionIsNotReplaced) {
    settings.environment["GLIMMETS_IDENTITY_BASE_URL"] = "https://identity.example.com";
    // A signed-in account and a work-device session both block a new authorization.
    const ClientAuthenticationState states[] = {
        ClientAuthenticationState::authenticated(AccountID(), Timestamp{2e9}),
        ClientAuthenticationState::workDevice(SessionID(), Timestamp{2e9}),
    };
    for (const auto& state : states) {
        alerts.clear();
        signIn(state);
        router->present();
        EXPECT_EQ(alerts, (std::vector<Alert>{{Router::AlertStyle::informational, "This computer already has an Account session",
                                               "Sign out before starting a new work-device authorization."}}))
            << state.description();
    }
    // No refusal opens a window or sends a request.
    EXPECT_EQ(router->windowController(), nullptr);
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(DesktopWorkDeviceAuthorizationMenuRouterTest, AMissingOrUnusableServiceIsReportedAndOpensNoWindow) {
    // A missing base URL, one without a scheme and one on plain http each give a warning; only the
    // missing case has its own text.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "DesktopGlimmets is not configured with the Glimmets identity service."},
        {"identity.example.com", "The configured identity service URL could not be used."},
        {"http://identity.example.com", "The configured identity service URL could not be used."},
    };
    for (const auto& [base, text] : cases) {
        alerts.clear();
        // Erased each round so that the case without a base URL really has none.
        settings.environment.erase("GLIMMETS_IDENTITY_BASE_URL");
        if (base) settings.environment["GLIMMETS_IDENTITY_BASE_URL"] = *base;
        router->present();
        EXPECT_EQ(alerts, (std::vector<Alert>{{Router::AlertStyle::warning, "Work-device authorization is unavailable", text}}))
            << base.value_or("(none)");
    }
    EXPECT_EQ(router->windowController(), nullptr);
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(DesktopWorkDeviceAuthorizationMenuRouterTest, TheWindowCreatesItsRequestAndAnAuthorizationRestoresTheAccount) {
    // The trailing slash must not be doubled in the request URL checked below.
    settings.environment["GLIMMETS_IDENTITY_BASE_URL"] = "https://identity.example.com/";

    router->authorizeThisMac();
    // authorizeThisMac defers opening the window to the event loop.
    EXPECT_EQ(router->windowController(), nullptr) << "the window comes after the menu's event";
    ASSERT_TRUE(pumpUntil([&] { return router->windowController() != nullptr; }));

    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(router->windowController()->window()->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return !http->requests().empty(); }));
    EXPECT_EQ(http->requests().front().url, "https://identity.example.com/v1/device-authorizations");
    EXPECT_EQ(http->requests().front().body, R"({"label":"Work computer"})");

    const auto first = router->windowController();
    router->present();
    // An open window does not block present: each call makes a new controller.
    EXPECT_NE(router->windowController(), first) << "a second choice opens a second window";
    EXPECT_TRUE(first->window()->isVisible()) << "the first window stays open";

    // The adapter's next restore answer is the work-device state the authorization should lead to.
    adapter->restoreAnswer = ClientAuthenticationState::workDevice(SessionID(), Timestamp{2e9});
    bool done = false;
    // Calls the handler the router installed on the window, as the window does after authorizing;
    // done is set once the handler calls it, after the coordinator has been restored.
    router->windowController()->onAuthorized([&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(coordinator->accountStatusLabel(), "Authorized work computer");
    EXPECT_EQ(changes.posts.size(), 1u) << "the account change is announced";
    // The first window is still shown and TearDown hides only the latest one, so it is hidden
    // here.
    first->window()->hide();
}

}  // namespace
}  // namespace glimmets
