#pragma once

#include "AppPaths.h"
#include "AtomicFile.h"
#include "Achievements/AchievementDocumentRead.h"
#include "Foundation/Log.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace glimmets {

// The file side of one achievement document, shared by the progress and unread documents. It keeps no
// state: every call goes to the file. Writes go to a temporary sibling that is flushed and renamed over
// the document, so a reader or a crash sees the old or the new document, never neither.
template <class Document>
class AchievementDocumentStore {
public:
    using State = typename Document::State;
    using Read = AchievementDocumentRead<State>;

    // `beforeRename` runs after the new bytes are flushed, just before they replace the document.
    explicit AchievementDocumentStore(std::filesystem::path fileURL, AtomicFile::BeforeRenameHook beforeRename = {})
        : fileURL_(std::move(fileURL)), beforeRename_(std::move(beforeRename)) {}

    // The desktop application's document: <data folder>/Achievements/<file name>. Composes the path
    // only; the folders come into being at the first write.
    static std::filesystem::path desktopFileURL(const AppPaths& paths) {
        return paths.dataDirectory() / "Achievements" / Document::fileName;
    }

    const std::filesystem::path& fileURL() const { return fileURL_; }

    // Never throws: every problem is one of the read outcomes.
    Read read() const {
        const auto bytes = AtomicFile::read(fileURL_);
        switch (bytes.status) {
            case AtomicFile::ReadStatus::missing:
                return Read::missing();
            case AtomicFile::ReadStatus::unreadable:
                return Read::corrupt();
            case AtomicFile::ReadStatus::ready:
                break;
        }
        return Document::decode(bytes.contents);
    }

    // Replaces the document with `state` under exactly `revision`. Throws AchievementDocumentError;
    // an encoding error is thrown before the file is touched.
    void write(const State& state, std::int64_t revision) const {
        const std::string bytes = Document::encode(state, revision);
        if (const auto result = AtomicFile::write(fileURL_, bytes, beforeRename_); !result) {
            throw AchievementDocumentError(result.error);
        }
    }

    // Writes `state` as the successor of what `before` read: revision + 1 after a ready read, else 1. A
    // corrupt document is first moved aside ("<name>.corrupt-<UTC time>") so that the write cannot wipe
    // what it may still hold. Returns the revision written. Never call it after an unsupported read.
    std::int64_t writeSuccessor(const Read& before, const State& state) const {
        if (before.isReady() && before.revision == std::numeric_limits<std::int64_t>::max()) {
            throw AchievementDocumentError(fileURL_.string() + ": the revision cannot advance any further");
        }
        const std::int64_t revision = before.isReady() ? before.revision + 1 : 1;
        if (before.status == AchievementDocumentReadStatus::corrupt) moveAside(before);
        write(state, revision);
        return revision;
    }

    // Replaces the document with the empty state at the next revision. A document of a newer schema
    // stays as it is and AchievementUnsupportedSchemaError is thrown.
    void reset() const {
        const Read before = read();
        if (before.status == AchievementDocumentReadStatus::unsupportedSchema) {
            throw AchievementUnsupportedSchemaError(before.schemaVersion);
        }
        writeSuccessor(before, State{});
    }

    // Moves a document that `before` read as corrupt or of a newer schema aside ("<name>.corrupt-<UTC
    // time>", "<name>.unsupported-<UTC time>"), for a caller that replaces it anyway; any other read
    // leaves the file alone. Throws AchievementDocumentError when the move fails.
    void moveAside(const Read& before) const {
        const bool corrupt = before.status == AchievementDocumentReadStatus::corrupt;
        if (!corrupt && before.status != AchievementDocumentReadStatus::unsupportedSchema) return;
        std::error_code ec;
        if (!std::filesystem::exists(fileURL_, ec)) return;
        const auto aside = AtomicFile::moveAside(fileURL_, corrupt ? "corrupt" : "unsupported");
        const std::string problem = corrupt ? " cannot be decoded" : " has a newer schema";
        if (!aside) {
            throw AchievementDocumentError(fileURL_.string() + problem + " and cannot be moved aside; it is left as it is");
        }
        logLine("Achievements", fileURL_.filename().string() + problem + "; moved aside to " +
                                    aside->filename().string() + " and started anew");
    }

private:

    std::filesystem::path fileURL_;
    AtomicFile::BeforeRenameHook beforeRename_;
};

}  // namespace glimmets
