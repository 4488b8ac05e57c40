// The paratrooper's place through the companion record: pushes carry the stored care over, pulls call
// back once on the main thread, a raised generation drops what is in flight, and pushes land in order.

#include "Characters/Paratrooper/MacParatrooperSync.h"
#include "TuckitCompanionSync.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace glimmets {
namespace {

// Every sync built here reads this fixed clock, so offsets such as now - 100 give timestamps that
// are older than what a push writes.
constexpr double now = 1'800'000'000;

// One stored record shared by every transport the sync makes; the fetches can be held at a latch, and
// the first `failingFetches` fail.
struct CloudFolder {
    std::mutex lock;
    std::condition_variable changed;
    InMemoryTuckitSyncTransport record;
    bool holdFetches = false;
    // This count rises each time a fetch parks at the latch and is never lowered, so waitUntilHeld
    // compares with >=.
    int heldFetches = 0;
    // Each failing fetch uses up one from this count before throwing.
    int failingFetches = 0;
    // A save is added here only after record.save returns. When it throws, nothing is added.
    std::vector<DesktopPoint> savedOrigins;

    // Clearing the flag under the lock and notifying wakes every fetch parked in
    // FolderTransport::fetch.
    void release() {
        std::lock_guard guard(lock);
        holdFetches = false;
        changed.notify_all();
    }
    // Returns false if the count is not reached within 10 seconds, so a stuck sync fails the test
    // instead of hanging it.
    bool waitUntilHeld(int count) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(10), [&] { return heldFetches >= count; });
    }
};

class FolderTransport final : public TuckitSyncTransport {
public:
    explicit FolderTransport(std::shared_ptr<CloudFolder> folder) : folder_(std::move(folder)) {}

    // The latch is checked before the failure count, so a fetch that is set to fail still parks
    // first while holding is on.
    std::optional<TuckitSyncRecord> fetch() override {
        std::unique_lock guard(folder_->lock);
        if (folder_->holdFetches) {
            ++folder_->heldFetches;
            folder_->changed.notify_all();
            // wait drops the lock while parked, so the test thread can read the folder or release
            // it.
            folder_->changed.wait(guard, [&] { return !folder_->holdFetches; });
        }
        if (folder_->failingFetches > 0) {
            --folder_->failingFetches;
            throw std::runtime_error("offline");
        }
        return folder_->record.fetch();
    }
    void save(const TuckitSyncRecord& record) override {
        std::lock_guard guard(folder_->lock);
        folder_->record.save(record);
        folder_->savedOrigins.push_back({record.originX, record.originY});
    }

private:
    std::shared_ptr<CloudFolder> folder_;
};

// The care values here differ from the push defaults (hunger 1, playCount 0, visible,
// careUpdatedAt 0), so a test can tell whether the stored care was carried over.
TuckitSyncRecord storedRecord(std::string species = "paratrooper") {
    TuckitSyncRecord record;
    record.speciesId = std::move(species);
    record.originX = 40;
    record.originY = 50;
    record.originUpdatedAt = now - 100;
    record.hunger = 0.25;
    record.energy = 0.5;
    record.happiness = 0.75;
    record.careLastTick = now - 200;
    record.playCount = 7;
    record.unlockedStickerDazovov = true;
    record.isGlimmetVisible = false;
    record.careUpdatedAt = now - 200;
    return record;
}

struct SyncFixture : testing::Test {
    // Shared ownership lets every transport the sync makes, and the fixture itself, act on one
    // folder.
    std::shared_ptr<CloudFolder> folder = std::make_shared<CloudFolder>();
    QThreadPool pool;
    std::unique_ptr<MacParatrooperSync> sync;
    std::vector<DesktopPoint> pulled;
    bool calledOnMainThread = true;

