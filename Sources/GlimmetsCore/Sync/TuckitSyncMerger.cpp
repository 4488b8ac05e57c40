/*
 * Merges the local companion record with a remote one. `resolve` first passes the remote through
 * `TuckitSyncRecordValidator::accepted`, so a refused remote behaves as absent. It then settles
 * tombstone against live or tombstone against tombstone, and hands two live copies to `mergeLive`.
 */
#include "TuckitSyncMerger.h"

#include "TuckitSyncRecordValidator.h"

namespace glimmets::TuckitSyncMerger {

namespace {

TuckitSyncRecord mergeLive(const TuckitSyncRecord& local, const TuckitSyncRecord& remote) {
    TuckitSyncRecord merged = local;
    // The remote origin group wins only when strictly later; on equal times the local group stays.
    if (local.originUpdatedAt < remote.originUpdatedAt) {
        merged.originX = remote.originX;
        merged.originY = remote.originY;
        merged.originUpdatedAt = remote.originUpdatedAt;
    }
    if (local.careUpdatedAt < remote.careUpdatedAt) {
        merged.hunger = remote.hunger;
        merged.energy = remote.energy;
        merged.happiness = remote.happiness;
        merged.careLastTick = remote.careLastTick;
        merged.playCount = remote.playCount;
        merged.unlockedStickerDazovov = remote.unlockedStickerDazovov;
        merged.isGlimmetVisible = remote.isGlimmetVisible;
        merged.careUpdatedAt = remote.careUpdatedAt;
    }
    // On equal care times the care stays local while a differing species comes from the remote.
    if (local.speciesId != remote.speciesId && local.careUpdatedAt <= remote.careUpdatedAt) {
        merged.speciesId = remote.speciesId;
    }
    // Both inputs are live here, so the merged record is live too.
    merged.deletedAt.reset();
    return merged;
}

}  // namespace

std::optional<TuckitSyncRecord> resolve(const std::optional<TuckitSyncRecord>& local,
                                        const std::optional<TuckitSyncRecord>& remoteCopy, double now) {
    const std::optional<TuckitSyncRecord> remote =
        remoteCopy ? TuckitSyncRecordValidator::accepted(*remoteCopy, now) : std::nullopt;
    if (!local) return remote;
    if (!remote) return local;

    if (local->isTombstone() && !remote->isTombstone()) {
        // The tombstone wins ties. With a reset at 100 and the live copy's later group time at
        // 100, the tombstone stands; at 101 the live copy does.
        return *local->deletedAt >= remote->contentUpdatedAt() ? local : remote;
    }
    if (remote->isTombstone() && !local->isTombstone()) {
        return *remote->deletedAt >= local->contentUpdatedAt() ? remote : local;
    }
    if (local->isTombstone()) {
        // Both are tombstones: the later reset wins, and on equal times the local one does.
        return *remote->deletedAt <= *local->deletedAt ? local : remote;
    }
    return mergeLive(*local, *remote);
}

}  // namespace glimmets::TuckitSyncMerger
