/*
 * Caches prepared walk and faint clips per species; they are built on worker lanes and installed
 * on the main thread. A frame or size request that misses schedules a preparation, faint on the
 * urgent lane and walk on the bulk one. The result comes back through the Qt event loop to
 * install, which stores it or remembers its key as failed. Leases mark species whose goats are on
 * screen, and eviction, by byte budget or by memory pressure, only takes unleased clips. One mutex
 * guards clips, leases, and preparing and failed keys, and evicted images are destroyed after it
 * is released.
 */
#include "SillyBillyPreparedClips.h"

#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Animation/GlimmetPixelArtWarmupTarget.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArtDecode.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace glimmets {

namespace {

namespace Preparation = SillyBillyClipPreparation;
using Kind = Preparation::Kind;

// Slot 0 holds a species' walk clip, slot 1 its faint clip.
std::size_t slot(Kind kind) { return kind == Kind::walk ? 0 : 1; }

}  // namespace

SillyBillyPreparedClips& SillyBillyPreparedClips::shared() {
    // Created once by a function-local static and moved to the application's thread, so queued
    // deliveries run on the main loop even when the first caller was a worker.
    static auto* store = [] {
        auto* made = new SillyBillyPreparedClips(Options{});  // lives, with its lanes, until the process ends
        if (auto* app = QCoreApplication::instance(); app && made->thread() != app->thread()) {
            made->moveToThread(app->thread());
        }
        return made;
    }();
    return *store;
}

void SillyBillyPreparedClips::installWarmer(GlimmetPixelArtWarmupTarget& target) {
    // The warmer always goes through the shared store.
    target.setPreparedClipsWarmer([](const std::string& speciesID) { return shared().warmClips(speciesID); });
}

// Each option left empty falls back to the default: the shared decoder, the module's resource
// check, and a new pair of lanes.
SillyBillyPreparedClips::SillyBillyPreparedClips(Options options)
    : decode_(options.decode ? std::move(options.decode) : Decode(&PixelArt::decodedBitmap)),
      hasResource_(options.hasResource ? std::move(options.hasResource)
                                       : std::function<bool(const std::string&)>(&ModulePNG::hasResource)),
      lanes_(options.lanes ? std::move(options.lanes)
                           : std::make_shared<PixelArtThreadPoolLanes>(PixelArtThreadPoolLanes::Layout{
                                 "glimmets.sillybillies.clip.click", "glimmets.sillybillies.clip.walk", 1})),
      pressureReport_(std::move(options.memoryPressureReport)) {}

// The monitor stops first; then queued preparations are dropped and running ones finish, so no lane
// touches the store once it is gone. Results already posted die with it.
SillyBillyPreparedClips::~SillyBillyPreparedClips() {
    pressureMonitor_.reset();
    lanes_->stop();
}

// Starts at most once, and only when a pressure report was given; a warning evicts down towards
// warningByteBudget, and a critical level evicts every unleased clip.
void SillyBillyPreparedClips::startPressureMonitor() {
    if (!pressureReport_) return;
    std::call_once(pressureMonitorStarted_, [this] {
        pressureMonitor_ = std::make_unique<MemoryPressureMonitor>(
            [this](MemoryPressureMonitor::Level level) {
                evictForMemoryPressure(level == MemoryPressureMonitor::Level::critical);
            },
            *pressureReport_);
    });
}

// Leases are counted per species, so two goats of one species need two releases.
void SillyBillyPreparedClips::lease(const std::string& speciesID) {
    startPressureMonitor();
    std::lock_guard guard(lock_);
    ++leases_[speciesID];
}

void SillyBillyPreparedClips::release(const std::string& speciesID) {
    {
        std::lock_guard guard(lock_);
        auto found = leases_.find(speciesID);
        if (found == leases_.end()) return;
        // A count that reaches zero removes the entry, which is what isLeasedLocked and the idle
        // check read.
        if (--found->second <= 0) leases_.erase(found);
    }
    endIdleLanesWithoutUsers();
}

void SillyBillyPreparedClips::endIdleLanesWithoutUsers() {
    {
        std::lock_guard guard(lock_);
        if (!leases_.empty() || !preparing_.empty()) return;
    }
    // No goat on the desktop and nothing to prepare: the lanes' threads need not wait for the next one.
    lanes_->endIdleWorkers();
}

// The caller holds lock_, and the pointer is valid only while it does.
const SillyBillyPreparedClips::Clip* SillyBillyPreparedClips::clipLocked(std::string_view speciesID, Kind kind) const {
    auto found = clips_.find(speciesID);
    if (found == clips_.end()) return nullptr;
    const auto& clip = found->second[slot(kind)];
    return clip ? &*clip : nullptr;
}

