/*
 * Keeps one preference suite as a JSON object in a file, held in a map behind a mutex. Every
 * change bumps a generation counter and wakes a background writer thread, started on the first
 * change. The writer waits writeDelay to gather further changes, encodes a snapshot and replaces
 * the file atomically outside the lock. flush and the destructor wait for the writer. Loading
 * moves an unreadable or undecodable file aside, or holds all writes in memory when it cannot.
 * open registers each writable suite so flushAll can reach it, and the provider caches one suite
 * per safe name.
 */
#include "JsonFilePreferencesSuite.h"

#include "AtomicFile.h"
#include "Foundation/JsonNesting.h"
#include "Foundation/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>
#include <vector>
#include <nlohmann/json.hpp>

namespace glimmets {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kComponent = "Preferences";
// Byte data is stored as a one-member object with this key and a base64 string. On reading, an
// object with only this key holding a string is taken as data.
constexpr const char* kDataKey = "$data";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every three bytes become four characters of six bits each. One leftover byte gives two
// characters and "==", and two leftover bytes give three characters and "=".
std::string base64Encode(const PreferenceValue::Data& data) {
    std::string out;
    // The exact output size: for example, 5 bytes give (5+2)/3*4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    if (i + 1 == data.size()) {
        const unsigned v = data[i] << 16;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Strict decoding: the length must be a multiple of 4, and "=" is allowed only in the last two
// places of the final group. Nothing may follow a "=", and any other character fails. Empty text
// gives empty data, and "AA==" gives one byte.
std::optional<PreferenceValue::Data> base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    PreferenceValue::Data out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                // A non-padding character after padding, as in "AB=C", fails.
                if (pad) return std::nullopt;
                v[k] = value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        // pad counts the padding characters dropped from the output: one "=" keeps two bytes of
        // the group, two keep one.
        const unsigned bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(bits));
    }
    return out;
}

json toJson(const PreferenceValue& value) {
    struct Visitor {
        json operator()(bool v) const { return v; }
        json operator()(std::int64_t v) const { return v; }
        json operator()(double v) const { return v; }
        json operator()(const std::string& v) const { return v; }
        // Bytes become an object so that, on reading, they can be told apart from a string.
        json operator()(const PreferenceValue::Data& v) const { return json{{kDataKey, base64Encode(v)}}; }
        json operator()(const PreferenceValue::Array& v) const {
            json a = json::array();
            for (const auto& item : v) a.push_back(toJson(item));
            return a;
        }
        json operator()(const PreferenceValue::Dictionary& v) const {
            json o = json::object();
            for (const auto& [k, item] : v) o[k] = toJson(item);
            return o;
        }
    };
    return std::visit(Visitor{}, value.storage());
}

std::optional<PreferenceValue> fromJson(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return PreferenceValue(j.get<bool>());
        case json::value_t::number_integer: return PreferenceValue(j.get<std::int64_t>());
        case json::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            // Unsigned values above the int64 range are kept as doubles, so precision is lost: for
            // example, 2^63 becomes 9.223372036854775808e18.
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return PreferenceValue(static_cast<double>(u));
            return PreferenceValue(static_cast<std::int64_t>(u));
        }
        case json::value_t::number_float: return PreferenceValue(j.get<double>());
        case json::value_t::string: return PreferenceValue(j.get<std::string>());
        case json::value_t::array: {
            PreferenceValue::Array a;
            for (const auto& item : j) {
                auto v = fromJson(item);
                // One member that does not convert fails the whole array; the same holds for
                // dictionaries below.
                if (!v) return std::nullopt;
                a.push_back(std::move(*v));
            }
            return PreferenceValue(std::move(a));
        }
        case json::value_t::object: {
            // Only an exactly one-member object is taken as data; a bad base64 string fails the
            // value rather than turning into a dictionary.
            if (j.size() == 1 && j.contains(kDataKey) && j[kDataKey].is_string()) {
                auto data = base64Decode(j[kDataKey].get<std::string>());
                if (!data) return std::nullopt;
                return PreferenceValue(std::move(*data));
            }
            PreferenceValue::Dictionary d;
            for (auto it = j.begin(); it != j.end(); ++it) {
                auto v = fromJson(it.value());
                if (!v) return std::nullopt;
                d.emplace(it.key(), std::move(*v));
            }
            return PreferenceValue(std::move(d));
        }
        default: return std::nullopt;  // null, binary, discarded
    }
}

// Keys come from files and callers; a log line shows at most the start of one.
std::string shortened(std::string_view text) {
    // For example, a key of 100 characters is logged as its first 80 followed by "...".
    constexpr std::size_t limit = 80;
    return text.size() <= limit ? std::string(text) : std::string(text.substr(0, limit)) + "...";
}

