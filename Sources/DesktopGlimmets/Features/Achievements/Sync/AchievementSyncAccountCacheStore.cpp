/*
 * Keeps parked accounts in one document whose state is a list of entries, each holding a token, a
 * baseline, progress and that progress's revision. park reads the live progress, drops any entry
 * with the same token, appends the new entry at the end and rewrites the whole document. restore
 * finds the entry by token and writes its baseline and progress back into the stores it is given.
 * Each call reads the document afresh.
 */
#include "AchievementSyncAccountCacheStore.h"

#include <algorithm>

namespace glimmets {

AchievementSyncAccountCacheFile::State AchievementSyncAccountCacheStore::parkedAccounts() const {
    auto read = document_.read();
    return read.isReady() ? std::move(read.state) : AchievementSyncAccountCacheFile::State{};
}

void AchievementSyncAccountCacheStore::park(const std::string& token, const AchievementSyncLocalBaseline& baseline,
                                            const AchievementProgressStore& progress) const {
    const AchievementProgressFileRead live = progress.read();
    // A newer-schema progress document is refused before the cache is even read, so the cache
    // stays untouched.
    if (live.status == AchievementDocumentReadStatus::unsupportedSchema) {
        throw AchievementProgressStoreError(live.schemaVersion);
    }
    auto parked = AchievementSyncAccountCacheFile::park(token, baseline, live.isReady() ? live.state : AchievementProgressState::empty,
                                                        live.isReady() ? live.revision : 1);

    auto cache = document_.read();
    AchievementSyncAccountCacheFile::State accounts = cache.isReady() ? std::move(cache.state) : AchievementSyncAccountCacheFile::State{};
    // Removing the old entry before appending keeps one entry per token, with the latest park
    // last.
    std::erase_if(accounts, [&](const AchievementSyncParkedAccount& account) { return account.token == token; });
    accounts.push_back(std::move(parked));
    // An unusable cache is kept beside, never overwritten: it may hold accounts a newer version parked.
    document_.moveAside(cache);
    // The list is written whole; the unrevisioned wrapper does not store the 0 passed as the
    // revision.
    document_.write(accounts, 0);
}

bool AchievementSyncAccountCacheStore::restore(const std::string& token, const AchievementSyncBaselineAccess& baselineStore,
                                               const AchievementProgressStore& progress) const {
    // Reading through parkedAccounts means an unusable cache finds no entry and returns false.
    const auto accounts = parkedAccounts();
    const auto entry = std::find_if(accounts.begin(), accounts.end(),
                                    [&](const AchievementSyncParkedAccount& account) { return account.token == token; });
    if (entry == accounts.end()) return false;
    const AchievementProgressState state = AchievementSyncAccountCacheFile::state(*entry);
    baselineStore.write(entry->baseline);
    progress.write(state, entry->revision);
    return true;
}

}  // namespace glimmets
