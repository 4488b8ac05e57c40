/*
 * Keeps content packs on disk and answers image lookups over them. An install checks the archive's
 * digest, unpacks it in its own staging folder, moves any active version aside, renames the
 * unpacked folder into place with a meta record, and restores the old version if a step throws.
 * installLock_ serialises installs; indexLock_ guards the lazily built stem index, which
 * resetIndex drops while raising its generation after each install or removal. Writer errors
 * surface as GlimmetContentPackCacheFailure, built through fail() and io().
 */
#include "GlimmetContentPackFileCacheStore.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "Catalog/GlimmetContentPackCatalog.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "Foundation/RawValueTable.h"
#include "Foundation/UnicodeText.h"
#include "Foundation/Uuid.h"
#include "Runtime/Rendering/GlimmetContentPackCacheMeta.h"
#include "Sha256.h"

#include <algorithm>
#include <vector>

namespace glimmets {

namespace fs = std::filesystem;

namespace {

using Error = GlimmetContentPackCacheError;

// Names under the root: .staging holds one work folder per install, and each pack folder holds
// active plus any quarantine- versions moved aside.
constexpr const char* stagingFolder = ".staging";
constexpr const char* activeFolder = "active";
constexpr const char* metaFile = ".pack-meta.json";
constexpr const char* archiveFile = "pack.zip";
constexpr const char* unpackedFolder = "unpacked";
// Names the pack a work folder belongs to, so that a killed install's folder can go at the next install.
constexpr const char* ownerFile = "content-pack-id";
constexpr std::string_view asidePrefix = "quarantine-";

// 2001-01-01T00:00:00Z in seconds since 1970.
constexpr double referenceDateOffset = 978307200.0;

// Every writer error goes through here, so each carries an error kind, an optional system code and
// an optional reason.
[[noreturn]] void fail(Error error, std::error_code code = {}, std::string reason = {}) {
    throw GlimmetContentPackCacheFailure(error, code, std::move(reason));
}

// Runs a file operation; its failure becomes an ioFailure with the system's code.
template <class Operation>
auto io(Operation&& operation) {
    // The operation reports through the code instead of throwing; a set code becomes ioFailure
    // carrying that code, otherwise the operation's own result is returned.
    std::error_code ec;
    auto result = operation(ec);
    if (ec) fail(Error::ioFailure, ec);
    return result;
}

// Run before any path is built from the id; a rejected id throws invalidContentPackId.
void requireWellFormed(const std::string& contentPackId) {
    if (!GlimmetContentPackCatalog::isWellFormedContentPackId(contentPackId)) fail(Error::invalidContentPackId);
}

// Errors are ignored, so cleanup never throws, whether from a destructor or from a catch block.
void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// Removes the folder when the object goes, however the install ends.
class RemovedOnExit {
public:
    explicit RemovedOnExit(fs::path path) : path_(std::move(path)) {}
    ~RemovedOnExit() { removeQuietly(path_); }
    RemovedOnExit(const RemovedOnExit&) = delete;
    RemovedOnExit& operator=(const RemovedOnExit&) = delete;

private:
    fs::path path_;
};

// AtomicFile::write reports only success, so every failure is mapped to io_error.
void writeWhole(const fs::path& path, std::string_view contents) {
    if (!AtomicFile::write(path, contents)) fail(Error::ioFailure, std::make_error_code(std::errc::io_error));
}

// The folder's entries in the order the file system gives; none when it cannot be listed, and the
// ones met so far when the listing breaks off.
std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    // Iteration stops at the first error, whether from opening or advancing, keeping the entries
    // already pushed.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    return entries;
}

// What a killed install of this pack left behind: its work folders and versions moved aside.
void removeLeftovers(const fs::path& root, const fs::path& packFolder, const std::string& contentPackId,
                     const fs::path& ownWorkFolder) {
    // Only work folders whose owner file reads as exactly this id are removed; a folder of another
    // pack, one with no readable owner file, and the running install's own folder are kept.
    for (const fs::path& entry : entriesOf(root / stagingFolder)) {
        if (entry == ownWorkFolder) continue;
        const AtomicFile::ReadResult owner = AtomicFile::read(entry / ownerFile);
        if (owner.status == AtomicFile::ReadStatus::ready && owner.contents == contentPackId) removeQuietly(entry);
    }
    // A quarantine- entry is a version moved aside by an earlier install that did not finish its
    // cleanup.
    for (const fs::path& entry : entriesOf(packFolder)) {
        if (entry.filename().string().starts_with(asidePrefix)) removeQuietly(entry);
    }
}

}  // namespace

// Names in the enum's declaration order.
std::string_view toString(GlimmetContentPackCacheError error) {
    static constexpr RawValueNames<GlimmetContentPackCacheError, 5> names{
        "hashMismatch", "unzipFailed", "missingMeta", "ioFailure", "invalidContentPackId"
    };
    return rawValueOf(names, error);
}

