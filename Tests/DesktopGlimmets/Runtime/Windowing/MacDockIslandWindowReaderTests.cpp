/*
 * Tests the dock island window reader, which filters a window list down to the dock's window
 * bounds and reads that list on a queue away from the main thread. The probe is wired to
 * framesAndReadAgain, so each full sampling uses the frames from the last finished read and queues
 * the next read. The fixture supplies a fake window list, a queue run by hand, and root
 * coordinates of 1280 × 800 at scale 1.
 */
#include "Runtime/Windowing/MacDockIslandWindowReader.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"

#include "ScopedTestApplication.h"
#include "../WindowPhysics/WindowObservationTestSupport.h"
#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

WindowInfo typed(WindowInfo entry, std::string type) {
    entry.emplace(WindowInfoKey::windowType, std::move(type));
    return entry;
}

struct ReaderTest : ::testing::Test {
    ScopedTestApplication application;
    std::shared_ptr<FakeWindowListSource> windows = std::make_shared<FakeWindowListSource>();
    std::shared_ptr<ManualWindowObservationQueue> queue = std::make_shared<ManualWindowObservationQueue>();
    std::shared_ptr<WindowObservationRootCoordinates> coordinates = std::make_shared<WindowObservationRootCoordinates>();
    FakeScreens screens{{GlimmetScreen{{0, 0, 1280, 800}, {0, 40, 1280, 736}}}};
    double uptime = 10;

    ReaderTest() { coordinates->update(QRectF(0, 0, 1280, 800), 1); }
};

}  // namespace

TEST_F(ReaderTest, DockWindowsAreOnScreenPanelsOrTheDocksOwnWindows) {
    // A DOCK panel marked off screen, showing that the type alone does not qualify an entry.
    WindowInfo hiddenPanel = typed(windowEntry(4, 0, 0, 300, 40), "DOCK");
    hiddenPanel[std::string(WindowInfoKey::isOnScreen)] = false;
    // Kept are the on-screen DOCK entry 2 and entry 3, the dock's own window. Dropped are the
    // ordinary Editor window, the off-screen panel, the zero-width DOCK entry and the NORMAL one.
    // The bounds keep the list's own coordinates.
    const auto bounds = MacDockIslandWindowReader::dockCandidateBounds({
        windowEntry(1, 10, 10, 500, 400, 0, "Editor"),
        typed(windowEntry(2, 400, 760, 480, 40), "DOCK"),
        windowEntry(3, 0, 0, 30, 30, 20, "dock"),
        hiddenPanel,
        typed(windowEntry(5, 0, 0, 0, 40), "DOCK"),
        typed(windowEntry(6, 0, 0, 100, 100), "NORMAL"),
    });
    EXPECT_EQ(bounds, (std::vector<WindowObservationBounds>{{400, 760, 480, 40}, {0, 0, 30, 30}}));
}

TEST_F(ReaderTest, EachFullSamplingUsesTheLastReadAndStartsTheNext) {
    windows->setWindows({typed(windowEntry(2, 400, 760, 480, 40), "DOCK")});
    // Constructing the reader queues its first read without running it.
    MacDockIslandWindowReader reader(windows, queue, coordinates, [] { return 800.0; });
    MacDockGeometryProbe probe(screens, [this] { return uptime; }, [&reader] { return reader.framesAndReadAgain(); });
    EXPECT_EQ(queue->waiting(), 1u) << "the first read starts with the reader";
    EXPECT_EQ(windows->reads(), 0) << "nothing is read on the main thread";

    // The sampling finds no finished read, so there is no island, and nothing more is queued while
    // one read is waiting.
    auto sample = probe.sampleAllScreens(MacDockGeometrySamplePolicy::unitTest);
    EXPECT_FALSE(sample[0].island) << "no read has finished yet";
    EXPECT_EQ(queue->waiting(), 1u) << "one read at a time";

    queue->runAll();
    // Once the read has run, the dock at y 760 in the list becomes the island at y 0 in the
    // probe's coordinates, and the next read is queued.
    sample = probe.sampleAllScreens(MacDockGeometrySamplePolicy::unitTest);
    EXPECT_EQ(sample[0].island, (DesktopRect{400, 0, 480, 40}));
    EXPECT_EQ(queue->waiting(), 1u);

    // A fresh cache answers without any read.
    queue->runAll();
    const int reads = windows->reads();
    // The sample taken above is younger than 30 s, so the cached answer is used and no read is
    // queued or made.
    probe.sampleCached(screens.screens()[0], MacDockGeometrySamplePolicy::nearDockDecision, 30);
    EXPECT_EQ(queue->waiting(), 0u);
    EXPECT_EQ(windows->reads(), reads);
}
