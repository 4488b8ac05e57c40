/*
 * Saves the companion's cloud tombstone on a worker thread and reports the outcome on the main
 * thread, with each reset starting only after the one before it has finished.
 */
#include "SettingsCompanionReset.h"

#include "CloudKitTuckitSyncTransport.h"
#include "MainThread.h"
#include "TuckitCompanionSync.h"

namespace glimmets {

SettingsCompanionReset::Action SettingsCompanionReset::actionFor(std::unique_ptr<TuckitSyncTransport> transport) {
    // Any transport other than the cloud one yields an empty action, which the settings take to
    // mean that companion sync is off.
    if (dynamic_cast<CloudKitTuckitSyncTransport*>(transport.get()) == nullptr) return {};
    // Shared ownership lets the returned action keep this object, and so its worker thread, alive
    // for as long as the action exists.
    auto reset = std::make_shared<SettingsCompanionReset>(std::move(transport));
    return [reset](double deletedAt, std::function<void(bool)> done) { reset->reset(deletedAt, std::move(done)); };
}

SettingsCompanionReset::SettingsCompanionReset(std::shared_ptr<TuckitSyncTransport> transport)
    : transport_(std::move(transport)) {}

// Each worker joins the one before it, so joining the newest worker waits for the whole chain.
SettingsCompanionReset::~SettingsCompanionReset() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) worker_.join();
}

void SettingsCompanionReset::reset(double deletedAt, std::function<void(bool)> done) {
    std::lock_guard lock(mutex_);
    // The new worker takes the previous thread by move, so worker_ holds only the newest thread,
    // and the lock stops two callers from replacing it at once.
    worker_ = std::thread([previous = std::move(worker_), transport = transport_, deletedAt,
                           done = std::move(done)]() mutable {
        if (previous.joinable()) previous.join();
        const bool written = TuckitCompanionSync::resetCloudCompanionBestEffort(*transport, deletedAt);
        MainThread::post([done = std::move(done), written] {
            if (done) done(written);
        });
    });
}

}  // namespace glimmets
