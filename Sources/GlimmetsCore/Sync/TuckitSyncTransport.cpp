/*
 * Saves a reset as a paratrooper tombstone through any store, and provides the in-memory store.
 * That store throws a staged error before reading or changing `stored`.
 */
#include "TuckitSyncTransport.h"

namespace glimmets {

void TuckitSyncTransport::resetCompanion(double deletedAt) {
    save(TuckitSyncRecord::tombstone(deletedAt, std::string(TuckitSyncRecord::paratrooperSpeciesId)));
}

std::optional<TuckitSyncRecord> InMemoryTuckitSyncTransport::fetch() {
    // When staged, the error is rethrown on every call until cleared.
    if (fetchError) std::rethrow_exception(fetchError);
    return stored;
}

void InMemoryTuckitSyncTransport::save(const TuckitSyncRecord& record) {
    // Throwing first leaves `stored` unchanged on a failed save.
    if (saveError) std::rethrow_exception(saveError);
    stored = record;
}

}  // namespace glimmets
