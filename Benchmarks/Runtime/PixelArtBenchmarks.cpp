// The pixel-art pipeline: decoding and keying one 400 × 400 sprite (what a background lane does per
// frame file), and the per-frame cache hit that every creature view makes on every frame. A hit must
// not decode and must not allocate; the "allocs/iter" counter shows it.

#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtDecode.h"
#include "Runtime/Rendering/PixelArtStore.h"
#include "AllocationCounting.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

using namespace glimmets;

namespace {

// A sprite on the magenta backdrop: an art disc with a one-pixel fringe ring, as sheets are painted.
const std::filesystem::path& fixtureBundle() {
    // The bundle is built once, on the first call. It is a temporary folder holding the same 400 ×
    // 400 sprite under three stems, registered as the bundle root through
    // ModulePNG::useBundleRoot.
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixelart-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        QImage sprite(400, 400, QImage::Format_ARGB32);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                const int dx = x - 200, dy = y - 200;
                // The squared distance from the centre (200, 200) picks the band. Below 150² is
                // the art disc, from 150² to below 152² is the fringe colour, and anything farther
                // is the magenta backdrop.
                const int distance = dx * dx + dy * dy;
                QColor color(255, 0, 255);
                if (distance < 150 * 150) {
                    // Disc colours vary with x and y. Green stays within 40..239 and blue is 60,
                    // so no art pixel equals the magenta backdrop.
                    color = QColor((x * 7) % 256, (y * 5) % 200 + 40, 60);
                } else if (distance < 152 * 152) {
                    color = QColor(190, 120, 125);
                }
                sprite.setPixelColor(x, y, color);
            }
        }
        // One image is saved under three names, so each benchmark reaches it by its own stem.
        for (const char* stem : {"bench-sprite", "paratrooper-bench", "bench-sheet"}) {
            sprite.save(QString::fromStdString(pattern + "/" + stem + ".png"));
        }
        ModulePNG::useBundleRoot(pattern);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void decodeOnce(benchmark::State& state, const std::string& stem) {
    fixtureBundle();
    for (auto _ : state) {
        auto bitmap = PixelArt::decodedBitmap(stem);
        // A null result marks the run as an error, but the loop keeps going.
        if (!bitmap) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(bitmap);
    }
    // Each iteration decodes one sprite, so items per second reads as sprites per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeAndKey400(benchmark::State& state) { decodeOnce(state, "bench-sprite"); }
BENCHMARK(BM_DecodeAndKey400)->Unit(benchmark::kMillisecond);

void BM_DecodeKeyAndTrim400(benchmark::State& state) { decodeOnce(state, "paratrooper-bench"); }
BENCHMARK(BM_DecodeKeyAndTrim400)->Unit(benchmark::kMillisecond);

PixelArtStore& warmStore() {
    // The store is made with new and not deleted, so it lives as long as the process.
    static PixelArtStore* store = [] {
        fixtureBundle();
        PixelArtStore::Options options;
        options.memoryPressureReport.reset();
        auto* made = new PixelArtStore(std::move(options));
        // The sprite and all 16 cells of the 4 × 4 sheet are requested before any timing.
        // measureHits then checks that the first lookup returns something.
        made->image("bench-sprite");
        made->cellImage("bench-sheet", 4, 4, 0);
        for (int index = 0; index < 16; ++index) made->cellImage("bench-sheet", 4, 4, index);
        return made;
    }();
    return *store;
}

template <class Lookup>
void measureHits(benchmark::State& state, Lookup lookup) {
    // One untimed lookup checks the entry is ready; an empty result marks the run as an error.
    if (!lookup()) state.SkipWithError("not cached");
    const std::size_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(lookup());
    // Allocations across all iterations are divided by the iteration count through kAvgIterations
    // to give allocs/iter. A lookup that allocates shows above 0.
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_ReadyImageHit(benchmark::State& state) {
    auto& store = warmStore();
    const std::string stem = "bench-sprite";
    measureHits(state, [&] { return store.readyImage(stem); });
}
BENCHMARK(BM_ReadyImageHit);

void BM_ReadyCellImageHit(benchmark::State& state) {
    auto& store = warmStore();
    const std::string stem = "bench-sheet";
    int frame = 0;
    // frame++ % 16 walks cells 0 through 15 in turn, covering every cell of the 4 × 4 sheet.
    measureHits(state, [&] { return store.readyCellImage(stem, 4, 4, frame++ % 16); });
}
BENCHMARK(BM_ReadyCellImageHit);

}  // namespace
