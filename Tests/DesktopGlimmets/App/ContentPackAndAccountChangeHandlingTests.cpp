// The shell's content packs over a real delegate and control centre: the collection's retry, the pane
// rebuilt on content-pack and account changes, and the fetch of the missing packs after a sign-in, against
// a loopback content-pack service and a cache under a temporary root.

#include "App/GlimmetContentPackShellHooks.h"

#include "AppShellTestSupport.h"
#include "../Features/Account/AccountCoordinatorTestSupport.h"
#include "../Features/ContentPacks/ContentPackInstallTestSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "Features/Account/DesktopAccountCoordinator.h"
#include "Hosting/GlimmetNotificationCenter.h"

#include <gtest/gtest.h>

#include <QMainWindow>

#include <QElapsedTimer>

#include <algorithm>
#include <set>

namespace glimmets {
namespace {

using namespace apptest;
using namespace contentpacktest;
using Progress = GlimmetContentPackInstallCoordinator::Progress;
using Section = GlimmetControlCenterSection;
constexpr auto failed = GlimmetContentPackInstallProgress::failed;
constexpr auto installing = GlimmetContentPackInstallProgress::installing;
constexpr std::string_view accountDidChange = "DesktopGlimmets.accountDidChange";

struct Account final : GlimmetAccountHooks {
    bool signedIn = false;
    bool isSignedIn() const override { return signedIn; }
};

class ContentPackAndAccountChangeHandling : public testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApplication();
        account = std::make_shared<Account>();
        for (const char* id : {"duve", "ame", "zira"}) {
            ASSERT_EQ(GlimmetContentPackCatalog::listing(id)->deliveryClass, GlimmetContentDeliveryClass::downloadable) << id;
        }
        GlimmetContentPackInstallCoordinator::Dependencies coordinatorDeps;
        coordinatorDeps.identityBaseURL = [this] { return baseURL; };
        coordinatorDeps.session = service.http;
        coordinatorDeps.notifications = &notifications;
        coordinatorDeps.worker = service.worker();
        coordinatorDeps.timeouts = {std::chrono::milliseconds(1500), std::chrono::milliseconds(400), std::chrono::seconds(5)};
        coordinator = std::make_shared<GlimmetContentPackInstallCoordinator>(service.cache, std::move(coordinatorDeps));
        contentPacks = std::make_shared<GlimmetContentPackShellHooks>(coordinator, [this](auto answer) {
            ++bearerRequests;
            answer(SessionCredential::make("user-credential"));
        });
        notifications.addObserver(std::string(GlimmetContentPackInstallCoordinator::desktopContentPackInstallDidChange),
                                  [this](std::string_view, const void*) { ++packNotifications; });

        GlimmetControlCentreBridge::Environment environment;
        environment.makeAchievementsPane = [] { return new QWidget(); };
        bridge = std::make_shared<GlimmetControlCentreBridge>(std::move(environment));
        AppDelegate::Dependencies deps;
        deps.defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
        deps.arguments = {"DesktopGlimmets"};
        deps.notifications = &notifications;
        deps.hooks.controlCentre = bridge;
        deps.hooks.account = account;
        deps.hooks.contentPacks = contentPacks;
        deps.hooks.wiring = std::make_shared<GlimmetContentPackWiringHooks>(contentPacks);
        deps.definition = [](std::string_view id) {
            GlimmetDefinition definition;
            definition.id = std::string(id);
            return std::optional(definition);
        };
        deps.makeHost = [this](const GlimmetDefinition& definition) {
            return std::make_shared<FakeHost>(definition.id, log);
        };
        // Readiness as the cache store has it, with the bundle's own copies of the listed species missing.
        deps.isContentReady = [this](std::string_view id) {
            ++readinessQuestions;
            const auto* listing = GlimmetContentPackCatalog::listing(id);
            return !missing.contains(std::string(id)) || (listing && service.cache->isActivePackInstalled(listing->contentPackId));
        };
        deps.standardError = [](const std::string&) {};
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        bridge->attach(*delegate);
    }

    void TearDown() override {
        drainEvents();
        delegate.reset();
        bridge.reset();
    }

