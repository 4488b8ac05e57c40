#include "AchievementSyncPayloadCodec.h"

#include "Achievements/AchievementDocumentJson.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace glimmets::AchievementSyncPayloadCodec {

namespace {

using AchievementDocumentJson::Json;

// ---- Reading numbers exactly ----

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a JSON number text when it is exactly a signed 64-bit integer ("12", "1.0", "5e2",
// "-9223372036854775808"); no value for a fraction or a value out of range.
std::optional<std::int64_t> exactInteger(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    std::string digits;
    std::int64_t exponent = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) digits += text[at];
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            digits += text[at];
            --exponent;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        std::int64_t written = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // Far beyond any digit count: past it the answer no longer changes.
            written = std::min<std::int64_t>(written * 10 + (text[at] - '0'), 1'000'000'000);
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) return std::nullopt;

    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return 0;
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0) return std::nullopt;  // a fraction remains
    // 19 digits always fit 64 unsigned bits; 20 never fit 63.
    if (static_cast<std::int64_t>(digits.size()) + exponent > 19) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::int64_t i = 0; i < exponent; ++i) magnitude *= 10;
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(magnitude);
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
}

// Builds the document like the library's own reader, except that a number written with a fraction or
// an exponent becomes an integer when its text is exactly one: the reader would round it through a
// double first.
class ExactIntegerReader : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    bool number_float(number_float_t value, const string_t& text) {
        if (const auto integer = exactInteger(text)) return json_sax_dom_parser::number_integer(*integer);
        return json_sax_dom_parser::number_float(value, text);
    }
};

// ---- Structure ----

[[noreturn]] void malformed(const std::string& what) {
    throw AchievementSyncPayloadDecodingError("the achievement sync payload is malformed: " + what);
}

[[noreturn]] void corrupt() { throw AchievementSyncPayloadError(AchievementSyncPayloadError::Code::corrupt); }

const Json& requireObject(const Json& value, const char* what) {
    if (!value.is_object()) malformed(std::string(what) + " is not an object");
    return value;
}

std::int64_t requiredInteger(const Json& object, const char* key) {
    const auto value = AchievementDocumentJson::int64Member(object, key);
    if (!value) malformed(std::string("\"") + key + "\" is missing or not a 64-bit integer");
    return *value;
}

std::string requiredString(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) malformed(std::string("\"") + key + "\" is missing or not text");
    return found->get<std::string>();
}

const Json* optionalMember(const Json& object, const char* key) {
    if (AchievementDocumentJson::isAbsent(object, key)) return nullptr;
    return &object.at(key);
}

const Json& requiredArray(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) malformed(std::string("\"") + key + "\" is missing or not a list");
    return *found;
}

struct WireContribution {
    std::string actor;
    std::int64_t count = 0;
};

// Every key a record may carry, read whatever its kind, as the document's structure requires.
struct WireRecord {
    std::string id;
    std::string kind;
    std::optional<bool> onceSatisfied;
    std::optional<AchievementDate> unlockedAt;
    std::vector<WireContribution> contributions;
    std::vector<std::string> members;
};

WireRecord readRecord(const Json& json) {
    requireObject(json, "a record");
    WireRecord record{requiredString(json, "id"), requiredString(json, "kind"), {}, {}, {}, {}};
    if (const Json* value = optionalMember(json, "onceSatisfied")) {
        if (!value->is_boolean()) malformed("\"onceSatisfied\" is not a truth value");
        record.onceSatisfied = value->get<bool>();
    }
    if (const Json* value = optionalMember(json, "unlockedAt")) {
        if (value->is_string()) record.unlockedAt = AchievementDocumentJson::parseRfc3339(value->get<std::string>());
        if (!record.unlockedAt) malformed("\"unlockedAt\" is not an RFC 3339 date in whole seconds");
    }
    if (optionalMember(json, "contributions") != nullptr) {
        for (const auto& element : requiredArray(json, "contributions")) {
            requireObject(element, "a contribution");
            record.contributions.push_back({requiredString(element, "actor"), requiredInteger(element, "count")});
        }
    }
    if (optionalMember(json, "members") != nullptr) {
        auto members = AchievementDocumentJson::stringListMember(json, "members");
        if (!members) malformed("\"members\" is not a list of text");
        record.members = std::move(*members);
    }
    return record;
}

