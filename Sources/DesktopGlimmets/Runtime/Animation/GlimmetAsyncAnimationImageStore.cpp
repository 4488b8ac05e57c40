/*
 * Keeps decoded animation frames in a cost-bounded cache and fills it asynchronously.
 * presentedFrame() returns a cached image or schedules a decode; the decode runs on the queue, and
 * its result is posted back to the application object's thread. There install() caches the image,
 * or marks the key missing, and then calls onFrameReady. State sits behind a shared_ptr that
 * decode jobs hold only weakly, so a result that arrives after the store is gone is dropped. A
 * shared queue is held only while a decode of this store is pending.
 */
#include "GlimmetAsyncAnimationImageStore.h"

#include "Rendering/GlimmetByteCost.h"
#include "Runtime/GlimmetRuntimeMetrics.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <unordered_set>
#include <utility>

namespace glimmets {

// Touched only on the main thread; decode jobs reach it weakly and only from there.
struct GlimmetAsyncAnimationImageStore::State {
    State(GlimmetAnimationResourceMap map, std::int64_t maxCost, Decode decode,
          std::shared_ptr<GlimmetAnimationDecodeQueue> queue, GlimmetRuntimeResourceLedger& ledger)
        : map(std::move(map)), cache(maxCost, ledger), decode(std::move(decode)), givenQueue(std::move(queue)) {}

    void install(const std::string& resourceKey, std::optional<QImage> bitmap);
    // A queue given at construction serves the store's whole life; otherwise the shared queue is
    // taken on demand, and install() lets it go once nothing is decoding.
    GlimmetAnimationDecodeQueue& queue() {
        if (givenQueue) return *givenQueue;
        if (!sharedQueue) sharedQueue = GlimmetAnimationDecodeQueue::shared();
        return *sharedQueue;
    }

    const GlimmetAnimationResourceMap map;
    GlimmetCostBoundedCache<Image> cache;
    std::unordered_set<std::string> decoding;  // queued or being decoded
    std::unordered_set<std::string> missing;   // decode failed; never tried again
    std::function<void()> onFrameReady;
    const Decode decode;
    const std::shared_ptr<GlimmetAnimationDecodeQueue> givenQueue;
    // Held while a decode waits: the shared queue and its threads end once no store has one waiting.
    std::shared_ptr<GlimmetAnimationDecodeQueue> sharedQueue;
};

void GlimmetAsyncAnimationImageStore::State::install(const std::string& resourceKey, std::optional<QImage> bitmap) {
    decoding.erase(resourceKey);
    // A decode that returned none, or an image that PixelArtImage::make does not turn into one,
    // marks the key missing.
    Image image = bitmap ? PixelArtImage::make(std::move(*bitmap)) : nullptr;
    if (!image) {
        missing.insert(resourceKey);
    } else {
        const std::int64_t cost = GlimmetByteCost::rgbaBitmap(image->width(), image->height());
        cache.value(resourceKey, [&]() -> std::optional<std::pair<Image, std::int64_t>> {
            return std::pair<Image, std::int64_t>{std::move(image), cost};
        });
        GlimmetRuntimeMetrics::recordAnimationDecode();
        // A copy: the callback may replace itself.
        if (auto ready = onFrameReady) ready();
    }
    // After the callback, which may have asked for more frames.
    if (decoding.empty()) sharedQueue.reset();
}

// A null decode falls back to the asset loader's PNG decode.
GlimmetAsyncAnimationImageStore::GlimmetAsyncAnimationImageStore(GlimmetAnimationResourceMap map, std::int64_t maxCost,
                                                                 Decode decode,
                                                                 std::shared_ptr<GlimmetAnimationDecodeQueue> queue,
                                                                 GlimmetRuntimeResourceLedger& ledger)
    : state_(std::make_shared<State>(std::move(map), maxCost,
                                     decode ? std::move(decode) : Decode(GlimmetAnimationAssetLoader::decodedCGImageRGBA),
                                     std::move(queue), ledger)) {}

GlimmetAsyncAnimationImageStore::~GlimmetAsyncAnimationImageStore() = default;

void GlimmetAsyncAnimationImageStore::preload(const std::vector<std::string>& frameIDs) {
    for (const auto& frameID : frameIDs) {
        // Frame IDs that resolve to no resource key are skipped.
        if (auto key = state_->map.resolution(frameID).resourceKey) scheduleDecode(*key);
    }
}

GlimmetAnimationPresentedFrame<GlimmetAsyncAnimationImageStore::Image> GlimmetAsyncAnimationImageStore::presentedFrame(
    std::string_view frameID) {
    const std::string* key = state_->map.resourceKey(frameID);
    // A frame ID that the map does not know gives an empty frame and schedules nothing.
    if (!key) return {};
    // A loader that never loads: a hit refreshes the frame's recency, a miss counts as one.
    if (auto image = state_->cache.value(*key, [] { return std::optional<std::pair<Image, std::int64_t>>{}; })) {
        return {std::move(*image)};
    }
    // On a miss, start a decode and return empty now; the frame shows on a later call, after
    // onFrameReady.
    scheduleDecode(*key);
    return {};
}

const GlimmetAnimationResourceMap& GlimmetAsyncAnimationImageStore::map() const { return state_->map; }

void GlimmetAsyncAnimationImageStore::setOnFrameReady(std::function<void()> onFrameReady) {
    state_->onFrameReady = std::move(onFrameReady);
}

bool GlimmetAsyncAnimationImageStore::isDecoding(const std::string& resourceKey) const {
    return state_->decoding.count(resourceKey) != 0;
}

bool GlimmetAsyncAnimationImageStore::isMissing(const std::string& resourceKey) const {
    return state_->missing.count(resourceKey) != 0;
}

const GlimmetCostBoundedCache<GlimmetAsyncAnimationImageStore::Image>& GlimmetAsyncAnimationImageStore::cache() const {
    return state_->cache;
}

void GlimmetAsyncAnimationImageStore::scheduleDecode(const std::string& resourceKey) {
    State& state = *state_;
    // Cached keys and failed keys are never decoded again.
    if (state.cache.peek(resourceKey) || state.missing.count(resourceKey) != 0) return;
    // The insert is also the in-flight check: a key that is already decoding is not queued twice,
    // so repeated misses on every frame cost one decode.
    if (!state.decoding.insert(resourceKey).second) return;
    std::weak_ptr<State> weakState = state_;
    // The job captures a copy of the decode function and a weak pointer, so the worker thread
    // never touches State.
    state.queue().submit([weakState, resourceKey, decode = state.decode] {
        std::optional<QImage> image = decode(resourceKey);
        // The application object lives on the main thread for the whole run; the store may not.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakState, resourceKey, image = std::move(image)]() mutable {
                // lock() fails when the store is gone, and the decoded image is then dropped.
                if (auto alive = weakState.lock()) alive->install(resourceKey, std::move(image));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace glimmets
