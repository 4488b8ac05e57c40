#pragma once

#include "SillyBillyClipPreparation.h"

#include "Runtime/Rendering/MemoryPressureMonitor.h"
#include "Runtime/Rendering/PixelArtDecodeLanes.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QObject>
#include <QSize>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glimmets {

class GlimmetPixelArtWarmupTarget;

// The goats' prepared walk and faint frames. A clip is prepared on a background lane the first time
// it is asked for (the faint lane, serving clicks, above the walk lane; one preparation at a time on
// each), stored on the main thread and announced there by `didPrepare` and by the notification
// "glimmets.sillybillies.clip.ready" on the default centre, whose object is the species id (a
// `const std::string*`, valid while it is delivered). Until then lookups answer nothing, so
// drawing never waits. Clips of species that views hold a lease on are never evicted; the others
// give way to a byte budget and to memory pressure. Any thread may look up; the one lock is never
// held across a preparation, a queue hop or the announcement.
class SillyBillyPreparedClips final : public QObject {
    Q_OBJECT

public:
    using Kind = SillyBillyClipPreparation::Kind;
    using Decode = SillyBillyClipPreparation::Decode;

    static constexpr std::string_view didPrepareNotification = "glimmets.sillybillies.clip.ready";
    // Beyond this a store evicts unleased clips first; a memory-pressure warning trims to the second.
    static constexpr std::int64_t byteBudget = 83'886'080;
    static constexpr std::int64_t warningByteBudget = 41'943'040;

    struct Options {
        Decode decode;                                        // the pixel-art pipeline when empty
        std::function<bool(const std::string& stem)> hasResource;  // the resource index when empty
        // Urgent: the faint lane; bulk: the walk lane. Two serial thread pools when empty.
        std::shared_ptr<PixelArtDecodeLanes> lanes;
        // The kernel's pressure report, watched from the first lease or request on; none: not watched.
        std::optional<std::filesystem::path> memoryPressureReport{MemoryPressureMonitor::systemPressureFile};
    };

    // The store of the process, made on first use and living on the main thread.
    static SillyBillyPreparedClips& shared();
    // Lets the application's warm-up schedule the shared store's clips when a goat is shown.
    static void installWarmer(GlimmetPixelArtWarmupTarget& target);

    explicit SillyBillyPreparedClips(Options options);
    ~SillyBillyPreparedClips() override;
    SillyBillyPreparedClips(const SillyBillyPreparedClips&) = delete;
    SillyBillyPreparedClips& operator=(const SillyBillyPreparedClips&) = delete;

    // A view holds one lease while it is in a window; leases neither load nor free anything. Once no
    // lease is held and nothing is being prepared, the lanes' idle threads end.
    void lease(const std::string& speciesID);
    void release(const std::string& speciesID);

    bool isPrepared(std::string_view speciesID, Kind kind) const;
    // The clip's preparation failed; it is not tried again until `warmClips` forgets that.
    bool isFailed(std::string_view speciesID, Kind kind) const;
    // Some clip is being prepared or waits to be installed.
    bool isPreparingAny() const;
    // The frame, marking its clip recently used; nothing when the clip is not stored (it is then
    // scheduled) or the index is out of range.
    PixelArtImageRef frame(std::string_view speciesID, Kind kind, int index);
    // The first frame's pixel size, without marking the clip used; none, and the clip is scheduled,
    // while it is not stored.
    std::optional<QSize> firstFrameCanvas(std::string_view speciesID, Kind kind);
    // Forgets both clips' failures and schedules the faint clip, then the walk clip; false for a
    // species without clips.
    bool warmClips(const std::string& speciesID);

    // Critical: every unleased clip goes; warning: the least recently used unleased clip, then more
    // while the store holds more than the warning budget.
    void evictForMemoryPressure(bool critical);
    std::int64_t residentBytes() const;

    // For quitting: queued preparations are dropped and running ones waited for.
    PixelArtDecodeLanes::StopReport stopPreparing() { return lanes_->stop(); }

signals:
    void didPrepare(const QString& speciesID);

private:
    struct Clip {
        std::string speciesID;
        std::vector<PixelArtImageRef> frames;
        std::int64_t byteCost = 0;
        std::uint64_t lastUsed = 0;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Per species, one slot per kind.
    using SpeciesClips = std::array<std::optional<Clip>, 2>;
    using Evicted = std::vector<Clip>;

    void schedule(std::string_view speciesID, Kind kind);
    void install(const SillyBillyClipPreparation::Config& config, std::optional<std::vector<QImage>> bitmaps);
    void startPressureMonitor();
    void endIdleLanesWithoutUsers();

    // Lock held. Evicted clips are handed back so that their images go after the lock is released.
    void storeLocked(const SillyBillyClipPreparation::Config& config, std::vector<PixelArtImageRef> frames,
                     Evicted& evicted);
    std::int64_t residentBytesLocked() const;
    bool isLeasedLocked(const std::string& speciesID) const;
    bool evictLeastRecentlyUsedUnleasedLocked(Evicted& evicted, std::int64_t& freed);
    void evictAllUnleasedLocked(Evicted& evicted);
    const Clip* clipLocked(std::string_view speciesID, Kind kind) const;

    const Decode decode_;
    const std::function<bool(const std::string&)> hasResource_;
    std::shared_ptr<PixelArtDecodeLanes> lanes_;
    const std::optional<std::filesystem::path> pressureReport_;
    std::once_flag pressureMonitorStarted_;
    std::unique_ptr<MemoryPressureMonitor> pressureMonitor_;

    mutable std::mutex lock_;
    // Guarded by `lock_`:
    std::unordered_map<std::string, SpeciesClips, StringHash, std::equal_to<>> clips_;
    std::set<std::string, std::less<>> preparing_;  // clip keys queued or being prepared
    std::set<std::string, std::less<>> failed_;     // clip keys not tried again until warmed
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> leases_;
    std::uint64_t useStamp_ = 0;
};

}  // namespace glimmets
