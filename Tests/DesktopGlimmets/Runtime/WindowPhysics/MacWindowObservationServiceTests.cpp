/*
 * Drives the observation service with a manually drained work queue, a fake pointer-button source,
 * a fake window list and a settable clock. A start takes a baseline snapshot at once on the
 * calling thread. Each sampling-timer tick asks a sampler whether a read is due and posts it to
 * the queue, with at most one read in flight. A finished read becomes the latest snapshot and
 * posts a notification. Drag pauses, peek-follow retain and release counts, and a per-run session
 * that discards reads outliving a stop are checked along with coordinate conversion, display
 * choice and eligibility.
 */
#include "Runtime/WindowPhysics/MacWindowObservationService.h"

#include "DesktopCoordinateSpace.h"
#include "FakeGlobalPointerButtonSource.h"
#include "Foundation/Log.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "ScopedTestApplication.h"
#include "WindowObservationTestSupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Members are built in declaration order, so the notification center, queue and sources exist
// before the service that is handed them; the service is destroyed first.
struct ServiceTest : ::testing::Test {
    ScopedTestApplication application;
    GlimmetNotificationCenter notifications;
    std::shared_ptr<ManualWindowObservationQueue> queue = std::make_shared<ManualWindowObservationQueue>();
    std::shared_ptr<FakeGlobalPointerButtonSource> buttons = std::make_shared<FakeGlobalPointerButtonSource>();
    std::shared_ptr<FakeWindowListSource> windows = std::make_shared<FakeWindowListSource>();
    std::vector<DesktopRect> screenFrames{{0, 0, 1280, 800}};
    // The clock starts at 1000, so a start stamps 1000 and the sampler's first due time reads
    // 1001.
    double clock = 1000;
    // Counts only notifications whose object is this service.
    int posts = 0;
    MacWindowObservationService service{{&notifications, queue, buttons}};

    ServiceTest() {
        // The service reads time through this hook, so tests move time by setting clock.
        service.now = [this] { return clock; };
        notifications.addObserver(std::string(macWindowObservationDidSample), [this](std::string_view, const void* object) {
            if (object == &service) ++posts;
        });
    }

    // Gives the root a 1280×800 geometry at scale 1 and points the service at the fake list and
    // screen frames. It must come before start for the baseline to read the list; without it a
    // start yields an empty snapshot.
    void goLive() {
        service.rootCoordinates()->update(QRectF(0, 0, 1280, 800), 1);
        service.useLiveDesktop({windows, [this] { return screenFrames; }});
    }

    // The timer's tick at `t`.
    void tickAt(double t) {
        clock = t;
        // Calls the tick handler directly, so no real timer has to fire.
        service.samplingTimerFired();
    }

    // IDs in snapshot order; it dereferences the latest snapshot, so call it only while one
    // exists.
    std::vector<std::uint32_t> latestIDs() const {
        std::vector<std::uint32_t> ids;
        for (const auto& w : service.latestSnapshot()->windows) ids.push_back(w.id.rawValue);
        return ids;
    }
};

}  // namespace

TEST_F(ServiceTest, WithoutTheLiveDesktopAStartTakesOneEmptySnapshotAndRunsNoTimers) {
    service.start();
    ASSERT_TRUE(service.isRunning());
    ASSERT_TRUE(service.latestSnapshot());
    EXPECT_TRUE(service.latestSnapshot()->windows.empty());
    // The baseline is sample 0; timed reads count up from 1.
    EXPECT_EQ(service.latestSnapshot()->sampleSequence, 0u);
    EXPECT_EQ(service.latestSnapshot()->sampledAt, 1000);
    // The baseline and the latest snapshot are the same shared object until a read completes.
    EXPECT_EQ(service.baseline(), service.latestSnapshot());
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(service.hasSamplingTimer());
    EXPECT_EQ(buttons->installedMonitors(), 0);
    EXPECT_EQ(service.sampler().state(), ObservationActivityState::idle);
    // nextDue is 1001, one second after the start at 1000.
    EXPECT_EQ(service.sampler().nextDue(), 1001);

    // A second start changes nothing.
    const auto session = service.sessionID();
    // A repeated start at 1005 keeps the session, the stamp of 1000, the activation count and the
    // post count.
    clock = 1005;
    service.start();
    EXPECT_EQ(service.sessionID(), session);
    EXPECT_EQ(service.latestSnapshot()->sampledAt, 1000);
    EXPECT_EQ(service.activationCount(), 1);
    EXPECT_EQ(posts, 1);
}

