#pragma once

#include "MemoryPressureMonitor.h"
#include "PixelArtDecodeLanes.h"
#include "PixelArtImage.h"
#include "PixelArtImageCache.h"

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Frames by stem for the creature views, from one byte-bounded cache. The per-frame lookups
// (`readyImage`, `readyCellImage`) answer from the cache only and on a miss queue a background
// decode, so drawing never waits for a file; blocking lookups serve sizing, layout and tools.
// Background results are installed on the main thread in the order they arrive; the cache lock is
// never held across a decode or a queue hop. Any thread may call.
class PixelArtStore {
public:
    using Decode = std::function<std::optional<QImage>(const std::string& stem)>;

    using Clock = std::function<double()>;  // seconds, never going back

    struct Options {
        std::int64_t budget = PixelArtImageCache::defaultBudget;
        Clock clock;  // the steady clock when empty
        // Housekeeping (see `sweep`) runs at most this often, from lookups and, while anything is
        // cached, from a timer on the main thread.
        double sweepIntervalSeconds = 1.0;
        // Frames of a family nobody drew for this long are dropped: their creatures are gone.
        double familyGraceSeconds = 60.0;
        Decode decode;                                // the pixel-art pipeline when empty
        std::shared_ptr<PixelArtDecodeLanes> lanes;   // two thread-pool lanes when empty
        // The kernel's pressure report to watch; none: not watched.
        std::optional<std::filesystem::path> memoryPressureReport{MemoryPressureMonitor::systemPressureFile};
    };

    // The store of the process, created on first use.
    static PixelArtStore& shared();

    explicit PixelArtStore(Options options);
    PixelArtStore();
    ~PixelArtStore();
    PixelArtStore(const PixelArtStore&) = delete;
    PixelArtStore& operator=(const PixelArtStore&) = delete;

    // Cache only; a miss queues one urgent decode (unless the stem has no file or failed before).
    PixelArtImageRef readyImage(const std::string& stem);
    // Decodes on the calling thread on a miss; a failed decode marks the stem missing.
    PixelArtImageRef image(const std::string& stem);
    // Cell `frame` (clamped) of a sheet of columns × rows equal cells, counted row by row from the
    // top-left. The ready form queues an urgent preparation of the whole grid on a miss.
    PixelArtImageRef readyCellImage(const std::string& stem, int columns, int rows, int frame);
    PixelArtImageRef cellImage(const std::string& stem, int columns, int rows, int frame);

    // Blocking decode of every stem that has a file.
    void preload(const std::vector<std::string>& stems);
    void preloadInBackground(std::span<const std::string> stems, bool urgent);
    void preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent);
    // Throw poses on the urgent lane first, the rest on the bulk lane.
    void preloadProgressively(const std::vector<std::string>& stems);

    // For quitting: queued decodes are dropped, running ones waited for, later ones refused; lookups
    // keep answering from the cache.
    PixelArtDecodeLanes::StopReport stopDecoding() { return lanes_->stop(); }

    // Warning: drop the least recently used half; critical: drop everything.
    void evictForMemoryPressure(bool critical);

    // Housekeeping: full-size copies of compact frames not drawn since the last sweep are let go, and
    // the frames of families not used for the grace period leave the cache.
    void sweep();

    // Frames that must be ready the moment a creature is grabbed or thrown.
    static bool isThrowPoseStem(std::string_view stem);

    // Ready lookups made on the calling thread, of any store, that came back empty while their frame
    // was on its way (queued or decoding). A drawing during which this grew showed a stand-in that the
    // frame's arrival should replace.
    static std::uint64_t pendingMissesOnThisThread();

    // Called on the main thread each time background work of this store has put new frames into the
    // cache (not for a decode that failed). Observers are kept until removed by their token.
    using ArrivalObserver = std::function<void()>;
    std::uint64_t addArrivalObserver(ArrivalObserver observer);
    void removeArrivalObserver(std::uint64_t token);

    // State, for diagnostics.
    bool isMissing(const std::string& stem) const;
    bool isDecoding(const std::string& stem) const;
    // Any stem queued or decoding.
    bool isDecodingAny() const;
    std::int64_t cachedBytes() const;
    // Pixel bytes the cached frames hold now (compact frames and their full-size copies).
    std::int64_t residentBytes() const;
    bool contains(const std::string& stem) const;

private:
    void preloadInBackground(std::span<const std::string> stems, bool urgent, bool needed);
    void sweepIfDue();

public:
    struct State;  // shared with work in flight

private:
    std::shared_ptr<State> state_;
    std::shared_ptr<PixelArtDecodeLanes> lanes_;
    std::unique_ptr<MemoryPressureMonitor> pressureMonitor_;
};

}  // namespace glimmets
