/*
 * Writes and reads the pack meta record as JSON.
 */
#include "GlimmetContentPackCacheMeta.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

namespace glimmets {

std::string GlimmetContentPackCacheMeta::toJson() const {
    // ordered_json keeps the keys in the order written.
    nlohmann::ordered_json json;
    json["contentPackId"] = contentPackId;
    json["version"] = version;
    json["sha256"] = sha256;
    json["installedAt"] = installedAt;
    return json.dump();
}

std::optional<GlimmetContentPackCacheMeta> GlimmetContentPackCacheMeta::fromJson(std::string_view text) {
    const auto json = parseJsonDocument<nlohmann::json>(text);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    // Returns a pointer into json, or null when the key is absent or not a string; the values are
    // copied only when the record is built.
    const auto string = [&](const char* key) -> const std::string* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    const auto* contentPackId = string("contentPackId");
    const auto* version = string("version");
    const auto* sha256 = string("sha256");
    const auto installedAt = json.find("installedAt");
    // Any JSON number passes, integer or not, and is read as a double.
    if (!contentPackId || !version || !sha256 || installedAt == json.end() || !installedAt->is_number()) {
        return std::nullopt;
    }
    return GlimmetContentPackCacheMeta{*contentPackId, *version, *sha256, installedAt->get<double>()};
}

}  // namespace glimmets
