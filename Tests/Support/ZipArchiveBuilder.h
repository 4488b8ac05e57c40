#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <optional>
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

inline std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One stored (uncompressed) file in a zip written field by field, so that its headers can lie about the
// data's checksum or size (the same lie in the local header and the central directory).
struct StoredZipFile {
    std::string name;
    std::string contents;
    std::optional<std::uint32_t> crc;   // default: the contents' own
    std::optional<std::uint32_t> size;  // default: the contents' own; stands for the unpacked size only
    std::uint32_t mode = 0100644;       // file type and permissions, as a Unix zip tool records them
};

inline std::string makeStoredZip(const StoredZipFile& file) {
    const auto le = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
    };
    const std::uint32_t crc = file.crc.value_or(crc32Of(file.contents));
    const auto stored = static_cast<std::uint32_t>(file.contents.size());
    const std::uint32_t size = file.size.value_or(stored);
    const auto nameLength = static_cast<std::uint32_t>(file.name.size());
    std::string zip;
    le(zip, 0x04034b50u, 4);
    le(zip, 20, 2), le(zip, 0, 2), le(zip, 0, 2), le(zip, 0, 2), le(zip, 0x21, 2);  // version, flags, stored, time, date
    le(zip, crc, 4), le(zip, stored, 4), le(zip, size, 4), le(zip, nameLength, 2), le(zip, 0, 2);
    zip += file.name + file.contents;
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    le(zip, 0x02014b50u, 4);
    le(zip, 0x0314, 2), le(zip, 20, 2), le(zip, 0, 2), le(zip, 0, 2), le(zip, 0, 2), le(zip, 0x21, 2);
    le(zip, crc, 4), le(zip, stored, 4), le(zip, size, 4), le(zip, nameLength, 2), le(zip, 0, 2), le(zip, 0, 2);
    le(zip, 0, 2), le(zip, 0, 2), le(zip, file.mode << 16, 4), le(zip, 0, 4);  // disk, internal, mode, local header
    zip += file.name;
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryOffset;
    le(zip, 0x06054b50u, 4);
    le(zip, 0, 2), le(zip, 0, 2), le(zip, 1, 2), le(zip, 1, 2), le(zip, directorySize, 4), le(zip, directoryOffset, 4), le(zip, 0, 2);
    return zip;
}

}  // namespace glimmets::testsupport
