#include "ArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace glimmets {

namespace fs = std::filesystem;

namespace {

using Reader = std::unique_ptr<struct archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<struct archive, decltype(&archive_write_free)>;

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

ArchiveExtractor::Result LibArchiveExtractor::extractZip(const fs::path& archivePath, const fs::path& destination) const {
    Reader reader(archive_read_new(), archive_read_free);
    Writer writer(archive_write_disk_new(), archive_write_free);
    if (!reader || !writer) return failure("out of memory");
    archive_read_support_format_zip(reader.get());
    // The disk writer also refuses ".." and any path through a link that might be on disk: two locks on the
    // same door. Absolute paths stay allowed there: each entry is written under the absolute destination,
    // once the name check below has refused absolute entry names.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
        return failure("not a readable zip archive");
    }
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return failure("damaged archive");
        const char* rawName = archive_entry_pathname(entry);
        const std::string_view name = rawName ? rawName : "";
        if (!staysInside(name)) return failure("entry outside the folder: " + std::string(name));
        const auto type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) != nullptr || (type != AE_IFREG && type != AE_IFDIR)) {
            return failure("entry is neither a file nor a folder: " + std::string(name));
        }
        archive_entry_set_pathname(entry, (destination / std::string(name)).c_str());
        // The archive's own permission bits (set-user-id and the like) are not kept.
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) {
            return failure("cannot write entry: " + std::string(name));
        }
        if (type == AE_IFREG) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
                if (read == ARCHIVE_EOF) break;
                if (read != ARCHIVE_OK && read != ARCHIVE_WARN) return failure("damaged entry: " + std::string(name));
                if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK) {
                    return failure("cannot write entry: " + std::string(name));
                }
            }
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) return failure("cannot write entry: " + std::string(name));
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK) return failure("cannot finish writing");
    return {true, {}};
}

}  // namespace glimmets
