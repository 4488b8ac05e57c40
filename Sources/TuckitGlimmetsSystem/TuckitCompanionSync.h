#pragma once

#include "Companion/TuckitCareState.h"
#include "Sync/TuckitSyncTransport.h"

#include <string_view>

namespace glimmets {

// The companion record's round trip: fetch, validate, merge, save; the paratrooper's record; and the
// reset's tombstone. Calls block on the transport: never on the main thread.
namespace TuckitCompanionSync {

inline constexpr std::string_view recordType = "TuckitCompanion";
inline constexpr std::string_view recordName = "current";

// The record to use from now on. A failed fetch gives `local` back and saves nothing; otherwise the
// fetched record (refused: none) is merged with `local` and the result is always saved, a failed save
// being ignored (the next reconcile merges again).
TuckitSyncRecord reconcile(const TuckitSyncRecord& local, TuckitSyncTransport& transport, double now);

// The paratrooper's live record.
TuckitSyncRecord makeRecord(double originX, double originY, const TuckitCareState& care, bool isGlimmetVisible,
                            double originUpdatedAt, double careUpdatedAt);

// Saves the paratrooper's tombstone; the transport's failure is passed on.
void resetCloudCompanion(TuckitSyncTransport& transport, double deletedAt);
// The same; true when the tombstone was saved, false (the failure dropped) otherwise.
bool resetCloudCompanionBestEffort(TuckitSyncTransport& transport, double deletedAt);

}  // namespace TuckitCompanionSync

}  // namespace glimmets
