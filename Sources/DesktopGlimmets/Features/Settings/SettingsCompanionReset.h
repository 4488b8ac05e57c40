#pragma once

#include "Sync/TuckitSyncTransport.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace glimmets {

// The settings' reset of the companion's cloud record: the paratrooper's tombstone saved on a worker
// thread (the transport blocks), the outcome handed back on the main thread.
class SettingsCompanionReset {
public:
    using Action = std::function<void(double deletedAt, std::function<void(bool written)>)>;

    // The settings' reset action over this transport when it is the cloud one; none otherwise, so that
    // a reset with companion sync off never reads as an updated cloud record.
    static Action actionFor(std::unique_ptr<TuckitSyncTransport> transport);

    explicit SettingsCompanionReset(std::shared_ptr<TuckitSyncTransport> transport);
    // Waits for a reset still running.
    ~SettingsCompanionReset();

    SettingsCompanionReset(const SettingsCompanionReset&) = delete;
    SettingsCompanionReset& operator=(const SettingsCompanionReset&) = delete;

    // Returns at once; `done` runs on the main thread with whether the tombstone was saved. A reset
    // asked for while one runs waits for it on the worker, so the two never overlap.
    void reset(double deletedAt, std::function<void(bool written)> done);

private:
    std::shared_ptr<TuckitSyncTransport> transport_;
    std::mutex mutex_;
    std::thread worker_;
};

}  // namespace glimmets