// The text reads like "content pack cache: ioFailure: " followed by the system message; the code
// and reason parts appear only when set.
GlimmetContentPackCacheFailure::GlimmetContentPackCacheFailure(GlimmetContentPackCacheError error, std::error_code code,
                                                               std::string reason)
    : std::runtime_error(std::string("content pack cache: ") + std::string(toString(error)) +
                         (code ? ": " + code.message() : std::string()) + (reason.empty() ? "" : ": " + reason)),
      error_(error),
      code_(code),
      reason_(std::move(reason)) {}

// Fills each missing dependency with its default, so later code calls rootProvider, extractor and
// now without checking them.
GlimmetContentPackFileCacheStore::GlimmetContentPackFileCacheStore(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
    if (!deps_.rootProvider) deps_.rootProvider = defaultRoot;
    if (!deps_.extractor) deps_.extractor = ArchiveExtractor::processDefault();
    if (!deps_.now) deps_.now = [] { return std::chrono::system_clock::now(); };
}

fs::path GlimmetContentPackFileCacheStore::defaultRoot() {
    return AppPaths(std::string(GlimmetsBundleIdentifiers::desktopGlimmets)).dataDirectory() / "ContentPacks";
}

// The bound is four times the declared size, or the archive's own size when the declared size is
// zero or negative, capped at maxUnpackedBytes.
ArchiveExtractor::Limits GlimmetContentPackFileCacheStore::unpackingLimits(std::uint64_t archiveBytes,
                                                                           std::int64_t declaredByteSize) {
    // A ticket that declares no size (0) is measured by the archive itself.
    const std::uint64_t base = declaredByteSize > 0 ? static_cast<std::uint64_t>(declaredByteSize) : archiveBytes;
    // The comparison keeps base * 4 from overflowing: a 300 MiB base exceeds 1 GiB / 4 = 256 MiB
    // and gives 1 GiB, while a declared 10 MiB gives 40 MiB.
    const std::uint64_t bound = base > maxUnpackedBytes / unpackedBytesPerDeclaredByte
                                    ? maxUnpackedBytes
                                    : std::min(maxUnpackedBytes, base * unpackedBytesPerDeclaredByte);
    return {bound, maxCompressionRatio};
}

