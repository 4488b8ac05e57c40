#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace glimmets::testsupport {

// Zip archives made in memory for tests, hostile entries included.
struct ZipEntry {
    enum class Kind { file, folder, symlink, hardlink };

    ZipEntry(std::string name, std::string contents, Kind kind = Kind::file, std::string target = {})
        : name(std::move(name)), contents(std::move(contents)), kind(kind), target(std::move(target)) {}

    std::string name;
    std::string contents;  // a file's bytes
    Kind kind = Kind::file;
    std::string target;  // what a link points at
};

inline std::string makeZip(const std::vector<ZipEntry>& entries) {
    std::string bytes(8 * 1024 * 1024, '\0');
    size_t used = 0;
    struct archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    if (archive_write_open_memory(writer, bytes.data(), bytes.size(), &used) != ARCHIVE_OK) {
        throw std::runtime_error("cannot open the zip writer");
    }
    for (const ZipEntry& item : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        switch (item.kind) {
            case ZipEntry::Kind::file:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_size(entry, static_cast<la_int64_t>(item.contents.size()));
                break;
            case ZipEntry::Kind::folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
            case ZipEntry::Kind::symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, item.target.c_str());
                break;
            case ZipEntry::Kind::hardlink:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, item.target.c_str());
                break;
        }
        archive_entry_set_perm(entry, item.kind == ZipEntry::Kind::folder ? 0755 : 0644);
        archive_write_header(writer, entry);
        if (item.kind == ZipEntry::Kind::file && !item.contents.empty()) {
            archive_write_data(writer, item.contents.data(), item.contents.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    bytes.resize(used);
    return bytes;
}

}  // namespace glimmets::testsupport
