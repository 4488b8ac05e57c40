#include "JsonFilePreferencesSuite.h"

#include "AtomicFile.h"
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
constexpr const char* kDataKey = "$data";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(const PreferenceValue::Data& data) {
    std::string out;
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
                if (pad) return std::nullopt;
                v[k] = value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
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
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return PreferenceValue(static_cast<double>(u));
            return PreferenceValue(static_cast<std::int64_t>(u));
        }
        case json::value_t::number_float: return PreferenceValue(j.get<double>());
        case json::value_t::string: return PreferenceValue(j.get<std::string>());
        case json::value_t::array: {
            PreferenceValue::Array a;
            for (const auto& item : j) {
                auto v = fromJson(item);
                if (!v) return std::nullopt;
                a.push_back(std::move(*v));
            }
            return PreferenceValue(std::move(a));
        }
        case json::value_t::object: {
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
    json document = json::object();
    for (const auto& [key, value] : values) document[key] = toJson(value);
    return document.dump(2) + "\n";
}

std::optional<std::map<std::string, PreferenceValue, std::less<>>> JsonFilePreferencesSuite::decode(
    const std::string& text) {
    json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, PreferenceValue, std::less<>> values;
    for (auto it = document.begin(); it != document.end(); ++it) {
        auto v = fromJson(it.value());
        if (!v) return std::nullopt;
        values.emplace(it.key(), std::move(*v));
    }
    return values;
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
    suite->removeAbandonedTempFiles();
    suite->load();
    std::lock_guard lock(openSuitesMutex());
    auto& suites = openSuites();
    std::erase_if(suites, [](const auto& weak) { return weak.expired(); });
    suites.push_back(suite);
    return suite;
}

JsonFilePreferencesSuite::~JsonFilePreferencesSuite() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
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
        if (parsedEnd == rest.c_str() || pid <= 0) continue;
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            logLine(kComponent, "removed a temp file left by an interrupted write: " + it->path().string());
        }
    }
}

void JsonFilePreferencesSuite::scheduleWriteLocked() {
    ++changeGeneration_;
    if (!writer_.joinable()) writer_ = std::thread([this] { runWriter(); });
    wake_.notify_all();
}

void JsonFilePreferencesSuite::runWriter() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || flushRequested_ || changeGeneration_ != writtenGeneration_; });
        if (changeGeneration_ == writtenGeneration_) {
            flushRequested_ = false;
            written_.notify_all();
            if (stopping_) return;
            continue;
        }
        // Changes that follow within the delay go into the same write.
        wake_.wait_for(lock, writeDelay, [&] { return stopping_ || flushRequested_; });
        const std::uint64_t generation = changeGeneration_;
        const std::string text = encode(values_);
        const std::function<void()> observer = writeObserver_;
        lock.unlock();
        if (observer) observer();
        const auto result = AtomicFile::write(file_, text);
        if (!result) logLine(kComponent, "suite " + name_ + " not saved: " + result.error);
        lock.lock();
        lastWriteOk_ = result.ok;
        writtenGeneration_ = generation;
        if (changeGeneration_ == writtenGeneration_) flushRequested_ = false;
        written_.notify_all();
    }
}

bool JsonFilePreferencesSuite::flush() {
    std::unique_lock lock(mutex_);
    if (changeGeneration_ == writtenGeneration_) return lastWriteOk_;
    const std::uint64_t target = changeGeneration_;
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock, [&] { return writtenGeneration_ >= target; });
    return lastWriteOk_;
}

void JsonFilePreferencesSuite::flushAll() {
    std::vector<std::shared_ptr<JsonFilePreferencesSuite>> suites;
    {
        std::lock_guard lock(openSuitesMutex());
        for (const auto& weak : openSuites()) {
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
    suite->load();
    return suite;
}

void JsonFilePreferencesSuite::load() {
    const auto result = AtomicFile::read(file_);
    if (result.status == AtomicFile::ReadStatus::missing) return;
    if (result.status == AtomicFile::ReadStatus::unreadable) {
        logLine(kComponent, "suite " + name_ + " unreadable: " + result.error);
        return;
    }
    auto decoded = decode(result.contents);
    if (decoded) {
        values_ = std::move(*decoded);
        return;
    }
    if (readOnly_) {
        logLine(kComponent, "suite " + name_ + " is not a valid JSON object; ignored: " + file_.string());
        return;
    }
    const auto aside = AtomicFile::moveAside(file_, "corrupt");
    logLine(kComponent, "suite " + name_ + " could not be decoded; kept aside as " +
                            (aside ? aside->string() : std::string("(rename failed)")));
}

std::optional<PreferenceValue> JsonFilePreferencesSuite::object(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool JsonFilePreferencesSuite::set(std::string_view key, PreferenceValue value) {
    if (readOnly_) return false;
    {
        std::lock_guard lock(mutex_);
        values_.insert_or_assign(std::string(key), std::move(value));
        scheduleWriteLocked();
    }
    notifyChanged(std::string(key));
    return true;
}

bool JsonFilePreferencesSuite::remove(std::string_view key) {
    if (readOnly_) return false;
    {
        std::lock_guard lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end()) return true;
        values_.erase(it);
        scheduleWriteLocked();
    }
    notifyChanged(std::string(key));
    return true;
}

std::map<std::string, PreferenceValue> JsonFilePreferencesSuite::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return {values_.begin(), values_.end()};
}

JsonFilePreferencesSuiteProvider::JsonFilePreferencesSuiteProvider(fs::path configDirectory,
                                                                   std::string standardSuiteName,
                                                                   fs::path managedFile)
    : directory_(std::move(configDirectory)),
      standardName_(std::move(standardSuiteName)),
      managedFile_(std::move(managedFile)) {}

fs::path JsonFilePreferencesSuiteProvider::defaultManagedFile(const std::string& managedDomain) {
    if (const char* override = std::getenv("GLIMMETS_MANAGED_PREFERENCES_PATH"); override && *override) {
        return override;
    }
    return fs::path("/etc/xdg") / (managedDomain + ".json");
}

std::shared_ptr<PreferencesSuite> JsonFilePreferencesSuiteProvider::standardSuite() {
    return suiteNamed(standardName_);
}

std::shared_ptr<PreferencesSuite> JsonFilePreferencesSuiteProvider::suiteNamed(const std::string& name) {
    if (!isSafeSuiteName(name)) return nullptr;
    std::lock_guard lock(mutex_);
    auto& slot = suites_[name];
    if (!slot) slot = JsonFilePreferencesSuite::open(name, directory_ / (name + ".json"));
    return slot;
}

std::shared_ptr<PreferencesSuite> JsonFilePreferencesSuiteProvider::managedSuite() {
    std::lock_guard lock(mutex_);
    if (!managed_) managed_ = JsonFilePreferencesSuite::openReadOnly("managed", managedFile_);
    return managed_;
}

}  // namespace glimmets
