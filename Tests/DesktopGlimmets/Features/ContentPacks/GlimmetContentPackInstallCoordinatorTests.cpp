/*
 * Tests the install coordinator, which runs a species' pack installation and keeps per-species
 * progress that observers read when change notifications arrive. The fixture wires a coordinator
 * to a loopback pack service, a notification center, a replaceable identity base URL and short
 * timeouts. For each notification it records the sender, whether it arrived on the main thread,
 * the progress at that moment and how many requests the server had seen. Tests start installs,
 * spin the event loop until done runs, then check progress, the server's requests, the cache and
 * the log lines.
 */
#include "Features/ContentPacks/GlimmetContentPackInstallCoordinator.h"

#include "ContentPackInstallTestSupport.h"
#include "Hosting/GlimmetNotificationCenter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace glimmets {
namespace {

using namespace contentpacktest;
using Progress = GlimmetContentPackInstallCoordinator::Progress;
constexpr auto installing = GlimmetContentPackInstallProgress::installing;
constexpr auto failed = GlimmetContentPackInstallProgress::failed;

// What each change notification found when it arrived.
struct Observed {
    // Expected to be the coordinator itself.
    const void* object = nullptr;
    bool onMainThread = false;
    Progress progress;
    // Lets a test show that a notification came before any request went out.
    std::size_t requestsSent = 0;
};

class GlimmetContentPackInstallCoordinatorTest : public ::testing::Test {
protected:
    LoopbackPackService service;
    GlimmetNotificationCenter center;
    // The identity callback returns this member as it is when called, so tests can reset or
    // repoint it between installs.
    std::optional<Url> baseURL = service.baseURL();
    // Declared after service, center and baseURL because members initialise in declaration order
    // and makeCoordinator uses all three.
    std::shared_ptr<GlimmetContentPackInstallCoordinator> coordinator = makeCoordinator();
    std::vector<Observed> observed;
    int bearerRequests = 0;

    void SetUp() override {
        // The observer reads progress when the notification is delivered, so each record shows the
        // state it announced.
        center.addObserver(std::string(GlimmetContentPackInstallCoordinator::desktopContentPackInstallDidChange),
                           [this](std::string_view, const void* object) {
                               observed.push_back({object,
                                                   QThread::currentThread() == QCoreApplication::instance()->thread(),
                                                   coordinator->progress(), service.server.requests().size()});
                           });
    }

    std::shared_ptr<GlimmetContentPackInstallCoordinator> makeCoordinator() {
        GlimmetContentPackInstallCoordinator::Dependencies deps;
        deps.identityBaseURL = [this] { return baseURL; };
        deps.session = service.http;
        deps.notifications = &center;
        deps.worker = service.worker();
        // Short enough that a silent service does not hold the suite up.
        deps.timeouts = {std::chrono::milliseconds(1500), std::chrono::milliseconds(1500), std::chrono::seconds(5)};
        return std::make_shared<GlimmetContentPackInstallCoordinator>(service.cache, std::move(deps));
    }

    // Every call is counted; a nullopt text answers with no credential, so the install fails
    // before any request.
    GlimmetContentPackInstallCoordinator::BearerProvider bearer(std::optional<std::string> text = "user-credential") {
        return [this, text](auto answer) {
            ++bearerRequests;
            answer(text ? SessionCredential::make(*text) : std::nullopt);
        };
    }

