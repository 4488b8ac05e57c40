/*
 * Keeps the paratrooper's saved desktop origin in step with the companion record, doing the work
 * on worker threads. A shared state object carries the injected dependencies, a generation counter
 * and the push queue, and is owned jointly by the sync and by every task it queues. Each task
 * captures the generation when it is requested and stops once that value has changed, so
 * destruction and a put-away cancel work in flight. Pushes run one at a time. A push that arrives
 * mid-run parks its origin in a single waiting slot, which the running task drains. A pull fetches
 * and validates off the main thread, then queues its callback to the application object.
 */
#include "MacParatrooperSync.h"

#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

namespace glimmets {

namespace {

// Seconds since the system clock's epoch, with a fractional part; used when no `now` dependency is
// injected.
double systemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The stored record's care carried over into a push; the defaults when it is absent or refused.
TuckitSyncRecord pushRecord(const std::optional<TuckitSyncRecord>& stored, DesktopPoint origin, double now) {
    // Species, origin and deletion are overwritten below in every case, so only the care fields
    // survive from an accepted stored record.
    TuckitSyncRecord record = stored ? *stored : TuckitSyncRecord{};
    record.speciesId = std::string(TuckitSyncRecord::paratrooperSpeciesId);
    record.originX = origin.x;
    record.originY = origin.y;
    record.originUpdatedAt = now;
    // Clearing the deletion mark makes the pushed record live again, even when the stored one had
    // been deleted.
    record.deletedAt.reset();
    // With no accepted stored record, care starts full and fresh: hunger, energy and happiness at
    // 1, no plays, no sticker, visible.
    if (!stored) {
        record.hunger = record.energy = record.happiness = 1;
        record.careLastTick = 0;
        record.playCount = 0;
        record.unlockedStickerDazovov = false;
        record.isGlimmetVisible = true;
        record.careUpdatedAt = 0;
    }
    return record;
}

}  // namespace

// Held through a shared_ptr that each queued task copies, so a task keeps this alive even after
// its MacParatrooperSync is gone.
struct MacParatrooperSync::Shared {
    Dependencies dependencies;
    // A task compares this with the value it captured and gives up at its next check when they
    // differ.
    std::atomic<std::uint64_t> generation{0};

    std::mutex pushLock;  // guards the two below
    bool pushRunning = false;
    // At most one origin waits, paired with the generation captured at its request; a newer
    // request overwrites it.
    std::optional<std::pair<DesktopPoint, std::uint64_t>> waitingPush;

    // A fresh transport for every fetch; null without a maker, which turns both push and pull into
    // no-ops.
    std::unique_ptr<TuckitSyncTransport> transport() const {
        return dependencies.makeTransport ? dependencies.makeTransport() : nullptr;
    }
    double now() const { return dependencies.now ? dependencies.now() : systemNow(); }
    bool knows(std::string_view species) const {
        return dependencies.isKnownSpecies ? dependencies.isKnownSpecies(species)
                                           : TuckitSyncRecordValidator::isCatalogSpecies(species);
    }
    // An absent record stays absent; otherwise the validator judges it at time `at` against the
    // species test, and nullopt means refused.
    std::optional<TuckitSyncRecord> accepted(const std::optional<TuckitSyncRecord>& record, double at) const {
        if (!record) return std::nullopt;
        return TuckitSyncRecordValidator::accepted(*record, at, [this](std::string_view id) { return knows(id); });
    }
    QThreadPool& pool() const { return dependencies.pool ? *dependencies.pool : *QThreadPool::globalInstance(); }