    // Launches with the control centre open on the given section.
    void launchShowing(Section section) {
        delegate->applicationDidFinishLaunching();
        launched = true;
        ASSERT_TRUE(bridge->exists());
        drainEvents();
        bridge->controller()->select(section);
        drainEvents();
        ASSERT_EQ(bridge->controller()->selectedSection(), section);
    }

    // The ticket requests' pack ids, in the order they came.
    std::vector<std::string> ticketsAskedFor() const {
        std::vector<std::string> ids;
        for (const auto& request : service.server.requests()) {
            if (request.path == "/v1/content-packs/tickets") {
                ids.push_back(nlohmann::json::parse(request.body).value("contentPackId", ""));
            }
        }
        return ids;
    }

    // The account change as the account coordinator posts it; before the launch has added the delegate's
    // observers, as the delegate hands it to the wiring.
    void accountChanged(bool signedIn) {
        account->signedIn = signedIn;
        if (launched) notifications.post(accountDidChange, this);
        else delegate->hooks().wiring->accountDidChange(*delegate);
    }
    void settle(const std::function<bool()>& condition) {
        EXPECT_TRUE(spinUntil(condition));
        drainEvents();
    }

    LoopbackPackService service;
    std::optional<Url> baseURL = service.baseURL();
    GlimmetNotificationCenter notifications;
    std::shared_ptr<GlimmetContentPackInstallCoordinator> coordinator;
    std::shared_ptr<GlimmetContentPackShellHooks> contentPacks;
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<GlimmetControlCentreBridge> bridge;
    std::unique_ptr<AppDelegate> delegate;
    CallLog log;
    std::set<std::string> missing;
    bool launched = false;
    int bearerRequests = 0;
    int packNotifications = 0;
    int readinessQuestions = 0;
};

// Whether a shelf pane was rebuilt shows in its sign-in state, which only a rebuild reads anew.
TEST_F(ContentPackAndAccountChangeHandling, EitherChangeRebuildsTheShownShelfPaneOnly) {
    const Section sections[] = {Section::collection, Section::marketplace, Section::settings, Section::achievements};
    for (const bool accountChange : {false, true}) {
        for (const Section section : sections) {
            SCOPED_TRACE(std::string(accountChange ? "account change, " : "pack change, ") + std::to_string(int(section)));
            TearDown();
            SetUp();
            launchShowing(section);
            auto& centre = *bridge->controller();
            ASSERT_FALSE(centre.collectionShelf().isSignedIn());

            if (accountChange) {
                accountChanged(true);
            } else {
                account->signedIn = true;
                coordinator->notifyChanged();
            }
            drainEvents();

            EXPECT_EQ(centre.collectionShelf().isSignedIn(), section == Section::collection);
            EXPECT_EQ(centre.marketplaceShelf().isSignedIn(), section == Section::marketplace);
            EXPECT_EQ(centre.selectedSection(), section);
        }
    }
}

TEST_F(ContentPackAndAccountChangeHandling, ASignInFetchesTheMissingDownloadsInAscendingOrderOneAtATime) {
    // Built-in and unpublished species are never fetched, whatever their readiness says.
    missing = {"zira", "duve", "ame", speciesOfClass(GlimmetContentDeliveryClass::builtIn),
               speciesOfClass(GlimmetContentDeliveryClass::unpublished)};
    // Vav's pack (species "ame") installs, Duve's is not found, Zira's ticket is malformed: one failure does not
    // stop the rest.
    const std::string archive = makeZip({{"frames/ame-idle.png", "png"}});
    service.server.enqueue(200, service.ticket(archive, "content.species.ame", "ame.zip").dump());
    LoopbackHttpServer::Answer download;
    download.body = archive;
    service.server.enqueue(std::move(download));
    service.server.enqueue(404, "{}");
    service.server.enqueue(200, R"({"contentPackId":"content.species.zira"})");

    accountChanged(true);  // no control centre window: nothing to rebuild, the fetch still runs
    settle([&] { return ticketsAskedFor().size() == 3 && coordinator->progress().size() == 2 && packNotifications == 4; });

    EXPECT_FALSE(bridge->exists());
    EXPECT_EQ(ticketsAskedFor(), (std::vector<std::string>{"content.species.ame", "content.species.duve",
                                                             "content.species.zira"}));
    EXPECT_EQ(coordinator->progress(), (Progress{{"duve", failed}, {"zira", failed}}));
    EXPECT_TRUE(service.cache->isActivePackInstalled("content.species.ame"));
    EXPECT_EQ(bearerRequests, 3);
    // One "installing" per species, then one at the end of the pass.
    EXPECT_EQ(packNotifications, 4);
    for (const auto& request : service.server.requests()) {
        EXPECT_EQ(request.header("Authorization").has_value(), request.method == "POST") << request.path;
    }

    // Signing out fetches nothing.
    const std::size_t sent = service.server.requests().size();
    accountChanged(false);
    drainEvents();
    EXPECT_EQ(service.server.requests().size(), sent);
    EXPECT_EQ(packNotifications, 4);
}