    // Starts an installation as the shell does; true once it has ended (its `done` ran once, on the main thread).
    bool install(const std::string& speciesId, GlimmetContentPackInstallCoordinator::BearerProvider provider,
                 const std::function<void()>& afterStart = {}) {
        int done = 0;
        bool onMain = true;
        coordinator->install(speciesId, std::move(provider), [&] {
            ++done;
            onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        // Runs right after install returns and before the loop spins, so it sees the progress set
        // when the install began.
        if (afterStart) afterStart();
        spinUntil([&] { return done > 0; });
        // Runs pending events so queued notifications reach observed before the test checks it.
        drainEvents();
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(onMain);
        return done == 1;
    }
    bool install(const std::string& speciesId) { return install(speciesId, bearer()); }
};

// With no identity base URL the install fails inside the call: done runs before it returns, no
// bearer is asked for, nothing is sent and nothing is posted, but the species is left marked
// failed.
TEST_F(GlimmetContentPackInstallCoordinatorTest, WithoutAnIdentityServiceItFailsAtOnceSendingAndPostingNothing) {
    baseURL.reset();
    service.serve(LoopbackPackService::archive());
    bool endedBeforeReturning = false;
    coordinator->install("duve", bearer(), [&] { endedBeforeReturning = true; });
    EXPECT_TRUE(endedBeforeReturning);
    drainEvents();

    EXPECT_EQ(coordinator->progress(), (Progress{{"duve", failed}}));
    EXPECT_TRUE(service.server.requests().empty());
    EXPECT_EQ(bearerRequests, 0);
    EXPECT_TRUE(observed.empty());
    // The caller's own notification is then the only one.
    coordinator->notifyChanged();
    drainEvents();
    EXPECT_EQ(observed.size(), 1u);
}

// A success posts one notification while installing, before any request, and leaves no progress
// entry; the caller's notifyChanged gives the second record.
TEST_F(GlimmetContentPackInstallCoordinatorTest, ASuccessIsAnnouncedWhileInstallingAndLeavesNoEntry) {
    service.serve(LoopbackPackService::archive());
    ASSERT_TRUE(install("duve", bearer(), [&] { EXPECT_EQ(coordinator->progress(), (Progress{{"duve", installing}})); }));
    coordinator->notifyChanged();  // the caller's, after the installation
    drainEvents();

    EXPECT_TRUE(coordinator->progress().empty());
    EXPECT_TRUE(service.cache->isActivePackInstalled(duvePack));
    ASSERT_EQ(observed.size(), 2u);
    // The first arrived while installing, before anything had been sent.
    EXPECT_EQ(observed[0].progress, (Progress{{"duve", installing}}));
    EXPECT_EQ(observed[0].requestsSent, 0u);
    EXPECT_TRUE(observed[1].progress.empty());
    for (const Observed& note : observed) {
        EXPECT_EQ(note.object, coordinator.get());
        EXPECT_TRUE(note.onMainThread);
    }
}

// Each failure leaves duve failed after sending exactly the listed number of requests, and none
// installs the pack or writes the other pack's folder; a later successful retry clears the entry.
TEST_F(GlimmetContentPackInstallCoordinatorTest, AnyFailureMarksFailedAndARetryInstallsAgain) {
    const auto archive = LoopbackPackService::archive();
    struct Case {
        const char* name;
        std::function<void()> answer;
        std::optional<std::string> bearer;
        std::size_t requests;
    };
    const Case cases[] = {
        {"no bearer", [] {}, std::nullopt, 0},
        {"refused", [&] { service.server.enqueue(401, "{}"); }, "user-credential", 1},
        {"no such pack", [&] { service.server.enqueue(404, "{}"); }, "user-credential", 1},
        {"digest mismatch",
         [&] {
             service.server.enqueue(200, service.ticket(archive).dump());
             // These bytes do not match the ticket's digest, so the failure comes after both the
             // ticket and the download.
             service.server.enqueue(200, "other bytes");
         },
         "user-credential", 2},
        {"another pack's ticket", [&] { service.server.enqueue(200, service.ticket(archive, "content.species.ame").dump()); },
         "user-credential", 1},
    };
    for (const Case& testCase : cases) {
        // Measured per case because the server's request list grows across the whole test.
        const std::size_t before = service.server.requests().size();
        testCase.answer();
        ASSERT_TRUE(install("duve", bearer(testCase.bearer))) << testCase.name;
        EXPECT_EQ(coordinator->progress(), (Progress{{"duve", failed}})) << testCase.name;
        EXPECT_EQ(service.server.requests().size() - before, testCase.requests) << testCase.name;
    }
    EXPECT_FALSE(service.cache->isActivePackInstalled(duvePack));
    EXPECT_FALSE(std::filesystem::exists(service.root / "content.species.ame"));

    // The retry marks the species installing again before anything is sent, and ends without an entry.
    observed.clear();
    service.serve(archive);
    const std::size_t before = service.server.requests().size();
    ASSERT_TRUE(install("duve", bearer(), [&] {
        EXPECT_EQ(coordinator->progress(), (Progress{{"duve", installing}}));
        EXPECT_EQ(service.server.requests().size(), before);
    }));
    EXPECT_TRUE(coordinator->progress().empty());
    EXPECT_TRUE(service.cache->isActivePackInstalled(duvePack));
    // Only the install's own notification is recorded, since this retry never calls notifyChanged.
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_EQ(observed[0].progress, (Progress{{"duve", installing}}));
}

// Each failure ends with installed false and a reason starting with the listed text, and logs
// exactly one line naming the pack and that reason. The line must contain neither the loopback
// host, the archive path, the credential nor the archive's digest. transportFailed is set only for
// the timeout and the refused connection.
TEST_F(GlimmetContentPackInstallCoordinatorTest, EachFailureLogsThePackAndItsOwnReasonWithoutAddressTicketOrBearer) {
    // A stored zip whose recorded CRC differs by one bit from its content, so unpacking reports
    // that entry as damaged.
    const std::string damaged = makeStoredZip({"duve-idle.png", "orange", crc32Of("orange") ^ 1u, std::nullopt});
    // A server started and destroyed at once gives a base URL with nothing listening, which yields
    // the connection-failed case.
    const std::string closedBase = [] {
        LoopbackHttpServer gone;
        return gone.baseURL();
    }();
    struct Case {
        const char* name;
        std::function<void()> answer;
        std::optional<std::string> bearer;
        std::string reason;
        bool transportFailed = false;
    };
    const Case cases[] = {
        {"no bearer", [] {}, std::nullopt, "ticket: http(missingBearer): no session credential"},
        {"no such pack", [&] { service.server.enqueue(404, "{}"); }, "user-credential", "ticket: http(notFound): status 404"},
        {"service failing", [&] { service.server.enqueue(500, "{}"); }, "user-credential",
         "ticket: http(unavailable): status 500"},
        {"malformed ticket", [&] { service.server.enqueue(200, "{}"); }, "user-credential",
         "ticket: http(invalidPayload): invalid ticket"},
        {"archive gone",
         [&] {
             service.server.enqueue(200, service.ticket(damaged).dump());
             service.server.enqueue(404, "{}");
         },
         "user-credential", "download: http(notFound): status 404"},
        {"digest mismatch",
         [&] {
             service.server.enqueue(200, service.ticket(damaged).dump());
             service.server.enqueue(200, "other bytes");
         },
         "user-credential", "cache(hashMismatch): the archive's SHA-256 is not the expected one"},
        {"damaged archive", [&] { service.serve(damaged); }, "user-credential",
         "cache(unzipFailed): damaged entry: duve-idle.png"},
        {"silent service", [&] { service.server.setSilent(true); }, "user-credential", "ticket: http(unavailable): timed out",
         true},
        {"no service", [&] { baseURL = Url::parse(closedBase); }, "user-credential",
         "ticket: http(unavailable): connection failed", true},
    };
    for (const Case& testCase : cases) {
        catalogtest::LogCapture log;
        // Each case starts from the service's URL and a responsive server, since earlier cases
        // change both.
        baseURL = service.baseURL();
        service.server.setSilent(false);
        testCase.answer();
        std::optional<GlimmetContentPackInstallCoordinator::Ending> ending;
        // This overload reports an Ending with installed, transportFailed and the reason.
        coordinator->install("duve", bearer(testCase.bearer),
                             std::function<void(const GlimmetContentPackInstallCoordinator::Ending&)>(
                                 [&](const auto& end) { ending = end; }));
        ASSERT_TRUE(spinUntil([&] { return ending.has_value(); })) << testCase.name;
        EXPECT_FALSE(ending->installed) << testCase.name;
        EXPECT_EQ(ending->transportFailed, testCase.transportFailed) << testCase.name;
        // rfind at position 0 checks a prefix, so the reason may carry more after the listed text.
        EXPECT_EQ(ending->reason.rfind(testCase.reason, 0), 0u) << testCase.name << ": " << ending->reason;
        ASSERT_EQ(log.lines.size(), 1u) << testCase.name;
        EXPECT_EQ(log.lines[0], "ContentPacks: content.species.duve not installed: " + ending->reason) << testCase.name;
        for (const std::string& secret : {std::string("127.0.0.1"), std::string("/archives/"), std::string("user-credential"),
                                          Sha256::hexDigest(damaged)}) {
            EXPECT_EQ(log.lines[0].find(secret), std::string::npos) << testCase.name << " logs " << secret;
        }
    }
    EXPECT_EQ(coordinator->progress(), (Progress{{"duve", failed}}));
    EXPECT_FALSE(std::filesystem::exists(service.root / duvePack));
}

// The provider answers on its own thread; the install still ends on the main thread and sends that
// credential as the Bearer header.
TEST_F(GlimmetContentPackInstallCoordinatorTest, TheBearerMayAnswerFromAnotherThread) {
    service.serve(LoopbackPackService::archive());
    std::thread answering;
    auto provider = [&](std::function<void(std::optional<SessionCredential>)> answer) {
        answering = std::thread([answer = std::move(answer)] { answer(SessionCredential::make("threaded-credential")); });
    };
    ASSERT_TRUE(install("duve", provider));
    // Joined after install because the thread is only assigned inside the provider.
    answering.join();

    EXPECT_TRUE(coordinator->progress().empty());
    ASSERT_FALSE(service.server.requests().empty());
    EXPECT_EQ(service.server.requests().front().header("Authorization"), "Bearer threaded-credential");
}

// A reader thread copies and edits progress while two installs run; its edits never show in the
// coordinator's progress, which ends with only ame failed. clearProgress returns true only when it
// removed an entry.
TEST_F(GlimmetContentPackInstallCoordinatorTest, ProgressIsReadAsACopyWhileInstallsRun) {
    service.serve(LoopbackPackService::archive());
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    // A reader on another thread, as a background presentation build would be.
    std::thread reader([&] {
        while (!stop) {
            Progress copy = coordinator->progress();
            copy["zira"] = failed;
            ++reads;
        }
    });
    ASSERT_TRUE(install("duve"));
    // With no base URL the ame install fails at once and stays marked failed.
    baseURL.reset();
    install("ame");
    stop = true;
    reader.join();

    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(coordinator->progress(), (Progress{{"ame", failed}}));
    EXPECT_TRUE(coordinator->clearProgress("ame"));
    EXPECT_FALSE(coordinator->clearProgress("ame"));
    EXPECT_TRUE(coordinator->progress().empty());
}

}  // namespace
}  // namespace glimmets