bool SillyBillyPreparedClips::isPrepared(std::string_view speciesID, Kind kind) const {
    std::lock_guard guard(lock_);
    return clipLocked(speciesID, kind) != nullptr;
}

bool SillyBillyPreparedClips::isFailed(std::string_view speciesID, Kind kind) const {
    const std::string key = Preparation::clipKey(speciesID, kind);
    std::lock_guard guard(lock_);
    return failed_.contains(key);
}

bool SillyBillyPreparedClips::isPreparingAny() const {
    std::lock_guard guard(lock_);
    return !preparing_.empty();
}

PixelArtImageRef SillyBillyPreparedClips::frame(std::string_view speciesID, Kind kind, int index) {
    {
        std::lock_guard guard(lock_);
        if (auto found = clips_.find(speciesID); found != clips_.end()) {
            // An index out of range counts as a miss and schedules, which returns at once because
            // the clip is already stored.
            if (auto& clip = found->second[slot(kind)]; clip && index >= 0 && index < static_cast<int>(clip->frames.size())) {
                // Every hit stamps the clip with the next use count, which is the order eviction
                // reads.
                clip->lastUsed = ++useStamp_;
                return clip->frames[static_cast<std::size_t>(index)];
            }
        }
    }
    // A miss returns null for now; the clip becomes available once install runs.
    schedule(speciesID, kind);
    return nullptr;
}

std::optional<QSize> SillyBillyPreparedClips::firstFrameCanvas(std::string_view speciesID, Kind kind) {
    {
        std::lock_guard guard(lock_);
        if (const Clip* clip = clipLocked(speciesID, kind); clip && !clip->frames.empty()) {
            // The first frame's canvas stands for the whole clip, since all its frames share one
            // size.
            return clip->frames.front()->bitmap().size();
        }
    }
    schedule(speciesID, kind);
    return std::nullopt;
}

bool SillyBillyPreparedClips::warmClips(const std::string& speciesID) {
    // Only species with a faint entry in the table are warmed.
    if (!Preparation::config(speciesID, Kind::faint)) return false;
    {
        std::lock_guard guard(lock_);
        // Warming clears earlier failures, so a clip that failed before is tried again.
        failed_.erase(Preparation::clipKey(speciesID, Kind::faint));
        failed_.erase(Preparation::clipKey(speciesID, Kind::walk));
    }
    schedule(speciesID, Kind::faint);
    schedule(speciesID, Kind::walk);
    return true;
}

void SillyBillyPreparedClips::schedule(std::string_view speciesID, Kind kind) {
    startPressureMonitor();
    auto config = Preparation::config(speciesID, kind);
    if (!config) return;
    std::string key = Preparation::clipKey(speciesID, kind);
    if (!hasResource_(key)) return;  // nothing remembered: a pack installed later may bring it
    {
        std::lock_guard guard(lock_);
        // At most one preparation runs per key; a stored or failed clip is not tried again until
        // warmClips clears the failure.
        if (clipLocked(speciesID, kind) || preparing_.contains(key) || failed_.contains(key)) return;
        preparing_.insert(std::move(key));
    }
    const auto lane = kind == Kind::faint ? PixelArtDecodeLanes::Lane::urgent : PixelArtDecodeLanes::Lane::bulk;
    // The task captures its own copies of decode_ and the config, and the destructor stops the
    // lanes before the store goes away.
    lanes_->submit(lane, [this, decode = decode_, config = std::move(*config)]() mutable {
        auto bitmaps = Preparation::prepare(config, decode);
        auto deliver = [this, config = std::move(config), bitmaps = std::move(bitmaps)]() mutable {
            install(config, std::move(bitmaps));
        };
        // Without an application (tools) there is no main loop: the result goes in at once.
        if (QCoreApplication::instance()) {
            // Queued on this object's thread, so install runs on the main loop.
            QMetaObject::invokeMethod(this, std::move(deliver), Qt::QueuedConnection);
        } else {
            deliver();
        }
    });
}

