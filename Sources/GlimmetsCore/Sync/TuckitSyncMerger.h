#pragma once

#include "TuckitSyncRecord.h"

#include <optional>

namespace glimmets {

// Merges this computer's companion record with the one another device stored.
namespace TuckitSyncMerger {

// Only the remote copy is validated (a refused one counts as absent). A tombstone beats a live copy whose
// content is not newer than the reset, and of two tombstones the later wins (equal: the local). Two live
// copies merge group by group, each group from the copy with the strictly later time (equal: the local),
// and a differing species id comes from the remote unless the local care time is later.
std::optional<TuckitSyncRecord> resolve(const std::optional<TuckitSyncRecord>& local,
                                        const std::optional<TuckitSyncRecord>& remote, double now);

}  // namespace TuckitSyncMerger

}  // namespace glimmets