TEST_F(ServiceTest, StopAlwaysPostsAndClearsTheSnapshot) {
    service.stop();
    // A stop while not running still posts once. The later start and stop post the second and
    // third.
    EXPECT_EQ(posts, 1) << "also when not running";
    service.start();
    const auto first = service.sessionID();
    service.stop();
    EXPECT_EQ(posts, 3);
    EXPECT_FALSE(service.isRunning());
    EXPECT_FALSE(service.latestSnapshot());
    EXPECT_FALSE(service.sessionID());
    EXPECT_EQ(service.sampler().state(), ObservationActivityState::disabled);
    service.start();
    // Each start makes a new session, which is what lets stale reads be told apart.
    EXPECT_NE(service.sessionID(), first) << "every run has its own session";
    EXPECT_EQ(service.latestSnapshot()->sampleSequence, 0u);
    EXPECT_EQ(service.activationCount(), 2);
}

TEST_F(ServiceTest, TheLiveBaselineIsReadAtOnceAndAWindowListedTwiceIsOne) {
    windows->setWindows({windowEntry(7, 10, 20, 300, 200), windowEntry(8, 400, 100, 300, 200),
                         windowEntry(7, 999, 999, 5, 5)});
    goLive();
    service.start();
    EXPECT_EQ(windows->reads(), 1);
    EXPECT_EQ(queue->waiting(), 0u) << "the baseline is read on the main thread";
    ASSERT_EQ(latestIDs(), (std::vector<std::uint32_t>{7, 8}));
    const auto& first = service.latestSnapshot()->windows[0];
    // Worked: y = 800 − 20 − 200 = 580.
    EXPECT_EQ(first.bounds, (DesktopRect{10, 580, 300, 200})) << "the first entry of a number counts";
    EXPECT_EQ(first.zOrderRank, 0);
    EXPECT_EQ(first.displayID, ExternalDisplayID{0});
    EXPECT_TRUE(first.eligibility.isEligible());
    EXPECT_TRUE(service.hasSamplingTimer());
    // The live run installs one pointer monitor; the run without the live desktop installs none.
    EXPECT_EQ(buttons->installedMonitors(), 1);
}

TEST_F(ServiceTest, TimedSamplesAreReadOnTheWorkerOneAtATime) {
    goLive();
    service.start();
    // 1000.5 is before the due time 1001, so nothing is queued.
    tickAt(1000.5);
    EXPECT_EQ(queue->waiting(), 0u);
    tickAt(1001.0);
    EXPECT_EQ(queue->waiting(), 1u);
    EXPECT_TRUE(service.sampleInFlight());
    // While one read waits, neither a later tick nor a follow step queues a second.
    tickAt(1002.5);
    service.capturePeekFollow();
    EXPECT_EQ(queue->waiting(), 1u) << "one read in flight";

    // The list is changed before the queue runs, so the snapshot shows what the read saw when it
    // ran, not when it was posted.
    windows->setWindows({windowEntry(3, 0, 0, 100, 100)});
    clock = 1003;
    queue->runAll();
    EXPECT_FALSE(service.sampleInFlight());
    EXPECT_EQ(service.latestSnapshot()->sampleSequence, 1u);
    EXPECT_EQ(service.latestSnapshot()->sampledAt, 1003) << "stamped when it is taken on the main thread";
    EXPECT_EQ(latestIDs(), (std::vector<std::uint32_t>{3}));
    // The baseline was empty, so window 3's arrival counts as one motion frame; the next read sees
    // the same list and adds none.
    EXPECT_EQ(service.motionFrameCount(), 1) << "a window appeared";
    EXPECT_EQ(posts, 2);

    tickAt(1004);
    queue->runAll();
    EXPECT_EQ(service.latestSnapshot()->sampleSequence, 2u);
    EXPECT_EQ(service.motionFrameCount(), 1) << "nothing moved";
}