fs::path GlimmetContentPackFileCacheStore::root() const {
    // Any exception from the provider becomes ioFailure: a filesystem_error keeps its code,
    // anything else reads as no_such_file_or_directory.
    try {
        return deps_.rootProvider();
    } catch (const fs::filesystem_error& error) {
        fail(Error::ioFailure, error.code());
    } catch (const std::exception&) {
        fail(Error::ioFailure, std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

void GlimmetContentPackFileCacheStore::installVerifiedArchive(std::string_view archiveData,
                                                              const std::string& contentPackId,
                                                              const std::string& version,
                                                              const std::string& expectedSHA256,
                                                              std::int64_t declaredByteSize) {
    requireWellFormed(contentPackId);
    // Nothing on disk is touched for bytes that are not the expected ones.
    const std::string expected = UnicodeText::asciiLowercased(expectedSHA256);
    // The expected digest is lowered first so either letter case matches, and the lowered form is
    // what the meta record stores. The check runs before the lock, so a mismatch never waits for
    // another install.
    if (Sha256::hexDigest(archiveData) != expected) fail(Error::hashMismatch, {}, "the archive's SHA-256 is not the expected one");
    std::lock_guard guard(installLock_);
    installUnlocked(archiveData, contentPackId, version, expected, declaredByteSize);
    // Reached only when the install returned normally; a throw leaves the index and its generation
    // untouched.
    resetIndex();
}

void GlimmetContentPackFileCacheStore::installUnlocked(std::string_view archiveData, const std::string& contentPackId,
                                                       const std::string& version, const std::string& digest,
                                                       std::int64_t declaredByteSize) {
    const fs::path stagingRoot = root();
    // Creates the root when missing; an existing root is no error.
    io([&](std::error_code& ec) { return fs::create_directories(stagingRoot, ec); });
    // A fresh random name per install keeps installs from sharing a work folder.
    const fs::path work = stagingRoot / stagingFolder / Uuid::random().uuidString();
    // Declared right after the path, so the work folder goes on every exit below, success
    // included; by then the unpacked folder has been renamed out of it.
    const RemovedOnExit workRemoved(work);
    io([&](std::error_code& ec) { return fs::create_directories(work / unpackedFolder, ec); });
    // Written first, so even an install killed during the archive copy or unpacking leaves a
    // folder that removeLeftovers can attribute to this pack.
    writeWhole(work / ownerFile, contentPackId);
    writeWhole(work / archiveFile, archiveData);
    const ArchiveExtractor::Result unpacked = deps_.extractor->extractZip(
        work / archiveFile, work / unpackedFolder, unpackingLimits(archiveData.size(), declaredByteSize));
    // The extractor's error text becomes the failure's reason.
    if (!unpacked) fail(Error::unzipFailed, {}, unpacked.error);

    const fs::path packRoot = root();
    const fs::path packFolder = packRoot / contentPackId;
    const fs::path active = packFolder / activeFolder;
    // A random suffix keeps the new aside name from clashing with one left by an earlier install.
    const fs::path aside = packFolder / (std::string(asidePrefix) + Uuid::random().uuidString());
    // Runs while installLock_ is held, so the work folders removed here are not those of another
    // install through this store.
    removeLeftovers(packRoot, packFolder, contentPackId, work);

    // The old version is renamed aside before the new one moves in, since a rename onto an
    // existing non-empty folder fails.
    const bool hadActive = io([&](std::error_code& ec) { return fs::exists(active, ec); });
    if (hadActive) io([&](std::error_code& ec) { fs::rename(active, aside, ec); return true; });
    try {
        // Creates the pack folder on a first install; on a reinstall it already exists.
        io([&](std::error_code& ec) { return fs::create_directories(packFolder, ec); });
        io([&](std::error_code& ec) { fs::rename(work / unpackedFolder, active, ec); return true; });
        // system_clock counts from 1970; subtracting the offset gives seconds since 2001, so
        // 978307260 seconds since 1970 is stored as 60.
        const double now = std::chrono::duration<double>(deps_.now().time_since_epoch()).count();
        writeWhole(active / metaFile,
                   GlimmetContentPackCacheMeta{contentPackId, version, digest, now - referenceDateOffset}.toJson());
    } catch (...) {
        // The new version is not whole: the previous one goes back in place.
        if (hadActive) {
            // The half-made active folder is removed so the rename back can succeed; errors are
            // ignored so the original exception is the one rethrown.
            removeQuietly(active);
            std::error_code ignored;
            fs::rename(aside, active, ignored);
        }
        throw;
    }
    // Reached only on success; if this removal fails, the quarantine- folder is cleared by the
    // next install of the pack.
    removeQuietly(aside);
}

bool GlimmetContentPackFileCacheStore::isActivePackInstalled(const std::string& contentPackId) const {
    // A malformed id or an unavailable root answers false rather than throwing.
    if (!GlimmetContentPackCatalog::isWellFormedContentPackId(contentPackId)) return false;
    fs::path packRoot;
    try {
        packRoot = root();
    } catch (const GlimmetContentPackCacheFailure&) {
        return false;
    }
    const AtomicFile::ReadResult meta = AtomicFile::read(packRoot / contentPackId / activeFolder / metaFile);
    // Installed means the meta file reads fully and parses; the record's fields are not compared
    // with the id.
    return meta.status == AtomicFile::ReadStatus::ready && GlimmetContentPackCacheMeta::fromJson(meta.contents);
}

void GlimmetContentPackFileCacheStore::removePack(const std::string& contentPackId) {
    requireWellFormed(contentPackId);
    const fs::path packFolder = root() / contentPackId;
    // remove_all on a missing folder removes nothing and reports no error, so removing an absent
    // pack succeeds.
    io([&](std::error_code& ec) { return fs::remove_all(packFolder, ec); });
    resetIndex();
}

void GlimmetContentPackFileCacheStore::resetIndex() {
    // Dropped under indexLock_, so a lookup in progress finishes with the old index and the next
    // one rebuilds; the generation rises on every reset, loaded index or not.
    std::lock_guard guard(indexLock_);
    index_.reset();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

std::optional<fs::path> GlimmetContentPackFileCacheStore::url(const std::string& stem) const {
    std::lock_guard guard(indexLock_);
    // Built on the first lookup after construction or a reset, with the lock held, so concurrent
    // lookups wait for a single build.
    if (!index_) {
        // Marked loaded before the walk, so a failed rebuild is not retried until the next change.
        index_.emplace();
        std::vector<fs::path> activeFolders;
        try {
            // A root that cannot be produced leaves the folder list empty, giving an empty index
            // until the next reset.
            for (const fs::path& entry : entriesOf(root())) {
                const std::string name = entry.filename().string();
                // Skips hidden entries, .staging among them.
                if (name.empty() || name.front() == '.') continue;
                std::error_code missing;
                // Only packs whose active folder has a meta record are indexed; an error from
                // exists counts as absent.
                if (fs::exists(entry / activeFolder / metaFile, missing)) activeFolders.push_back(entry / activeFolder);
            }
        } catch (const GlimmetContentPackCacheFailure&) {
        }
        *index_ = ModulePNGIndex::build(activeFolders);
    }
    return index_->find(stem);
}

}  // namespace glimmets