// Suite names become file names, so only 1 to 200 letters, digits, dots, hyphens and underscores
// are accepted, with no leading dot. That rules out path separators, hidden files and "..".
bool isSafeSuiteName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

std::string JsonFilePreferencesSuite::encode(const std::map<std::string, PreferenceValue, std::less<>>& values) {
    // One key to a line, each value compact: the size follows the content, however deep a value nests.
    // Text that is not UTF-8 is written with replacement characters rather than stopping the writer.
    constexpr auto lenient = json::error_handler_t::replace;
    std::string text = "{";
    for (const auto& [key, value] : values) {
        // For example, {"a": 1} is written as "{", newline, two spaces, "\"a\": 1", newline, "}"
        // and a newline; an empty map gives "{}" and a newline.
        text += text.size() == 1 ? "\n  " : ",\n  ";
        text += json(key).dump(-1, ' ', false, lenient);
        text += ": ";
        text += toJson(value).dump(-1, ' ', false, lenient);
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

std::optional<JsonFilePreferencesSuite::Decoded> JsonFilePreferencesSuite::decode(std::string_view text) {
    // Members are decoded one by one, so that a value that does not decode costs that value only.
    const auto members = splitJsonObjectMembers(text);
    // No value when the text cannot be split into object members; load then treats the whole file
    // as damaged.
    if (!members) return std::nullopt;
    Decoded decoded;
    for (const auto& member : *members) {
        const json key = json::parse(member.key, nullptr, /*allow_exceptions=*/false);
        if (!key.is_string()) {
            // A key that is not a JSON string is recorded as its raw text.
            decoded.droppedKeys.emplace_back(member.key);
            continue;
        }
        const json value = json::parse(member.value, nullptr, /*allow_exceptions=*/false);
        auto converted = value.is_discarded() ? std::nullopt : fromJson(value);
        if (!converted) {
            decoded.droppedKeys.push_back(key.get<std::string>());
            continue;
        }
        // With duplicate keys, the last one wins.
        decoded.values.insert_or_assign(key.get<std::string>(), std::move(*converted));
    }
    return decoded;
}

JsonFilePreferencesSuite::JsonFilePreferencesSuite(std::string name, fs::path file, bool readOnly)
    : name_(std::move(name)), file_(std::move(file)), readOnly_(readOnly) {}

namespace {

std::mutex& openSuitesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::weak_ptr<JsonFilePreferencesSuite>>& openSuites() {
    static std::vector<std::weak_ptr<JsonFilePreferencesSuite>> suites;
    return suites;
}

}  // namespace

std::shared_ptr<JsonFilePreferencesSuite> JsonFilePreferencesSuite::open(std::string suiteName, fs::path file) {
    std::shared_ptr<JsonFilePreferencesSuite> suite(
        new JsonFilePreferencesSuite(std::move(suiteName), std::move(file), false));
    // Cleanup and loading run before the suite is registered, so flushAll never reaches a suite
    // that is half loaded.
    suite->removeAbandonedTempFiles();
    suite->load();
    std::lock_guard lock(openSuitesMutex());
    auto& suites = openSuites();
    // Expired entries are pruned on every open, so the registry does not keep growing.
    std::erase_if(suites, [](const auto& weak) { return weak.expired(); });
    suites.push_back(suite);
    return suite;
}

JsonFilePreferencesSuite::~JsonFilePreferencesSuite() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the writer cannot miss the wake-up between its check and its
        // wait.
        stopping_ = true;
    }
    wake_.notify_all();
    // Joining is what makes pending changes reach the disk. With stopping_ set, the writer skips
    // the delay, writes what is pending and only then returns.
    if (writer_.joinable()) writer_.join();
}

void JsonFilePreferencesSuite::removeAbandonedTempFiles() {
    // AtomicFile names its temp files ".<name>.tmp-<pid>-<n>"; one whose writer process is gone is litter.
    const std::string prefix = "." + file_.filename().string() + ".tmp-";
    std::error_code error;
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        char* parsedEnd = nullptr;
        const long pid = std::strtol(rest.c_str(), &parsedEnd, 10);
        // Names with no digits after the prefix, or with a non-positive pid, are left alone.
        if (parsedEnd == rest.c_str() || pid <= 0) continue;
        // Only files whose process no longer exists (ESRCH) are removed. Files of this process, of
        // a live process, or of one that cannot be checked, such as under EPERM, stay.
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            logLine(kComponent, "removed a temp file left by an interrupted write: " + it->path().string());
        }
    }
}

