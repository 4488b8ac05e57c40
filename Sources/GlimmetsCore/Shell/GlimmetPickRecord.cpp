/*
 * Reads and writes the pick record as JSON with nlohmann::json, and applies the rule for trimming
 * ids and dropping repeats that every pick list uses. decode sorts data into the DecodeStatus
 * cases. readySpeciesIds and encode are the two calls the catalogs use to load and store.
 */
#include "GlimmetPickRecord.h"

#include "Collection/GlimmetTextTrimming.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace glimmets::GlimmetPickRecord {

using json = nlohmann::json;

std::string trimmedId(std::string_view id) { return trimmingWhitespaceAndNewlines(id); }

std::vector<std::string> normalized(const std::vector<std::string>& ids, std::size_t limit) {
    std::vector<std::string> result;
    std::unordered_set<std::string> taken;
    for (const std::string& raw : ids) {
        // The limit is checked before each id. With limit 2, [a, a, b, c] gives [a, b]. Blank and
        // repeated ids do not count toward the limit.
        if (result.size() >= limit) break;
        std::string id = trimmedId(raw);
        if (id.empty() || !taken.insert(id).second) continue;
        result.push_back(std::move(id));
    }
    return result;
}

Decoded decode(const std::optional<PreferenceValue::Data>& data) {
    if (!data || data->empty()) return {};
    const json document = parseJsonDocument<json>(*data);
    Decoded corrupt{DecodeStatus::corrupt, {}};
    // A document that is not an object, such as a top-level array, is corrupt.
    if (!document.is_object()) return corrupt;
    const auto version = document.find("version");
    const auto ids = document.find("speciesIds");
    if (version == document.end() || !version->is_number_integer() || ids == document.end() || !ids->is_array()) {
        return corrupt;
    }
    Decoded decoded{DecodeStatus::ready, {}};
    for (const json& id : *ids) {
        // A single element that is not a string makes the whole record corrupt, and none of its
        // ids are returned.
        if (!id.is_string()) return corrupt;
        decoded.speciesIds.push_back(id.get<std::string>());
    }
    // The version is checked only after the shape. A version-2 record holding a number in its list
    // is therefore corrupt, not unsupportedVersion.
    if (version->get<std::int64_t>() != schemaVersion) return {DecodeStatus::unsupportedVersion, {}};
    return decoded;
}

std::vector<std::string> readySpeciesIds(const std::optional<PreferenceValue::Data>& data) {
    Decoded decoded = decode(data);
    if (decoded.status != DecodeStatus::ready) return {};
    return std::move(decoded.speciesIds);
}

PreferenceValue::Data encode(const std::vector<std::string>& speciesIds) {
    const json document = {{"version", schemaVersion}, {"speciesIds", speciesIds}};
    std::string text;
    try {
        // With its default settings, dump throws on strings that are not valid UTF-8. Empty data
        // signals the failure instead.
        text = document.dump();
    } catch (const json::exception&) {
        return {};
    }
    return PreferenceValue::Data(text.begin(), text.end());
}

}  // namespace glimmets::GlimmetPickRecord
