/*
 * Tests an image store that maps frame IDs to resource keys and decodes missing keys on a
 * background queue. It hands each result back to the main thread, where the result enters a
 * cost-bounded cache and triggers a frame-ready callback. Until that hand-back, every lookup
 * returns a fallback. A held queue lets the tests run decode jobs one at a time on fresh threads,
 * and a recording decoder logs which keys were decoded and on which thread. The tests cover
 * deduplication of pending keys, failed keys, eviction, a store destroyed mid-decode, the bundled
 * asset loader, and the shared queue used when none is given.
 */
#include "Runtime/Animation/GlimmetAsyncAnimationImageStore.h"
#include "../Rendering/PixelArtTestSupport.h"
#include "ScopedTestApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <variant>

namespace glimmets {
namespace {

// Holds submitted jobs until the test runs them, each on a thread of its own.
class HeldDecodeQueue final : public GlimmetAnimationDecodeQueue {
public:
    // Jobs are only stored, so the test controls exactly when each decode happens.
    void submit(std::function<void()> work) override { jobs.push_back(std::move(work)); }
    void runNext() {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        // Running the job on its own thread and joining it proves the decode happens off the main
        // thread and finishes before the next line. The hand-back to the main thread still waits
        // for the event loop.
        std::thread(std::move(job)).join();
    }
    std::deque<std::function<void()>> jobs;
};

// Unwraps the map from the variant that make returns; std::get throws if make returned the other
// alternative, and that fails the test.
GlimmetAnimationResourceMap mapOf(const std::vector<GlimmetAnimationResourceMap::Entry>& entries) {
    return std::get<GlimmetAnimationResourceMap>(GlimmetAnimationResourceMap::make(entries));
}

// At four bytes per pixel a 16x16 frame costs 16 * 16 * 4 = 1024, the figure the cache-cost checks
// use.
QImage frameOfSize(int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::red);
    return image;
}

// Pumps the Qt event loop in 10 ms slices for up to five seconds so main-thread hand-offs can run.
// It returns the final check, so a timeout shows up as false.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class GlimmetAsyncAnimationImageStoreTest : public testing::Test {
protected:
    // Two frame IDs share the key pet-idle-0 to exercise per-key deduplication. pet-gone decodes
    // to nothing, and pet-blink decodes narrower (8x16) than the others.
    std::unique_ptr<GlimmetAsyncAnimationImageStore> makeStore(std::int64_t maxCost = 1 << 20) {
        auto store = std::make_unique<GlimmetAsyncAnimationImageStore>(
            mapOf({{"idle-0", "pet-idle-0"}, {"idle-0-again", "pet-idle-0"}, {"walk-0", "pet-walk-0"},
                   {"blink", "pet-blink"}, {"gone", "pet-gone"}}),
            maxCost,
            [this](const std::string& key) -> std::optional<QImage> {
                // The decoder runs on worker threads, so the recorded keys and threads are guarded
                // by the fixture's mutex.
                std::lock_guard guard(lock);
                decodedKeys.push_back(key);
                decodeThreads.push_back(QThread::currentThread());
                if (key == "pet-gone") return std::nullopt;
                return frameOfSize(key == "pet-blink" ? 8 : 16, 16);
            },
            queue, *ledger);
        store->setOnFrameReady([this] {
            ++readyCount;
            // readyOnMainThread latches false if any callback ever arrives off the main thread.
            readyOnMainThread = readyOnMainThread && QThread::currentThread() == qApp->thread();
        });
        return store;
    }

    // Declared first, so it is destroyed after the other members.
    testsupport::ScopedTestApplication application;
    std::shared_ptr<HeldDecodeQueue> queue = std::make_shared<HeldDecodeQueue>();
    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger = GlimmetRuntimeResourceLedger::make(false);
    std::mutex lock;
    std::vector<std::string> decodedKeys;
    std::vector<QThread*> decodeThreads;
    int readyCount = 0;
    bool readyOnMainThread = true;
};

TEST_F(GlimmetAsyncAnimationImageStoreTest, EachKeyIsQueuedOnceWhileItIsPending) {
    auto store = makeStore();
    store->preload({});
    EXPECT_TRUE(queue->jobs.empty());
    // Duplicate IDs, a second ID for the same key and an unmapped ID together queue a single job.
    store->preload({"idle-0", "idle-0", "idle-0-again", "unmapped"});
    EXPECT_EQ(queue->jobs.size(), 1u);
    // Repeated lookups while the key is pending return the fallback without queuing again; an
    // unmapped ID never queues.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(store->presentedFrame("idle-0").isFallback());
        EXPECT_TRUE(store->presentedFrame("unmapped").isFallback());
    }
    EXPECT_EQ(queue->jobs.size(), 1u);
    EXPECT_TRUE(store->isDecoding("pet-idle-0"));
}

