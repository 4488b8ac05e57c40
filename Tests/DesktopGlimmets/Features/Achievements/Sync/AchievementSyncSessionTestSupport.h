/*
 * Shared fixtures for the sync session tests: a clock helper, the IDs and definitions of the test
 * achievements, TestCloud, and SyncDevice. TestCloud wraps InMemoryAchievementSyncTransport and
 * adds controls for going offline, refusing every save, and holding a fetch. SyncDevice lays out
 * the progress, baseline, cache and presentation documents in a temporary folder and builds the
 * session in start(). A test arranges the documents and the cloud first, then calls start(), then
 * drives passes through the session.
 */
#pragma once

#include "../AchievementStoreTestSupport.h"
#include "AchievementSyncTestValues.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Features/Achievements/AchievementPresentationRecorder.h"
#include "Features/Achievements/Sync/AchievementDesktopSyncSession.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// Snapshots carry no unlock date before 2025.
using AchievementSyncTestValues::actor;
// Passes the seconds unchanged to AchievementSyncTestValues::at.
inline AchievementDate syncTime(std::int64_t seconds) { return AchievementSyncTestValues::at(seconds); }

// Ten one-off achievements "test.b0" … "test.b9", a counter to 9 and a two-event set.
inline const AchievementID countedID{"test.count"};
inline const AchievementID setID{"test.set"};
// Only indexes 0 to 9 are defined in syncDefinitions.
inline AchievementID booleanID(int index) { return AchievementID{"test.b" + std::to_string(index)}; }

// One-off index n unlocks on event.<n>, the counter counts event.tick, and the set needs both
// event.a and event.b.
inline std::vector<AchievementDefinition> syncDefinitions() {
    std::vector<AchievementDefinition> definitions;
    const auto add = [&](const AchievementID& id, AchievementProgressionRule rule) {
        definitions.push_back(AchievementSyncTestValues::defined(id.rawValue, std::move(rule)));
    };
    for (int index = 0; index < 10; ++index) {
        add(booleanID(index), AchievementProgressionRule::boolean(AchievementEventType{"event." + std::to_string(index)}));
    }
    add(countedID, AchievementProgressionRule::count(AchievementEventType{"event.tick"}, 9));
    add(setID, AchievementProgressionRule::allOf({AchievementEventType{"event.a"}, AchievementEventType{"event.b"}}));
    return definitions;
}

// The cloud of the tests: the in-memory record, which can be taken offline, made to refuse every save
// as changed meanwhile, and held in its fetch until the test lets it go.
class TestCloud final : public AchievementSyncTransport {
public:
    // Counts the fetch and signals that it has entered before blocking while a hold is on. offline
    // is checked only after the wait, so a held fetch that is released while offline still throws
    // unavailable. Offline fetches are counted too.
    std::optional<AchievementSyncRemotePayload> fetch() override {
        std::unique_lock lock(mutex_);
        ++fetches_;
        fetchEntered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !holding_; });
        if (offline) throw AchievementSyncTransportFailure::unavailable();
        return record.fetch();
    }
    // The save is counted before the failure checks, so offline and refused attempts show in
    // saves(). A refusal carries the snapshot being saved under the tag elsewhere-<n>, where n is
    // the save count, so the tag differs on each attempt.
    AchievementSyncRemotePayload save(const AchievementSyncSnapshot& snapshot,
                                      const std::optional<std::string>& expectedChangeTag) override {
        std::lock_guard lock(mutex_);
        ++saves_;
        if (offline) throw AchievementSyncTransportFailure::unavailable();
        if (alwaysConflict) throw AchievementSyncTransportFailure::conflict({snapshot, "elsewhere-" + std::to_string(saves_)});
        return record.save(snapshot, expectedChangeTag);
    }

    // The next fetch waits in the transport until release().
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
        fetchEntered_ = false;
    }
    // Returns once a fetch has entered. If hold() came first, that fetch is now blocked inside the
    // transport.
    void waitUntilFetchIsHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return fetchEntered_; });
    }
    // Wakes the blocked fetch, which then goes on to the offline check and the record.
    void release() {
        std::lock_guard lock(mutex_);
        holding_ = false;
        changed_.notify_all();
    }
    int fetches() {
        std::lock_guard lock(mutex_);
        return fetches_;
    }
    int saves() {
        std::lock_guard lock(mutex_);
        return saves_;
    }

    // Another device's state stored in the cloud, under a fresh tag.
    void storeElsewhere(AchievementSyncProgressMap progress, std::int64_t generation, std::int64_t revision = 5) {
        record.replaceStored({{AchievementSyncSnapshot::currentSchemaVersion, generation, revision, std::move(progress)},
                              std::to_string(100 + ++storedElsewhere_)});
    }

    // Tests use the record directly to see what was stored last, through stored().
    InMemoryAchievementSyncTransport record;
    bool offline = false;
    bool alwaysConflict = false;

