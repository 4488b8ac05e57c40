/*
 * Measures the achievement progress document at its largest. It times decoding and encoding an
 * in-memory document whose accepted-occurrence list is filled to capacity and where every
 * catalogue definition has a record. It also times recording one paratrooper landing against such
 * a document kept in a temporary folder. fullState builds the shared fixture, and the recording
 * benchmark writes it to disk once before timing starts.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressFile.h"
#include "Features/Achievements/AchievementProgressRecorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace glimmets;

namespace {

// A progress state whose occurrence list is full, as after months of landings.
AchievementProgressState fullState() {
    AchievementProgressState state;
    // The loop fills the list to AchievementAcceptedOccurrences::capacity. The numeric suffix
    // (1000, 1001, …) keeps every ID distinct, so none of the inserts collapse into another.
    for (std::size_t i = 0; i < AchievementAcceptedOccurrences::capacity; ++i) {
        state.acceptedOccurrenceIDs.insert(AchievementEventID{"3F2504E0-4F89-41D3-9A0C-0305E82C" + std::to_string(1000 + i)});
    }
    for (const auto& d : AchievementCatalog::definitions()) state.records[d.id] = {5, AchievementDate{}, {}};
    return state;
}

void decodeFullProgressDocument(benchmark::State& run) {
    const std::string bytes = AchievementProgressFile::encode(fullState(), 1);
    for (auto _ : run) benchmark::DoNotOptimize(AchievementProgressFile::decode(bytes));
    // The encoded size is reported so the decode time can be read against document length.
    run.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(decodeFullProgressDocument);

void encodeFullProgressDocument(benchmark::State& run) {
    const AchievementProgressState state = fullState();
    for (auto _ : run) benchmark::DoNotOptimize(AchievementProgressFile::encode(state, 1));
}
BENCHMARK(encodeFullProgressDocument);

// One landing recorded against a full document on disk: read, reduce, write (with flush), unread marking.
void recordLandingIntoFullDocument(benchmark::State& run) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmets-bench-XXXXXX").string();
    // If no temporary folder can be made, the function returns at once without entering the timed
    // loop.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    const std::filesystem::path dir = pattern;
    const AchievementProgressStore store(dir / "progress.json");
    const AchievementPresentationStore presentation(dir / "presentation.json");
    store.write(fullState(), 1);
    std::size_t n = 0;
    for (auto _ : run) {
        // Each iteration uses a new ID (bench-0, bench-1, …), so no two recorded events share an
        // ID.
        const auto event = AchievementSemanticEvent::paratrooperLanded(AchievementEventID{"bench-" + std::to_string(n++)},
                                                                       AchievementDate{});
        AchievementProgressRecorder::record(event, store, &presentation, AchievementCatalog::definitions(), {});
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(recordLandingIntoFullDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
