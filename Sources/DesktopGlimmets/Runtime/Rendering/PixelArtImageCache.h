#pragma once

#include "PixelArtImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glimmets {

// The byte-bounded store of decoded frames: whole images by stem and sprite-sheet cells by cell
// key share one budget and one use clock, and the least recently used entry of either kind goes
// first. It also remembers stems that failed to decode and sheet grids that failed to slice.
//
// Not thread-safe: its owner guards every call with one lock. Images leaving the cache are held
// until `takeReleased()`, so that the owner can let them go after unlocking.
class PixelArtImageCache {
public:
    static constexpr std::int64_t defaultBudget = 268'435'456;  // 256 MiB

    struct CachedImage {
        PixelArtImageRef image;
        std::int64_t bytes = 0;
        std::uint64_t lastUsed = 0;
        double lastDrawn = neverDrawn;  // time of the last hit
        bool needed = false;            // a creature's next step needs it
        double* familyLastUse = nullptr;
    };

    static constexpr double neverDrawn = -1e300;
    // A frame hit this recently is taken to be on screen.
    static constexpr double onScreenSeconds = 2.0;

    struct CacheSlot {
        enum class Kind { image, cell };
        Kind kind = Kind::image;
        std::string key;  // stem or cell key

        bool operator==(const CacheSlot&) const = default;
    };

    explicit PixelArtImageCache(std::int64_t budget = defaultBudget);

    // Keys: "<stem>#<columns>x<rows>" for a grid, then "#<index>" for a cell (index row by row
    // from the top-left cell).
    static std::string gridKey(std::string_view stem, int columns, int rows);
    static std::string cellKey(std::string_view stem, int columns, int rows, int index);
    // Writes a cell key into `key`, reusing its storage (no allocation once it is large enough).
    static void formCellKey(std::string& key, std::string_view stem, int columns, int rows, int index);
    // The text before the last "#"; none without a "#" or when that text is empty.
    static std::optional<std::string> gridKey(std::string_view cellCacheKey);
    // Width × height × 4 of the image's size (its points are its pixels).
    static std::int64_t approximateBytes(const PixelArtImage& image);

    // Hits raise the use clock and stamp the entry; misses change nothing.
    PixelArtImageRef touchImage(const std::string& stem);
    PixelArtImageRef touchCell(const std::string& cellKey);
    // Reads without stamping.
    bool containsImage(const std::string& stem) const { return images_.count(stem) != 0; }
    const PixelArtImage* peekCell(const std::string& cellKey) const;

    // Within the budget, evicting least recently used entries first, but never one on screen or
    // needed next (the budget may then be exceeded); an image larger than the whole budget empties
    // the cache and is stored alone. Storing clears the stem's missing mark
    // (image) or the grid's failure mark (cell).
    void storeImage(PixelArtImageRef image, const std::string& stem);
    void storeCell(PixelArtImageRef image, const std::string& cellKey);

    void evictImage(const std::string& stem);
    // Also clears the failure mark of the cell's grid, so that the grid may be sliced again.
    void evictCell(const std::string& cellKey);
    void evictAll();
    // Warning: the least recently used half (a single entry stays); critical: everything.
    void evictForMemoryPressure(bool critical);

    // The time stamped on hits and stores; the owner moves it forward (coarsely is enough).
    void setTime(double seconds) { now_ = seconds; }
    double time() const { return now_; }
    // Keeps an image out of the budget's reach until its family is dropped.
    void markNeeded(const std::string& stem);
    bool isOnScreen(const CachedImage& entry) const { return entry.lastDrawn >= now_ - onScreenSeconds; }
    // A frame's family: its stem (or cell key) up to the first "-". A creature's frames share one,
    // so a family nobody used for a while belongs to creatures no longer shown.
    static std::string_view family(std::string_view key);
    // Evicts every entry of the families not hit or stored in the last `graceSeconds`. Frames never
    // drawn (asked for ahead of need, perhaps by another creature) stay while anything is drawn.
    std::size_t dropFamiliesUnusedFor(double graceSeconds);
    // When the grace period of the first entry to go began (so it goes `graceSeconds` later); none
    // when empty.
    std::optional<double> earliestGraceStart() const;
    // Every cached image, for housekeeping outside the lock.
    std::vector<PixelArtImageRef> allImages() const;

    std::optional<CacheSlot> leastRecentSlot() const;
    std::vector<CacheSlot> rankedSlots() const;  // least recently used first

    bool isMissing(const std::string& stem) const { return missing_.count(stem) != 0; }
    void markMissing(const std::string& stem) { missing_.insert(stem); }
    bool isGridFailed(const std::string& gridKey) const { return failedCellGrids_.count(gridKey) != 0; }
    void markGridFailed(const std::string& gridKey) { failedCellGrids_.insert(gridKey); }
    void clearGridFailure(const std::string& gridKey) { failedCellGrids_.erase(gridKey); }
    // After the available files changed (a content pack came or went), failures may not recur.
    void forgetFailures();

    // Entries that left the cache since the last call.
    std::vector<PixelArtImageRef> takeReleased();

    std::int64_t budget() const { return budget_; }
    std::int64_t cachedBytes() const { return cachedBytes_; }
    std::size_t imageCount() const { return images_.size(); }
    std::size_t cellCount() const { return cellImages_.size(); }

private:
    using Entries = std::unordered_map<std::string, CachedImage>;

    void store(Entries& entries, PixelArtImageRef image, const std::string& key);
    void makeRoom(std::int64_t cost);
    void evict(const CacheSlot& slot);
    PixelArtImageRef touch(Entries& entries, const std::string& key);
    std::optional<CacheSlot> leastRecentEvictableSlot() const;

    std::int64_t budget_;
    Entries images_;
    Entries cellImages_;
    std::int64_t cachedBytes_ = 0;
    std::uint64_t useStamp_ = 0;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> failedCellGrids_;
    std::vector<PixelArtImageRef> released_;
    double now_ = 0;
    double lastHit_ = neverDrawn;
    std::unordered_map<std::string, double> familyLastUse_;
};

}  // namespace glimmets