private:
    // Guards holding_, fetchEntered_ and the counters. changed_ is notified when a fetch enters
    // and on release.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool fetchEntered_ = false;
    int fetches_ = 0;
    int saves_ = 0;
    int storedElsewhere_ = 0;
};

// One device in a temporary folder: its achievement documents, the cloud, the document writer and the
// session, made by start(). New actors are "device-local-1", "device-local-2" …
struct SyncDevice {
    TemporaryDirectory dir;
    AchievementProgressStore progress{dir / "Achievements/progress.json"};
    // The baseline sits where the session itself expects it, and the cache sits beside the
    // baseline.
    AchievementSyncBaselineStore baseline{AchievementDesktopSyncSession::baselineFileURL(progress.fileURL())};
    AchievementSyncAccountCacheStore cache{AchievementSyncAccountCacheStore::fileURLBeside(baseline.fileURL())};
    AchievementPresentationStore presentation{dir / "Achievements/presentation.json"};
    std::shared_ptr<TestCloud> cloud = std::make_shared<TestCloud>();
    // The generation object is handed to the session, which receives it as a shared pointer.
    std::shared_ptr<AchievementSyncGeneration> generation = std::make_shared<AchievementSyncGeneration>(0);
    // The session's clock returns this value on every call, so a test can move time by assigning
    // to it.
    AchievementDate now = syncTime(10'000);
    int actorsMade = 0;
    AchievementBackgroundWriter writer;
    std::unique_ptr<AchievementDesktopSyncSession> session;  // after the writer: stopped before it

    // Assigning the new session destroys any earlier one only after the new one is built. The
    // transport defaults to this device's cloud, and baselineAt lets a test point the session at
    // another baseline store. The lambdas capture this, which holds because the session is a
    // member of the device.
    AchievementDesktopSyncSession& start(bool syncEnabled, std::shared_ptr<AchievementSyncTransport> transport = nullptr,
                                         std::optional<AchievementSyncBaselineStore> baselineAt = std::nullopt) {
        session = std::make_unique<AchievementDesktopSyncSession>(
            AchievementDesktopSyncSession::Stores{progress, baselineAt.value_or(baseline), presentation},
            transport ? std::move(transport) : cloud, syncDefinitions(), [this] { return now; }, generation,
            [this] { return actor("local-" + std::to_string(++actorsMade)); }, writer, syncEnabled);
        return *session;
    }

    // Returns the state the read carries and ignores whether the read was ready.
    AchievementSyncLocalBaseline baselineRead() const { return baseline.read().state; }
    bool exists(const std::filesystem::path& path) const { return std::filesystem::exists(path); }

    // Writes a baseline already marked as imported, with the given generation, optional token and
    // actor.
    void writeBaseline(std::int64_t generation, std::optional<std::string> token = std::nullopt,
                       std::string actor = "device-local-0") const {
        AchievementSyncLocalBaseline written;
        written.actorRawValue = std::move(actor);
        written.resetGeneration = generation;
        written.localProgressImported = true;
        written.accountToken = std::move(token);
        baseline.write(written);
    }

    // Lists the unread IDs kept in the presentation document.
    std::vector<std::string> unread() const {
        std::vector<std::string> ids;
        for (const auto& id : AchievementPresentationRecorder::load(presentation).unreadAchievementIDs) ids.push_back(id.rawValue);
        return ids;
    }
};

// A progress state with `count` on the counter and, when given, one-offs unlocked.
inline AchievementProgressState progressOf(std::int64_t count, std::vector<int> unlocked = {}) {
    AchievementProgressState state;
    if (count > 0) state.records[countedID] = {count, std::nullopt, {}};
    for (int index : unlocked) state.records[booleanID(index)] = {1, syncTime(index), {}};
    return state;
}

}  // namespace glimmets::testsupport