// Runs on the main thread, or on the worker when there is no application. A clip is stored only
// when every frame converts and the count matches the table; a short clip, e.g. 23 of 24 faint
// frames, is recorded as failed.
void SillyBillyPreparedClips::install(const Preparation::Config& config, std::optional<std::vector<QImage>> bitmaps) {
    std::vector<PixelArtImageRef> frames;
    if (bitmaps) {
        frames.reserve(bitmaps->size());
        for (auto& bitmap : *bitmaps) {
            if (auto image = PixelArtImage::make(std::move(bitmap))) frames.push_back(std::move(image));
        }
    }
    const std::string key = Preparation::clipKey(config.speciesID, config.kind);
    Evicted evicted;
    bool stored = false;
    {
        std::lock_guard guard(lock_);
        preparing_.erase(key);
        if (bitmaps && static_cast<int>(frames.size()) == config.count) {
            storeLocked(config, std::move(frames), evicted);
            stored = true;
        } else {
            failed_.insert(key);
        }
    }
    // Evicted images are released here, outside the lock; then the lanes may end their idle
    // workers if nothing is left to do.
    evicted.clear();
    endIdleLanesWithoutUsers();
    if (!stored) return;
    // Announced twice: as a Qt signal and as a notification carrying the species ID.
    emit didPrepare(QString::fromStdString(config.speciesID));
    GlimmetNotificationCenter::defaultCenter().post(didPrepareNotification, &config.speciesID);
}

void SillyBillyPreparedClips::storeLocked(const Preparation::Config& config, std::vector<PixelArtImageRef> frames,
                                          Evicted& evicted) {
    // The old clip of the same kind is evicted first, so its bytes do not count against the
    // budget.
    auto& species = clips_[config.speciesID];
    if (auto& previous = species[slot(config.kind)]) {
        evicted.push_back(std::move(*previous));
        previous.reset();
    }
    const std::int64_t cost = Preparation::byteCost(frames);
    // Evicts the least recently used unleased clip until the new one fits, and stops when none is
    // left or an eviction frees zero bytes.
    while (residentBytesLocked() + cost > byteBudget) {
        std::int64_t freed = 0;
        if (!evictLeastRecentlyUsedUnleasedLocked(evicted, freed) || freed == 0) break;
    }
    failed_.erase(Preparation::clipKey(config.speciesID, config.kind));
    // Over the budget still when every other clip is leased: stored anyway, the goat is on screen.
    clips_[config.speciesID][slot(config.kind)] = Clip{config.speciesID, std::move(frames), cost, ++useStamp_};
}

// Recomputed by summing every stored clip on each call; the budget loop calls it once per
// eviction.
std::int64_t SillyBillyPreparedClips::residentBytesLocked() const {
    std::int64_t total = 0;
    for (const auto& [species, kinds] : clips_) {
        for (const auto& clip : kinds) total += clip ? clip->byteCost : 0;
    }
    return total;
}

std::int64_t SillyBillyPreparedClips::residentBytes() const {
    std::lock_guard guard(lock_);
    return residentBytesLocked();
}

bool SillyBillyPreparedClips::isLeasedLocked(const std::string& speciesID) const {
    auto found = leases_.find(speciesID);
    return found != leases_.end() && found->second >= 1;
}

// Picks the smallest lastUsed among clips of unleased species, and on a tie keeps the first one
// found in map order; freed reports the evicted clip's cost.
bool SillyBillyPreparedClips::evictLeastRecentlyUsedUnleasedLocked(Evicted& evicted, std::int64_t& freed) {
    std::optional<Clip>* oldest = nullptr;
    for (auto& [species, kinds] : clips_) {
        if (isLeasedLocked(species)) continue;
        for (auto& clip : kinds) {
            if (clip && (!oldest || clip->lastUsed < (*oldest)->lastUsed)) oldest = &clip;
        }
    }
    if (!oldest) return false;
    freed = (*oldest)->byteCost;
    evicted.push_back(std::move(**oldest));
    oldest->reset();
    return true;
}

void SillyBillyPreparedClips::evictAllUnleasedLocked(Evicted& evicted) {
    for (auto& [species, kinds] : clips_) {
        if (isLeasedLocked(species)) continue;
        for (auto& clip : kinds) {
            if (!clip) continue;
            evicted.push_back(std::move(*clip));
            clip.reset();
        }
    }
}

// Warning pressure evicts at least one clip, even when already under warningByteBudget, then keeps
// going while over it; critical pressure clears every unleased clip.
void SillyBillyPreparedClips::evictForMemoryPressure(bool critical) {
    Evicted evicted;
    std::lock_guard guard(lock_);
    if (critical) {
        evictAllUnleasedLocked(evicted);
    } else {
        std::int64_t freed = 0;
        if (evictLeastRecentlyUsedUnleasedLocked(evicted, freed)) {
            while (residentBytesLocked() > warningByteBudget && evictLeastRecentlyUsedUnleasedLocked(evicted, freed)) {
            }
        }
    }
    // `evicted` outlives the guard: the images go after the lock is released.
}

}  // namespace glimmets
