#pragma once

#include "GlimmetAnimationResourceMap.h"
#include "GlimmetByteCost.h"
#include "GlimmetCostBoundedCache.h"
#include "GlimmetFailedKeyMemory.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace glimmets {

// What a creature view draws for a frame: the image, or its own fallback art when there is none.
template <class Image>
struct GlimmetAnimationPresentedFrame {
    std::optional<Image> image;  // absent: fallback

    bool isFallback() const { return !image.has_value(); }
};

// Joins the resource map, a decode function and a cost-bounded cache into a frame source. Each
// resource key is decoded once while it stays cached; keys whose decode failed are remembered (up
// to a limit) and not decoded again. Used from one thread; decode runs synchronously inside lookups.
template <class Image>
class GlimmetAnimationAssetStore {
public:
    struct Decoded {
        Image image;
        std::int64_t width = 0;   // pixels
        std::int64_t height = 0;  // pixels
    };
    using Decode = std::function<std::optional<Decoded>(const std::string& resourceKey)>;

    static constexpr std::int64_t defaultMaxCost = 16'777'216;
    static constexpr int defaultFailedKeyLimit = 64;

    GlimmetAnimationAssetStore(GlimmetAnimationResourceMap map, std::int64_t maxCost, int failedKeyLimit,
                               Decode decode,
                               GlimmetRuntimeResourceLedger& ledger = GlimmetRuntimeResourceLedger::shared())
        : map_(std::move(map)), cache_(maxCost, ledger), decode_(std::move(decode)), failedKeys_(failedKeyLimit) {}

    GlimmetAnimationFrameResolution resolution(const std::string& frameID) const {
        return map_.resolution(frameID);
    }

    std::optional<Image> image(const std::string& frameID) {
        const GlimmetAnimationFrameResolution resolved = map_.resolution(frameID);
        if (!resolved.resourceKey) return std::nullopt;
        const std::string& key = *resolved.resourceKey;
        if (failedKeys_.contains(key)) return std::nullopt;
        return cache_.value(key, [&]() -> std::optional<std::pair<Image, std::int64_t>> {
            ++decodeCount_;
            GlimmetRuntimeMetrics::recordAnimationDecode();
            std::optional<Decoded> decoded = decode_ ? decode_(key) : std::nullopt;
            if (!decoded) {
                failedKeys_.remember(key);
                return std::nullopt;
            }
            return std::pair<Image, std::int64_t>{std::move(decoded->image),
                                                  GlimmetByteCost::rgbaBitmap(decoded->width, decoded->height)};
        });
    }

    GlimmetAnimationPresentedFrame<Image> presentedFrame(const std::optional<std::string>& frameID) {
        if (!frameID) return {};
        return {image(*frameID)};
    }

    // Empties the cache; failed keys and the decode count remain.
    void evictAll() { cache_.removeAll(); }

    const GlimmetAnimationResourceMap& map() const { return map_; }
    const GlimmetCostBoundedCache<Image>& cache() const { return cache_; }
    std::int64_t decodeCount() const { return decodeCount_; }

private:
    GlimmetAnimationResourceMap map_;
    GlimmetCostBoundedCache<Image> cache_;
    std::int64_t decodeCount_ = 0;
    Decode decode_;
    GlimmetFailedKeyMemory failedKeys_;
};

}  // namespace glimmets
