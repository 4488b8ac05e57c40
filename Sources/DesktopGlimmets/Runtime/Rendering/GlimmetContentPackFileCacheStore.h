#pragma once

#include "ArchiveExtractor.h"
#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/ModulePNG.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace glimmets {

enum class GlimmetContentPackCacheError {
    hashMismatch,           // the archive's SHA-256 is not the expected one
    unzipFailed,            // the archive could not be unpacked, or holds an entry that leaves its folder
    missingMeta,
    ioFailure,              // a file operation failed; the failure carries the system's error code
    invalidContentPackId,   // not "content.species." and a catalogue id, so it may not name a folder
};

std::string_view toString(GlimmetContentPackCacheError error);

// What the store's writers throw. Its text names the error and why (the system's error, or why the archive
// was refused); never the archive's address.
class GlimmetContentPackCacheFailure : public std::runtime_error {
public:
    explicit GlimmetContentPackCacheFailure(GlimmetContentPackCacheError error, std::error_code code = {},
                                            std::string reason = {});
    GlimmetContentPackCacheError error() const { return error_; }
    const std::error_code& code() const { return code_; }
    // Why the archive was refused; empty for the other errors.
    const std::string& reason() const { return reason_; }

private:
    GlimmetContentPackCacheError error_;
    std::error_code code_;
    std::string reason_;
};

// The content-pack cache on disk. Under its root each pack has a folder named after its id whose "active"
// folder holds the unpacked archive and ".pack-meta.json"; installs work in ".staging/<UUID>" and swap the
// new version in by renames, so the active version is always whole. Images of active packs are found
// by stem through an index built on the first lookup after each change.
//
// Lookups may come from any thread. Installs and removals block on disk work: call them off the main
// thread; installs of one store run one at a time.
class GlimmetContentPackFileCacheStore final : public GlimmetContentPackCacheStore {
public:
    // The root folder; throws std::filesystem::filesystem_error (or another exception) when there is none.
    using RootProvider = std::function<std::filesystem::path()>;

    struct Dependencies {
        RootProvider rootProvider;  // default: defaultRoot()
        std::shared_ptr<const ArchiveExtractor> extractor;  // default: libarchive
        std::function<std::chrono::system_clock::time_point()> now;  // default: the system clock
    };

    explicit GlimmetContentPackFileCacheStore(Dependencies dependencies = {});

    // $XDG_DATA_HOME/com.zentrova.DesktopGlimmets/ContentPacks.
    static std::filesystem::path defaultRoot();

    // An archive may unpack to this many times the size its ticket declares (the archive's own size when
    // none is declared), to at most maxUnpackedBytes, and to at most maxCompressionRatio times its own size.
    static constexpr std::uint64_t unpackedBytesPerDeclaredByte = 4;
    static constexpr std::uint64_t maxUnpackedBytes = 1024ull * 1024 * 1024;
    static constexpr std::uint64_t maxCompressionRatio = 50;
    static ArchiveExtractor::Limits unpackingLimits(std::uint64_t archiveBytes, std::int64_t declaredByteSize);

    // Checks the bytes against the expected SHA-256 (in either letter case) before anything on disk is
    // touched, unpacks them within the limits above and makes them the pack's active version with a fresh
    // meta record. A failing reinstall leaves the previous version active. Throws GlimmetContentPackCacheFailure.
    void installVerifiedArchive(std::string_view archiveData, const std::string& contentPackId,
                                const std::string& version, const std::string& expectedSHA256,
                                std::int64_t declaredByteSize = 0);

    bool isActivePackInstalled(const std::string& contentPackId) const override;

    // Deletes the pack's folder when there is one. Throws GlimmetContentPackCacheFailure.
    void removePack(const std::string& contentPackId);

    // Exact, case-sensitive stem; a PNG wins over a JPEG of the same stem.
    std::optional<std::filesystem::path> url(const std::string& stem) const override;
    std::uint64_t indexGeneration() const override { return generation_.load(std::memory_order_acquire); }

private:
    void resetIndex();
    std::filesystem::path root() const;
    void installUnlocked(std::string_view archiveData, const std::string& contentPackId, const std::string& version,
                         const std::string& digest, std::int64_t declaredByteSize);

    Dependencies deps_;
    std::mutex installLock_;
    mutable std::mutex indexLock_;
    mutable std::optional<ModulePNGIndex> index_;  // none: not loaded
    std::atomic<std::uint64_t> generation_{0};
};

}  // namespace glimmets
