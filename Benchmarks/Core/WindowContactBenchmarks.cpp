// Window contact for one creature against every edge of the desktop's windows. It runs per creature and
// per window observation on the main thread, so it must stay within 0.1 ms even with hundreds of windows:
// the solver cuts the edges to 32 and spends at most 4 passes.

#include "Sensing/WindowContact/WindowContactSession.h"
#include "Sensing/WindowContact/WindowContactSolver.h"
#include "Sensing/WindowContact/WindowContactWork.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace glimmets;

namespace {

// `count` windows with four edges each, ranks 0 upward, every third one growing. Window 2 lies under the body,
// which stands on its top edge; windows 0 and 3 grow into the body and push it.
std::vector<WindowContactEdge> desktopEdges(int count, const ExternalWindowObservationSessionID& session) {
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> coordinate(0, 2400);
    std::uniform_real_distribution<double> size(60, 900);
    std::vector<WindowContactEdge> edges;
    edges.reserve(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
        DesktopRect r{coordinate(random), coordinate(random), size(random), size(random)};
        if (i == 0) r = DesktopRect{380, 0, 100, 410};
        if (i == 2) r = DesktopRect{200, 100, 600, 300};
        if (i == 3) r = DesktopRect{430, 300, 300, 300};
        const bool moving = i % 3 == 0;
        const double delta = moving ? 4 : 0;
        const ExternalWindowID id{static_cast<std::uint32_t>(1000 + i)};
        const auto edge = [&](WindowEdgeKind kind, double c, DesktopPoint a, DesktopPoint b, double d) {
            edges.push_back(WindowContactEdge{id, session, kind, a, b, c, d, moving, true, false, i});
        };
        edge(WindowEdgeKind::top, r.maxY(), {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}, delta);
        edge(WindowEdgeKind::bottom, r.minY(), {r.minX(), r.minY()}, {r.maxX(), r.minY()}, -delta);
        edge(WindowEdgeKind::left, r.minX(), {r.minX(), r.minY()}, {r.minX(), r.maxY()}, -delta);
        edge(WindowEdgeKind::right, r.maxX(), {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, delta);
    }
    return edges;
}

WindowContactBody riderOnWindow2() {
    WindowInteractionProfile profile;
    profile.standsOnWindowEdges = true;
    profile.ridesMovingWindows = true;
    profile.pushedByWindowEdges = true;
    return WindowContactBody{"rider", DesktopRect{400, 402, 40, 40}, DesktopVector::zero, false,
                             WindowEnvironmentalContactAvailability::available(), profile};
}

void BM_SolveOneBody(benchmark::State& state) {
    const auto session = ExternalWindowObservationSessionID::begin();
    const auto edges = desktopEdges(static_cast<int>(state.range(0)), session);
    const auto body = riderOnWindow2();
    const WindowSupportState existing{WindowSupportKey{session, ExternalWindowID{1002}, WindowEdgeKind::top},
                                      WindowSupportAnchor{200}, 398};
    WindowContactSolveResult last;
    for (auto _ : state) {
        last = WindowContactSolver::solve(body, edges, existing, WindowContactTolerance::standard);
        benchmark::DoNotOptimize(last);
    }
    if (last.candidateCount > WindowContactWork::maximumCandidateEdgesPerBody ||
        last.resolutionPasses > WindowContactWork::maximumResolutionPasses || !last.resolution.activeSupport) {
        state.SkipWithError("the solve left its bounds or lost the rider");
    }
    state.counters["candidates"] = last.candidateCount;
    state.counters["passes"] = last.resolutionPasses;
    state.counters["edges"] = static_cast<double>(edges.size());
}

void BM_SessionResolveOneBody(benchmark::State& state) {
    const auto session = ExternalWindowObservationSessionID::begin();
    const auto edges = desktopEdges(static_cast<int>(state.range(0)), session);
    const auto body = riderOnWindow2();
    WindowContactSession contact;
    for (auto _ : state) {
        const auto resolution = contact.resolve(body, edges, true, WindowContactTolerance::standard);
        benchmark::DoNotOptimize(resolution);
    }
}

}  // namespace

BENCHMARK(BM_SolveOneBody)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionResolveOneBody)->Arg(300)->Unit(benchmark::kMicrosecond);