TEST_F(ContentPackAndAccountChangeHandling, AFetchClearsTheEntriesOfReadySpeciesAndSkipsThoseInstalling) {
    // Zira failed while no service was configured, and her art has arrived since.
    baseURL.reset();
    contentPacks->retryInstall("zira");
    drainEvents();
    ASSERT_EQ(coordinator->progress(), (Progress{{"zira", failed}}));
    const int afterRetry = packNotifications;
    EXPECT_EQ(afterRetry, 1);  // the retry's own, at its end
    baseURL = service.baseURL();

    // Duve's installation is under way, waiting for its credential.
    std::function<void(std::optional<SessionCredential>)> heldBearer;
    coordinator->install("duve", [&](auto answer) { heldBearer = std::move(answer); });
    ASSERT_EQ(coordinator->progress().at("duve"), installing);
    missing = {"duve", "ame"};
    service.serve(makeZip({{"frames/ame-idle.png", "png"}}), "content.species.ame");

    accountChanged(true);
    settle([&] { return ticketsAskedFor().size() == 1 && !coordinator->progress().contains("ame"); });

    // Only Vav ("ame") was asked for: Duve stays with the installation already running, Zira's entry is gone.
    EXPECT_EQ(ticketsAskedFor(), (std::vector<std::string>{"content.species.ame"}));
    EXPECT_EQ(coordinator->progress(), (Progress{{"duve", installing}}));
    EXPECT_EQ(packNotifications - afterRetry, 3);  // Duve's and Vav's "installing", the pass's end

    // The running installation goes on by itself.
    service.serve(LoopbackPackService::archive());
    heldBearer(SessionCredential::make("user-credential"));
    settle([&] { return coordinator->progress().empty(); });
    EXPECT_TRUE(service.cache->isActivePackInstalled(duvePack));
}

// A service that trickles its answers a byte at a time, each byte keeping the idle time-out from running
// out: every ticket ends at its deadline, and the pass gives up after a few in a row instead of waiting on
// every pack.
TEST_F(ContentPackAndAccountChangeHandling, APassEndsEarlyWhenTheServiceStopsAnswering) {
    std::vector<std::string> downloadable;
    for (const GlimmetContentPackListing& listing : GlimmetContentPackCatalog::all()) {
        if (listing.deliveryClass == GlimmetContentDeliveryClass::downloadable) downloadable.push_back(listing.speciesId);
    }
    std::sort(downloadable.begin(), downloadable.end());
    ASSERT_GT(downloadable.size(), std::size_t(GlimmetContentPackShellHooks::maxTransportFailuresInARow + 2));
    // The first answers, then silence: a failure with an answer breaks the run.
    missing = std::set<std::string>(downloadable.begin(), downloadable.begin() + 6);
    service.server.enqueue(404, "{}");
    LoopbackHttpServer::Answer trickle;
    trickle.body = std::string(4000, ' ');
    trickle.trickleInterval = std::chrono::milliseconds(50);
    for (int i = 0; i < 5; ++i) service.server.enqueue(trickle);
    catalogtest::LogCapture log;
    bool ended = false;

    contentPacks->fetchMissingPacks([this](std::string_view id) { return delegate->isContentReady(id); }, [&] { ended = true; });
    // Each ticket's deadline is 0.4 s; the trickle alone would take 200 s a pack.
    QElapsedTimer timer;
    timer.start();
    while (!ended && timer.elapsed() < 20'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    ASSERT_TRUE(ended);
    const std::size_t tried = 1 + GlimmetContentPackShellHooks::maxTransportFailuresInARow;
    EXPECT_EQ(ticketsAskedFor().size(), tried);
    EXPECT_EQ(coordinator->progress().size(), tried);
    const auto summary = std::find_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.starts_with("ContentPacks: fetch of missing packs ended");
    });
    ASSERT_NE(summary, log.lines.end());
    EXPECT_EQ(*summary, "ContentPacks: fetch of missing packs ended: 0 installed, 4 failed, stopped after 3 requests in a "
                        "row got no answer");
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.ends_with("not installed: ticket: http(unavailable): timed out"); }),
              3);
}

