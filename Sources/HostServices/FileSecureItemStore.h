#pragma once

#include "SecureItemStore.h"

#include <filesystem>
#include <mutex>

namespace glimmets {

// Secure items where no Secret Service answers: one file per item, readable by the user only (0600),
// in a folder only the user may enter (0700). A file is written whole to a temp file and renamed, so a
// crash leaves the old item or the new one. File names are digests of the item's address, so no service
// or account text ever becomes part of a path.
class FileSecureItemStore final : public SecureItemStore {
public:
    // "<data folder>/SecureItems".
    static std::filesystem::path defaultFolder(const std::filesystem::path& dataDirectory);

    explicit FileSecureItemStore(std::filesystem::path folder);

    SecureItemCopyResult copyMatching(const SecureItemQuery& query) override;
    std::int32_t update(const SecureItemQuery& query, const SecureItemAttributes& attributes) override;
    std::int32_t add(const SecureItemQuery& query, const SecureItemAttributes& attributes) override;
    std::int32_t deleteItem(const SecureItemQuery& query) override;

    const std::filesystem::path& folder() const { return folder_; }
    // The file that holds the item the query addresses.
    std::filesystem::path itemFile(const SecureItemQuery& query) const;

private:
    // Whether an item file is there; the status of a folder or file that cannot be read otherwise.
    std::int32_t presence(const SecureItemQuery& query) const;
    std::int32_t write(const SecureItemQuery& query, const SecureItemAttributes& attributes);
    bool prepareFolder();

    std::filesystem::path folder_;
    std::mutex mutex_;
};

}  // namespace glimmets
