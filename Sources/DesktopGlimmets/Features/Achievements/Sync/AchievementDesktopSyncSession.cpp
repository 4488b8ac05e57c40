/*
 * Runs achievement sync as jobs on a private worker. Calls from other threads only queue jobs. A
 * pass loop repeats runPass while requests keep marking the session dirty. Each pass imports local
 * progress, reconciles it with the cloud through the transport, then applies the accepted result.
 * A shared generation is raised whenever a job that changes sync, the account or a reset is
 * queued, and stillCurrent lets passes under an older value drop their results.
 */
#include "AchievementDesktopSyncSession.h"

#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Foundation/Log.h"
#include "Foundation/Uuid.h"
#include "Sync/AchievementSyncExchange.h"
#include "Sync/AchievementSyncJournalState.h"
#include "Sync/AchievementSyncLocalMigration.h"

#include <exception>
#include <utility>

namespace glimmets {

// A missing transport or generation becomes a null transport or a fresh generation, so later code
// dereferences both without checks. The account cache path is read from stores_ after the move,
// which relies on stores_ being declared before accountCache_.
AchievementDesktopSyncSession::AchievementDesktopSyncSession(Stores stores, std::shared_ptr<AchievementSyncTransport> transport,
                                                             std::vector<AchievementDefinition> definitions, Clock now,
                                                             std::shared_ptr<AchievementSyncGeneration> generation,
                                                             ActorMaker makeActor, AchievementBackgroundWriter& documentWriter,
                                                             bool syncEnabled)
    : stores_(std::move(stores)),
      accountCache_(AchievementSyncAccountCacheStore::fileURLBeside(stores_.baseline.fileURL())),
      transport_(transport ? std::move(transport) : std::make_shared<NullAchievementSyncTransport>()),
      definitions_(std::move(definitions)),
      now_(std::move(now)),
      generation_(generation ? std::move(generation) : std::make_shared<AchievementSyncGeneration>()),
      makeActor_(makeActor ? std::move(makeActor)
                           : ActorMaker([] { return AchievementSyncActorID::make([] { return Uuid::random(); }); })),
      documentWriter_(documentWriter),
      requestedSyncEnabled_(syncEnabled),
      syncEnabled_(syncEnabled),
      worker_(std::make_unique<AchievementBackgroundWriter>()) {}

AchievementDesktopSyncSession::~AchievementDesktopSyncSession() { stop(); }

void AchievementDesktopSyncSession::stop() {
    cancel();
    // The worker is taken out under the lock, so every later enqueue sees null and refuses. It is
    // destroyed outside the lock because queued jobs such as loopStep call enqueue themselves and
    // would block on workerMutex_ while the worker joins.
    std::unique_ptr<AchievementBackgroundWriter> worker;
    {
        std::lock_guard lock(workerMutex_);
        worker = std::move(worker_);
    }
    worker.reset();  // runs the queue, whose passes now end at their first check, then joins
}

std::optional<std::int64_t> AchievementDesktopSyncSession::enqueue(std::function<void(std::int64_t)> job, bool raiseGeneration) {
    std::lock_guard lock(workerMutex_);
    if (!worker_) return std::nullopt;
    // A plain job runs under the value current when it was queued; a raising job gets the value
    // invalidate() returns. Both are read under workerMutex_ with the queue insert.
    const std::int64_t generation = raiseGeneration ? generation_->invalidate() : generation_->value();
    worker_->enqueue([job = std::move(job), generation] { job(generation); });
    return generation;
}

// For jobs that ignore the generation: it never raises it and reports only whether the job was
// queued.
bool AchievementDesktopSyncSession::enqueue(std::function<void()> job) {
    return enqueue([job = std::move(job)](std::int64_t) { job(); }, false).has_value();
}

// Blocks the calling thread until the document writer has run `work`. The by-reference captures
// rely on finished.get() keeping this frame alive until the job ends, and get() rethrows what
// `work` threw.
void AchievementDesktopSyncSession::onDocumentWriter(const std::function<void()>& work) const {
    std::promise<void> done;
    auto finished = done.get_future();
    documentWriter_.enqueue([&work, &done] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

// Requests

void AchievementDesktopSyncSession::noteLocalProgressChanged() {
    // requestPass reads worker-owned state (syncEnabled_, accountToken_, dirty_), so it is queued
    // rather than called here.
    enqueue([this] { requestPass(); });
}

void AchievementDesktopSyncSession::syncForLifecycle() {
    enqueue([this] { requestPass(); });
}

void AchievementDesktopSyncSession::requestPass() {
    // A refused request leaves dirty_ alone. An accepted one sets it, and a loop that is already
    // running picks it up at its next step.
    if (!syncEnabled_ || accountGuardRefuses()) return;
    dirty_ = true;
    startLoop();
}

// The request's state and the queue change under one lock, so the worker meets the requests in the
// order they were judged in.
void AchievementDesktopSyncSession::setSyncEnabled(bool enabled) {
    std::lock_guard lock(requestMutex_);
    // Compared with the last request, not with syncEnabled_, so an on-then-off pair that comes
    // before the worker catches up still queues both changes.
    if (enabled == requestedSyncEnabled_) return;
    requestedSyncEnabled_ = enabled;
    // Enabling starts a pass unless the account guard refuses. Disabling, or a refused enable,
    // clears dirty_ and the last merge, so journalProgress falls back to the progress document.
    const auto apply = [this, enabled](std::int64_t) {
        syncEnabled_ = enabled;
        if (enabled && !accountGuardRefuses()) {
            dirty_ = true;
            startLoop();
            return;
        }
        dirty_ = false;
        latestAccepted_.reset();
    };
    enqueue(apply, true);
}

void AchievementDesktopSyncSession::setAccountToken(const std::optional<std::string>& token) {
    std::lock_guard lock(requestMutex_);
    if (token && !AchievementSyncActorID::isOpaque(*token)) {
        // Once, and never with the token itself.
        if (!refusedTokenLogged_) logLine("AchievementSync", "an account token that is not an opaque id was refused");
        refusedTokenLogged_ = true;
        return;
    }
    // Repeats are ignored, including two empty tokens in a row.
    if (token == requestedToken_) return;
    const std::optional<std::string> old = std::exchange(requestedToken_, token);
    // With an earlier account, everything is marked read; a switch also swaps the accounts, and
    // clearing skips the swap. Either way no pass starts. Going from no account to one only sets
    // the token, and starts a pass when sync is on.
    const auto apply = [this, old, token](std::int64_t) {
        latestAccepted_.reset();
        if (old) {
            markAllRead();
            if (token) swapAccounts(*old, *token);
            accountToken_ = token;
            dirty_ = false;  // no pass: the next request starts one
            return;
        }
        accountToken_ = token;
        if (syncEnabled_) {
            dirty_ = true;
            startLoop();
        }
    };
    enqueue(apply, true);
}

std::future<AchievementSyncResetEverywhereResult> AchievementDesktopSyncSession::resetEverywhere() {
    // The promise is shared so the queued job can outlive this call. Once stopped, the future is
    // fulfilled at once as pending with generation 0.
    auto promise = std::make_shared<std::promise<AchievementSyncResetEverywhereResult>>();
    auto result = promise->get_future();
    if (!enqueue([this, promise](std::int64_t captured) { promise->set_value(runResetEverywhere(captured)); }, true)) {
        promise->set_value(AchievementSyncResetEverywhereResult::pending(0));
    }
    return result;
}

void AchievementDesktopSyncSession::waitUntilIdle() {
    std::promise<void> idle;
    auto done = idle.get_future();
    // Run as a job so loopRunning_ is seen after every earlier request. While a loop runs, the
    // promise is parked for finishLoop to fulfil. Capturing `idle` by reference relies on
    // done.get() blocking until the job has set or moved it.
    if (!enqueue([this, &idle] {
            if (loopRunning_) idleWaiters_.push_back(std::move(idle));
            else idle.set_value();
        })) {
        return;
    }
    done.get();
}

std::future<AchievementProgressState> AchievementDesktopSyncSession::journalProgress() {
    auto promise = std::make_shared<std::promise<AchievementProgressState>>();
    auto result = promise->get_future();
    // Read on the worker so latestAccepted_ is touched only there. After stop, the document is
    // read on the caller's thread instead.
    if (!enqueue([this, promise] {
            promise->set_value(latestAccepted_ ? AchievementSyncJournalState::progressState(*latestAccepted_, definitions_)
                                               : localProgress());
        })) {
        promise->set_value(localProgress());
    }
    return result;
}

AchievementProgressState AchievementDesktopSyncSession::localProgress() const {
    auto read = stores_.progress.read();
    return read.isReady() ? std::move(read.state) : AchievementProgressState::empty;
}

// The pass loop

bool AchievementDesktopSyncSession::accountGuardRefuses() const {
    // With a token it never refuses. Without one it refuses only when the baseline reads ready and
    // records an account token; a missing or unreadable baseline does not refuse.
    if (accountToken_) return false;
    const auto baseline = stores_.baseline.read();
    return baseline.isReady() && baseline.state.accountToken.has_value();
}

bool AchievementDesktopSyncSession::stillCurrent(std::int64_t captured) const {
    // Stale once cancelled, or once any raising enqueue has moved the generation past the captured
    // value.
    return !cancelled_.load() && generation_->value() == captured;
}

void AchievementDesktopSyncSession::startLoop() {
    // loopRunning_ keeps one loop at a time. Every step reuses the value captured by the first, so
    // any raise ends the loop at its next step. If the worker is gone, finishLoop runs at once so
    // waiters are released.
    if (loopRunning_) return;
    loopRunning_ = true;
    if (!enqueue([this](std::int64_t captured) { loopStep(captured); }, false)) finishLoop();
}

// One turn of the loop. The next turn is queued behind whatever was asked meanwhile, so requests that
// came during a pass are seen as one `dirty` before the loop decides whether to go on.
void AchievementDesktopSyncSession::loopStep(std::int64_t captured) {
    // Ends when no request came since the last pass, when sync is off, or when the generation
    // moved. The next request starts a new loop under the generation current then.
    if (!dirty_ || !syncEnabled_ || !stillCurrent(captured)) {
        finishLoop();
        return;
    }
    dirty_ = false;
    runPassSafely(captured);
    if (!enqueue([this, captured] { loopStep(captured); })) finishLoop();
}

void AchievementDesktopSyncSession::finishLoop() {
    loopRunning_ = false;
    // Waiters are moved out before being fulfilled, and clear() leaves the moved-from vector empty
    // for the next loop.
    auto waiters = std::move(idleWaiters_);
    idleWaiters_.clear();
    for (auto& waiter : waiters) waiter.set_value();
}

void AchievementDesktopSyncSession::runPassSafely(std::int64_t captured) {
    try {
        runPass(captured);
    } catch (const std::exception& error) {
        // An unlock handler that throws, say: the loop must still end, or waitUntilIdle() never returns.
        logLine("AchievementSync", std::string("a sync pass failed: ") + error.what());
    }
}

void AchievementDesktopSyncSession::runPass(std::int64_t captured) {
    if (!stillCurrent(captured)) return;
    const auto read = stores_.progress.read();
    // A document of a newer schema is neither synced nor changed.
    if (read.status == AchievementDocumentReadStatus::unsupportedSchema) return;
    // Any other read that is not ready is synced as the empty state.
    const AchievementProgressState& progress = read.isReady() ? read.state : AchievementProgressState::empty;

    AchievementSyncLocalImport prepared;
    try {
        prepared = AchievementSyncLocalMigration::prepare(progress, stores_.baseline, definitions_, accountToken_, makeActor_);
    } catch (const std::exception&) {
        return;  // an unusable baseline or a failed write: the next request tries again
    }
    if (!stillCurrent(captured)) return;

    std::optional<AchievementSyncAccepted> local;
    // imported uses the accepted state prepare built. alreadyImported and bound snapshot the
    // current progress under the baseline's actor and reset generation, or nothing when there is
    // no actor. A refused switch or an invalid token syncs nothing.
    switch (prepared.kind) {
        case AchievementSyncLocalImport::Kind::imported:
            local = prepared.accepted;
            break;
        case AchievementSyncLocalImport::Kind::alreadyImported:
        case AchievementSyncLocalImport::Kind::bound:
            if (const auto actor = prepared.baseline->actorID()) {
                local = AchievementSyncLocalMigration::snapshot(progress, definitions_, *actor,
                                                                prepared.baseline->resetGeneration);
            }
            break;
        case AchievementSyncLocalImport::Kind::refusedAccountSwitch:
        case AchievementSyncLocalImport::Kind::invalidAccountToken:
            break;
    }
    if (!local) return;

    const auto generation = generation_;
    // The exchange may block in the transport for up to maxAttempts tries; it polls cancelled_ and
    // reads the generation's current value through the given callback.
    const auto result = AchievementSyncExchange::reconcile(
        *local, definitions_, now_(), *transport_, AchievementSyncSession{captured},
        [generation] { return generation->current(); }, AchievementSyncExchange::maxAttempts,
        [](std::int64_t) {}, [this] { return cancelled_.load(); });
    // Checked again because a raise during the exchange means its result belongs to a state that
    // no longer holds.
    if (!stillCurrent(captured)) return;

    using Kind = AchievementSyncExchangeResult::Kind;
    // Only these three kinds are used, and each is taken to carry `accepted`; any other result
    // leaves latestAccepted_ and the files as they were.
    if (result.kind != Kind::saved && result.kind != Kind::unchanged && result.kind != Kind::adoptedNewerGeneration) return;
    const AchievementSyncAccepted& accepted = *result.accepted;
    latestAccepted_ = accepted;
    // A newer reset generation is adopted first, so clearing the pending reset and the handoff
    // both work against the generation now accepted.
    if (result.kind == Kind::adoptedNewerGeneration) adoptResetGeneration(accepted.snapshot.resetGeneration);
    clearPendingReset(accepted.snapshot.resetGeneration);
    applyHandoff(accepted, *local);
}

}  // namespace glimmets