// ---- Content ----

AchievementSyncProgress progressOf(const WireRecord& record) {
    if (record.kind == "boolean") {
        if (!record.onceSatisfied) corrupt();
        return AchievementSyncProgress::boolean(*record.onceSatisfied, record.unlockedAt);
    }
    if (record.kind == "counter") {
        AchievementSyncContributions contributions;
        for (const auto& contribution : record.contributions) {
            auto actor = AchievementSyncActorID::fromRawValue(contribution.actor);
            if (!actor || !contributions.emplace(std::move(*actor), contribution.count).second) corrupt();
        }
        return AchievementSyncProgress::counter(std::move(contributions), record.unlockedAt);
    }
    if (record.kind == "set") {
        return AchievementSyncProgress::set(AchievementSyncMembers(record.members.begin(), record.members.end()),
                                            record.unlockedAt);
    }
    corrupt();
}

Json recordJson(const AchievementID& id, const AchievementSyncProgress& progress) {
    Json json = Json::object();
    json["id"] = id.rawValue;
    if (const auto* boolean = progress.asBoolean()) {
        json["kind"] = "boolean";
        json["onceSatisfied"] = boolean->onceSatisfied;
    } else if (const auto* counter = progress.asCounter()) {
        json["kind"] = "counter";
        Json contributions = Json::array();
        for (const auto& [actor, count] : counter->contributions) {
            contributions.push_back(Json{{"actor", actor.rawValue()}, {"count", count}});
        }
        json["contributions"] = std::move(contributions);
    } else if (const auto* set = progress.asSet()) {
        json["kind"] = "set";
        Json members = Json::array();
        for (const auto& member : set->members) members.push_back(member);
        json["members"] = std::move(members);
    }
    if (const auto date = progress.unlockedAt()) json["unlockedAt"] = AchievementDocumentJson::rfc3339(*date);
    return json;
}

// In JSON text a slash can only stand inside a string, and no byte of a multi-byte UTF-8 character is
// a slash, so escaping every slash byte escapes exactly the strings' slashes.
std::string withEscapedSlashes(std::string text) {
    const auto slashes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
    if (slashes == 0) return text;
    std::string escaped;
    escaped.reserve(text.size() + slashes);
    for (const char c : text) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string encode(const AchievementSyncSnapshot& snapshot) {
    Json records = Json::array();
    // The progress map is ordered by id, and contributions and members by their text, so equal
    // snapshots encode alike.
    for (const auto& [id, progress] : snapshot.progress) records.push_back(recordJson(id, progress));
    Json document = Json::object();
    document["schemaVersion"] = snapshot.schemaVersion;
    document["resetGeneration"] = snapshot.resetGeneration;
    document["syncRevision"] = snapshot.syncRevision;
    document["records"] = std::move(records);
    return withEscapedSlashes(AchievementDocumentJson::encode(document));
}

AchievementSyncSnapshot decode(std::string_view bytes) {
    Json document;
    try {
        ExactIntegerReader reader(document);
        Json::sax_parse(bytes.begin(), bytes.end(), &reader);
    } catch (const Json::exception& error) {
        malformed(error.what());
    }
    requireObject(document, "the document");
    AchievementSyncSnapshot snapshot;
    snapshot.schemaVersion = requiredInteger(document, "schemaVersion");
    snapshot.resetGeneration = requiredInteger(document, "resetGeneration");
    snapshot.syncRevision = requiredInteger(document, "syncRevision");
    std::vector<WireRecord> records;
    for (const auto& element : requiredArray(document, "records")) records.push_back(readRecord(element));

    for (const auto& record : records) {
        AchievementID id{record.id};
        if (id.isEmpty() || snapshot.progress.contains(id)) corrupt();
        snapshot.progress.emplace(std::move(id), progressOf(record));
    }
    return snapshot;
}

}  // namespace glimmets::AchievementSyncPayloadCodec
