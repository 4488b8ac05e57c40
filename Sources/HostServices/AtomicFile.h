#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Whole-file reads and crash-safe writes: a document is written to a temp file in the same folder,
// flushed to disk, then renamed over the old one, so a reader sees the old or the new document, never half.
namespace AtomicFile {

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

enum class ReadStatus { ready, missing, unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    std::string contents;
    std::string error;
};

// Called with the temp path after it is written and flushed, before the rename (tests simulate a crash here).
using BeforeRenameHook = std::function<void(const std::filesystem::path& tempPath)>;

// Creates missing parent folders; never falls back to another folder. The file gets `mode` (less the
// umask) from its creation on, so a private file (0600) is never readable by others, not even briefly.
WriteResult write(const std::filesystem::path& path, std::string_view contents,
                  const BeforeRenameHook& beforeRename = {}, unsigned mode = 0644);

// A file that exists but is not a regular file (a folder in its place) reads as unreadable.
ReadResult read(const std::filesystem::path& path);

// Renames the file to "<name>.<tag>-<UTC timestamp>" beside it (e.g. tag "corrupt") and returns the new path.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string_view tag);

// Writes `contents` (what was read from `path`) beside it under the name moveAside would give, leaving
// `path` itself alone; for a document that is about to be rewritten with part of what it held.
std::optional<std::filesystem::path> copyAside(const std::filesystem::path& path, std::string_view contents,
                                               std::string_view tag);

// "20261213T133316Z"
std::string utcTimestampForFileName();

}  // namespace AtomicFile
}  // namespace glimmets
