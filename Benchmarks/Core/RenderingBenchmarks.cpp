/*
 * Times the cost-bounded frame cache on hits, on misses that store nothing, and on misses that
 * evict, then times backdrop and fringe classification over a 512 × 512 RGBA sheet. Every cached
 * value is the same shared 64 × 64 image with cost kFrameCost, so a capacity of kEntries ×
 * kFrameCost holds exactly kEntries frames. sheet() builds the test pixels, with or without a
 * magenta backdrop over its first half.
 */
#include "Rendering/GlimmetCostBoundedCache.h"
#include "Rendering/GlimmetRgbaFrameDecoder.h"
#include "Rendering/PixelSheetKey.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

constexpr int kEntries = 1000;
// 64 × 64 pixels × 4 bytes = 16384 per frame; 1000 frames make a capacity of 16,384,000.
constexpr std::int64_t kFrameCost = 64 * 64 * 4;

using Frame = std::shared_ptr<const GlimmetRgbaImage>;
using FrameCache = GlimmetCostBoundedCache<Frame>;
using Loaded = std::optional<std::pair<Frame, std::int64_t>>;

std::vector<std::string> keys(int count, const std::string& prefix) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + "-walk-" + std::to_string(i));
    return out;
}

// The function-local static is built once, so every entry shares one pixel buffer and filling the
// cache does not build 1000 images.
const Frame& sharedFrame() {
    static const Frame frame = std::make_shared<const GlimmetRgbaImage>(
        GlimmetRgbaImage{64, 64, std::vector<std::uint8_t>(kFrameCost, 0)});
    return frame;
}

Loaded loadFrame() { return std::pair<Frame, std::int64_t>{sharedFrame(), kFrameCost}; }

void fill(FrameCache& cache, const std::vector<std::string>& stored) {
    // Each key is new to the cache, so the loader runs and its frame is stored at cost kFrameCost.
    for (const auto& key : stored) cache.value(key, loadFrame);
}

void BM_CacheHit(benchmark::State& state) {
    const auto stored = keys(kEntries, "duve");
    FrameCache cache(kEntries * kFrameCost);
    fill(cache, stored);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.value(stored[i], loadFrame));
        // Cycling through all 1000 stored keys makes every lookup a hit; the check after the loop
        // confirms that nothing was evicted.
        i = (i + 1) % stored.size();
    }
    if (cache.count() != kEntries || cache.evictionCount() != 0) state.SkipWithError("entries were evicted");
}
BENCHMARK(BM_CacheHit);

// A lookup of a key that is not stored and whose decode fails: nothing is stored.
void BM_CacheMiss(benchmark::State& state) {
    const auto stored = keys(kEntries, "duve");
    const auto absent = keys(kEntries, "vav");
    FrameCache cache(kEntries * kFrameCost);
    fill(cache, stored);
    std::size_t i = 0;
    for (auto _ : state) {
        // The loader yields nothing, so nothing is stored and the cache stays at its 1000 filled
        // entries; every iteration is therefore a fresh miss.
        benchmark::DoNotOptimize(cache.value(absent[i], []() -> Loaded { return std::nullopt; }));
        i = (i + 1) % absent.size();
    }
}
BENCHMARK(BM_CacheMiss);

// A miss that stores a new frame into a full cache, evicting the least recently used one.
void BM_CacheMissEvict(benchmark::State& state) {
    const auto all = keys(2 * kEntries, "zira");
    FrameCache cache(kEntries * kFrameCost);
    fill(cache, std::vector<std::string>(all.begin(), all.begin() + kEntries));
    // The loop starts at the first unstored key and wraps over all 2000 keys. Key i was evicted
    // 1000 lookups earlier, so each lookup misses, stores a frame and evicts one: first key 1000
    // is stored and key 0 is evicted.
    std::size_t i = kEntries;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.value(all[i], loadFrame));
        i = (i + 1) % all.size();
    }
    // A full cache stays full because each store evicts exactly one frame of equal cost.
    if (cache.count() != kEntries) state.SkipWithError("the cache did not stay full");
    state.counters["evictions"] = static_cast<double>(cache.evictionCount());
}
BENCHMARK(BM_CacheMissEvict);

// A 512 × 512 sheet: art colours, magenta backdrop and anti-aliased edges.
std::vector<std::uint8_t> sheet(bool withBackdrop) {
    // 512 × 512 pixels × 4 channels = 1,048,576 bytes, all opaque.
    std::vector<std::uint8_t> pixels(512 * 512 * 4);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
        pixels[p] = static_cast<std::uint8_t>(channel(random));
        pixels[p + 1] = static_cast<std::uint8_t>(channel(random));
        pixels[p + 2] = static_cast<std::uint8_t>(channel(random));
        pixels[p + 3] = 255;
        // Without a backdrop, a random pixel that classifies as backdrop has its green channel
        // moved to 200; the check in BM_PixelSheetBufferContainsBackdrop confirms that the sheet
        // ends up with none.
        if (PixelSheetKey::isBackdrop(pixels[p], pixels[p + 1], pixels[p + 2]) && !withBackdrop) pixels[p + 1] = 200;
    }
    if (withBackdrop) {
        // Bytes below half the buffer cover 65536 pixels, the first 256 rows, which are painted
        // pure magenta; the lower half keeps its random colours.
        for (std::size_t p = 0; p < pixels.size() / 2; p += 4) {
            pixels[p] = 255, pixels[p + 1] = 0, pixels[p + 2] = 255;
        }
    }
    return pixels;
}

void BM_PixelSheetKeyClassify(benchmark::State& state) {
    const auto pixels = sheet(true);
    for (auto _ : state) {
        std::size_t keyed = 0;
        for (std::size_t p = 0; p < pixels.size(); p += 4) {
            const std::uint8_t r = pixels[p], g = pixels[p + 1], b = pixels[p + 2];
            // Backdrop counts 2, fringe counts 1, and anything else counts 0; the sum is kept so
            // that the classification is not optimized away.
            keyed += PixelSheetKey::isBackdrop(r, g, b) ? 2 : PixelSheetKey::isFringe(r, g, b) ? 1 : 0;
        }
        benchmark::DoNotOptimize(keyed);
    }
    // 512 × 512 = 262144 pixels are classified per iteration.
    state.SetItemsProcessed(state.iterations() * 512 * 512);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_PixelSheetKeyClassify)->Unit(benchmark::kMicrosecond);

// The whole sheet is scanned when it holds no backdrop.
void BM_PixelSheetBufferContainsBackdrop(benchmark::State& state) {
    const auto pixels = sheet(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PixelSheetKey::bufferContainsBackdrop(pixels, pixels.size()));
    }
    // The check runs once, untimed, after the loop.
    if (PixelSheetKey::bufferContainsBackdrop(pixels, pixels.size())) state.SkipWithError("sheet has backdrop");
    state.SetItemsProcessed(state.iterations() * 512 * 512);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_PixelSheetBufferContainsBackdrop)->Unit(benchmark::kMicrosecond);

}  // namespace
