#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Sync/TuckitSyncRecordValidator.h"
#include "Sync/TuckitSyncTransport.h"

#include <cstdint>
#include <functional>
#include <memory>

class QThreadPool;

namespace glimmets {

class GlimmetWindowController;

// The paratrooper's resting place shared through the companion record: each saved position is pushed
// into the record, and a spawned paratrooper takes the record's origin over once. A generation,
// raised at quit and when the paratrooper is put away, drops every push and pull started before it.
// Fetching, validating and building run on a worker; only the pull's call back runs on the main thread.
// Failures are silent and never retried: the next saved position pushes again.
class MacParatrooperSync {
public:
    using TransportMaker = std::function<std::unique_ptr<TuckitSyncTransport>()>;
    using OriginCallback = std::function<void(DesktopPoint origin)>;
    // The companion record's round trip: fetch, merge with the local record, save; the record in use after.
    using Reconciler = std::function<TuckitSyncRecord(const TuckitSyncRecord& local, TuckitSyncTransport&, double now)>;

    // The sync library's side comes in from the application, as every host service does.
    struct Dependencies {
        TransportMaker makeTransport = {};          // none: nothing is pushed or pulled
        std::function<double()> now = {};           // seconds since 1970; the system time by default
        TuckitSyncRecordValidator::SpeciesTest isKnownSpecies = {};  // the catalogue's test by default
        QThreadPool* pool = nullptr;                // the global pool by default
        Reconciler reconcile = {};                  // none: pushes are dropped
    };

    explicit MacParatrooperSync(Dependencies dependencies);
    ~MacParatrooperSync();
    MacParatrooperSync(const MacParatrooperSync&) = delete;
    MacParatrooperSync& operator=(const MacParatrooperSync&) = delete;

    // The process's one sync, reached by the paratrooper's host; none until the application installs it.
    static std::shared_ptr<MacParatrooperSync> shared();
    static void setShared(std::shared_ptr<MacParatrooperSync> sync);

    // Main thread. Pushes and pulls started before are dropped at their next check.
    void advanceGeneration();
    std::uint64_t generation() const;

    // Calls back at most once, on the main thread, with the origin of an accepted, live record, unless
    // the generation changed meanwhile.
    void pullOriginIfAvailable(OriginCallback callback);
    // One push runs at a time, so an older origin never lands after a newer one; an origin pushed while
    // one runs waits, replacing any origin already waiting.
    void pushOrigin(DesktopPoint origin);

    // The host's side: a saved position pushes, a put-away raises the generation.
    static void attachTo(GlimmetWindowController& host);

private:
    struct Shared;
    std::shared_ptr<Shared> state_;
};

}  // namespace glimmets
