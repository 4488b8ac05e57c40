#include "ArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#ifndef GLIMMETS_LIBARCHIVE_SONAME
#define GLIMMETS_LIBARCHIVE_SONAME "libarchive.so.13"
#endif

namespace glimmets {

namespace fs = std::filesystem;

namespace {

// libarchive and the libraries it needs are loaded when the first archive is unpacked, not with the
// program: most runs unpack none.
struct LibArchive {
#define GLIMMETS_ARCHIVE_FUNCTIONS(X)                                                                                \
    X(archive_read_new) X(archive_read_free) X(archive_read_support_format_zip) X(archive_read_open_filename)     \
    X(archive_read_next_header) X(archive_read_data_block) X(archive_write_disk_new) X(archive_write_free)       \
    X(archive_write_disk_set_options) X(archive_write_header) X(archive_write_data_block)                        \
    X(archive_write_finish_entry) X(archive_write_close) X(archive_entry_pathname) X(archive_entry_filetype)     \
    X(archive_entry_hardlink) X(archive_entry_set_pathname) X(archive_entry_set_perm) X(archive_entry_size)      \
    X(archive_entry_size_is_set) X(archive_entry_unset_size) X(archive_error_string)
#define GLIMMETS_ARCHIVE_MEMBER(name) decltype(&::name) name = nullptr;
    GLIMMETS_ARCHIVE_FUNCTIONS(GLIMMETS_ARCHIVE_MEMBER)
#undef GLIMMETS_ARCHIVE_MEMBER

    // The library, or why it could not be loaded. Loaded once; never unloaded.
    static const LibArchive* get(std::string& whyNot) {
        static const std::pair<std::optional<LibArchive>, std::string> loaded = load();
        whyNot = loaded.second;
        return loaded.first ? &*loaded.first : nullptr;
    }

private:
    static std::pair<std::optional<LibArchive>, std::string> load() {
        void* handle = dlopen(GLIMMETS_LIBARCHIVE_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return {std::nullopt, std::string("cannot load the archive library: ") + dlerror()};
        LibArchive library;
#define GLIMMETS_ARCHIVE_RESOLVE(name)                                                                      \
        library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                          \
        if (!library.name) return {std::nullopt, "the archive library lacks " #name};
        GLIMMETS_ARCHIVE_FUNCTIONS(GLIMMETS_ARCHIVE_RESOLVE)
#undef GLIMMETS_ARCHIVE_RESOLVE
        return {library, {}};
    }
#undef GLIMMETS_ARCHIVE_FUNCTIONS
};

using Closer = int (*)(struct archive*);
using Handle = std::unique_ptr<struct archive, Closer>;

ArchiveExtractor::Result failure(std::string reason) { return {false, std::move(reason)}; }

// A relative path of plain names: no root, no "..", nothing empty but a trailing "/" of a folder.
bool staysInside(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<const ArchiveExtractor> ArchiveExtractor::processDefault() {
    static const std::shared_ptr<const ArchiveExtractor> extractor = std::make_shared<LibArchiveExtractor>();
    return extractor;
}

ArchiveExtractor::Result LibArchiveExtractor::extractZip(const fs::path& archivePath, const fs::path& destination,
                                                         const Limits& limits) const {
    std::string whyNot;
    const LibArchive* library = LibArchive::get(whyNot);
    if (!library) return failure(whyNot);
    const LibArchive& la = *library;
    Handle reader(la.archive_read_new(), la.archive_read_free);
    Handle writer(la.archive_write_disk_new(), la.archive_write_free);
    if (!reader || !writer) return failure("out of memory");
    la.archive_read_support_format_zip(reader.get());
    // The disk writer also refuses ".." and any path through a link that might be on disk: two locks on the
    // same door. Absolute paths stay allowed there: each entry is written under the absolute destination,
    // once the name check below has refused absolute entry names.
    la.archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    if (la.archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
        return failure("not a readable zip archive");
    }
    const auto libraryError = [&] {
        std::string text = la.archive_error_string(reader.get()) ? la.archive_error_string(reader.get()) : "";
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        return text.empty() ? text : " (" + text + ")";
    };
    std::uint64_t maxTotal = limits.maxTotalBytes;
    if (limits.maxRatio > 0) {
        std::error_code ec;
        const std::uint64_t archiveBytes = fs::file_size(archivePath, ec);
        if (!ec && archiveBytes <= maxTotal / limits.maxRatio) maxTotal = archiveBytes * limits.maxRatio;
    }
    const auto pastLimit = [&](const std::string& name) {
        return failure(maxTotal < limits.maxTotalBytes ? "unpacks past its compression ratio limit at entry: " + name
                                                        : "unpacks past its size limit at entry: " + name);
    };
    std::uint64_t total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = la.archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // A warning here is a header that contradicts the central directory (checksum, sizes): damage.
        if (status != ARCHIVE_OK) return failure("damaged archive" + libraryError());
        const char* rawName = la.archive_entry_pathname(entry);
        // A copy: setting the path below frees the entry's own text.
        const std::string name = rawName ? rawName : "";
        if (!staysInside(name)) return failure("entry outside the folder: " + name);
        const auto type = la.archive_entry_filetype(entry);
        if (la.archive_entry_hardlink(entry) != nullptr) return failure("entry is a hard link: " + name);
        if (type == AE_IFLNK) return failure("entry is a symbolic link: " + name);
        if (type != AE_IFREG && type != AE_IFDIR) return failure("entry is neither a file nor a folder: " + name);
        // The size the header declares is checked against the data, never used to size the file: the disk
        // writer would otherwise extend a short entry to it.
        const std::optional<std::uint64_t> declared =
            type == AE_IFREG && la.archive_entry_size_is_set(entry) && la.archive_entry_size(entry) >= 0
                ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(la.archive_entry_size(entry)))
                : std::nullopt;
        if (declared && *declared > maxTotal - total) return pastLimit(name);
        la.archive_entry_unset_size(entry);
        la.archive_entry_set_pathname(entry, (destination / name).c_str());
        // The archive's own permission bits (set-user-id and the like) are not kept.
        la.archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        if (la.archive_write_header(writer.get(), entry) != ARCHIVE_OK) return failure("cannot write entry: " + name);
        if (type == AE_IFREG) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            std::uint64_t extent = 0;
            for (;;) {
                const int read = la.archive_read_data_block(reader.get(), &block, &size, &offset);
                if (read == ARCHIVE_EOF) break;
                // A warning is a checksum or length that does not match the data.
                if (read != ARCHIVE_OK || offset < 0) return failure("damaged entry: " + name + libraryError());
                const auto end = static_cast<std::uint64_t>(offset) + size;
                extent = std::max(extent, end);
                if (extent > maxTotal - total) return pastLimit(name);
                if (la.archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK) {
                    return failure("cannot write entry: " + name);
                }
            }
            if (declared && extent != *declared) return failure("damaged entry: " + name + " (not its declared size)");
            total += extent;
        }
        if (la.archive_write_finish_entry(writer.get()) != ARCHIVE_OK) return failure("cannot write entry: " + name);
    }
    if (la.archive_write_close(writer.get()) != ARCHIVE_OK) return failure("cannot finish writing");
    return {true, {}};
}

}  // namespace glimmets