TEST_F(GlimmetAsyncAnimationImageStoreTest, FramesDecodeOffTheMainThreadAndAreCachedOnIt) {
    auto store = makeStore();
    EXPECT_TRUE(store->presentedFrame("walk-0").isFallback());
    ASSERT_EQ(queue->jobs.size(), 1u);
    queue->runNext();
    ASSERT_EQ(decodeThreads.size(), 1u);
    EXPECT_NE(decodeThreads[0], qApp->thread());
    // Decoded, but not handed over yet: still the fallback, nothing announced.
    EXPECT_TRUE(store->presentedFrame("walk-0").isFallback());
    EXPECT_EQ(readyCount, 0);
    EXPECT_TRUE(queue->jobs.empty());

    // The hand-back needs the event loop. Waiting for the callback lets it finish and then lets
    // the test check where the callback ran.
    ASSERT_TRUE(waitUntil([&] { return readyCount == 1; }));
    EXPECT_TRUE(readyOnMainThread);
    const auto presented = store->presentedFrame("walk-0");
    ASSERT_FALSE(presented.isFallback());
    EXPECT_EQ((*presented.image)->bitmap().size(), QSize(16, 16));
    // One 16x16 RGBA frame: 16 * 16 * 4 = 1024 bytes.
    EXPECT_EQ(store->cache().totalCost(), 16 * 16 * 4);
    EXPECT_FALSE(store->isDecoding("pet-walk-0"));
    // preload does not queue a key that is already cached.
    store->preload({"walk-0"});
    EXPECT_TRUE(queue->jobs.empty());
    EXPECT_EQ(decodedKeys, std::vector<std::string>{"pet-walk-0"});
}

TEST_F(GlimmetAsyncAnimationImageStoreTest, AFailedKeyIsNeverDecodedAgain) {
    auto store = makeStore();
    store->preload({"gone"});
    queue->runNext();
    // The failure also comes back through the event loop, so wait until the key is marked missing.
    ASSERT_TRUE(waitUntil([&] { return store->isMissing("pet-gone"); }));
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(store->presentedFrame("gone").isFallback());
    // Once a key is missing, neither lookups nor preload queue it again, and no ready callback
    // fires.
    store->preload({"gone"});
    EXPECT_TRUE(queue->jobs.empty());
    EXPECT_EQ(readyCount, 0);
    EXPECT_EQ(decodedKeys, std::vector<std::string>{"pet-gone"});
}

TEST_F(GlimmetAsyncAnimationImageStoreTest, AnEvictedFrameIsDecodedAgainWhenAskedFor) {
    auto store = makeStore(16 * 16 * 4);  // room for one frame
    store->preload({"idle-0", "walk-0"});
    queue->runNext();
    // Both decodes finish, but only one frame fits; the test expects walk-0, decoded second, to
    // stay and idle-0 to be pushed out.
    queue->runNext();
    ASSERT_TRUE(waitUntil([&] { return readyCount == 2; }));
    EXPECT_FALSE(store->presentedFrame("walk-0").isFallback());
    // Asking for the evicted frame queues its key again.
    EXPECT_TRUE(store->presentedFrame("idle-0").isFallback());
    ASSERT_EQ(queue->jobs.size(), 1u);
    queue->runNext();
    ASSERT_TRUE(waitUntil([&] { return readyCount == 3; }));
    // Looking the frame up through the other ID shows that the re-decoded key serves both aliases.
    EXPECT_FALSE(store->presentedFrame("idle-0-again").isFallback());
    EXPECT_EQ(decodedKeys, (std::vector<std::string>{"pet-idle-0", "pet-walk-0", "pet-idle-0"}));
}

TEST_F(GlimmetAsyncAnimationImageStoreTest, ResultsForAStoreThatIsGoneAreDropped) {
    auto store = makeStore();
    store->preload({"blink"});
    // The store is destroyed before its job runs. The decode still happens, but its result is
    // dropped and the callback never fires.
    store.reset();
    queue->runNext();
    QCoreApplication::processEvents();
    EXPECT_EQ(readyCount, 0);
    EXPECT_EQ(decodedKeys, std::vector<std::string>{"pet-blink"});
}