TEST_F(ServiceTest, NothingIsReadWhileACreatureIsDragged) {
    goLive();
    service.start();
    service.retainWindowPeekFollow();
    // A drag pause stops both timed reads and follow reads, even with a follower retained.
    service.addUserDragSamplingPause();
    tickAt(1005);
    service.capturePeekFollow();
    EXPECT_EQ(queue->waiting(), 0u);
    // The sampler is not asked, so its due time stays at the start's 1001.
    EXPECT_EQ(service.sampler().nextDue(), 1001) << "the sampler is not asked";
    service.removeUserDragSamplingPause();
    // The extra remove is ignored; the pause count does not go below zero.
    service.removeUserDragSamplingPause();
    EXPECT_EQ(service.userDragSamplingPauses(), 0);
    tickAt(1005.1);
    // The due time 1001 has long passed, so the first tick after the pause ends queues a read.
    EXPECT_EQ(queue->waiting(), 1u) << "the overdue sample starts at the next tick";
}

TEST_F(ServiceTest, AReadAcrossAStopIsDropped) {
    goLive();
    service.start();
    tickAt(1001);
    ASSERT_EQ(queue->waiting(), 1u);
    service.stop();
    EXPECT_EQ(posts, 2);
    // The queued read finishes after the stop; it produces no snapshot and no notification.
    queue->runAll();
    EXPECT_FALSE(service.latestSnapshot());
    EXPECT_EQ(posts, 2);

    // Nor does it become a snapshot of the next run.
    tickAt(1002);  // not running: nothing
    service.start();
    service.capturePeekFollow();
    ASSERT_EQ(queue->waiting(), 1u);
    service.stop();
    // Stop and start again, so the queued read belongs to a finished session.
    service.start();
    windows->setWindows({windowEntry(5, 0, 0, 100, 100)});
    queue->runAll();
    // The late read, though it now sees window 5, is discarded; the snapshot is still the new
    // run's empty baseline.
    EXPECT_EQ(service.latestSnapshot()->sampleSequence, 0u);
    EXPECT_TRUE(service.latestSnapshot()->windows.empty());
}

TEST_F(ServiceTest, FollowersStartAndStopTheFollowTimer) {
    service.retainWindowPeekFollow();
    // Retaining a follower starts the follow timer even while the service is stopped.
    EXPECT_TRUE(service.hasPeekFollowTimer()) << "also while stopped";
    service.retainWindowPeekFollow();
    // A second retain only counts; the timer is not started again.
    EXPECT_EQ(service.windowPeekFollowTimerStartCount(), 1);
    service.releaseWindowPeekFollow();
    EXPECT_TRUE(service.hasPeekFollowTimer());
    service.releaseWindowPeekFollow();
    EXPECT_FALSE(service.hasPeekFollowTimer());
    // An unmatched release is ignored and the count stays at zero.
    service.releaseWindowPeekFollow();
    EXPECT_EQ(service.windowPeekFollowerCount(), 0);

    // While stopped the timer's step does nothing; while running it reads without asking the sampler.
    goLive();
    // While stopped, a follow step reads nothing.
    service.capturePeekFollow();
    EXPECT_EQ(queue->waiting(), 0u);
    service.start();
    service.retainWindowPeekFollow();
    service.capturePeekFollow();
    EXPECT_EQ(queue->waiting(), 1u);
    // A follow read does not consult the sampler, whose due time stays 1001.
    EXPECT_EQ(service.sampler().nextDue(), 1001);
    service.stop();
    EXPECT_FALSE(service.hasPeekFollowTimer());
    EXPECT_EQ(service.windowPeekFollowerCount(), 0);
    // A stop drops every follower and the timer, but the start count carries over.
    EXPECT_EQ(service.windowPeekFollowTimerStartCount(), 2) << "kept across a stop";
}

TEST_F(ServiceTest, TheRunningFollowTimerKeepsReading) {
    goLive();
    service.start();
    service.retainWindowPeekFollow();
    // The real timer: reads pile up on the worker at 1/15 s while each one is taken.
    int reads = 0;
    // Runs the real event loop for up to 2000 ms, draining the queue whenever a read waits, until
    // three reads have been taken.
    ASSERT_TRUE(runEventsUntil([&] {
        if (queue->waiting() > 0) {
            ++reads;
            queue->runAll();
        }
        return reads >= 3;
    }, 2000));
    EXPECT_EQ(service.latestSnapshot()->sampleSequence, 3u);
}