    void SetUp() override {
        testsupport::ensureWidgetApplication();
        // Each call of the maker gives a new FolderTransport on the same folder.
        sync = makeSync([this] { return std::make_unique<FolderTransport>(folder); });
    }
    std::unique_ptr<MacParatrooperSync> makeSync(MacParatrooperSync::TransportMaker maker) {
        // The sync gets the maker, the fixed clock, an acceptor that allows only "paratrooper",
        // this fixture's pool, and the real reconcile merge.
        return std::make_unique<MacParatrooperSync>(MacParatrooperSync::Dependencies{
            std::move(maker), [] { return now; }, [](std::string_view id) { return id == "paratrooper"; }, &pool,
            &TuckitCompanionSync::reconcile});
    }
    void pull() {
        sync->pullOriginIfAvailable([this](DesktopPoint origin) {
            // The flag stays true only if every callback so far ran on the application thread.
            calledOnMainThread = calledOnMainThread && QThread::currentThread() == qApp->thread();
            pulled.push_back(origin);
        });
    }
    // Every task done and every call back delivered.
    void settle() {
        // Waiting on the pool first means every task has already posted its callback before the
        // events are pumped.
        ASSERT_TRUE(pool.waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::optional<TuckitSyncRecord> stored() {
        std::lock_guard guard(folder->lock);
        return folder->record.stored;
    }
};

using MacParatrooperSyncTest = SyncFixture;

TEST_F(MacParatrooperSyncTest, APushWritesThePlaceAndCarriesTheStoredCareOver) {
    folder->record.stored = storedRecord();
    sync->pushOrigin({300, 120});
    settle();
    TuckitSyncRecord expected = storedRecord();
    expected.originX = 300;
    expected.originY = 120;
    // Only the origin and its timestamp change. The care fields stay the ones read from the stored
    // record.
    expected.originUpdatedAt = now;
    EXPECT_EQ(stored(), expected);
}

TEST_F(MacParatrooperSyncTest, APushWritesTheCareDefaultsWithoutAUsableStoredRecord) {
    TuckitSyncRecord far = storedRecord();
    // By this test, an origin of 100001 makes the stored record unusable for carrying care.
    far.originX = 100001;
    TuckitSyncRecord deleted = storedRecord();
    deleted.deletedAt = now - 50;
    struct Case {
        const char* name;
        std::optional<TuckitSyncRecord> stored;
        int failingFetches;
    };
    // All cases run on one sync, and each case overwrites the stored record before pushing.
    for (const Case& c : {Case{"none", std::nullopt, 0}, Case{"unknown species", storedRecord("no-such-glimmet"), 0},
                          Case{"far origin", far, 0}}) {
        folder->record.stored = c.stored;
        folder->failingFetches = c.failingFetches;
        sync->pushOrigin({10, 20});
        settle();
        const auto record = stored();
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->speciesId, "paratrooper") << c.name;
        EXPECT_EQ(record->originX, 10) << c.name;
        EXPECT_EQ(record->originUpdatedAt, now) << c.name;
        EXPECT_FALSE(record->deletedAt) << c.name;
        EXPECT_EQ(record->hunger, 1) << c.name;
        EXPECT_EQ(record->playCount, 0) << c.name;
        EXPECT_TRUE(record->isGlimmetVisible) << c.name;
        EXPECT_EQ(record->careUpdatedAt, 0) << c.name;
    }
    // A failed first fetch leaves the push with the defaults; the merge then keeps the cloud's newer care.
    folder->record.stored = storedRecord();
    folder->failingFetches = 1;
    sync->pushOrigin({12, 22});
    settle();
    // The expected record is the stored one with only the new origin. Its care has careUpdatedAt
    // now - 200, which is newer than the default 0, so the merge keeps it.
    TuckitSyncRecord merged = storedRecord();
    merged.originX = 12;
    merged.originY = 22;
    merged.originUpdatedAt = now;
    EXPECT_EQ(stored(), merged);
    // A tombstone's care is the reset's: the push's live record takes over through the merge.
    folder->record.stored = deleted;
    sync->pushOrigin({11, 21});
    settle();
    EXPECT_EQ(stored()->originX, 11);
    EXPECT_FALSE(stored()->deletedAt);
}

TEST_F(MacParatrooperSyncTest, ASaveErrorIsDropped) {
    // With a save error set, record.save throws, so FolderTransport records nothing. The test
    // still settles, which shows the error does not surface.
    folder->record.saveError = std::make_exception_ptr(std::runtime_error("quota"));
    sync->pushOrigin({10, 20});
    settle();
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(folder->savedOrigins.empty());
}

TEST_F(MacParatrooperSyncTest, APullCallsBackOnceOnTheMainThreadWithAnAcceptedLiveOrigin) {
    folder->record.stored = storedRecord();
    pull();
    settle();
    ASSERT_EQ(pulled.size(), 1u);
    // (40, 50) is the origin from storedRecord.
    EXPECT_EQ(pulled[0], (DesktopPoint{40, 50}));
    EXPECT_TRUE(calledOnMainThread);

    TuckitSyncRecord deleted = storedRecord();
    deleted.deletedAt = now - 50;
    struct Case {
        const char* name;
        std::optional<TuckitSyncRecord> stored;
        int failingFetches;
    };
    for (const Case& c : {Case{"none", std::nullopt, 0}, Case{"fetch error", storedRecord(), 1},
                          Case{"rejected", storedRecord("no-such-glimmet"), 0}, Case{"deleted", deleted, 0}}) {
        folder->record.stored = c.stored;
        folder->failingFetches = c.failingFetches;
        pull();
        settle();
        // The count stays at one because none of these cases calls back.
        EXPECT_EQ(pulled.size(), 1u) << c.name;
    }
}

TEST_F(MacParatrooperSyncTest, ARaisedGenerationDropsWhatIsInFlight) {
    folder->record.stored = storedRecord();
    folder->holdFetches = true;
    pull();
    sync->pushOrigin({500, 500});
    // Waiting for two parked fetches ensures both the pull and the push are in flight before the
    // generation is raised.
    ASSERT_TRUE(folder->waitUntilHeld(2));
    sync->advanceGeneration();
    folder->release();
    settle();
    EXPECT_TRUE(pulled.empty());
    EXPECT_TRUE(folder->savedOrigins.empty());
    // The stored record is untouched, because the push saved nothing after the raise.
    EXPECT_EQ(stored(), storedRecord());
}

TEST_F(MacParatrooperSyncTest, PushesLandInOrderAndAWaitingOriginIsReplaced) {
    folder->holdFetches = true;
    sync->pushOrigin({1, 1});
    // While the first push is parked, the next two wait. The later one replaces {2, 2}, so only
    // two saves happen.
    ASSERT_TRUE(folder->waitUntilHeld(1));
    sync->pushOrigin({2, 2});
    sync->pushOrigin({3, 3});
    folder->release();
    settle();
    EXPECT_EQ(folder->savedOrigins, (std::vector<DesktopPoint>{{1, 1}, {3, 3}}));
    EXPECT_EQ(stored()->originX, 3);
}

TEST_F(MacParatrooperSyncTest, WithSyncOffNothingIsStoredOrPulled) {
    // Rebuilding the sync with a null transport means the folder is never touched.
    sync = makeSync([] { return std::make_unique<NullTuckitSyncTransport>(); });
    sync->pushOrigin({10, 20});
    pull();
    settle();
    EXPECT_TRUE(pulled.empty());
    EXPECT_TRUE(folder->savedOrigins.empty());
}

// The host's side: a saved position pushes; a put-away paratrooper is never moved by a pull that was
// fetching.
TEST_F(MacParatrooperSyncTest, TheHostPushesItsSavedPlaceAndItsPutAwayDropsAPull) {
    testsupport::HostFixture host;
    auto made = host.make(std::string("paratrooper"));
    // The shared sync uses the same folder. After attachTo, clearing the fixture's own sync leaves
    // only the shared one acting.
    std::shared_ptr<MacParatrooperSync> shared = makeSync([this] { return std::make_unique<FolderTransport>(folder); });
    MacParatrooperSync::setShared(shared);
    MacParatrooperSync::attachTo(*made.controller);
    sync = nullptr;

    made.controller->applyFrame({200, 40}, made.controller->preferredSize());
    // Persisting the position pushes it through the attached shared sync.
    made.controller->persistPosition();
    settle();
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->originX, 200);

    folder->holdFetches = true;
    shared->pullOriginIfAvailable([this](DesktopPoint origin) { pulled.push_back(origin); });
    ASSERT_TRUE(folder->waitUntilHeld(1));
    // The paratrooper is put away while the pull's fetch is parked, so after release the callback
    // must not run.
    made.controller->putAway();
    folder->release();
    settle();
    EXPECT_TRUE(pulled.empty());
    // Clearing the shared sync keeps it from reaching later tests.
    MacParatrooperSync::setShared(nullptr);
}

}  // namespace
}  // namespace glimmets
