/*
 * Tests a cached reduce-motion flag that reads the accessibility settings once when it is built
 * and after that only when its own timer fires. It also stops that timer while nothing reads it. A
 * counting settings stub shows how many reads happen. The tests pump the Qt event loop, with a
 * three-second limit, so the timer gets a chance to fire.
 */
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"

#include "../Catalog/CatalogTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Settings stub whose reduce-motion answer the test can flip. reads counts the calls so cached
// answers can be told from fresh ones; it is mutable because the override is const.
struct SettableSettings final : GlimmetAccessibilitySettings {
    bool reduce = false;
    mutable int reads = 0;
    bool isScreenReaderRunning() const override { return false; }
    bool reduceMotion() const override {
        ++reads;
        return reduce;
    }
    bool increaseContrast() const override { return false; }
};

}  // namespace

TEST(GlimmetReducedMotionSnapshot, ReadsOnceWhenMadeAndAgainOnlyOnItsTimer) {
    catalogtest::ensureWidgetApplication();
    auto settings = std::make_shared<SettableSettings>();
    settings->reduce = true;
    GlimmetReducedMotionSnapshot snapshot(settings, 20);
    EXPECT_TRUE(snapshot.isEnabled());
    // Construction alone made the single read, so isEnabled above answered from the stored value.
    EXPECT_EQ(settings->reads, 1);
    settings->reduce = false;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(snapshot.isEnabled()) << "a read answers the stored value";
    EXPECT_EQ(settings->reads, 1);
    // The timer can only fire while events are processed, so pump them in 5 ms slices until the
    // change shows or three seconds pass.
    QElapsedTimer timer;
    timer.start();
    while (snapshot.isEnabled() && timer.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(snapshot.isEnabled()) << "the timer read the change";

    // Without settings it is off.
    GlimmetReducedMotionSnapshot none(nullptr);
    // A null settings pointer gives a snapshot that reports disabled.
    EXPECT_FALSE(none.isEnabled());
}

TEST(GlimmetReducedMotionSnapshot, StopsItsTimerWhileNobodyReadsAndReadsAfreshOnTheNextRead) {
    catalogtest::ensureWidgetApplication();
    auto settings = std::make_shared<SettableSettings>();
    GlimmetReducedMotionSnapshot snapshot(settings, 20);
    ASSERT_TRUE(snapshot.isWatching());
    QElapsedTimer timer;
    timer.start();
    while (snapshot.isWatching() && timer.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(snapshot.isWatching()) << "an unread snapshot keeps waking the app";
    // Take the count after the timer has stopped, so the next check proves the first read after
    // the pause queries the settings exactly once.
    const int readsWhileIdle = settings->reads;
    settings->reduce = true;
    // The first read after the pause must go to the settings rather than the stored false, and it
    // must restart the timer.
    EXPECT_TRUE(snapshot.isEnabled()) << "the first read after a pause answers a stale value";
    EXPECT_EQ(settings->reads, readsWhileIdle + 1);
    EXPECT_TRUE(snapshot.isWatching());
}
