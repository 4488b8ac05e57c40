/*
 * Replaces a file by writing a uniquely named hidden temp file in the same folder, flushing it and
 * renaming it over the target, so a reader sees either the old contents or the new ones whole.
 * Reads a file into a string, telling a missing file apart from an unreadable one. Moves or copies
 * a file aside under a timestamped name. Failures come back as results with text instead of
 * exceptions.
 */
#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmets::AtomicFile {

namespace fs = std::filesystem;

namespace {
// Reads errno, so it must run before any close or unlink that could change it.
std::string errnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Flushing the folder makes the rename itself durable; false only when the folder cannot be
// opened.
bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}
}  // namespace

// Second resolution in UTC, sixteen characters for a four-digit year, so it fits the buffer.
std::string utcTimestampForFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

WriteResult write(const fs::path& path, std::string_view contents, const BeforeRenameHook& beforeRename,
                  unsigned mode) {
    std::error_code ec;
    // A bare file name is written in the current directory.
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(dir, ec);
    if (ec) return {false, "cannot create folder " + dir.string() + ": " + ec.message()};

    // The process id tells processes apart and the counter tells threads and calls apart: "a.json"
    // gets ".a.json.tmp-<pid>-<n>".
    static std::atomic<unsigned> counter{0};
    const fs::path temp = dir / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)));
    // O_TRUNC empties a leftover temp of the same name; the umask still filters mode.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          static_cast<mode_t>(mode));
    if (fd < 0) return {false, errnoText("cannot create", temp)};

    const char* data = contents.data();
    std::size_t left = contents.size();
    // Short writes advance the pointer and loop; EINTR retries without advancing.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            WriteResult failure{false, errnoText("cannot write", temp)};
            ::close(fd);
            ::unlink(temp.c_str());
            return failure;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushing before the rename means the new name never points at data that is not yet on disk.
    if (::fsync(fd) != 0) {
        WriteResult failure{false, errnoText("cannot flush", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return failure;
    }
    ::close(fd);

    // The hook sees the complete, flushed temp file while the target still holds its old contents.
    if (beforeRename) beforeRename(temp);

    // With the temp file in the same folder, the rename replaces the target in one step; on
    // failure the temp file is removed and the target is left unchanged.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WriteResult failure{false, errnoText("cannot replace", path)};
        ::unlink(temp.c_str());
        return failure;
    }
    syncDirectory(dir);
    return {true, {}};
}

ReadResult read(const fs::path& path) {
    std::error_code typeError;
    // Checked first so that a folder reports a clear reason rather than a failed read.
    if (fs::is_directory(path, typeError)) return {ReadStatus::unreadable, {}, path.string() + " is a folder"};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // missing only when opening failed and the path is absent; it carries no error text.
        if (!fs::exists(path, ec)) return {ReadStatus::missing, {}, {}};
        return {ReadStatus::unreadable, {}, "cannot open " + path.string()};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only bad() counts, so an empty file reads as ready with empty contents.
    if (in.bad()) return {ReadStatus::unreadable, {}, "cannot read " + path.string()};
    return {ReadStatus::ready, buffer.str(), {}};
}

namespace {
// "<name>.<tag>-<UTC timestamp>", with a counter when that name is taken.
fs::path asidePath(const fs::path& path, std::string_view tag) {
    const std::string base = path.filename().string() + "." + std::string(tag) + "-" + utcTimestampForFileName();
    fs::path target = path.parent_path() / base;
    std::error_code ec;
    // Tries "-1", "-2" and so on until a free name turns up.
    for (int i = 1; fs::exists(target, ec) && i < 1000; ++i) {
        target = path.parent_path() / (base + "-" + std::to_string(i));
    }
    return target;
}
}  // namespace

// Renames within the same folder; on any filesystem error it returns nothing and the original
// stays where it was.
std::optional<fs::path> moveAside(const fs::path& path, std::string_view tag) {
    const fs::path target = asidePath(path, tag);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    return target;
}

std::optional<fs::path> copyAside(const fs::path& path, std::string_view contents, std::string_view tag) {
    const fs::path target = asidePath(path, tag);
    // The copy goes through write with mode 0600, so it appears whole and only its owner can read
    // it; the original is untouched.
    if (!write(target, contents, {}, 0600)) return std::nullopt;
    return target;
}

}  // namespace glimmets::AtomicFile
