#pragma once

#include "Features/Achievements/AchievementDocumentStore.h"
#include "Features/Achievements/Sync/AchievementUnrevisionedDocument.h"
#include "Sync/AchievementSyncLocalBaseline.h"

#include <filesystem>

namespace glimmets {

// "sync-baseline.json" on disk. No cache: every read goes to the file, every write replaces it whole by
// renaming a flushed temporary file over it, so a failed write leaves the old baseline (a lost baseline
// would mint a new actor and import the local progress a second time).
class AchievementSyncBaselineStore final : public AchievementSyncBaselineAccess {
public:
    // `beforeRename` runs after the new bytes are flushed, just before they replace the document.
    explicit AchievementSyncBaselineStore(std::filesystem::path fileURL, AtomicFile::BeforeRenameHook beforeRename = {})
        : document_(std::move(fileURL), std::move(beforeRename)) {}

    // The baseline beside a progress document: the same folder, "sync-baseline.json".
    static std::filesystem::path fileURLBeside(const std::filesystem::path& progressFileURL) {
        return progressFileURL.parent_path() / AchievementSyncLocalBaseline::fileName;
    }

    const std::filesystem::path& fileURL() const { return document_.fileURL(); }

    AchievementSyncBaselineRead read() const override { return document_.read(); }
    // Creates the folders; throws AchievementDocumentError.
    void write(const AchievementSyncLocalBaseline& baseline) const override { document_.write(baseline, 0); }

private:
    AchievementDocumentStore<AchievementUnrevisionedDocument<AchievementSyncBaselineDocument>> document_;
};

}  // namespace glimmets