TEST_F(ContentPackAndAccountChangeHandling, APassThatChangesNothingPostsNothing) {
    missing = {};
    bool ended = false;
    contentPacks->fetchMissingPacks([this](std::string_view id) { return delegate->isContentReady(id); }, [&] { ended = true; });
    drainEvents();
    EXPECT_TRUE(ended);
    EXPECT_EQ(packNotifications, 0);
    EXPECT_TRUE(service.server.requests().empty());
}

TEST_F(ContentPackAndAccountChangeHandling, TheCollectionsRetryInstallsAndShowsTheSpeciesReady) {
    missing = {"duve"};
    launchShowing(Section::collection);
    service.serve(LoopbackPackService::archive());
    ASSERT_FALSE(delegate->isContentReady("duve"));
    GlimmetCollectionWindowController::Callbacks callbacks = bridge->makeCallbacks();
    const int questionsBefore = readinessQuestions;

    callbacks.onContentPackRetry("duve");
    EXPECT_EQ(contentPacks->installProgressBySpeciesId(), (Progress{{"duve", installing}}));
    settle([&] { return packNotifications == 2; });

    // Each of the two changes rebuilt My Collection, reading the readiness of every species again.
    EXPECT_GE(readinessQuestions - questionsBefore, 2 * int(GlimmetContentPackCatalog::all().size()));
    EXPECT_TRUE(contentPacks->installProgressBySpeciesId().empty());
    EXPECT_TRUE(delegate->isContentReady("duve"));
    const auto context = callbacks.presentationContext();
    EXPECT_TRUE(context.contentPackProgressBySpeciesId.empty());
    EXPECT_TRUE(context.contentReadyBySpeciesId.at("duve"));
}

TEST(ContentPackAndAccountChangeHandlingBearer, IsTheAccountsValidSessionCredentialOrNone) {
    ensureWidgetApplication();
    struct Case {
        const char* name;
        AuthClientResult<std::optional<SessionCredential>> answer;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"valid session", std::optional(*SessionCredential::make("stored-credential")), "stored-credential"},
        {"no valid session", std::optional<SessionCredential>(), std::nullopt},
        {"store failure", testsupport::adapterFailure(), std::nullopt},
    };
    for (const Case& testCase : cases) {
        auto adapter = std::make_shared<testsupport::ScriptedAccountAdapter>();
        adapter->credentialAnswer = testCase.answer;
        GlimmetNotificationCenter center;
        DesktopAccountCoordinator::Environment environment;
        environment.notifications = &center;
        auto account = DesktopAccountCoordinator::make(adapter, std::make_shared<testsupport::HeldWebPresenter>(), environment);
        std::optional<std::optional<std::string>> yielded;
        GlimmetContentPackShellHooks::accountBearer(account)([&](std::optional<SessionCredential> credential) {
            yielded = credential ? std::optional(credential->withValue([](std::string_view text) { return std::string(text); }))
                                 : std::nullopt;
        });
        ASSERT_TRUE(yielded) << testCase.name;
        EXPECT_EQ(*yielded, testCase.expected) << testCase.name;
        EXPECT_EQ(adapter->calls, (std::vector<std::string>{"credential"})) << testCase.name;
    }

    // Without the account there is no credential.
    std::optional<std::optional<SessionCredential>> yielded;
    GlimmetContentPackShellHooks::accountBearer({})([&](std::optional<SessionCredential> credential) { yielded = credential; });
    ASSERT_TRUE(yielded);
    EXPECT_FALSE(*yielded);
}

}  // namespace
}  // namespace glimmets
