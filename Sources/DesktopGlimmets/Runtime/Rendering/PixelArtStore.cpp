/*
 * Serves decoded pixel-art frames from one PixelArtImageCache guarded by the mutex in State.
 * Blocking lookups (image, cellImage) decode on the calling thread. Non-blocking ones (readyImage,
 * readyCellImage) queue work on decode lanes and return nothing meanwhile. Lane jobs decode, cut
 * sheets into cells and measure bodies off the main thread, then post results to the main thread,
 * where installDecoded and installCells store them and announceArrival wakes observers. Every
 * critical section on the cache goes through Locked. Lookups and a main-thread timer drive sweeps
 * that expire unused families and release scaled copies.
 */
#include "PixelArtStore.h"

#include "Rendering/PixelArtDecodeRules.h"
#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "MemoryPressureMonitor.h"
#include "ModulePNG.h"
#include "PixelArtDecode.h"
#include "PixelArtGeometry.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_set>

namespace glimmets {

namespace {

// Frames of this creature are placed by their measured body, so they count as ready only once
// measured; the measuring happens on the decode lanes.

std::uint64_t currentPackGeneration() { return GlimmetContentPackCacheStore::shared()->indexGeneration(); }

// Keeps a frame index inside the grid, taking the product in 64 bits so large grids cannot
// overflow. Example: a 4×3 grid has last index 11, so frame 15 gives 11 and frame -2 gives 0.
int clampedFrame(int frame, int columns, int rows) {
    const long long last = static_cast<long long>(columns) * rows - 1;
    return static_cast<int>(std::clamp<long long>(frame, 0, std::min<long long>(last, std::numeric_limits<int>::max())));
}

// Equal cells of a sheet, or none when the sheet does not divide into the grid.
std::optional<QSize> cellSize(const QImage& sheet, int columns, int rows) {
    // Also rejects more columns or rows than pixels, which would give empty cells.
    if (sheet.isNull() || columns < 1 || rows < 1 || columns > sheet.width() || rows > sheet.height()) {
        return std::nullopt;
    }
    const int width = sheet.width() / columns;
    const int height = sheet.height() / rows;
    // Example: a 128×64 sheet in 4×2 gives 32×32 cells; a 130-wide sheet gives width 32, and 32×4
    // ≠ 130, so none.
    if (width * columns != sheet.width() || height * rows != sheet.height()) return std::nullopt;
    return QSize(width, height);
}

std::optional<QImage> cutCell(const QImage& sheet, QSize cell, int columns, int index) {
    // Cells run row by row: with 4 columns, index 6 sits at column 2, row 1.
    QImage cut = sheet.copy((index % columns) * cell.width(), (index / columns) * cell.height(), cell.width(),
                            cell.height());
    if (cut.isNull()) return std::nullopt;
    return cut;
}

// Every cell in index order, or none at all.
std::vector<QImage> cutCells(const QImage& sheet, int columns, int rows) {
    const auto cell = cellSize(sheet, columns, rows);
    if (!cell) return {};
    std::vector<QImage> cells;
    cells.reserve(static_cast<std::size_t>(columns) * rows);
    for (int index = 0; index < columns * rows; ++index) {
        auto cut = cutCell(sheet, *cell, columns, index);
        // One failed cut drops every cell, so a grid is either installed whole or marked failed.
        if (!cut) return {};
        cells.push_back(std::move(*cut));
    }
    return cells;
}

// Results of background work enter the cache on the main thread, in the order they arrive. Without
// an application object (tools) there is no main loop, and the result is installed at once.
void postToMainThread(std::function<void()> work) {
    if (auto* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    } else {
        work();
    }
}

// Counts non-blocking lookups on this thread that missed while a decode was on its way; read back
// through pendingMissesOnThisThread.
thread_local std::uint64_t pendingMisses = 0;

// A steady clock, so cache times and sweep deadlines never run backwards when the wall clock
// changes.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct PixelArtStore::State {
    State(std::int64_t budget, Decode decodeFunction, Clock clockFunction, double interval, double grace)
        : decode(std::move(decodeFunction)),
          clock(std::move(clockFunction)),
          sweepInterval(interval),
          familyGrace(grace),
          cache(budget),
          packGeneration(currentPackGeneration()) {
        // The cache's time and the first sweep deadline start from the same clock the sweeps use.
        cache.setTime(clock());
        nextSweep = clock() + sweepInterval;
    }