    // Runs on a worker: fetch, build the local record, reconcile. The generation is checked again
    // after the fetch and after the build, so a put-away mid-push stops before the save.
    void push(DesktopPoint origin, std::uint64_t captured) const {
        if (generation.load() != captured || !dependencies.reconcile) return;
        const auto store = transport();
        if (!store) return;
        std::optional<TuckitSyncRecord> fetched;
        try {
            fetched = store->fetch();
        } catch (...) {
            // Only the care falls back to its defaults.
        }
        if (generation.load() != captured) return;
        const double at = now();
        const TuckitSyncRecord local = pushRecord(accepted(fetched, at), origin, at);
        if (generation.load() != captured) return;
        try {
            // The reconciled record is ignored here, and any exception ends this push without
            // further effect.
            dependencies.reconcile(local, *store, at);
        } catch (...) {
        }
    }
};

MacParatrooperSync::MacParatrooperSync(Dependencies dependencies) : state_(std::make_shared<Shared>()) {
    state_->dependencies = std::move(dependencies);
}

// Tasks still queued or running keep the shared state alive; raising the generation here makes
// them stop at their next check.
MacParatrooperSync::~MacParatrooperSync() { advanceGeneration(); }

namespace {
// Function-local static, created on first use; holds the one process-wide sync that setShared
// installs.
std::shared_ptr<MacParatrooperSync>& sharedSlot() {
    static std::shared_ptr<MacParatrooperSync> slot;
    return slot;
}
}  // namespace

std::shared_ptr<MacParatrooperSync> MacParatrooperSync::shared() { return sharedSlot(); }
void MacParatrooperSync::setShared(std::shared_ptr<MacParatrooperSync> sync) { sharedSlot() = std::move(sync); }

void MacParatrooperSync::advanceGeneration() { state_->generation.fetch_add(1); }
std::uint64_t MacParatrooperSync::generation() const { return state_->generation.load(); }

void MacParatrooperSync::pullOriginIfAvailable(OriginCallback callback) {
    // Captured on the calling thread before queuing, so an advance before the task even starts
    // already cancels it.
    const std::uint64_t captured = state_->generation.load();
    state_->pool().start([state = state_, captured, callback = std::move(callback)]() mutable {
        if (state->generation.load() != captured) return;
        const auto store = state->transport();
        if (!store) return;
        std::optional<TuckitSyncRecord> fetched;
        try {
            fetched = store->fetch();
        } catch (...) {
            // Unlike a push, which carries on with default care, a failed fetch here means no
            // callback at all.
            return;
        }
        const auto record = state->accepted(fetched, state->now());
        // A record that is accepted but marked deleted yields no origin.
        if (!record || record->deletedAt) return;
        const DesktopPoint origin{record->originX, record->originY};
        // Queued to the application object's thread. The generation is checked there once more,
        // because a put-away can land between the fetch and delivery.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, captured, origin, callback = std::move(callback)] {
                if (state->generation.load() == captured && callback) callback(origin);
            },
            Qt::QueuedConnection);
    });
}

void MacParatrooperSync::pushOrigin(DesktopPoint origin) {
    const std::uint64_t captured = state_->generation.load();
    {
        std::lock_guard guard(state_->pushLock);
        // While a push runs, the new origin only replaces the waiting slot. Example: A, B and C
        // are saved while A is still pushing. C overwrites B, so C goes after A and B is never
        // pushed.
        if (state_->pushRunning) {
            state_->waitingPush = std::make_pair(origin, captured);
            return;
        }
        state_->pushRunning = true;
    }
    // pushRunning is cleared under the same lock that finds the slot empty. A request arriving at
    // any moment is therefore either drained by this loop or sees pushRunning false and starts its
    // own task.
    state_->pool().start([state = state_, origin, captured] {
        std::pair<DesktopPoint, std::uint64_t> next{origin, captured};
        while (true) {
            // Called outside the lock, so new requests can queue while the fetch and save are
            // under way.
            state->push(next.first, next.second);
            std::lock_guard guard(state->pushLock);
            if (!state->waitingPush) {
                state->pushRunning = false;
                return;
            }
            next = *state->waitingPush;
            state->waitingPush.reset();
        }
    });
}

namespace {

// Looks up whichever sync is installed at each event; with none installed, both events do nothing.
class ParatrooperSyncCompanion final : public GlimmetHostCompanion {
public:
    void hostDidPersistPosition(GlimmetWindowController&, DesktopPoint origin) override {
        if (auto sync = MacParatrooperSync::shared()) sync->pushOrigin(origin);
    }
    void hostDidPutAway(GlimmetWindowController&) override {
        if (auto sync = MacParatrooperSync::shared()) sync->advanceGeneration();
    }
};

}  // namespace

// Each host gets its own companion, which holds no reference to a sync and looks up the shared one
// on every event.
void MacParatrooperSync::attachTo(GlimmetWindowController& host) {
    host.addCompanion(std::make_unique<ParatrooperSyncCompanion>());
}

}  // namespace glimmets
