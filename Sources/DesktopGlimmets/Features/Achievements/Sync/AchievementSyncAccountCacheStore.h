#pragma once

#include "Features/Achievements/AchievementDocumentStore.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Features/Achievements/Sync/AchievementSyncBaselineStore.h"
#include "Features/Achievements/Sync/AchievementUnrevisionedDocument.h"
#include "Sync/AchievementSyncAccountCacheFile.h"

#include <filesystem>
#include <string>

namespace glimmets {

// "sync-account-cache.json": each account's progress and baseline, parked while another account uses
// this device, so that switching back finds them again. No cache in memory; each call reads the file.
// A cache that exists but cannot be used reads as empty, and is moved aside (".corrupt-<UTC time>",
// ".unsupported-<UTC time>") before the next park instead of being overwritten.
class AchievementSyncAccountCacheStore {
public:
    // `beforeRename` runs after the new bytes are flushed, just before they replace the document.
    explicit AchievementSyncAccountCacheStore(std::filesystem::path fileURL, AtomicFile::BeforeRenameHook beforeRename = {})
        : document_(std::move(fileURL), std::move(beforeRename)) {}

    // The cache beside the baseline document: the same folder, "sync-account-cache.json".
    static std::filesystem::path fileURLBeside(const std::filesystem::path& baselineFileURL) {
        return baselineFileURL.parent_path() / AchievementSyncAccountCacheFile::fileName;
    }

    const std::filesystem::path& fileURL() const { return document_.fileURL(); }

    // The parked accounts, oldest parking first; empty for a missing or unusable document. Never throws.
    AchievementSyncAccountCacheFile::State parkedAccounts() const;

    // Parks the live progress document with `baseline` under `token`, replacing an earlier entry of the
    // token and moving it to the end. A progress document of a newer schema throws
    // AchievementProgressStoreError and leaves the cache alone; a missing or damaged one parks as empty at
    // revision 1. Write failures throw AchievementDocumentError and leave the old cache.
    void park(const std::string& token, const AchievementSyncLocalBaseline& baseline,
              const AchievementProgressStore& progress) const;

    // Writes the parked baseline, then the parked progress at exactly its revision, and keeps the entry.
    // False, with nothing touched, when `token` was never parked. Throws AchievementDocumentError; after
    // a failed progress write the baseline is already the restored one.
    bool restore(const std::string& token, const AchievementSyncBaselineAccess& baselineStore,
                 const AchievementProgressStore& progress) const;

private:
    AchievementDocumentStore<AchievementUnrevisionedDocument<AchievementSyncAccountCacheFile>> document_;
};

}  // namespace glimmets
