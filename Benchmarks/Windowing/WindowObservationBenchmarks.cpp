// Window observation's two costs. On the main thread: one capture of a read list, that is the
// candidates of 300 loosely typed entries, the snapshot and the motion diff against the previous
// snapshot; goal well under 0.2 ms. On the observation worker: one read of the X11 window list with 50
// windows; goal under 3 ms on Xvfb. The X11 case needs a display: run it under
// `xvfb-run -a build/default/Benchmarks/WindowingBenchmarks --benchmark_filter=X11` (it reports an error
// without one).

#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Sensing/ExternalWindowDiffer.h"
#include "Sensing/ExternalWindowGeometry.h"
#include "X11/X11Connection.h"
#include "X11/X11WindowListSource.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// 300 windows of a busy desktop on two screens, in the list's convention, and the same list one sample
// later with a tenth of them moved.
struct Lists {
    std::vector<WindowInfo> previous;
    std::vector<WindowInfo> next;
};

WindowInfo entry(std::uint32_t id, double x, double y, double w, double h, std::int64_t layer, const std::string& owner,
                 std::int64_t pid, bool onScreen) {
    return WindowInfo{
        {std::string(WindowInfoKey::number), id},
        {std::string(WindowInfoKey::bounds), WindowInfoBounds{{"X", x}, {"Y", y}, {"Width", w}, {"Height", h}}},
        {std::string(WindowInfoKey::layer), layer},
        {std::string(WindowInfoKey::ownerName), owner},
        {std::string(WindowInfoKey::ownerPID), pid},
        {std::string(WindowInfoKey::isOnScreen), onScreen},
    };
}

Lists makeLists(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 2400);
    std::uniform_real_distribution<double> size(40, 1200);
    const char* owners[] = {"Editor", "Browser", "Terminal", "Mail", "DesktopGlimmets", "Panel"};
    Lists lists;
    for (int i = 0; i < count; ++i) {
        const double x = coordinate(random), y = coordinate(random) / 2, w = size(random), h = size(random);
        const auto id = static_cast<std::uint32_t>(0x1200000 + i * 5);
        const std::string owner = owners[i % 6];
        lists.previous.push_back(entry(id, x, y, w, h, i % 11 == 0 ? 20 : 0, owner, 1000 + i % 40, i % 13 != 0));
        lists.next.push_back(entry(id, i % 10 == 3 ? x + 12 : x, y, w, h, i % 11 == 0 ? 20 : 0, owner, 1000 + i % 40,
                                   i % 13 != 0));
    }
    return lists;
}

const std::vector<WindowObservationDisplay> displays{{ExternalDisplayID{0}, {0, 0, 1920, 1080}},
                                                     {ExternalDisplayID{1}, {1920, 0, 1280, 1024}}};

void BM_MainThreadCaptureOf300Entries(benchmark::State& state) {
    const Lists lists = makeLists(300);
    const auto session = ExternalWindowObservationSessionID::begin();
    const ExternalWindowWorldSnapshot previous =
        MacWindowObservationService::makeSnapshot(lists.previous, 1080, displays, session, 0, 1);
    std::uint64_t sequence = 1;
    for (auto _ : state) {
        const ExternalWindowWorldSnapshot snapshot =
            MacWindowObservationService::makeSnapshot(lists.next, 1080, displays, session, sequence++, 2);
        const auto report = ExternalWindowGeometry::classify(ExternalWindowDiffer::diff(previous, snapshot));
        benchmark::DoNotOptimize(report.windows.data());
    }
}
BENCHMARK(BM_MainThreadCaptureOf300Entries)->Unit(benchmark::kMicrosecond);

// 50 mapped windows of another connection, some with frame extents, all with a process and a class.
// Made once and kept: the X server starts over when its last client leaves, and a connection made
// meanwhile fails.
struct OtherApplication {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);

    OtherApplication() {
        if (xcb_connection_has_error(connection)) return;
        const xcb_window_t root = X11Connection::rootWindow(connection);
        const xcb_atom_t pid = X11Atoms::atom(connection, "_NET_WM_PID");
        const xcb_atom_t extents = X11Atoms::atom(connection, "_NET_FRAME_EXTENTS");
        for (int i = 0; i < 50; ++i) {
            const xcb_window_t w = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, w, root, static_cast<std::int16_t>(10 * i),
                              static_cast<std::int16_t>(8 * i), 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, 0, nullptr);
            const std::uint32_t process = 5000 + static_cast<std::uint32_t>(i);
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, w, pid, XCB_ATOM_CARDINAL, 32, 1, &process);
            if (i % 2 == 0) {
                const std::uint32_t frame[] = {4, 4, 30, 4};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, w, extents, XCB_ATOM_CARDINAL, 32, 4, frame);
            }
            const char cls[] = "bench\0Bench";
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof cls, cls);
            xcb_map_window(connection, w);
        }
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
};

void BM_X11ReadOf50Windows(benchmark::State& state) {
    static OtherApplication other;
    if (xcb_connection_has_error(other.connection)) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    static X11WindowListSource source;
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto list = source.copyWindowList();
        listed = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["windows"] = static_cast<double>(listed);
}
BENCHMARK(BM_X11ReadOf50Windows)->Unit(benchmark::kMillisecond);

}  // namespace
