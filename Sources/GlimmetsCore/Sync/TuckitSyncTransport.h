#pragma once

#include "TuckitSyncRecord.h"

#include <exception>
#include <optional>

namespace glimmets {

// A store of the one companion record. Calls block the calling thread (never the main thread's) and
// report failures by throwing whatever the store throws.
class TuckitSyncTransport {
public:
    virtual ~TuckitSyncTransport() = default;

    // The stored record, or none.
    virtual std::optional<TuckitSyncRecord> fetch() = 0;
    // Stores the record in place of whatever was stored.
    virtual void save(const TuckitSyncRecord& record) = 0;

    // Saves the paratrooper's tombstone for a reset at `deletedAt`; the save's failure is passed on.
    void resetCompanion(double deletedAt);
};

// Where companion sync is off: nothing is stored and nothing fails.
class NullTuckitSyncTransport final : public TuckitSyncTransport {
public:
    std::optional<TuckitSyncRecord> fetch() override { return std::nullopt; }
    void save(const TuckitSyncRecord&) override {}
};

// The record in memory, with failures to stage. No lock: one thread at a time.
class InMemoryTuckitSyncTransport final : public TuckitSyncTransport {
public:
    explicit InMemoryTuckitSyncTransport(std::optional<TuckitSyncRecord> stored = std::nullopt)
        : stored(std::move(stored)) {}

    // Fails with `fetchError` when set, else returns `stored`.
    std::optional<TuckitSyncRecord> fetch() override;
    // Fails with `saveError` when set and changes nothing; else replaces `stored`.
    void save(const TuckitSyncRecord& record) override;

    std::optional<TuckitSyncRecord> stored;
    std::exception_ptr saveError;
    std::exception_ptr fetchError;
};

}  // namespace glimmets
