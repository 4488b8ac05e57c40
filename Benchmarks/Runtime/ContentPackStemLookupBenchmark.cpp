// A stem lookup in the content-pack cache's index with 5,000 images installed: one hash lookup under the
// index lock once the index is built (goal: under 1 µs).
#include "Runtime/Rendering/GlimmetContentPackFileCacheStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace glimmets {
namespace {

namespace fs = std::filesystem;

// 50 packs of 100 images give the 5,000 installed stems.
constexpr int packs = 50;
constexpr int imagesPerPack = 100;

fs::path makeCache() {
    std::string pattern = (fs::temp_directory_path() / "glimmets-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path root = pattern;
    for (int pack = 0; pack < packs; ++pack) {
        // Each pack gets root/content.species.bench-N/active, holding a .pack-meta.json file and a
        // frames folder.
        const fs::path active = root / ("content.species.bench-" + std::to_string(pack)) / "active";
        fs::create_directories(active / "frames");
        std::ofstream(active / ".pack-meta.json") << R"({"contentPackId":"x","version":"1","sha256":"a","installedAt":0})";
        for (int image = 0; image < imagesPerPack; ++image) {
            // The files are created empty. Pack 25's image 50 is the bench-25-frame-50.png file
            // that the hit stem names.
            std::ofstream(active / "frames" / ("bench-" + std::to_string(pack) + "-frame-" + std::to_string(image) + ".png"));
        }
    }
    return root;
}

void BM_ContentPackStemLookup5000Images(benchmark::State& state) {
    const fs::path root = makeCache();
    GlimmetContentPackFileCacheStore store({[root] { return root; }});
    const std::string hit = "bench-25-frame-50";
    const std::string miss = "bench-25-frame-missing";
    // One untimed lookup checks that the hit stem is found; if it is not, the run is marked as an
    // error.
    if (!store.url(hit)) state.SkipWithError("the index does not hold the stem");
    // Alternating between the hit and the miss times both outcomes in one average.
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.url(flip ? hit : miss));
        flip = !flip;
    }
    // The error_code overload keeps a failed cleanup from throwing.
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_ContentPackStemLookup5000Images);

}  // namespace
}  // namespace glimmets