TEST_F(GlimmetAsyncAnimationImageStoreTest, TheAssetLoaderReadsFramesFromTheBundle) {
    testsupport::TemporaryDirectory bundle;
    testsupport::writeImage(bundle / "pet-idle-0.png", testsupport::filledImage(6, 3, Qt::blue));
    // A file that is not an image must decode to nullopt, just like a file that does not exist.
    std::ofstream(bundle / "pet-walk-0.png") << "not a picture";
    ModulePNG::useBundleRoot(bundle.path());
    EXPECT_EQ(GlimmetAnimationAssetLoader::decodedCGImageRGBA("pet-walk-0"), std::nullopt);
    EXPECT_EQ(GlimmetAnimationAssetLoader::decodedCGImageRGBA("pet-blink"), std::nullopt);

    // With an empty decoder the store falls back to the asset loader, which reads the PNG from the
    // bundle root set above.
    GlimmetAsyncAnimationImageStore store(mapOf({{"idle-0", "pet-idle-0"}}), 1 << 20, {}, queue, *ledger);
    store.setOnFrameReady([this] { ++readyCount; });
    store.preload({"idle-0"});
    queue->runNext();
    ASSERT_TRUE(waitUntil([&] { return readyCount == 1; }));
    const auto presented = store.presentedFrame("idle-0");
    ASSERT_FALSE(presented.isFallback());
    EXPECT_EQ((*presented.image)->bitmap().size(), QSize(6, 3));
    EXPECT_EQ((*presented.image)->bitmap().pixelColor(0, 0), QColor(Qt::blue));
}

// The shared queue: ten keys from two stores never decode more than two at a time, and its threads
// go once no decode waits, while the stores stay (a put-away creature keeps its store).
TEST(GlimmetAsyncAnimationImageStoreSharedQueue, AtMostTwoDecodesRunAtOnceAndTheThreadsEndWithTheLastDecode) {
    testsupport::ScopedTestApplication application;
    std::vector<GlimmetAnimationResourceMap::Entry> entries;
    std::vector<std::string> frameIDs;
    // Six entries are made; each store preloads five, and the sixth is kept back for the later
    // requests.
    for (int i = 0; i < 6; ++i) {
        entries.push_back({"f" + std::to_string(i), "k" + std::to_string(i)});
        frameIDs.push_back("f" + std::to_string(i));
    }
    const std::string later = frameIDs.back();
    frameIDs.pop_back();
    // running counts the decodes in progress, and mostRunning keeps the highest count seen.
    std::atomic<int> running = 0, mostRunning = 0;
    auto decode = [&](const std::string&) -> std::optional<QImage> {
        const int now = ++running;
        int seen = mostRunning.load();
        // Raises mostRunning to now unless another thread already stored a higher value; a failed
        // exchange reloads seen and retries.
        while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
        }
        // Sleeping keeps decodes overlapping, so a limit above two would show up in mostRunning.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        --running;
        return frameOfSize(2, 2);
    };
    auto ledger = GlimmetRuntimeResourceLedger::make(false);
    int ready = 0;
    std::vector<std::unique_ptr<GlimmetAsyncAnimationImageStore>> stores;
    for (int s = 0; s < 2; ++s) {
        // A null queue makes each store use the shared queue.
        stores.push_back(std::make_unique<GlimmetAsyncAnimationImageStore>(mapOf(entries), 1 << 20, decode, nullptr,
                                                                           *ledger));
        stores.back()->setOnFrameReady([&] { ++ready; });
    }
    for (auto& store : stores) store->preload(frameIDs);
    // Two stores with five frames each give ten ready callbacks.
    ASSERT_TRUE(waitUntil([&] { return ready == 10; }));
    EXPECT_LE(mostRunning.load(), 2);

    // With every decode done the threads end, though both stores live on; a frame asked for later
    // gets a new queue that decodes again, and its threads go as well.
    auto decodeThreads = [] {
        int count = 0;
        // Counts this process's threads by reading each task's comm name under /proc. The kernel
        // cuts thread names to 15 characters, hence the shortened prefix.
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            count += name.starts_with("glimmets.animat") ? 1 : 0;
        }
        return count;
    };
    EXPECT_TRUE(waitUntil([&] { return decodeThreads() == 0; })) << decodeThreads() << " decode threads left";
    // This later request needs the queue's threads to start again after they ended.
    stores.front()->preload({later});
    EXPECT_TRUE(waitUntil([&] { return ready == 11; }));
    EXPECT_TRUE(waitUntil([&] { return decodeThreads() == 0; })) << decodeThreads() << " decode threads left";
    // A store gone with its decode still waiting lets go of the queue too.
    stores.back()->preload({later});
    // Destroying both stores while a decode is still waiting must still let the threads end.
    stores.clear();
    EXPECT_TRUE(waitUntil([&] { return decodeThreads() == 0; })) << decodeThreads() << " decode threads left";
}

}  // namespace
}  // namespace glimmets
