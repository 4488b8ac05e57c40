#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace glimmets {

// A preferences suite kept as one JSON document, rewritten whole (temp file, then rename) on every change.
// A document that cannot be decoded is moved aside as "<file>.corrupt-<timestamp>" and logged.
class JsonFilePreferencesSuite final : public PreferencesSuite {
public:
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

    // Encoding of values in the document (data as {"$data": base64}); shared with tests.
    static std::string encode(const std::map<std::string, PreferenceValue, std::less<>>& values);
    static std::optional<std::map<std::string, PreferenceValue, std::less<>>> decode(const std::string& text);

private:
    JsonFilePreferencesSuite(std::string name, std::filesystem::path file, bool readOnly);
    void load();
    bool saveLocked();

    std::string name_;
    std::filesystem::path file_;
    bool readOnly_;
    mutable std::mutex mutex_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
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
