/*
 * Runs the companion record's sync round over any transport, builds the paratrooper's live record,
 * and saves the reset tombstone either strictly or best-effort.
 */
#include "TuckitCompanionSync.h"

#include "Sync/TuckitSyncMerger.h"
#include "Sync/TuckitSyncRecordValidator.h"

namespace glimmets::TuckitCompanionSync {

TuckitSyncRecord reconcile(const TuckitSyncRecord& local, TuckitSyncTransport& transport, double now) {
    std::optional<TuckitSyncRecord> remote;
    try {
        // Any exception type from fetch counts as a failed fetch.
        remote = transport.fetch();
    } catch (...) {
        // No account, no network: this computer keeps its own copy until the next try.
        return local;
    }
    // The fetched record is validated here against the caller's now, whatever the transport
    // already did. A refused record becomes no remote record.
    if (remote) remote = TuckitSyncRecordValidator::accepted(*remote, now);
    const auto merged = TuckitSyncMerger::resolve(local, remote, now);
    // When the merger yields no record, local is returned and nothing is saved.
    if (!merged) return local;
    try {
        transport.save(*merged);
    } catch (...) {
        // Lost to another device's save, or offline: the next reconcile merges again.
    }
    // The merged record is returned even when the save above threw.
    return *merged;
}

TuckitSyncRecord makeRecord(double originX, double originY, const TuckitCareState& care, bool isGlimmetVisible,
                            double originUpdatedAt, double careUpdatedAt) {
    TuckitSyncRecord record;
    // Always the paratrooper species; this function never sets deletedAt.
    record.speciesId = std::string(TuckitSyncRecord::paratrooperSpeciesId);
    record.originX = originX;
    record.originY = originY;
    record.originUpdatedAt = originUpdatedAt;
    record.hunger = care.hunger;
    record.energy = care.energy;
    record.happiness = care.happiness;
    record.careLastTick = care.lastTick;
    record.playCount = care.playCount;
    record.unlockedStickerDazovov = care.unlockedStickerDazovov;
    record.isGlimmetVisible = isGlimmetVisible;
    record.careUpdatedAt = careUpdatedAt;
    return record;
}

void resetCloudCompanion(TuckitSyncTransport& transport, double deletedAt) { transport.resetCompanion(deletedAt); }

// True only when resetCompanion returns normally. An exception of any type is swallowed and gives
// false.
bool resetCloudCompanionBestEffort(TuckitSyncTransport& transport, double deletedAt) {
    try {
        transport.resetCompanion(deletedAt);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace glimmets::TuckitCompanionSync