// Callers hold mutex_. The thread starts lazily, so a suite that is never changed never has a
// writer.
void JsonFilePreferencesSuite::scheduleWriteLocked() {
    ++changeGeneration_;
    if (!writer_.joinable()) writer_ = std::thread([this] { runWriter(); });
    wake_.notify_all();
}

void JsonFilePreferencesSuite::runWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Wakes on a change, a flush request or a stop.
        wake_.wait(lock, [&] { return stopping_ || flushRequested_ || changeGeneration_ != writtenGeneration_; });
        // Nothing is pending: waiting flushers are released, and the thread exits only once
        // everything has been written.
        if (changeGeneration_ == writtenGeneration_) {
            flushRequested_ = false;
            written_.notify_all();
            if (stopping_) return;
            continue;
        }
        // Changes that follow within the delay go into the same write.
        wake_.wait_for(lock, writeDelay, [&] { return stopping_ || flushRequested_; });
        // The snapshot and its generation are taken together under the lock. Changes made during
        // the unlocked write bump changeGeneration_, and the loop then writes again.
        const std::uint64_t generation = changeGeneration_;
        const std::string text = encode(values_);
        const std::function<void()> observer = writeObserver_;
        const bool held = writesHeld_;
        // The file is written without the lock, so set and object are not blocked by disk I/O.
        lock.unlock();
        // While writes are held, the round is marked done but failed. flush then returns false
        // instead of waiting for a write that will never happen.
        AtomicFile::WriteResult result{false, "held in memory"};
        if (!held) {
            if (observer) observer();
            result = AtomicFile::write(file_, text);
            if (!result) logLine(kComponent, "suite " + name_ + " not saved: " + result.error);
        }
        lock.lock();
        lastWriteOk_ = result.ok;
        writtenGeneration_ = generation;
        // A flush request survives while newer changes are pending, so the next round skips the
        // delay as well.
        if (changeGeneration_ == writtenGeneration_) flushRequested_ = false;
        written_.notify_all();
    }
}

bool JsonFilePreferencesSuite::flush() {
    std::unique_lock lock(mutex_);
    // A pending generation means scheduleWriteLocked has run, so a writer thread exists to wake.
    if (changeGeneration_ == writtenGeneration_) return lastWriteOk_;
    const std::uint64_t target = changeGeneration_;
    flushRequested_ = true;
    wake_.notify_all();
    // Waits for the generation pending at the call, not for changes made later.
    written_.wait(lock, [&] { return writtenGeneration_ >= target; });
    return lastWriteOk_;
}

void JsonFilePreferencesSuite::flushAll() {
    std::vector<std::shared_ptr<JsonFilePreferencesSuite>> suites;
    {
        std::lock_guard lock(openSuitesMutex());
        for (const auto& weak : openSuites()) {
            // Strong references are taken under the registry lock; flushing happens outside it, so
            // a slow write does not block open.
            if (auto suite = weak.lock()) suites.push_back(std::move(suite));
        }
    }
    for (const auto& suite : suites) suite->flush();
}

void JsonFilePreferencesSuite::setWriteObserver(std::function<void()> observer) {
    std::lock_guard lock(mutex_);
    writeObserver_ = std::move(observer);
}

std::shared_ptr<JsonFilePreferencesSuite> JsonFilePreferencesSuite::openReadOnly(std::string suiteName,
                                                                                 fs::path file) {
    std::shared_ptr<JsonFilePreferencesSuite> suite(
        new JsonFilePreferencesSuite(std::move(suiteName), std::move(file), true));
    // Read-only suites skip temp-file cleanup and registration, and set and remove refuse them.
    suite->load();
    return suite;
}

