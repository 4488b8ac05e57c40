/*
 * Keeps cloud records as one JSON file per record in a local folder and offers the same fetch and
 * conditional save as the cloud database. Every call first checks the record name, then holds an
 * exclusive flock on the folder for the rest of the call, so reading, the tag check and the write
 * happen as one step for callers that take this lock. Each field value is stored as a one-key
 * object naming its kind. A file that does not decode, or that names another record, is moved
 * aside as corrupt and then counts as absent. Saves get a fresh random change tag and are written
 * through AtomicFile with mode 0600.
 */
#include "DirectoryCloudRecordDatabase.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "Foundation/Uuid.h"
#include "SystemLog.h"
#include "Foundation/JsonDocumentParse.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sys/file.h>
#include <unistd.h>

namespace glimmets {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* directoryDatabaseComponent = "DirectoryCloudRecordDatabase";
constexpr const char* documentExtension = ".json";

// Never returns, so code after a call to fail is never reached; encode's catch block relies on
// this in place of a return.
[[noreturn]] void fail(int code, const std::string& message) { throw CloudRecordDatabaseError(code, message); }

// Names become file names: letters, digits, "-", "_" and "." only, not starting with a dot.
void checkRecordName(const std::string& name) {
    // For example, "notes.v2" passes, while "", ".", "..", ".hidden", "a/b" and "a b" fail; with
    // these characters a name can never leave the folder as a path.
    const bool fits = !name.empty() && name.size() <= 200 && name.front() != '.' &&
                      std::all_of(name.begin(), name.end(), [](char c) {
                          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '_' || c == '.';
                      });
    if (!fits) fail(CloudRecordDatabaseError::invalidArguments, "the record name \"" + name + "\" cannot be stored");
}

// An exclusive lock on the folder itself, so that the folder holds the records and nothing else.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        std::error_code ec;
        // The folder is created first so that the lock also works on a fresh install.
        fs::create_directories(folder, ec);
        if (ec) fail(CloudRecordDatabaseError::internalError, "cannot create " + folder.string() + ": " + ec.message());
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) fail(CloudRecordDatabaseError::internalError, "cannot open " + folder.string() + ": " + std::strerror(errno));
        int result;
        // Blocks until any other holder releases the lock, retrying when a signal interrupts the
        // wait.
        do {
            result = ::flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            // errno is saved before close, which may overwrite it.
            const std::string reason = std::strerror(errno);
            ::close(fd_);
            fail(CloudRecordDatabaseError::internalError, "cannot lock " + folder.string() + ": " + reason);
        }
    }
    ~FolderLock() { ::close(fd_); }  // closing releases the lock
    // Copying is deleted so that the descriptor is closed exactly once.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// Each value becomes an object with one key naming its kind, e.g. the integer 5 becomes