TEST_F(ServiceTest, DesktopBoundsAgreeWithTheDesktopSpaceOnTwoScreens) {
    // Qt's global coordinates: the primary screen is not at the root's origin.
    const QRectF primary(1280, 300, 1600, 900);
    // The side screen sits at the root's origin, left of the primary.
    const QRectF side(0, 0, 1280, 1024);
    const DesktopCoordinateSpace space(primary);
    screenFrames = {space.toDesktop(primary), space.toDesktop(side)};
    // Device pixels are twice Qt's points.
    service.rootCoordinates()->update(primary, 2);
    const QRectF onPrimary(1400, 400, 500, 300), onSide(100, 100, 400, 300), straddling(1180, 400, 300, 200);
    const auto root = [](std::uint32_t id, const QRectF& r) {
        // List entries are in device pixels, so each Qt rectangle is doubled to match the root's
        // scale of 2.
        return windowEntry(id, r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2);
    };
    windows->setWindows({root(1, onPrimary), root(2, onSide), root(3, straddling)});
    service.useLiveDesktop({windows, [this] { return screenFrames; }});
    service.start();

    ASSERT_EQ(service.latestSnapshot()->windows.size(), 3u);
    const auto& w = service.latestSnapshot()->windows;
    EXPECT_EQ(w[0].bounds, space.toDesktop(onPrimary));
    EXPECT_EQ(w[0].displayID, ExternalDisplayID{0});
    EXPECT_EQ(w[1].bounds, space.toDesktop(onSide));
    EXPECT_EQ(w[1].displayID, ExternalDisplayID{1});
    EXPECT_EQ(w[2].bounds, space.toDesktop(straddling));
    // Worked: the window spans x 1180–1480. 100 px fall on the side screen (up to 1280) and 200 px
    // on the primary, so display 0 wins.
    EXPECT_EQ(w[2].displayID, ExternalDisplayID{0}) << "two thirds lie on the primary screen";
}

TEST_F(ServiceTest, OwnWindowsArePresentButNotOffered) {
    windows->setWindows({windowEntry(1, 0, 0, 100, 100, 0, "DesktopGlimmets"), windowEntry(2, 0, 0, 100, 100, 20, "Panel"),
                         windowEntry(3, 0, 0, 100, 100, -1, "Desktop")});
    goLive();
    service.start();
    const auto& w = service.latestSnapshot()->windows;
    ASSERT_EQ(w.size(), 3u);
    // All three windows stay in the snapshot; each is only marked excluded. One is owned by this
    // application by name, one is at layer 20 and one is at layer −1.
    EXPECT_EQ(w[0].eligibility, ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::glimmetOwned));
    EXPECT_EQ(w[1].eligibility, ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::menuOrTransientLayer));
    EXPECT_EQ(w[2].eligibility, ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::desktopOrBackgroundLayer));
}

TEST_F(ServiceTest, ThePointerMonitorRunsWithTheLiveRun) {
    goLive();
    service.start();
    ASSERT_TRUE(service.pointer().isMonitoring());
    // The fake button source delivers a left-button press at (100, 700).
    buttons->send(GlobalPointerButtonEvent::down, 100, 700);
    ASSERT_EQ(service.pointer().marks().size(), 1u);
    // Worked: with the 800-high root, 700 becomes 800 − 700 = 100.
    EXPECT_EQ(service.pointer().marks()[0].screenY, 100) << "in desktop space";
    service.stop();
    // A stop removes the monitor the run installed.
    EXPECT_EQ(buttons->installedMonitors(), 0);
}

TEST(WindowObservationPlatform, WithoutX11TheListIsEmptyAndMadeOnce) {
    ScopedTestApplication application;
    // Only the non-X11 branch is checked here; the X11 source is exercised in the end-to-end
    // tests.
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "runs on X11";
    const auto source = applicationWindowListSource();
    EXPECT_FALSE(source->isAvailable());
    EXPECT_TRUE(source->copyWindowList().empty());
    // The application source is created once and shared; a second call returns the same pointer.
    EXPECT_EQ(applicationWindowListSource(), source) << "made once";
}
