#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace glimmets {

// Unpacks a zip archive into a folder, keeping the entries' relative paths. An entry that would land
// outside the folder (an absolute path, a ".." component, a link, or a path through a link), an entry whose
// data is damaged (checksum, size, truncation) and an archive that unpacks past its limits fail the whole
// extraction; what was written before the failure stays for the caller to remove.
class ArchiveExtractor {
public:
    // Bounds on what one archive may unpack to, counted in bytes written.
    struct Limits {
        std::uint64_t maxTotalBytes = std::numeric_limits<std::uint64_t>::max();
        // Unpacked bytes per byte of the archive file; 0 for no bound.
        std::uint64_t maxRatio = 0;
    };

    struct Result {
        bool ok = false;
        std::string error;  // empty when ok; names the reason, never the archive's contents beyond an entry name
        explicit operator bool() const { return ok; }
    };

    virtual ~ArchiveExtractor() = default;

    // The destination folder must exist. Blocks until done: call off the main thread.
    virtual Result extractZip(const std::filesystem::path& archive, const std::filesystem::path& destination,
                              const Limits& limits) const = 0;

    // libarchive, in process.
    static std::shared_ptr<const ArchiveExtractor> processDefault();
};

// The extractor over libarchive: regular files and folders only.
class LibArchiveExtractor final : public ArchiveExtractor {
public:
    Result extractZip(const std::filesystem::path& archive, const std::filesystem::path& destination,
                      const Limits& limits) const override;
};

}  // namespace glimmets
