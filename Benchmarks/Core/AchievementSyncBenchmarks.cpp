/*
 * Times the achievement-sync pipeline on a 256-record catalogue: validating two device snapshots
 * and merging them, encoding one snapshot, and decoding its bytes. definitions() and snapshot()
 * key every record by the same idOf ids, so each progress entry has a matching definition.
 * snapshot(0) and snapshot(1) differ in counter values, set members and which records are dated,
 * so the merge meets differing sides. The catalogue, snapshots and encoded bytes are built once,
 * outside the timed loops.
 */
#include "Sync/AchievementSyncMerger.h"
#include "Sync/AchievementSyncPayloadCodec.h"
#include "Sync/AchievementSyncValidator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

constexpr int recordCount = 256;

// 2026-01-01T00:00:00Z and a second after.
AchievementDate at(std::int64_t seconds) { return AchievementDate{} + std::chrono::seconds(1'767'225'600 + seconds); }

std::string idOf(int i) { return "bench.achievement." + std::to_string(i); }

// A full catalogue: every rule kind in turn.
std::vector<AchievementDefinition> definitions() {
    std::vector<AchievementDefinition> list;
    for (int i = 0; i < recordCount; ++i) {
        const AchievementEventType a{"bench.event." + std::to_string(i)}, b{"bench.other." + std::to_string(i)};
        AchievementDefinition definition;
        definition.id = AchievementID{idOf(i)};
        // The same i % 4 pattern drives snapshot(): index 1 (count rule) gets counter progress and
        // index 3 (allOf rule) gets set progress, while indices 0 and 2 get boolean progress.
        switch (i % 4) {
            case 0: definition.progression = AchievementProgressionRule::boolean(a); break;
            case 1: definition.progression = AchievementProgressionRule::count(a, 50); break;
            case 2: definition.progression = AchievementProgressionRule::anyOf({a, b}); break;
            default: definition.progression = AchievementProgressionRule::allOf({a, b}); break;
        }
        list.push_back(std::move(definition));
    }
    return list;
}

// One device's view of the full catalogue: counters over 16 devices, sets half or wholly complete,
// every other record dated. `device` shifts counts, members and dates so that two sides differ.
AchievementSyncSnapshot snapshot(int device) {
    AchievementSyncSnapshot result{AchievementSyncSnapshot::currentSchemaVersion, 3, 40 + device, {}};
    for (int i = 0; i < recordCount; ++i) {
        // A record is dated when i + device is even, so each record is dated on exactly one side;
        // for example, record 4 is dated at offset 240 s on device 0 and undated on device 1.
        const std::optional<AchievementDate> date =
            (i + device) % 2 == 0 ? std::optional(at(i * 60 + device)) : std::nullopt;
        // Boolean progress is the default: complete exactly when the record is dated.
        AchievementSyncProgress progress = AchievementSyncProgress::boolean(date.has_value(), date);
        if (i % 4 == 1) {
            AchievementSyncContributions contributions;
            // Each counter has 16 actors whose value is (i + d * device) % 7: device 0 gives i % 7
            // for every actor, while device 1 varies it by actor; for i = 1 and d = 3 that is 1
            // against 4.
            for (int d = 0; d < 16; ++d) {
                const std::string actor = "0000000" + std::to_string(d) + "-BENCH-DEVICE-ACTOR-ID";
                // The optional from fromRawValue is dereferenced directly, so each of the 16 actor
                // strings must be accepted.
                contributions.emplace(*AchievementSyncActorID::fromRawValue(actor), (i + d * device) % 7);
            }
            progress = AchievementSyncProgress::counter(std::move(contributions), date);
        } else if (i % 4 == 3) {
            // Device 0's set holds one member and device 1's holds both, so the two sides disagree
            // on every set record.
            AchievementSyncMembers members{"bench.event." + std::to_string(i)};
            if (device == 1) members.insert("bench.other." + std::to_string(i));
            progress = AchievementSyncProgress::set(std::move(members), date);
        }
        result.progress.emplace(AchievementID{idOf(i)}, std::move(progress));
    }
    return result;
}

// std::get throws std::bad_variant_access if validation did not return the accepted alternative,
// so a rejected snapshot stops the benchmark instead of being timed.
AchievementSyncAccepted accepted(AchievementSyncValidation validation) {
    return std::get<AchievementSyncAccepted>(std::move(validation));
}

void validateAndMergeTwoFullSnapshots(benchmark::State& run) {
    const auto catalogue = definitions();
    const auto local = snapshot(0), remote = snapshot(1);
    // One day past the base time lies after every record's date: the latest is 255 * 60 + 1 =
    // 15301 s.
    const AchievementDate now = at(86'400);
    for (auto _ : run) {
        // Both validations run inside the loop, so one iteration times two validations plus one
        // merge.
        const auto localState = accepted(AchievementSyncValidator::validate(local, catalogue, now));
        const auto remoteState = accepted(AchievementSyncValidator::validate(remote, catalogue, now));
        benchmark::DoNotOptimize(AchievementSyncMerger::merge(localState, remoteState, catalogue, now));
    }
}
BENCHMARK(validateAndMergeTwoFullSnapshots)->Unit(benchmark::kMicrosecond);

void encodeFullSnapshot(benchmark::State& run) {
    const auto full = snapshot(1);
    for (auto _ : run) benchmark::DoNotOptimize(AchievementSyncPayloadCodec::encode(full));
    // One more encode after the loop records the payload size without being timed.
    run.counters["bytes"] = static_cast<double>(AchievementSyncPayloadCodec::encode(full).size());
}
BENCHMARK(encodeFullSnapshot)->Unit(benchmark::kMicrosecond);

void decodeFullSnapshot(benchmark::State& run) {
    // Encoded once before the loop; every iteration decodes the same bytes.
    const std::string bytes = AchievementSyncPayloadCodec::encode(snapshot(1));
    for (auto _ : run) benchmark::DoNotOptimize(AchievementSyncPayloadCodec::decode(bytes));
    run.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(decodeFullSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
