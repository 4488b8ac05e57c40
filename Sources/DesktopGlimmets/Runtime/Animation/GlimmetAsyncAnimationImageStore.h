#pragma once

#include "GlimmetAnimationDecodeQueue.h"
#include "Rendering/GlimmetAnimationAssetStore.h"
#include "Rendering/GlimmetAnimationResourceMap.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The frames of one clip-driven renderer, decoded off the main thread and drawn only once ready.
// A frame id maps to a resource key; each key is decoded at most once at a time on the shared
// decode queue, installed into a cost-bounded cache on the main thread, and then announced through
// `onFrameReady`. Drawing never decodes or waits: a frame that is not ready gives the fallback and
// queues its decode. A key whose decode failed is never tried again by this store.
//
// Main thread only (results are handed to it through the application's event loop). A store
// destroyed while decodes are in flight drops their results.
class GlimmetAsyncAnimationImageStore {
public:
    using Image = PixelArtImageRef;
    // Runs on the decode queue: must be safe to call from several threads at once.
    using Decode = std::function<std::optional<QImage>(const std::string& resourceKey)>;

    // `decode` defaults to the asset loader; `queue` to the shared one, which the store holds only while
    // one of its decodes waits, so that a put-away creature's store keeps no decode thread alive. The
    // ledger must outlive the store.
    GlimmetAsyncAnimationImageStore(GlimmetAnimationResourceMap map, std::int64_t maxCost, Decode decode = {},
                                    std::shared_ptr<GlimmetAnimationDecodeQueue> queue = {},
                                    GlimmetRuntimeResourceLedger& ledger = GlimmetRuntimeResourceLedger::shared());
    ~GlimmetAsyncAnimationImageStore();
    GlimmetAsyncAnimationImageStore(const GlimmetAsyncAnimationImageStore&) = delete;
    GlimmetAsyncAnimationImageStore& operator=(const GlimmetAsyncAnimationImageStore&) = delete;

    // Queues decodes of the frames that are neither cached, failed nor queued; returns at once.
    void preload(const std::vector<std::string>& frameIDs);
    // The cached frame, or the fallback (and its decode queued). The caller draws its own
    // placeholder for the fallback and counts the fallback draw. A hit allocates nothing.
    GlimmetAnimationPresentedFrame<Image> presentedFrame(std::string_view frameID);
    // The frame-to-key table the store was made with.
    const GlimmetAnimationResourceMap& map() const;

    // Called on the main thread after each frame is installed.
    void setOnFrameReady(std::function<void()> onFrameReady);

    bool isDecoding(const std::string& resourceKey) const;
    bool isMissing(const std::string& resourceKey) const;
    const GlimmetCostBoundedCache<Image>& cache() const;

private:
    struct State;
    void scheduleDecode(const std::string& resourceKey);

    std::shared_ptr<State> state_;
};

// Decoding of one animation resource.
namespace GlimmetAnimationAssetLoader {

// The first image of the resource's file, decoded now on the calling thread, without conversion or
// trimming (only its pixel layout becomes the drawing format); none without a file or when it cannot
// be read or decoded.
std::optional<QImage> decodedCGImageRGBA(const std::string& resourceKey);

}  // namespace GlimmetAnimationAssetLoader

}  // namespace glimmets
