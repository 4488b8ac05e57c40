#pragma once

#include "AchievementSyncSnapshot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace glimmets {

// The shared cloud record as a transport read it. `snapshot` is not validated; `changeTag` is opaque to
// everyone but the transport that issued it.
struct AchievementSyncRemotePayload {
    AchievementSyncSnapshot snapshot;
    std::string changeTag;

    bool operator==(const AchievementSyncRemotePayload&) const = default;
};

// Why a transport call failed. Any other exception from a transport counts as `unavailable`.
class AchievementSyncTransportFailure : public std::runtime_error {
public:
    enum class Kind {
        conflict,     // the stored record is not the expected one; `stored()` is the record now stored
        unavailable,  // no account, no network, no record where one was expected, or no better case
        malformed,    // the record exists but does not read as a snapshot
        cancelled,
    };

    static AchievementSyncTransportFailure conflict(AchievementSyncRemotePayload stored);
    static AchievementSyncTransportFailure unavailable() { return AchievementSyncTransportFailure(Kind::unavailable, {}); }
    static AchievementSyncTransportFailure malformed() { return AchievementSyncTransportFailure(Kind::malformed, {}); }
    static AchievementSyncTransportFailure cancelled() { return AchievementSyncTransportFailure(Kind::cancelled, {}); }

    Kind kind() const { return kind_; }
    // The record stored now; present for a conflict only.
    const std::optional<AchievementSyncRemotePayload>& stored() const { return stored_; }

    friend bool operator==(const AchievementSyncTransportFailure& a, const AchievementSyncTransportFailure& b) {
        return a.kind_ == b.kind_ && a.stored_ == b.stored_;
    }

private:
    AchievementSyncTransportFailure(Kind kind, std::optional<AchievementSyncRemotePayload> stored);

    Kind kind_;
    std::optional<AchievementSyncRemotePayload> stored_;
};

// The one shared achievement record, seen through optimistic concurrency. Calls block the calling
// thread (the sync worker's, never the main thread's) and report failures as
// AchievementSyncTransportFailure. The contract every transport keeps:
// - a save succeeds only while the record still carries the expected tag, or when no record exists and
//   no tag was expected; every successful save issues a new tag;
// - a save against an existing record with an absent or different expected tag fails with `conflict`,
//   carrying the record stored now.
class AchievementSyncTransport {
public:
    virtual ~AchievementSyncTransport() = default;

    // The stored record, or none when no record exists yet.
    virtual std::optional<AchievementSyncRemotePayload> fetch() = 0;
    // Stores `snapshot` in place of the record tagged `expectedChangeTag` (none: there was no record)
    // and returns the record now stored, with its new tag.
    virtual AchievementSyncRemotePayload save(const AchievementSyncSnapshot& snapshot,
                                              const std::optional<std::string>& expectedChangeTag) = 0;
};

// Stands in where no cloud can be used: every call fails as `unavailable`, so the device keeps its
// local state only.
class NullAchievementSyncTransport final : public AchievementSyncTransport {
public:
    std::optional<AchievementSyncRemotePayload> fetch() override;
    AchievementSyncRemotePayload save(const AchievementSyncSnapshot& snapshot,
                                      const std::optional<std::string>& expectedChangeTag) override;
};

// The record in memory, keeping the contract exactly, with tags 1, 2, 3 … and hooks to stage other
// devices writing in between. No lock: one thread at a time, as the sync worker uses it.
class InMemoryAchievementSyncTransport final : public AchievementSyncTransport {
public:
    // A stored tag that reads as a decimal integer n (an optional sign, then digits) starts the tags at n + 1.
    explicit InMemoryAchievementSyncTransport(std::optional<AchievementSyncRemotePayload> stored = std::nullopt);

    // Calls `fetchHook` first; never throws.
    std::optional<AchievementSyncRemotePayload> fetch() override;
    // Counts the call, installs `replaceBeforeNextSave`, then checks the tag. A failed save leaves the
    // stored record and the tags as they were, apart from the record it installed.
    AchievementSyncRemotePayload save(const AchievementSyncSnapshot& snapshot,
                                      const std::optional<std::string>& expectedChangeTag) override;

    const std::optional<AchievementSyncRemotePayload>& stored() const { return stored_; }
    // Every call to `save`, failed ones included.
    std::int64_t saveCount() const { return saveCount_; }

    // Installs a record as stored; a numeric tag n raises the next tag to at least n + 1, never lowers it.
    void replaceStored(AchievementSyncRemotePayload payload);
    // Leaves the tags and the save count alone.
    void dropStored() { stored_.reset(); }

    // Another device's record, installed just before the next save without moving the tags.
    std::optional<AchievementSyncRemotePayload> replaceBeforeNextSave;
    // Runs on the fetching thread at the start of every fetch.
    std::function<void()> fetchHook;

private:
    std::optional<AchievementSyncRemotePayload> stored_;
    std::int64_t saveCount_ = 0;
    std::int64_t nextTag_ = 1;  // only moves up after construction, so no tag is issued twice
};

}  // namespace glimmets