    const Decode decode;
    const Clock clock;
    const double sweepInterval;
    const double familyGrace;
    std::atomic<double> nextSweep{0};
    std::atomic<bool> sweepTimerArmed{false};
    mutable std::mutex lock;
    // Guarded by `lock`:
    PixelArtImageCache cache;
    std::unordered_set<std::string> decoding;             // stems queued or decoding on a lane
    std::unordered_set<std::string> preparingCellSheets;  // sheets queued or being cut on a lane
    std::uint64_t packGeneration;
    std::uint64_t nextObserverToken = 1;
    std::vector<std::pair<std::uint64_t, ArrivalObserver>> arrivalObservers;

    // Both answer whether they put a new frame into the cache.
    bool installDecoded(const std::string& stem, PixelArtImageRef image,
                        std::optional<PixelArt::PreparedGeometry> geometry, std::uint64_t generation, bool needed);
    bool installCells(const std::string& stem, int columns, int rows, PixelArtImageRef sheetImage,
                      std::vector<PixelArtImageRef> cellImages, std::vector<PixelArt::PreparedGeometry> geometries,
                      std::uint64_t generation);
    // On the main thread. Observers run outside the lock, so they may look frames up again.
    void announceArrival() {
        // Copies the observers under the lock, so an observer that adds or removes observers
        // neither deadlocks nor disturbs this loop.
        std::vector<ArrivalObserver> observers;
        {
            std::lock_guard guard(lock);
            for (const auto& entry : arrivalObservers) observers.push_back(entry.second);
        }
        for (const auto& observer : observers) observer();
    }
    // The stem is queued or decoding, alone or as a sheet.
    bool isOnItsWay(const std::string& stem) {
        std::lock_guard guard(lock);
        return decoding.count(stem) != 0 || preparingCellSheets.count(stem) != 0;
    }
};

namespace {

// One critical section on the store's state. Images that leave the cache inside it are let go
// only after the lock is released. Given the content-pack generation, it first forgets remembered
// failures when the installed packs have changed since.
class Locked {
public:
    // guard_ locks in the initialiser, so the generation check and the forgetting run under the
    // lock.
    explicit Locked(auto& state, std::optional<std::uint64_t> packGeneration = std::nullopt)
        : cache_(state.cache), guard_(state.lock) {
        if (packGeneration && *packGeneration != state.packGeneration) {
            state.cache.forgetFailures();
            state.packGeneration = *packGeneration;
        }
    }
    ~Locked() {
        // Collected while still locked, since takeReleased touches the cache.
        released_ = cache_.takeReleased();
        guard_.unlock();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    PixelArtImageCache& cache_;
    std::unique_lock<std::mutex> guard_;
    std::vector<PixelArtImageRef> released_;  // destroyed after the destructor's body, unlocked
};

}  // namespace

bool PixelArtStore::State::installDecoded(const std::string& stem, PixelArtImageRef image,
                                          std::optional<PixelArt::PreparedGeometry> geometry,
                                          std::uint64_t generation, bool needed) {
    Locked locked(*this, currentPackGeneration());
    // Cleared before the early returns, so the stem can be queued again whatever the outcome.
    decoding.erase(stem);
    // A blocking image() call may have stored or failed the stem meanwhile; that result stands and
    // this one is dropped.
    if (cache.containsImage(stem) || cache.isMissing(stem)) return false;
    if (image) {
        cache.storeImage(image, stem);
        // Marked after storing, since storing resets the entry's needed flag.
        if (needed) cache.markNeeded(stem);
        if (geometry) PixelArt::installPreparedGeometry(*geometry, *image);
        return true;
    }
    if (generation == packGeneration) cache.markMissing(stem);  // a failure from before a pack change proves nothing
    return false;
}

bool PixelArtStore::State::installCells(const std::string& stem, int columns, int rows, PixelArtImageRef sheetImage,
                                        std::vector<PixelArtImageRef> cellImages,
                                        std::vector<PixelArt::PreparedGeometry> geometries, std::uint64_t generation) {
    // Built before locking, so the allocation stays out of the critical section.
    const std::string grid = PixelArtImageCache::gridKey(stem, columns, rows);
    Locked locked(*this, currentPackGeneration());
    preparingCellSheets.erase(stem);
    bool stored = false;
    // The full sheet is cached too, so a later blocking image() on the stem hits; an already
    // cached sheet is kept.
    if (sheetImage && !cache.containsImage(stem)) {
        cache.storeImage(sheetImage, stem);
        stored = true;
    }
    if (cellImages.empty()) {
        // The generation was read when the decode began; if packs changed since, the failure is
        // not remembered.
        if (generation == packGeneration) cache.markGridFailed(grid);
        return stored;
    }
    cache.clearGridFailure(grid);
    for (std::size_t index = 0; index < cellImages.size(); ++index) {
        cache.storeCell(cellImages[index], PixelArtImageCache::cellKey(stem, columns, rows, static_cast<int>(index)));
        // geometries is empty for stems that need no measuring, so the index check skips them.
        if (index < geometries.size()) PixelArt::installPreparedGeometry(geometries[index], *cellImages[index]);
    }
    return true;
}

PixelArtStore& PixelArtStore::shared() {
    static auto* store = new PixelArtStore();  // lives, with its lanes, until the process ends
    return *store;
}

PixelArtStore::PixelArtStore() : PixelArtStore(Options{}) {}

PixelArtStore::PixelArtStore(Options options)
    : state_(std::make_shared<State>(options.budget,
                                     options.decode ? std::move(options.decode) : Decode(&PixelArt::decodedBitmap),
                                     options.clock ? std::move(options.clock) : Clock(&steadySeconds),
                                     options.sweepIntervalSeconds, options.familyGraceSeconds)),
      lanes_(options.lanes ? std::move(options.lanes) : std::make_shared<PixelArtThreadPoolLanes>()) {
    if (options.memoryPressureReport) {
        // The monitor holds only a weak reference, so it never keeps the state alive and does
        // nothing once the state is gone. A critical level empties the cache; a lesser one drops
        // the older half.
        std::weak_ptr<State> weakState = state_;
        pressureMonitor_ = std::make_unique<MemoryPressureMonitor>(
            [weakState](MemoryPressureMonitor::Level level) {
                if (auto state = weakState.lock()) {
                    Locked locked(*state);
                    state->cache.evictForMemoryPressure(level == MemoryPressureMonitor::Level::critical);
                }
            },
            *options.memoryPressureReport);
    }
}

// The monitor stops first, then the lanes finish their queued work; results still on their way to
// the main thread keep the state alive on their own.
PixelArtStore::~PixelArtStore() {
    pressureMonitor_.reset();
    lanes_.reset();
}

PixelArtImageRef PixelArtStore::readyImage(const std::string& stem) {
    // Sweeps first, so lookups alone keep expiry going while frames are drawn.
    sweepIfDue();
    {
        // The hit path locks without reading the pack generation; only a miss pays for that.
        Locked locked(*state_);
        if (auto hit = state_->cache.touchImage(stem)) return hit;
    }
    {
        // Checked with the current generation, so failures from before a pack change are forgotten
        // rather than trusted.
        Locked locked(*state_, currentPackGeneration());
        if (state_->cache.isMissing(stem)) return nullptr;
    }
    // Queued on the urgent lane without the needed mark; stems already cached, missing, queued or
    // being cut are filtered out there.
    preloadInBackground(std::span<const std::string>(&stem, 1), true, false);
    // Counted only when the stem is actually queued or being cut, so a stem filtered out before
    // queueing adds nothing.
    if (state_->isOnItsWay(stem)) ++pendingMisses;
    return nullptr;
}

PixelArtImageRef PixelArtStore::image(const std::string& stem) {
    // Read before decoding, so a pack change during the decode keeps the failure from being
    // recorded.
    const std::uint64_t generation = currentPackGeneration();
    {
        Locked locked(*state_, generation);
        if (state_->cache.isMissing(stem)) return nullptr;
        if (auto hit = state_->cache.touchImage(stem)) return hit;
    }
    // Decodes on the calling thread with the lock released, so other threads keep using the cache
    // meanwhile; two callers may decode the same stem at once.
    auto bitmap = state_->decode(stem);
    PixelArtImageRef decoded = bitmap ? PixelArtImage::make(std::move(*bitmap)) : nullptr;
    Locked locked(*state_, currentPackGeneration());
    if (decoded) {
        state_->cache.storeImage(decoded, stem);
    } else if (!state_->cache.containsImage(stem) && generation == state_->packGeneration) {
        state_->cache.markMissing(stem);
    }
    return decoded;
}

PixelArtImageRef PixelArtStore::cellImage(const std::string& stem, int columns, int rows, int frame) {
    if (columns < 1 || rows < 1) return nullptr;
    // Out-of-range frames clamp to the first or last cell rather than failing.
    const int index = clampedFrame(frame, columns, rows);
    const std::string key = PixelArtImageCache::cellKey(stem, columns, rows, index);
    {
        Locked locked(*state_);
        if (auto hit = state_->cache.touchCell(key)) return hit;
    }
    // Blocking: decodes and caches the whole sheet as an image if needed, then cuts and stores
    // only the requested cell.
    const auto sheet = image(stem);
    if (!sheet) return nullptr;
    const auto cell = cellSize(sheet->bitmap(), columns, rows);
    if (!cell) return nullptr;
    auto cut = cutCell(sheet->bitmap(), *cell, columns, index);
    if (!cut) return nullptr;
    PixelArtImageRef made = PixelArtImage::make(std::move(*cut));
    Locked locked(*state_);
    state_->cache.storeCell(made, key);
    return made;
}

PixelArtImageRef PixelArtStore::readyCellImage(const std::string& stem, int columns, int rows, int frame) {
    if (columns < 1 || rows < 1) return nullptr;
    sweepIfDue();
    {
        // Drawing code asks on every frame: the key is built in a reused buffer.
        thread_local std::string key;
        // The key buffer is per thread, so concurrent drawing threads do not share it, and it is
        // filled before locking.
        PixelArtImageCache::formCellKey(key, stem, columns, rows, clampedFrame(frame, columns, rows));
        Locked locked(*state_);
        if (const PixelArtImage* cell = state_->cache.peekCell(key)) {
            // For stems placed by their measured body, an unmeasured cell counts as not ready and
            // is not stamped, so the sheet is requested again.
            const bool ready = !PixelArt::needsPreparedGeometry(stem) ||
                               PixelArt::isBodyExtentPrepared(*cell, PixelArt::preparedGeometryMinimumAlpha);
            if (ready) return state_->cache.touchCell(key);
        }
    }
    // Asks for the whole sheet. preloadCellsInBackground skips it when every cell is ready, the
    // sheet is already being cut or its grid failed.
    preloadCellsInBackground(stem, columns, rows, true);
    if (state_->isOnItsWay(stem)) ++pendingMisses;
    return nullptr;
}

void PixelArtStore::preload(const std::vector<std::string>& stems) {
    for (const auto& stem : stems) {
        // Blocking, one stem after another; stems without a url are skipped.
        if (ModulePNG::url(stem)) image(stem);
    }
}

void PixelArtStore::preloadInBackground(std::span<const std::string> stems, bool urgent) {
    // Frames asked for ahead of time on the urgent lane are those a creature's next step needs.
    preloadInBackground(stems, urgent, urgent);
}

void PixelArtStore::preloadInBackground(std::span<const std::string> stems, bool urgent, bool needed) {
    std::vector<std::string> work;
    for (const auto& stem : stems) {
        if (ModulePNG::url(stem)) work.push_back(stem);
    }
    if (work.empty()) return;
    {
        Locked locked(*state_, currentPackGeneration());
        const auto& cache = state_->cache;
        // Every stem is checked before any is marked, so a stem listed twice is queued twice.
        std::erase_if(work, [&](const std::string& stem) {
            return cache.containsImage(stem) || cache.isMissing(stem) || state_->decoding.count(stem) != 0 ||
                   state_->preparingCellSheets.count(stem) != 0;
        });
        for (const auto& stem : work) state_->decoding.insert(stem);
    }
    const auto lane = urgent ? PixelArtDecodeLanes::Lane::urgent : PixelArtDecodeLanes::Lane::bulk;
    for (auto& stem : work) {
        lanes_->submit(lane, [state = state_, stem = std::move(stem), needed] {
            // Read before decoding, so a failure is remembered only if no pack change happened
            // while the decode ran.
            const std::uint64_t generation = currentPackGeneration();
            auto bitmap = state->decode(stem);
            std::optional<PixelArt::PreparedGeometry> geometry;
            if (bitmap && PixelArt::needsPreparedGeometry(stem)) {
                geometry = PixelArt::preparedGeometry(*bitmap, PixelArt::preparedGeometryMinimumAlpha);
            }
            // Made here, so that the main thread never scans the pixels.
            PixelArtImageRef image = bitmap ? PixelArtImage::make(std::move(*bitmap)) : nullptr;
            // Arrival is announced only when a new frame went in, so redundant decodes wake no
            // observers.
            postToMainThread([state, stem, image = std::move(image), geometry, generation, needed]() mutable {
                if (state->installDecoded(stem, std::move(image), std::move(geometry), generation, needed)) {
                    state->announceArrival();
                }
            });
        });
    }
}

void PixelArtStore::preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent) {
    if (columns < 1 || rows < 1 || !ModulePNG::hasResource(stem)) return;
    const std::string grid = PixelArtImageCache::gridKey(stem, columns, rows);
    {
        Locked locked(*state_, currentPackGeneration());
        const auto& cache = state_->cache;
        bool allCached = true;
        std::string key;
        // Stops at the first cell that is missing or unmeasured; the index runs in 64 bits, like
        // clampedFrame's product.
        for (long long index = 0; allCached && index < static_cast<long long>(columns) * rows; ++index) {
            PixelArtImageCache::formCellKey(key, stem, columns, rows, static_cast<int>(index));
            const PixelArtImage* cell = cache.peekCell(key);
            allCached = cell != nullptr &&
                        (!PixelArt::needsPreparedGeometry(stem) ||
                         PixelArt::isBodyExtentPrepared(*cell, PixelArt::preparedGeometryMinimumAlpha));
        }
        if (allCached) return;
        // A failed grid is not retried until a pack change forgets it, or a stored or evicted cell
        // of that grid clears it.
        if (state_->preparingCellSheets.count(stem) != 0 || cache.isGridFailed(grid)) return;
        state_->preparingCellSheets.insert(stem);
    }
    const auto lane = urgent ? PixelArtDecodeLanes::Lane::urgent : PixelArtDecodeLanes::Lane::bulk;
    lanes_->submit(lane, [state = state_, stem, columns, rows] {
        const std::uint64_t generation = currentPackGeneration();
        auto sheet = state->decode(stem);
        // A missing sheet and a sheet that does not divide both yield no cells, and installCells
        // then marks the grid failed.
        std::vector<QImage> cells = sheet ? cutCells(*sheet, columns, rows) : std::vector<QImage>{};
        std::vector<PixelArt::PreparedGeometry> geometries;
        if (PixelArt::needsPreparedGeometry(stem)) {
            geometries.reserve(cells.size());
            for (const auto& cell : cells) {
                geometries.push_back(PixelArt::preparedGeometry(cell, PixelArt::preparedGeometryMinimumAlpha));
            }
        }
        // The sheet image is made even when cutting failed, so a decodable sheet still enters the
        // cache.
        PixelArtImageRef sheetImage = sheet ? PixelArtImage::make(std::move(*sheet)) : nullptr;
        std::vector<PixelArtImageRef> cellImages;
        cellImages.reserve(cells.size());
        for (auto& cell : cells) cellImages.push_back(PixelArtImage::make(std::move(cell)));
        postToMainThread([state, stem, columns, rows, sheetImage = std::move(sheetImage),
                          cellImages = std::move(cellImages), geometries = std::move(geometries),
                          generation]() mutable {
            if (state->installCells(stem, columns, rows, std::move(sheetImage), std::move(cellImages),
                                    std::move(geometries), generation)) {
                state->announceArrival();
            }
        });
    });
}

void PixelArtStore::preloadProgressively(const std::vector<std::string>& stems) {
    std::vector<std::string> throwPoses;
    std::vector<std::string> others;
    // Throw-pose stems go on the urgent lane and, through the two-argument overload, also get the
    // needed mark; the rest go on the bulk lane.
    for (const auto& stem : stems) (isThrowPoseStem(stem) ? throwPoses : others).push_back(stem);
    preloadInBackground(throwPoses, true);
    preloadInBackground(others, false);
}

namespace {

void sweepState(const std::shared_ptr<PixelArtStore::State>& state);

// With nothing drawn, lookups stop coming: a timer on the main thread carries on while anything is
// cached, waking once a second while full-size copies are held and otherwise only when the next
// family's grace period ends. One timer at a time.
void armSweepTimer(const std::shared_ptr<PixelArtStore::State>& state, double wakeAt) {
    auto* app = QCoreApplication::instance();
    // exchange sets the flag and reports whether it was already set, so only the first caller
    // arms. Without an application there is no event loop and so no timer.
    if (!app || state->sweepTimerArmed.exchange(true)) return;
    std::weak_ptr<PixelArtStore::State> weakState = state;
    const double wait = std::max(0.0, wakeAt - state->clock());
    // Capped at an hour so the int milliseconds cannot overflow. The extra millisecond keeps the
    // wake after the target. Example: a 2.5 s wait gives 2501 ms.
    const int delay = static_cast<int>(std::min(wait, 3600.0) * 1000) + 1;
    // Queued to the application object, so the single-shot timer is created on the main thread
    // whichever thread armed it.
    QMetaObject::invokeMethod(
        app,
        [weakState, delay, app] {
            QTimer::singleShot(delay, app, [weakState] {
                auto state = weakState.lock();
                if (!state) return;
                // Cleared before sweeping or re-arming, since both may arm a new timer.
                state->sweepTimerArmed = false;
                if (state->clock() >= state->nextSweep.load(std::memory_order_relaxed)) {
                    sweepState(state);
                } else {
                    // A lookup may have swept and pushed the deadline later meanwhile; the timer
                    // then waits for the new deadline.
                    armSweepTimer(state, state->nextSweep.load(std::memory_order_relaxed));
                }
            });
        },
        Qt::QueuedConnection);
}

void sweepState(const std::shared_ptr<PixelArtStore::State>& state) {
    const double now = state->clock();
    // Moved forward first, so lookups during this sweep do not start another.
    state->nextSweep.store(now + state->sweepInterval, std::memory_order_relaxed);
    std::vector<PixelArtImageRef> images;
    std::optional<double> graceStart;
    {
        Locked locked(*state);
        state->cache.setTime(now);
        state->cache.dropFamiliesUnusedFor(state->familyGrace);
        images = state->cache.allImages();
        graceStart = state->cache.earliestGraceStart();
    }
    bool copiesHeld = false;
    for (const auto& image : images) {
        // Outside the lock: the returned references keep each image alive while its scaled copy is
        // dropped.
        image->releaseScaledCopy();
        copiesHeld = copiesHeld || image->hasScaledCopy();
    }
    // An empty cache ends the timer chain; the next sweep started by a lookup starts it again.
    if (images.empty()) return;
    // Example: now 100, interval 1, grace 30 and earliest grace start 80 wake at max(101, 110) =
    // 110. Held scaled copies, or no grace start, keep the one-interval wake.
    armSweepTimer(state, copiesHeld || !graceStart
                             ? now + state->sweepInterval
                             : std::max(now + state->sweepInterval, *graceStart + state->familyGrace));
}

}  // namespace

void PixelArtStore::sweepIfDue() {
    double due = state_->nextSweep.load(std::memory_order_relaxed);
    const double now = state_->clock();
    if (now < due) return;
    // Lookups on several threads: one of them sweeps.
    if (!state_->nextSweep.compare_exchange_strong(due, now + state_->sweepInterval)) return;
    sweepState(state_);
}

void PixelArtStore::sweep() { sweepState(state_); }

void PixelArtStore::evictForMemoryPressure(bool critical) {
    Locked locked(*state_);
    state_->cache.evictForMemoryPressure(critical);
}

bool PixelArtStore::isThrowPoseStem(std::string_view stem) {
    auto contains = [stem](std::string_view part) { return stem.find(part) != std::string_view::npos; };
    // Example: "fox-flying-02" and "fox-airborne" match, but "fox-airborne-01" does not, since
    // "-airborne" must end the stem.
    if (contains("-flying") || stem.ends_with("-airborne") || contains("-landing") || contains("-grabbed")) {
        return true;
    }
    // Only the first three faint frames match: "fox-faint-01" does, "fox-faint-03" does not.
    return contains("-faint-") && (stem.ends_with("-00") || stem.ends_with("-01") || stem.ends_with("-02"));
}

std::uint64_t PixelArtStore::pendingMissesOnThisThread() { return pendingMisses; }

std::uint64_t PixelArtStore::addArrivalObserver(ArrivalObserver observer) {
    std::lock_guard guard(state_->lock);
    // Tokens start at 1 and only grow, so a removed token is never handed out again.
    const std::uint64_t token = state_->nextObserverToken++;
    state_->arrivalObservers.emplace_back(token, std::move(observer));
    return token;
}

void PixelArtStore::removeArrivalObserver(std::uint64_t token) {
    std::lock_guard guard(state_->lock);
    // An unknown token removes nothing.
    std::erase_if(state_->arrivalObservers, [token](const auto& entry) { return entry.first == token; });
}

// These queries take the plain lock, so they neither forget failures on a pack change nor release
// images.
bool PixelArtStore::isMissing(const std::string& stem) const {
    std::lock_guard guard(state_->lock);
    return state_->cache.isMissing(stem);
}

bool PixelArtStore::isDecoding(const std::string& stem) const {
    std::lock_guard guard(state_->lock);
    return state_->decoding.count(stem) != 0;
}

bool PixelArtStore::isDecodingAny() const {
    std::lock_guard guard(state_->lock);
    return !state_->decoding.empty();
}

std::int64_t PixelArtStore::residentBytes() const {
    std::vector<PixelArtImageRef> images;
    {
        std::lock_guard guard(state_->lock);
        // Only the references are copied under the lock; the sizes are summed after it is
        // released. The sum is each image's own report, which may differ from the cache's
        // approximate figure in cachedBytes.
        images = state_->cache.allImages();
    }
    std::int64_t bytes = 0;
    for (const auto& image : images) bytes += image->residentBytes();
    return bytes;
}

bool PixelArtStore::contains(const std::string& stem) const {
    std::lock_guard guard(state_->lock);
    return state_->cache.containsImage(stem);
}

std::int64_t PixelArtStore::cachedBytes() const {
    std::lock_guard guard(state_->lock);
    return state_->cache.cachedBytes();
}

}  // namespace glimmets
