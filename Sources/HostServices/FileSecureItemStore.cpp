/*
 * Stores each secure item as a small JSON file named by a SHA-256 digest of its class, service,
 * account and sync flag. A write prepares the private folder and writes the file in one atomic
 * replace. A read decodes the file only if its stored address matches the query exactly. add and
 * update first check for the file, then write, all under the store's mutex, so no other call on
 * the same store runs between the check and the write. Statuses map folder or file errors to
 * ioError, an absent file to itemNotFound, and a file that is present but does not match or decode
 * to decodeFailed.
 */
#include "FileSecureItemStore.h"

#include "AtomicFile.h"
#include "Sha256.h"
#include "SystemLog.h"
#include "Foundation/JsonDocumentParse.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace glimmets {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* component = "SecureItemStore";
// Item files: owner read and write only.
constexpr unsigned privateFileMode = 0600;
// Item folder: owner only, so other users cannot list the digests either.
constexpr mode_t privateFolderMode = 0700;

std::string_view classText(SecureItemClass itemClass) {
    switch (itemClass) {
        case SecureItemClass::genericPassword: return "generic-password";
    }
    // Reached only by a value outside the enumeration; it falls back to the one class there is.
    return "generic-password";
}

std::string_view accessibilityText(SecureItemAccessibility accessible) {
    switch (accessible) {
        case SecureItemAccessibility::afterFirstUnlockThisDeviceOnly: return "after-first-unlock-this-device-only";
    }
    // Same fallback for a value outside the enumeration.
    return "after-first-unlock-this-device-only";
}

std::string encodeItem(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    // Base64 keeps arbitrary bytes intact inside JSON text.
    const QByteArray bytes = QByteArray(attributes.data.data(), static_cast<qsizetype>(attributes.data.size())).toBase64();
    // The full address is stored next to the data, so a read can confirm that the file belongs to
    // the query and is not merely found under its name.
    const json document = {
        {"class", classText(query.itemClass)},
        {"service", query.service},
        {"account", query.account},
        {"synchronizable", query.synchronizable},
        {"accessible", accessibilityText(attributes.accessible)},
        {"data", std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))},
    };
    return document.dump();
}

// The item's bytes, or no value when the file is not an item of this address.
std::optional<std::string> decodeItem(const std::string& text, const SecureItemQuery& query) {
    const json document = parseJsonDocument<json>(text);
    // Anything other than a JSON object, including text that does not parse, is not an item.
    if (!document.is_object()) return std::nullopt;
    auto stringMember = [&](const char* key) -> const std::string* {
        const auto found = document.find(key);
        return found != document.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
    };
    const auto* itemClass = stringMember("class");
    const auto* service = stringMember("service");
    const auto* account = stringMember("account");
    const auto* data = stringMember("data");
    const auto synchronizable = document.find("synchronizable");
    // All five members must be present with the right types; any missing or mistyped member means
    // no value.
    if (!itemClass || !service || !account || !data || synchronizable == document.end() || !synchronizable->is_boolean()) {
        return std::nullopt;
    }
    // A file whose address differs from the query, for example one copied under another item's
    // name, yields no data rather than someone else's item.
    if (*itemClass != classText(query.itemClass) || *service != query.service || *account != query.account ||
        synchronizable->get<bool>() != query.synchronizable) {
        return std::nullopt;
    }
    // Malformed base64 fails outright instead of yielding partly decoded bytes.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*data),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return (*decoded).toStdString();
}

}  // namespace

fs::path FileSecureItemStore::defaultFolder(const fs::path& dataDirectory) { return dataDirectory / "SecureItems"; }

FileSecureItemStore::FileSecureItemStore(fs::path folder) : folder_(std::move(folder)) {}

