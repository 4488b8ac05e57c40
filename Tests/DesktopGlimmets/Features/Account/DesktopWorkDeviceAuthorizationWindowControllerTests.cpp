/*
 * Tests the window controller that shows a work-device authorization code, counts down its expiry
 * and polls until the request ends. FakeClock replaces the controller's clock. Each scheduled
 * action is stored with a due time and a weak token, and advance runs due actions in time order,
 * pumping the event loop after each so the remote's answers arrive before the next timer. The
 * fixture builds the controller over a scripted remote and a recording session store that share
 * one call log, and open scripts a creation answer before showing the window. Tests then advance
 * time and read the labels, buttons and log.
 */
#include "Features/Account/DesktopWorkDeviceAuthorizationWindowController.h"

#include "../../../GlimmetsAuthClient/WorkDeviceAuthorizationTestSupport.h"
#include "ScopedTestApplication.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using Controller = DesktopWorkDeviceAuthorizationWindowController;
using Error = WorkDeviceAuthorizationClientError;
using Status = WorkDeviceAuthorizationStatus;
using Log = std::vector<std::string>;

// Fixed starting time; the clock begins here and scripted expiries are set relative to it.
constexpr Timestamp start{1772352000.0};

// A clock the test moves: timers run when it passes their moment, and the completions they cause are
// delivered before the next one runs.
struct FakeClock {
    // A pending timer. Once every holder of the returned token releases it, the weak token expires
    // and advance discards the entry, so a released timer never runs.
    struct Entry {
        Timestamp due;
        std::weak_ptr<void> token;
        std::function<void()> action;
    };

    Timestamp now = start;
    std::vector<Entry> entries;
    // The waits of the poll loop: every timer but the countdown's one-second tick.
    std::vector<double> pollWaits;

    Controller::Clock clock() {
        Controller::Clock clock;
        clock.now = [this] { return now; };
        // Schedules the action delay after the current fake time and returns the token whose
        // lifetime gates it.
        clock.after = [this](std::chrono::milliseconds delay, std::function<void()> action) -> std::shared_ptr<void> {
            auto token = std::make_shared<int>(0);
            entries.push_back({now.advanced(double(delay.count()) / 1000.0), token, std::move(action)});
            // A one-second delay is taken to be the countdown tick and left out of pollWaits, so a
            // poll wait of exactly one second would go unrecorded.
            if (delay != std::chrono::seconds(1)) pollWaits.push_back(double(delay.count()) / 1000.0);
            return token;
        };
        return clock;
    }

    // Runs five rounds of queued events, enough in these tests for posted remote answers to reach
    // the controller.
    static void settle() {
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
    }

    void advance(double seconds) {
        // Runs each action due by now plus seconds, in due order, setting now to its due time
        // first, so actions scheduled by an earlier action also run if they fall inside the
        // window. Example: from 0, with a tick at 1 and a poll at 5, advance(5) runs the tick at
        // 1, which schedules one at 2, and so on up to 5, then the poll.
        const Timestamp target = now.advanced(seconds);
        for (;;) {
            // Drops timers whose token has been released before choosing the next one.
            std::erase_if(entries, [](const Entry& entry) { return entry.token.expired(); });
            auto next = std::min_element(entries.begin(), entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.due < b.due; });
            if (next == entries.end() || next->due > target) break;
            now = next->due;
            // The action is moved out and erased before it runs, because running it may add
            // entries and invalidate next.
            auto action = std::move(next->action);
            entries.erase(next);
            action();
            settle();
        }
        // Ends exactly at the target even when nothing was due.
        now = target;
    }
};

class DesktopWorkDeviceAuthorizationWindowControllerTest : public ::testing::Test {
protected:
    ScopedTestApplication application;
    FakeClock time;
    CallLog log = makeCallLog();
    std::shared_ptr<ScriptedWorkDeviceRemote> remote = std::make_shared<ScriptedWorkDeviceRemote>(log);
    std::shared_ptr<RecordingClientSessionStore> store = std::make_shared<RecordingClientSessionStore>(makeCallLog());
    // Built as a member initialiser, so by declaration order time, log, remote and store already
    // exist.
    std::shared_ptr<Controller> window = Controller::make(
        std::make_shared<WorkDeviceAuthorizationClientController>(
            remote, std::make_shared<AppleClientAuthenticationAdapter>("com.example.login",
                                                                       std::make_shared<RecordingIdentityRemote>(), store)),
        time.clock());
    int authorizedCalls = 0;