// {"integer": 5} and the bytes 01 02 03 become {"bytes": "AQID"}.
json encodeValue(const CloudRecord::Value& value) {
    struct Visitor {
        json operator()(const std::string& v) const { return {{"string", v}}; }
        json operator()(const std::vector<std::uint8_t>& v) const {
            const QByteArray bytes(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
            return {{"bytes", bytes.toBase64().toStdString()}};
        }
        json operator()(double v) const { return {{"double", v}}; }
        json operator()(std::int64_t v) const { return {{"integer", v}}; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<CloudRecord::Value> decodeValue(const json& value) {
    // Exactly one key is required; an empty object, or one with extra keys, is rejected.
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    const auto only = value.begin();
    const std::string& kind = only.key();
    const json& content = only.value();
    if (kind == "string" && content.is_string()) return content.get<std::string>();
    if (kind == "bytes" && content.is_string()) {
        // Decoding aborts on any bad base64 character, so malformed data fails the value instead
        // of yielding partial bytes.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(content.get<std::string>()),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return std::nullopt;
        return std::vector<std::uint8_t>(decoded.decoded.begin(), decoded.decoded.end());
    }
    // Any JSON number is accepted as a double, so 3 reads as 3.0.
    if (kind == "double" && content.is_number()) return content.get<double>();
    if (kind == "integer" && content.is_number_integer()) {
        // Only unsigned values can exceed int64; for example 9223372036854775808 is refused rather
        // than wrapping. Negative integers pass straight to get<int64_t>.
        if (content.is_number_unsigned() && content.get<std::uint64_t>() >
                                                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return content.get<std::int64_t>();
    }
    return std::nullopt;
}

// Drawn from the system's random source on every save rather than from a seeded engine: processes forked
// from one parent would otherwise issue the same tags, and a writer could then win against a tag that
// another writer has just issued again.
std::string freshChangeTag() {
    std::random_device device;
    // Each call to device() yields an unsigned int, and only its low byte is kept.
    return Uuid::random([&] { return static_cast<std::uint8_t>(device()); }).uuidString();
}

}  // namespace

fs::path DirectoryCloudRecordDatabase::privateFolder(const AppPaths& paths) {
    // A non-empty environment value is used as the folder exactly as given; otherwise the folder
    // is <data directory>/CloudDatabase/private.
    if (const char* folder = std::getenv(folderVariable); folder && *folder) return folder;
    return paths.dataDirectory() / "CloudDatabase" / "private";
}

DirectoryCloudRecordDatabase::DirectoryCloudRecordDatabase(fs::path folder) : folder_(std::move(folder)) {}

fs::path DirectoryCloudRecordDatabase::recordFile(const std::string& recordName) const {
    // Both callers pass only names that passed checkRecordName, so the path stays inside folder_.
    return folder_ / (recordName + documentExtension);
}

std::string DirectoryCloudRecordDatabase::encode(const CloudRecord& record) {
    json fields = json::object();
    for (const auto& [name, value] : record.fields) {
        // JSON has no literal for NaN or infinity, so such a field is refused rather than stored
        // as something else.
        if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number)) {
            fail(CloudRecordDatabaseError::invalidArguments, "the field \"" + name + "\" holds no finite number");
        }
        fields[name] = encodeValue(value);
    }
    json document = {{"recordType", record.recordType}, {"recordName", record.recordName}, {"fields", fields}};
    // A record that was never saved has no changeTag key, and decode maps that absence back to
    // nullopt.
    if (record.changeTag) document["changeTag"] = *record.changeTag;
    try {
        // nlohmann's dump throws on strings that are not valid UTF-8; the trailing newline ends
        // the file.
        return document.dump(2) + "\n";
    } catch (const json::exception&) {
        fail(CloudRecordDatabaseError::invalidArguments, "the record \"" + record.recordName + "\" holds text that is not UTF-8");
    }
}

std::optional<CloudRecord> DirectoryCloudRecordDatabase::decode(const std::string& text) {
    const json document = parseJsonDocument<json>(text);
    if (!document.is_object()) return std::nullopt;
    const auto type = document.find("recordType");
    const auto name = document.find("recordName");
    const auto tag = document.find("changeTag");
    const auto fields = document.find("fields");
    // All four keys must have the right types; changeTag may be absent but must be a string when
    // present.
    if (type == document.end() || !type->is_string() || name == document.end() || !name->is_string() ||
        (tag != document.end() && !tag->is_string()) || fields == document.end() || !fields->is_object()) {
        return std::nullopt;
    }
    CloudRecord record{type->get<std::string>(), name->get<std::string>(), std::nullopt, {}};
    if (tag != document.end()) record.changeTag = tag->get<std::string>();
    for (const auto& [field, value] : fields->items()) {
        auto decoded = decodeValue(value);
        // A single undecodable field rejects the whole record, which readLocked then treats as
        // corrupt.
        if (!decoded) return std::nullopt;
        record.fields.emplace(field, std::move(*decoded));
    }
    return record;
}

std::optional<CloudRecord> DirectoryCloudRecordDatabase::readLocked(const std::string& recordName) const {
    const auto file = recordFile(recordName);
    const auto read = AtomicFile::read(file);
    if (read.status == AtomicFile::ReadStatus::missing) return std::nullopt;
    if (read.status == AtomicFile::ReadStatus::unreadable) {
        fail(CloudRecordDatabaseError::internalError, "cannot read " + file.string() + ": " + read.error);
    }
    auto record = decode(read.contents);
    // A file whose recordName differs from its file name counts as corrupt, the same as an
    // unparsable one.
    if (record && record->recordName == recordName) return record;
    // Kept for a person to look at; the record starts afresh.
    const auto aside = AtomicFile::moveAside(file, "corrupt");
    // If the corrupt file cannot be moved aside, the call fails instead of overwriting it.
    if (!aside) fail(CloudRecordDatabaseError::internalError, file.string() + " does not read as a record and cannot be moved aside");
    SystemLog::write(directoryDatabaseComponent, file.string() + " does not read as a record; moved to " + aside->string());
    return std::nullopt;
}

CloudRecord DirectoryCloudRecordDatabase::fetch(const std::string& recordName) {
    checkRecordName(recordName);
    const FolderLock lock(folder_);
    auto record = readLocked(recordName);
    // A record just moved aside as corrupt also reaches this point and reports unknownItem.
    if (!record) fail(CloudRecordDatabaseError::unknownItem, "no record \"" + recordName + "\"");
    return std::move(*record);
}

CloudRecord DirectoryCloudRecordDatabase::save(const CloudRecord& record) {
    checkRecordName(record.recordName);
    const FolderLock lock(folder_);
    // The stored copy is read under the same lock that covers the write, so no other caller of
    // this lock can save between the tag check and the write. A tag conflict is raised before any
    // encoding error.
    auto saved = checkedForSave(readLocked(record.recordName), record, freshChangeTag());
    // Encoding happens before the file is touched, so a non-finite number or non-UTF-8 text throws
    // while the old file is left intact.
    const auto document = encode(saved);
    // The optional hook runs with the lock held, after every check has passed and before the file
    // changes.
    if (beforeWrite) beforeWrite();
    const auto file = recordFile(saved.recordName);
    // Mode 0600 keeps the record file private from its creation on, and the atomic write leaves
    // either the old or the new document on disk.
    if (const auto written = AtomicFile::write(file, document, {}, 0600); !written) {
        fail(CloudRecordDatabaseError::internalError, "cannot write " + file.string() + ": " + written.error);
    }
    // The returned record carries the new tag, which the next save of this record must present.
    return saved;
}

}  // namespace glimmets
