#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace glimmets {

// A preferences suite kept as one JSON document. A change is visible in memory at once and reaches the
// disk through one coalesced write on the suite's own writer thread (whole document, temp file, flush,
// rename) within writeDelay, so callers on the main thread never wait for the disk. flush() and
// flushAll() write what is pending now (at quit and on termination signals); a suite writes what is
// pending before it goes away. A failed write is logged and answered by the next flush().
// A document that cannot be read or decoded (not one object, or nested deeper than kJsonMaximumNesting)
// is moved aside as "<file>.corrupt-<timestamp>" and logged; where it cannot be moved it is never written
// over and changes stay in memory. A value that does not decode is dropped alone, with a log line naming
// its key, and the document as it was is copied aside once. Values are refused by set() unless they
// read back (finite numbers, bounded nesting). Temp files that a killed writer left beside the document
// are removed when it is opened.
class JsonFilePreferencesSuite final : public PreferencesSuite {
public:
    static constexpr std::chrono::milliseconds writeDelay{400};

    ~JsonFilePreferencesSuite() override;

    static std::shared_ptr<JsonFilePreferencesSuite> open(std::string suiteName, std::filesystem::path file);
    // Read-only: writes are refused; a missing file is an empty suite.
    static std::shared_ptr<JsonFilePreferencesSuite> openReadOnly(std::string suiteName, std::filesystem::path file);

    std::string suiteName() const override { return name_; }
    std::optional<PreferenceValue> object(std::string_view key) const override;
    bool set(std::string_view key, PreferenceValue value) override;
    bool remove(std::string_view key) override;
    std::map<std::string, PreferenceValue> dictionaryRepresentation() const override;
    bool isReadOnly() const override { return readOnly_; }

    const std::filesystem::path& file() const { return file_; }

    // Writes what is pending and waits for it; false when the last write failed.
    bool flush();
    // Flushes every suite of the process that is still open.
    static void flushAll();
    // Called on the writing thread right before each document write (tests count writes and threads).
    void setWriteObserver(std::function<void()> observer);

    // Encoding of values in the document (data as {"$data": base64}); shared with tests.
    struct Decoded {
        std::map<std::string, PreferenceValue, std::less<>> values;
        std::vector<std::string> droppedKeys;  // values that did not decode, left out of `values`
    };
    static std::string encode(const std::map<std::string, PreferenceValue, std::less<>>& values);
    // No value when the text is not one JSON object within the nesting limit.
    static std::optional<Decoded> decode(std::string_view text);

private:
    JsonFilePreferencesSuite(std::string name, std::filesystem::path file, bool readOnly);
    void load();
    // The file is left as it is from now on; logs why, once.
    void holdWrites(const std::string& reason);
    void removeAbandonedTempFiles();
    // Marks the values changed and wakes the writer; the lock is held.
    void scheduleWriteLocked();
    void runWriter();

    std::string name_;
    std::filesystem::path file_;
    bool readOnly_;
    mutable std::mutex mutex_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::uint64_t changeGeneration_ = 0;
    std::uint64_t writtenGeneration_ = 0;
    bool flushRequested_ = false;
    bool stopping_ = false;
    bool lastWriteOk_ = true;
    bool writesHeld_ = false;
    std::function<void()> writeObserver_;
    std::thread writer_;
};

// Suites under one configuration folder: "<folder>/<suite name>.json"; the managed suite from a fixed path.
class JsonFilePreferencesSuiteProvider final : public PreferencesSuiteProvider {
public:
    JsonFilePreferencesSuiteProvider(std::filesystem::path configDirectory, std::string standardSuiteName,
                                     std::filesystem::path managedFile);

    // The managed document: $GLIMMETS_MANAGED_PREFERENCES_PATH, else /etc/xdg/<domain>.json.
    static std::filesystem::path defaultManagedFile(const std::string& managedDomain);

    std::shared_ptr<PreferencesSuite> standardSuite() override;
    std::shared_ptr<PreferencesSuite> suiteNamed(const std::string& name) override;
    std::shared_ptr<PreferencesSuite> managedSuite() override;

private:
    std::filesystem::path directory_;
    std::string standardName_;
    std::filesystem::path managedFile_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<PreferencesSuite>> suites_;
    std::shared_ptr<PreferencesSuite> managed_;
};

}  // namespace glimmets