    void SetUp() override {
        // Counts authorizations and calls done at once so the controller can finish its success
        // path.
        window->onAuthorized = [this](std::function<void()> done) {
            ++authorizedCalls;
            done();
        };
    }
    void TearDown() override { window->window()->hide(); }

    // Opens the window over a request that expires after the given seconds.
    void open(double lifetime = 600, std::int64_t pollAfter = 5, const std::string& secret = "device-secret-1") {
        // Expiry is measured from the current fake time; pollAfter is the advised first wait, and
        // secret names the request in the log.
        remote->createAnswers.push_back(workDeviceAuthorization(time.now.advanced(lifetime), pollAfter, secret));
        window->showWindow();
        FakeClock::settle();
    }
    std::string status() const { return window->statusLabel()->text().toStdString(); }
    std::string code() const { return window->codeLabel()->text().toStdString(); }
    std::string expiry() const { return window->expiryLabel()->text().toStdString(); }
    bool showsQR() const { return !window->qrView()->pixmap().isNull(); }
    // Counts the log entries equal to call.
    long calls(const std::string& call) const { return std::count(log->begin(), log->end(), call); }
};

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, TheWindowHasItsTitleSizeAndStartingState) {
    EXPECT_EQ(window->window()->windowTitle().toStdString(), "Authorize this computer");
    EXPECT_EQ(window->window()->size(), QSize(440, 620));
    EXPECT_TRUE(log->empty()) << "nothing starts before the window is shown";

    window->showWindow();

    EXPECT_EQ(status(), "Creating a short-lived authorization request…");
    EXPECT_EQ(code(), "");
    EXPECT_FALSE(showsQR());
    EXPECT_TRUE(window->cancelButton()->isEnabled());
    EXPECT_TRUE(window->retryButton()->isHidden());
    // Showing the window sends exactly one creation call, labelled with the default device name.
    EXPECT_EQ(*log, (Log{"create:Work computer"}));
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, TheCountdownRoundsSecondsUpAndCarriesNoHours) {
    // Seconds round up, minutes are never folded into hours, and zero or less shows 0:00: 30.2
    // gives 0:31, 59.001 gives 1:00, and 4500 gives 75:00.
    const std::pair<double, const char*> cases[] = {
        {125, "Expires in 2:05"}, {30.2, "Expires in 0:31"}, {4500, "Expires in 75:00"},
        {0, "Expires in 0:00"},   {-3, "Expires in 0:00"},  {59.001, "Expires in 1:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Controller::expiryText(seconds).toStdString(), text) << seconds;
}

// A session lasts a day: an end that is not today shows its date, never a bare time that reads as now.
TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, TheSessionExpiryShowsItsDateUnlessItIsToday) {
    // The C locale, whose short time carries seconds.
    const QLocale before;
    // The C locale fixes the short formats; the previous default is restored at the end.
    QLocale::setDefault(QLocale::c());
    const QDateTime morning(QDate(2026, 3, 1), QTime(9, 30, 15));
    const Timestamp now{double(morning.toSecsSinceEpoch())};
    const QString tomorrow = QLocale().toString(QDate(2026, 3, 2), QLocale::ShortFormat);
    struct Case {
        double after;
        bool dated;
        const char* minutes;
    };
    // From 09:30:15, two hours later is today at 11:30 with no date. A day later and fifteen hours
    // later both fall tomorrow and carry its short date, and seconds never appear.
    const Case cases[] = {{2 * 3600, false, "11:30"}, {86400, true, "09:30"}, {86400 - 9 * 3600, true, "00:30"}};
    for (const Case& each : cases) {
        const QString text = Controller::sessionExpiryText(now.advanced(each.after), now);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith("Session expires "));
        EXPECT_EQ(text.contains(tomorrow), each.dated);
        EXPECT_TRUE(text.contains(each.minutes));
        EXPECT_FALSE(text.contains(":15")) << "to the minute";
    }
    QLocale::setDefault(before);
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, ShowsTheCodeAndPollsAtTheAdvisedPaceUntilAuthorized) {
    // Poll answers in order: rate limited for 12 seconds, HTTP 503, pending, then approved, which
    // leads to the single exchange.
    remote->statusAnswers = {AuthClientFailure::of(Error::rateLimited(12)),
                             AuthClientFailure::of(Error::httpStatus(503)), Status::pending, Status::approved};
    remote->exchangeAnswers.push_back(
        ClientWorkDeviceSession{SessionID(), credential("work-credential-1"), start.advanced(86400)});

    open(125);
    EXPECT_EQ(code(), "ABCD-EFGH");
    EXPECT_TRUE(showsQR());
    EXPECT_EQ(expiry(), "Expires in 2:05");
    EXPECT_EQ(status(), "Waiting for approval on your trusted device…");

    // Trace: the first poll runs at 5 and is rate limited, so the next runs at 17 and gets the 503
    // notice. The next runs at 22 and sees pending, and the one at 27 sees the approval and
    // exchanges.
    time.advance(1);
    EXPECT_EQ(expiry(), "Expires in 2:04") << "the countdown ticks every second";
    time.advance(4);
    EXPECT_EQ(calls("status:device-secret-1"), 1) << "the first poll comes after the creation interval";
    EXPECT_EQ(status(), "Waiting for approval on your trusted device…");
    time.advance(12);
    EXPECT_EQ(status(), "Network unavailable. DesktopGlimmets will keep retrying until this request expires.");
    time.advance(5);
    EXPECT_EQ(status(), "Waiting for approval on your trusted device…");
    time.advance(5);

    // Each wait after a poll follows that poll's answer: 12 after the rate limit, otherwise the
    // advised 5.
    EXPECT_EQ(time.pollWaits, (std::vector<double>{5, 12, 5, 5}));
    EXPECT_EQ(*log, (Log{"create:Work computer", "status:device-secret-1", "status:device-secret-1",
                         "status:device-secret-1", "status:device-secret-1", "exchange:device-secret-1"}));
    EXPECT_EQ(code(), "Authorized");
    EXPECT_FALSE(showsQR());
    EXPECT_EQ(expiry().rfind("Session expires ", 0), 0u) << expiry();
    EXPECT_EQ(status(), "This computer is authorized. Your collection can now refresh from the Glimmets account service.");
    EXPECT_FALSE(window->cancelButton()->isEnabled());
    EXPECT_TRUE(window->retryButton()->isHidden());
    EXPECT_EQ(authorizedCalls, 1);
    // The exchanged credential reaches the session store through the adapter.
    EXPECT_EQ(store->storedCredential(), "work-credential-1");
    time.advance(60);
    // No poll runs after the approval, even a minute later.
    EXPECT_EQ(calls("status:device-secret-1"), 4) << "polling ends with the authorization";
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, EveryEndingOffersStartOverAndKeepsTheCode) {
    struct Case {
        const char* name;
        std::optional<AuthClientResult<Status>> answer;  // none: the request runs out before its poll
        const char* message;
    };
    const Case cases[] = {
        {"denied", Status::denied, "Authorization was denied on the trusted device."},
        {"cancelled", Status::cancelled, "Authorization was cancelled."},
        {"expired", Status::expired, "This request expired. Start over to create a new code."},
        {"exchanged", Status::exchanged,
         "This one-time request was already exchanged. Start over if this computer is not authorized."},
        {"ran out", std::nullopt, "This request expired. Start over to create a new code."},
    };
    for (const auto& testCase : cases) {
        log->clear();
        if (testCase.answer) remote->statusAnswers.push_back(*testCase.answer);
        // With a 3-second lifetime the request expires before the 5-second first poll, so no
        // status call is made.
        open(testCase.answer ? 600 : 3);
        time.advance(5);
        EXPECT_EQ(status(), testCase.message) << testCase.name;
        EXPECT_EQ(code(), "ABCD-EFGH") << testCase.name;
        EXPECT_FALSE(showsQR()) << testCase.name;
        EXPECT_EQ(expiry(), "") << testCase.name;
        EXPECT_FALSE(window->cancelButton()->isEnabled()) << testCase.name;
        EXPECT_FALSE(window->retryButton()->isHidden()) << testCase.name;
        EXPECT_EQ(calls("status:device-secret-1"), testCase.answer ? 1 : 0) << testCase.name;
        // A minute later no further poll has run, because every ending stops polling.
        time.advance(60);
        EXPECT_EQ(calls("status:device-secret-1"), testCase.answer ? 1 : 0) << testCase.name << ": polling ended";
    }
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, AFailedCreationEndsWithTheNetworkAdvice) {
    window->showWindow();
    FakeClock::settle();  // the scripted remote has no request to give: a transport failure
    EXPECT_EQ(status(), "Could not create the authorization request. Check the network and try again.");
    EXPECT_FALSE(window->retryButton()->isHidden());
    window->window()->close();
    FakeClock::settle();
    EXPECT_EQ(calls("cancel:device-secret-1"), 0) << "no request, nothing to cancel";
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, CancelWhileCreatingSendsNothingAndDropsTheLateRequest) {
    remote->createAnswers.push_back(workDeviceAuthorization(start.advanced(600)));
    window->showWindow();
    // Cancel arrives before the creation answer is delivered, so the later answer is discarded and
    // no cancel is sent.
    window->cancelClicked();
    FakeClock::settle();

    EXPECT_EQ(status(), "Authorization cancelled on this computer.");
    EXPECT_EQ(code(), "");
    EXPECT_FALSE(window->authorization());
    time.advance(30);
    EXPECT_EQ(*log, (Log{"create:Work computer"}));
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, CancelAndClosingCancelTheRequestOnceEach) {
    open();
    window->cancelButton()->click();
    FakeClock::settle();
    EXPECT_EQ(status(), "Authorization cancelled on this computer.");
    time.advance(30);
    EXPECT_EQ(*log, (Log{"create:Work computer", "cancel:device-secret-1"})) << "no poll after Cancel";
    EXPECT_EQ(status(), "Authorization cancelled on this computer.");

    // Closing after Cancel sends a second cancel for the same request.
    window->window()->close();
    FakeClock::settle();
    EXPECT_EQ(calls("cancel:device-secret-1"), 2) << "closing cancels the request that was ever created";
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, StartOverMakesANewRequestWithANewCode) {
    remote->statusAnswers.push_back(Status::denied);
    open();
    time.advance(5);
    ASSERT_FALSE(window->retryButton()->isHidden());

    // The second request advises an 8-second first poll and has its own secret.
    auto second = workDeviceAuthorization(time.now.advanced(600), 8, "device-secret-2");
    second.userCode = *WorkDeviceAuthorizationUserCode::make("WXYZ2345");
    remote->createAnswers.push_back(second);
    remote->statusAnswers.push_back(Status::pending);
    window->retryButton()->click();
    FakeClock::settle();

    EXPECT_EQ(code(), "WXYZ-2345");
    EXPECT_TRUE(showsQR());
    EXPECT_TRUE(window->retryButton()->isHidden());
    EXPECT_TRUE(window->cancelButton()->isEnabled());
    // The new request polls with its own secret, and the denied one is never cancelled.
    time.advance(8);
    EXPECT_EQ(*log, (Log{"create:Work computer", "status:device-secret-1", "create:Work computer",
                         "status:device-secret-2"}))
        << "the first request is not cancelled by Start over";
}

TEST_F(DesktopWorkDeviceAuthorizationWindowControllerTest, TheQRCodeHasEightPixelsPerModuleInBlackAndWhite) {
    const QImage code = Controller::makeQRCode("https://identity.example.com/approve/ABCDEFGH");
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.width(), code.height());
    EXPECT_EQ(code.width() % 8, 0);
    // The 45-byte link needs version 4 at level M (3 holds only 42): 33 modules and the one-module margin.
    EXPECT_EQ(code.width(), (33 + 2) * 8);
    // One white module of margin at eight pixels each makes (0,0) white and (8,8), the first
    // module inside it, black.
    EXPECT_EQ(code.pixelColor(0, 0), QColor(Qt::white)) << "the margin";
    EXPECT_EQ(code.pixelColor(8, 8), QColor(Qt::black)) << "the finder pattern's corner";
    // A payload that fits no QR version yields a null image rather than an error.
    EXPECT_TRUE(Controller::makeQRCode(std::string(8000, 'x')).isNull()) << "too long for any QR code";
}

}  // namespace
}  // namespace glimmets