void JsonFilePreferencesSuite::load() {
    const auto result = AtomicFile::read(file_);
    // A missing file simply leaves the suite empty.
    if (result.status == AtomicFile::ReadStatus::missing) return;
    if (result.status == AtomicFile::ReadStatus::unreadable) {
        if (readOnly_) {
            logLine(kComponent, "suite " + name_ + " unreadable; ignored: " + result.error);
            return;
        }
        // Never written over: what it holds may come back once it can be read again.
        if (const auto aside = AtomicFile::moveAside(file_, "corrupt")) {
            logLine(kComponent, "suite " + name_ + " unreadable (" + result.error + "); kept aside as " +
                                    aside->string());
        } else {
            // With the file still in place, writing would replace it; holding writes keeps it as
            // it is.
            holdWrites("it cannot be read (" + result.error + ") nor moved aside");
        }
        return;
    }
    auto decoded = decode(result.contents);
    if (!decoded) {
        if (readOnly_) {
            logLine(kComponent, "suite " + name_ + " is not a JSON object this suite can read; ignored: " +
                                    file_.string());
            return;
        }
        if (const auto aside = AtomicFile::moveAside(file_, "corrupt")) {
            logLine(kComponent, "suite " + name_ + " could not be decoded (damaged, or nested deeper than " +
                                    std::to_string(kJsonMaximumNesting) + " levels); kept aside as " +
                                    aside->string());
        } else {
            holdWrites("it could not be decoded nor moved aside");
        }
        return;
    }
    // Runs before any writer exists, since load is called from open and openReadOnly.
    values_ = std::move(decoded->values);
    if (decoded->droppedKeys.empty()) return;
    for (const auto& key : decoded->droppedKeys) {
        logLine(kComponent, "suite " + name_ + ": the value of \"" + shortened(key) + "\" cannot be decoded; dropped");
    }
    if (readOnly_) return;
    // The original is kept once; rewriting the rest at once keeps the next launch from keeping it again.
    if (const auto aside = AtomicFile::copyAside(file_, result.contents, "corrupt")) {
        logLine(kComponent, "suite " + name_ + ": the document as it was is kept aside as " + aside->string());
        std::lock_guard lock(mutex_);
        scheduleWriteLocked();
    } else {
        holdWrites("a copy of the document as it was cannot be kept aside");
    }
}

void JsonFilePreferencesSuite::holdWrites(const std::string& reason) {
    std::lock_guard lock(mutex_);
    // The writer checks this on every round, so no later change reaches the file.
    writesHeld_ = true;
    logLine(kComponent, "suite " + name_ + " left as it is at " + file_.string() + ": " + reason +
                            "; changes stay in memory only");
}

std::optional<PreferenceValue> JsonFilePreferencesSuite::object(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool JsonFilePreferencesSuite::set(std::string_view key, PreferenceValue value) {
    if (readOnly_) return false;
    if (!isStorableValue(value)) {
        logLine(kComponent, "suite " + name_ + " refused a value for \"" + shortened(key) +
                                "\": a number that is not finite, or nested too deep");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        values_.insert_or_assign(std::string(key), std::move(value));
        scheduleWriteLocked();
    }
    // Observers are told only after the lock is released, so a handler can read the suite.
    notifyChanged(std::string(key));
    return true;
}

bool JsonFilePreferencesSuite::remove(std::string_view key) {
    if (readOnly_) return false;
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        // Removing an absent key succeeds without a write or a notification.
        if (it == values_.end()) return true;
        values_.erase(it);
        scheduleWriteLocked();
    }
    notifyChanged(std::string(key));
    return true;
}

std::map<std::string, PreferenceValue> JsonFilePreferencesSuite::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    // Copies into a map with the default ordering for callers.
    return {values_.begin(), values_.end()};
}

JsonFilePreferencesSuiteProvider::JsonFilePreferencesSuiteProvider(fs::path configDirectory,
                                                                   std::string standardSuiteName,
                                                                   fs::path managedFile)
    : directory_(std::move(configDirectory)),
      standardName_(std::move(standardSuiteName)),
      managedFile_(std::move(managedFile)) {}

fs::path JsonFilePreferencesSuiteProvider::defaultManagedFile(const std::string& managedDomain) {
    // A non-empty environment value replaces the system path; an empty one is ignored.
    if (const char* override = std::getenv("GLIMMETS_MANAGED_PREFERENCES_PATH"); override && *override) {
        return override;
    }
    return fs::path("/etc/xdg") / (managedDomain + ".json");
}

std::shared_ptr<PreferencesSuite> JsonFilePreferencesSuiteProvider::standardSuite() {
    return suiteNamed(standardName_);
}

std::shared_ptr<PreferencesSuite> JsonFilePreferencesSuiteProvider::suiteNamed(const std::string& name) {
    // An unsafe name gives a null suite and never touches the disk.
    if (!isSafeSuiteName(name)) return nullptr;
    std::lock_guard lock(mutex_);
    auto& slot = suites_[name];
    // Each name is opened once per provider and shared by every later request.
    if (!slot) slot = JsonFilePreferencesSuite::open(name, directory_ / (name + ".json"));
    return slot;
}

std::shared_ptr<PreferencesSuite> JsonFilePreferencesSuiteProvider::managedSuite() {
    std::lock_guard lock(mutex_);
    // The managed suite is opened once, read-only, on first request.
    if (!managed_) managed_ = JsonFilePreferencesSuite::openReadOnly("managed", managedFile_);
    return managed_;
}

}  // namespace glimmets
