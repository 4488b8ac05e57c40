/*
 * Reads the build's information entries from a JSON file in a resource bundle and turns every
 * failure into an empty dictionary. loadFile reads and decodes one file, load finds that file in a
 * given bundle, and main locates the application's bundle once and keeps its entries for the rest
 * of the process.
 */
#include "BundleInfo.h"

#include "AtomicFile.h"
#include "JsonFilePreferencesSuite.h"
#include "ResourceBundle.h"
#include "SystemLog.h"

#include <variant>

namespace glimmets {

namespace {
constexpr const char* component = "BundleInfo";
}

PreferenceValue::Dictionary BundleInfo::loadFile(const std::filesystem::path& file) {
    const auto read = AtomicFile::read(file);
    // A missing file is an expected case and is not logged; only an unreadable one gets a log
    // line.
    if (read.status == AtomicFile::ReadStatus::missing) return {};
    if (read.status == AtomicFile::ReadStatus::unreadable) {
        SystemLog::write(component, "cannot read " + file.string() + ": " + read.error);
        return {};
    }
    const auto decoded = JsonFilePreferencesSuite::decode(read.contents);
    if (!decoded) {
        SystemLog::write(component, file.string() + " is not a JSON object of information entries; using none");
        return {};
    }
    // Entries that fail to decode are left out one by one, each with its own log line, while the
    // rest of the object is still returned.
    for (const auto& key : decoded->droppedKeys) {
        SystemLog::write(component, file.string() + ": the entry \"" + key + "\" cannot be decoded; left out");
    }
    return PreferenceValue::Dictionary(decoded->values.begin(), decoded->values.end());
}

PreferenceValue::Dictionary BundleInfo::load(const ResourceBundle& bundle) {
    const auto file = bundle.path(fileName, "json");
    // A bundle without the file yields an empty dictionary with no log line.
    if (!file) return {};
    return loadFile(*file);
}

const PreferenceValue::Dictionary& BundleInfo::main() {
    // A function-local static is initialised once, on the first call. A failed locate is therefore
    // cached as well: the empty dictionary stays until the process exits.
    static const PreferenceValue::Dictionary entries = [] {
        auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
        if (const auto* bundle = std::get_if<ResourceBundle>(&located)) return load(*bundle);
        SystemLog::write(component, std::get<ResourceBundle::LocateError>(located).message);
        return PreferenceValue::Dictionary{};
    }();
    return entries;
}

}  // namespace glimmets
