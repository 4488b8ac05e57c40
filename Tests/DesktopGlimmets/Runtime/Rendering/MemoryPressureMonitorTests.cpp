/*
 * Tests two things. `levelFromReport` turns pressure text in the "some"/"full" avg10 format of
 * Linux pressure reports into a level, or into nothing when it cannot read one. A live monitor
 * polls a report file at a given interval and calls its handler when the level changes. Reports
 * are written to a side file and renamed over the watched one, so each poll sees a whole report. A
 * report path that does not exist leads to no calls at all.
 */
#include "Runtime/Rendering/MemoryPressureMonitor.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

using namespace glimmets;
using Level = MemoryPressureMonitor::Level;

namespace {

// std::to_string prints six decimals, so the avg10 fields read like "9.990000".
std::string report(double some, double full) {
    return "some avg10=" + std::to_string(some) + " avg60=0.00 avg300=0.00 total=12\n" +
           "full avg10=" + std::to_string(full) + " avg60=0.00 avg300=0.00 total=3\n";
}

}  // namespace

TEST(MemoryPressureMonitorTest, ReportsReadAsLevels) {
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport(report(0, 0)), Level::normal);
    // 233: 234: These bound the levels. Some 9.99 with full 4.99 is normal, some 10 is warning,
    // and some 40 with full 5 is critical.
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport(report(9.99, 4.99)), Level::normal);
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport(report(10, 0)), Level::warning);
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport(report(40, 5)), Level::critical);
    // A report with only a "some" line still gives a level.
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport("some avg10=12.50 avg60=1.00 avg300=0.10 total=5"),
              Level::warning);
    // An empty report, unknown text or a non-numeric avg10 gives no level rather than normal.
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport(""), std::nullopt);
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport("something else entirely"), std::nullopt);
    EXPECT_EQ(MemoryPressureMonitor::levelFromReport("some avg10=abc"), std::nullopt);
}

TEST(MemoryPressureMonitorTest, CallsTheHandlerWhenPressureRises) {
    glimmets::testsupport::TemporaryDirectory folder;
    const auto file = folder / "memory";
    // The rename swaps in the whole file at once, so the monitor never reads a half-written
    // report.
    auto write = [&](double some, double full) {
        std::ofstream(folder / "next") << report(some, full);
        std::filesystem::rename(folder / "next", file);
    };
    write(0, 0);

    std::mutex lock;
    std::vector<Level> calls;
    // Polls up to 400 × 5 ms, about two seconds, then returns anyway. The final comparison reports
    // a shortfall.
    auto waitForCalls = [&](std::size_t count) {
        for (int i = 0; i < 400; ++i) {
            {
                std::lock_guard guard(lock);
                if (calls.size() >= count) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    {
        // The monitor lives only in this block, so it is gone before `calls` is read.
        MemoryPressureMonitor monitor(
            [&](Level level) {
                std::lock_guard guard(lock);
                calls.push_back(level);
            },
            file, std::chrono::milliseconds(5));
        write(20, 0);
        waitForCalls(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));  // staying at a level is no news
        write(50, 20);
        waitForCalls(2);
        // Falling back to normal adds no call, yet the next rise to warning does, as the expected
        // list shows.
        write(0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        write(15, 0);
        waitForCalls(3);
    }
    std::lock_guard guard(lock);
    EXPECT_EQ(calls, (std::vector<Level>{Level::warning, Level::critical, Level::warning}));
}

TEST(MemoryPressureMonitorTest, WithoutAReportNothingIsWatched) {
    std::atomic<int> calls{0};
    // A 1 ms interval on a missing path gives many chances to misfire within 20 ms.
    MemoryPressureMonitor monitor([&](Level) { ++calls; }, "/nonexistent/pressure", std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 0);
}
