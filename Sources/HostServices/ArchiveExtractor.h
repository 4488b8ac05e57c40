#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace glimmets {

// Unpacks a zip archive into a folder, keeping the entries' relative paths. An entry that would land
// outside the folder (an absolute path, a ".." component, a link, or a path through a link) fails the
// whole extraction; what was written before the failure stays for the caller to remove.
class ArchiveExtractor {
public:
    struct Result {
        bool ok = false;
        std::string error;  // empty when ok; names the reason, never the archive's contents beyond an entry name
        explicit operator bool() const { return ok; }
    };

    virtual ~ArchiveExtractor() = default;

    // The destination folder must exist. Blocks until done: call off the main thread.
    virtual Result extractZip(const std::filesystem::path& archive, const std::filesystem::path& destination) const = 0;

    // libarchive, in process.
    static std::shared_ptr<const ArchiveExtractor> processDefault();
};

// The extractor over libarchive: regular files and folders only.
class LibArchiveExtractor final : public ArchiveExtractor {
public:
    Result extractZip(const std::filesystem::path& archive, const std::filesystem::path& destination) const override;
};

}  // namespace glimmets