fs::path FileSecureItemStore::itemFile(const SecureItemQuery& query) const {
    // Lengths first, so that no two addresses give the same text.
    std::string address;
    // Each part is written as its length, a colon and the text. For example, service "ab" with
    // account "c" gives "…2:ab1:c…", while service "a" with account "bc" gives "…1:a2:bc…", so the
    // two never share a file.
    for (std::string_view part : {classText(query.itemClass), std::string_view(query.service),
                                  std::string_view(query.account), std::string_view(query.synchronizable ? "1" : "0")}) {
        address += std::to_string(part.size());
        address += ':';
        address += part;
    }
    // The file name is the hex digest plus ".json", so service or account text never reaches the
    // path.
    return folder_ / (Sha256::hexDigest(address) + ".json");
}

bool FileSecureItemStore::prepareFolder() {
    std::error_code ec;
    // Parent errors are ignored here; mkdir below reports whether the folder itself can be made.
    fs::create_directories(folder_.parent_path(), ec);
    // mkdir creates the folder with 0700 from the start (less the umask). EEXIST is accepted
    // because the folder may already be there.
    if (::mkdir(folder_.c_str(), privateFolderMode) != 0 && errno != EEXIST) {
        SystemLog::write(component, "cannot create the folder " + folder_.string() + ": " + std::strerror(errno));
        return false;
    }
    // Covers a plain file that already sits under the folder's name.
    if (!fs::is_directory(folder_, ec)) {
        SystemLog::write(component, folder_.string() + " is not a folder");
        return false;
    }
    ::chmod(folder_.c_str(), privateFolderMode);
    return true;
}

std::int32_t FileSecureItemStore::presence(const SecureItemQuery& query) const {
    std::error_code ec;
    const bool exists = fs::exists(itemFile(query), ec);
    // A failure to check the file is reported as ioError, never as a missing item.
    if (ec) return SecureItemStatus::ioError;
    return exists ? SecureItemStatus::success : SecureItemStatus::itemNotFound;
}

// Callers hold mutex_; the folder is prepared on every write, so a folder deleted after start is
// made again.
std::int32_t FileSecureItemStore::write(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    if (!prepareFolder()) return SecureItemStatus::ioError;
    const auto result = AtomicFile::write(itemFile(query), encodeItem(query, attributes), {}, privateFileMode);
    if (!result) {
        SystemLog::write(component, "cannot write a secure item: " + result.error);
        return SecureItemStatus::ioError;
    }
    return SecureItemStatus::success;
}

SecureItemCopyResult FileSecureItemStore::copyMatching(const SecureItemQuery& query) {
    // Serialised with writes, so a read never sees a write in progress from the same store.
    std::lock_guard lock(mutex_);
    const auto read = AtomicFile::read(itemFile(query));
    switch (read.status) {
        case AtomicFile::ReadStatus::missing: return {SecureItemStatus::itemNotFound, {}};
        case AtomicFile::ReadStatus::unreadable: return {SecureItemStatus::ioError, {}};
        case AtomicFile::ReadStatus::ready: break;
    }
    auto data = decodeItem(read.contents, query);
    // The file exists but is damaged, or it belongs to another address.
    if (!data) return {SecureItemStatus::decodeFailed, {}};
    return {SecureItemStatus::success, std::move(*data)};
}

std::int32_t FileSecureItemStore::update(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    std::lock_guard lock(mutex_);
    // Only an existing item can be updated; itemNotFound and ioError are passed through unchanged.
    const auto status = presence(query);
    if (status != SecureItemStatus::success) return status;
    return write(query, attributes);
}

std::int32_t FileSecureItemStore::add(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    std::lock_guard lock(mutex_);
    const auto status = presence(query);
    // An item that is already there is never overwritten by add.
    if (status == SecureItemStatus::success) return SecureItemStatus::duplicateItem;
    if (status != SecureItemStatus::itemNotFound) return status;
    return write(query, attributes);
}

std::int32_t FileSecureItemStore::deleteItem(const SecureItemQuery& query) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // fs::remove returns false without an error when no file was there, which becomes
    // itemNotFound.
    const bool removed = fs::remove(itemFile(query), ec);
    if (ec) return SecureItemStatus::ioError;
    return removed ? SecureItemStatus::success : SecureItemStatus::itemNotFound;
}

}  // namespace glimmets
