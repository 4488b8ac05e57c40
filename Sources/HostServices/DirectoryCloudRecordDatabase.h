#pragma once

#include "CloudRecordDatabase.h"

#include <filesystem>
#include <functional>

namespace glimmets {

class AppPaths;

// The private cloud database of this computer: no remote service exists here, so records are shared
// through a folder, one JSON document "<record name>.json" per record. Every save issues a fresh UUID as
// the change tag; its compare and write run under an exclusive lock on the folder, so that processes
// sharing the folder (two test devices) never both win against the same tag. Documents are written whole
// and renamed into place. A document that does not read as a record is moved aside
// ("<name>.json.corrupt-<UTC timestamp>") and the record counts as missing.
class DirectoryCloudRecordDatabase final : public CloudRecordDatabase {
public:
    // Overrides the folder, so that two processes can share one.
    static constexpr const char* folderVariable = "GLIMMETS_CLOUD_DATABASE_DIR";

    // "$GLIMMETS_CLOUD_DATABASE_DIR" when set, else "<data folder>/CloudDatabase/private".
    static std::filesystem::path privateFolder(const AppPaths& paths);

    // The folder is created on the first call that needs it.
    explicit DirectoryCloudRecordDatabase(std::filesystem::path folder);

    CloudRecord fetch(const std::string& recordName) override;
    CloudRecord save(const CloudRecord& record) override;

    const std::filesystem::path& folder() const { return folder_; }
    // Runs during a save, under the lock, after the change tag was compared and before the record is
    // written (tests widen the window two writers would race in).
    std::function<void()> beforeWrite;

    // The document of a record and back; shared with tests.
    static std::string encode(const CloudRecord& record);
    static std::optional<CloudRecord> decode(const std::string& text);

private:
    // The stored record under the lock held by the caller.
    std::optional<CloudRecord> readLocked(const std::string& recordName) const;
    std::filesystem::path recordFile(const std::string& recordName) const;

    std::filesystem::path folder_;
};

}  // namespace glimmets
