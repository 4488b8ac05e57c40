#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Features/Achievements/Sync/AchievementSyncAccountCacheStore.h"
#include "Features/Achievements/Sync/AchievementSyncBaselineStore.h"
#include "Sync/AchievementSyncGeneration.h"
#include "Sync/AchievementSyncTransport.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

class AchievementBackgroundWriter;

// How a reset of every device ended: `confirmed` once the empty state reached the cloud, otherwise
// `pending` (carried by the next pass that reaches it).
struct AchievementSyncResetEverywhereResult {
    enum class Kind { confirmed, pending };

    Kind kind = Kind::pending;
    std::int64_t resetGeneration = 0;

    static AchievementSyncResetEverywhereResult confirmed(std::int64_t generation) { return {Kind::confirmed, generation}; }
    static AchievementSyncResetEverywhereResult pending(std::int64_t generation) { return {Kind::pending, generation}; }
    bool operator==(const AchievementSyncResetEverywhereResult&) const = default;
};

// The desktop side of achievement sync: passes that import the local progress, exchange it with the one
// cloud record, adopt or confirm resets and hand other devices' unlocks to the banner; and the account
// binding of the local state. The merged state stays in memory: "progress.json" only ever holds what this
// device earned, and is replaced only to empty it.
//
// All work runs on the session's own worker thread, one job at a time in the order asked; every call
// returns at once (those with a result hand back a future). The generation is raised on the caller's
// thread as the job is queued, so a pass blocked in the transport drops its result as soon as sync is
// switched, the account changes or a reset starts. "progress.json" and "presentation.json" change only in jobs of the
// recorder's document writer, so they never race a recording. Never throws.
class AchievementDesktopSyncSession {
public:
    using Clock = std::function<AchievementDate()>;
    using ActorMaker = std::function<AchievementSyncActorID()>;

    struct Stores {
        AchievementProgressStore progress;
        AchievementSyncBaselineStore baseline;
        std::optional<AchievementPresentationStore> presentation;  // none: nothing is marked read or unread
    };

    // Touches no file. The account cache is "sync-account-cache.json" beside the baseline. `documentWriter`
    // must outlive the session. An empty `makeActor` makes a new random UUID.
    AchievementDesktopSyncSession(Stores stores, std::shared_ptr<AchievementSyncTransport> transport,
                                  std::vector<AchievementDefinition> definitions, Clock now,
                                  std::shared_ptr<AchievementSyncGeneration> generation, ActorMaker makeActor,
                                  AchievementBackgroundWriter& documentWriter, bool syncEnabled);
    // Stops as stop() does.
    ~AchievementDesktopSyncSession();

    AchievementDesktopSyncSession(const AchievementDesktopSyncSession&) = delete;
    AchievementDesktopSyncSession& operator=(const AchievementDesktopSyncSession&) = delete;

    const std::shared_ptr<AchievementSyncGeneration>& generation() const { return generation_; }

    // Ask for a pass: after the progress document was written; on sleep, wake, activation and quit.
    void noteLocalProgressChanged();
    void syncForLifecycle();
    void setSyncEnabled(bool enabled);
    // Sets, changes (parking the old account, restoring or starting the new) or clears the account. A
    // token that is not 8 to 64 letters, digits or hyphens changes nothing.
    void setAccountToken(const std::optional<std::string>& token);
    std::future<AchievementSyncResetEverywhereResult> resetEverywhere();
    // Returns once no pass loop runs, after every request made before the call.
    void waitUntilIdle();
    // The merged state of the last pass that reached the cloud, else the progress document.
    std::future<AchievementProgressState> journalProgress();

    // Every exchange in flight or to come ends at its next check, without saving or applying anything.
    void cancel() { cancelled_.store(true); }
    // Cancels, runs what is queued, and joins the worker. Later requests are dropped; later results come
    // back as the state of nothing done.
    void stop();

    static std::filesystem::path baselineFileURL(const std::filesystem::path& progressFileURL) {
        return AchievementSyncBaselineStore::fileURLBeside(progressFileURL);
    }

private:
    // Queues a job on the worker and hands it the generation it was queued under; with `raiseGeneration`
    // the generation is raised in the same step, so that the order of generations and the order of the
    // queue agree (a pass never runs under a generation raised for a job still behind it). None once stopped.
    std::optional<std::int64_t> enqueue(std::function<void(std::int64_t)> job, bool raiseGeneration);
    bool enqueue(std::function<void()> job);
    // Runs `work` as a job of the document writer and waits for it; its exception comes back here.
    void onDocumentWriter(const std::function<void()>& work) const;

    bool accountGuardRefuses() const;
    void requestPass();
    void startLoop();
    void loopStep(std::int64_t captured);
    void finishLoop();
    void runPass(std::int64_t captured);
    void runPassSafely(std::int64_t captured);
    bool stillCurrent(std::int64_t captured) const;

    void swapAccounts(const std::string& oldToken, const std::string& newToken);
    AchievementSyncResetEverywhereResult runResetEverywhere(std::int64_t captured);
    void adoptResetGeneration(std::int64_t generation);
    void clearPendingReset(std::int64_t confirmedGeneration);
    void applyHandoff(const AchievementSyncAccepted& current, const AchievementSyncAccepted& local);
    // The empty state at the next revision; false for a document of a newer schema or a failed write.
    bool emptyProgress() const;
    // The progress document's state; the empty state for any other read.
    AchievementProgressState localProgress() const;
    void markAllRead() const;
    AchievementSyncLocalBaseline freshBaseline(const std::string& token) const;

    Stores stores_;
    AchievementSyncAccountCacheStore accountCache_;
    std::shared_ptr<AchievementSyncTransport> transport_;
    std::vector<AchievementDefinition> definitions_;
    Clock now_;
    std::shared_ptr<AchievementSyncGeneration> generation_;
    ActorMaker makeActor_;
    AchievementBackgroundWriter& documentWriter_;
    std::atomic<bool> cancelled_{false};

    // What the caller's side has asked for so far, in queue order: a change is judged against the last
    // request, which is what the worker will hold when it reaches it.
    std::mutex requestMutex_;
    bool requestedSyncEnabled_;
    std::optional<std::string> requestedToken_;
    bool refusedTokenLogged_ = false;

    // The worker's own state.
    bool syncEnabled_;
    std::optional<std::string> accountToken_;
    std::optional<AchievementSyncAccepted> latestAccepted_;
    bool dirty_ = false;
    bool loopRunning_ = false;
    std::vector<std::promise<void>> idleWaiters_;

    std::mutex workerMutex_;
    std::unique_ptr<AchievementBackgroundWriter> worker_;  // last: its jobs use every member above
};

}  // namespace glimmets
