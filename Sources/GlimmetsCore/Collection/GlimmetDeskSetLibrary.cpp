/*
 * Holds the user's desk sets in order, applies the edit operations and reads and writes the JSON
 * document. Every way in keeps the same rules. The constructor normalizes whatever it is given,
 * and create, rename and replaceMembers trim names and member lists as they store them. Decoding
 * reads each stored set on its own and then passes the survivors through the normalizing
 * constructor. The returned status and count tell a clean read apart from a partial one. Encoding
 * refuses the whole document if any timestamp is not finite or the text cannot be dumped.
 */
#include "GlimmetDeskSetLibrary.h"

#include "GlimmetTextTrimming.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace glimmets {

namespace {

using Json = nlohmann::json;
// Fields are written in declaration order, not sorted.
using OrderedJson = nlohmann::ordered_json;

// Order is kept and the first copy of each trimmed id wins; example [" a", "a", "", "b"] gives [a,
// b].
std::vector<std::string> normalizeMembers(const std::vector<std::string>& list) {
    std::vector<std::string> members;
    std::unordered_set<std::string> taken;
    for (const auto& raw : list) {
        std::string id = trimmingWhitespaceAndNewlines(raw);
        if (id.empty() || !taken.insert(id).second) continue;
        members.push_back(std::move(id));
    }
    return members;
}

// Takes the vector by value and moves accepted sets out of it; entries are accepted in input
// order.
std::vector<GlimmetDeskSet> normalizeSets(std::vector<GlimmetDeskSet> list) {
    std::vector<GlimmetDeskSet> sets;
    std::unordered_set<std::string> ids;
    for (auto& set : list) {
        // Checked before each entry, so rejected entries do not count toward the cap: with 25
        // entries where 2 are blank, the first 20 valid ones are kept.
        if (sets.size() >= GlimmetDeskSetLibrary::maxSets) break;
        std::string id = trimmingWhitespaceAndNewlines(set.id);
        std::string name = trimmingWhitespaceAndNewlines(set.name);
        // Blank ids or names and ids already taken after trimming are dropped, so the first set
        // with an id wins.
        if (id.empty() || name.empty() || ids.count(id) != 0) continue;
        ids.insert(id);
        set.id = std::move(id);
        set.name = std::move(name);
        set.memberSpeciesIds = normalizeMembers(set.memberSpeciesIds);
        sets.push_back(std::move(set));
    }
    return sets;
}

// Integers are accepted as doubles; anything that is not a number, and NaN or infinity, gives
// none.
std::optional<GlimmetDeskSet::Timestamp> timestampFrom(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds)) return std::nullopt;  // could never be written back
    return GlimmetDeskSet::Timestamp(std::chrono::duration<double>(seconds));
}

std::optional<std::string> stringFrom(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// All five fields are required and extra fields are ignored; a single non-string member makes the
// whole set unreadable, not just that member.
std::optional<GlimmetDeskSet> setFrom(const Json& stored) {
    if (!stored.is_object()) return std::nullopt;
    auto id = stringFrom(stored, "id");
    auto name = stringFrom(stored, "name");
    auto members = stored.find("memberSpeciesIds");
    auto created = stored.find("createdAt");
    auto updated = stored.find("updatedAt");
    if (!id || !name || members == stored.end() || !members->is_array() || created == stored.end() ||
        updated == stored.end()) {
        return std::nullopt;
    }
    GlimmetDeskSet set{std::move(*id), std::move(*name), {}, {}, {}};
    for (const auto& member : *members) {
        if (!member.is_string()) return std::nullopt;
        set.memberSpeciesIds.push_back(member.get<std::string>());
    }
    auto createdAt = timestampFrom(*created);
    auto updatedAt = timestampFrom(*updated);
    if (!createdAt || !updatedAt) return std::nullopt;
    set.createdAt = *createdAt;
    set.updatedAt = *updatedAt;
    return set;
}

}  // namespace

// Normalizing here means sets from decoding obey the same trimming, dedup and cap rules as sets
// from edits.
GlimmetDeskSetLibrary::GlimmetDeskSetLibrary(std::vector<GlimmetDeskSet> sets) : sets_(normalizeSets(std::move(sets))) {}

// Linear search that returns the first exact match; the id is compared as given, without trimming.
std::vector<GlimmetDeskSet>::iterator GlimmetDeskSetLibrary::find(const std::string& id) {
    return std::find_if(sets_.begin(), sets_.end(), [&](const GlimmetDeskSet& set) { return set.id == id; });
}

std::optional<GlimmetDeskSet> GlimmetDeskSetLibrary::create(const std::string& name,
                                                            const std::vector<std::string>& memberSpeciesIds,
                                                            GlimmetDeskSet::Timestamp now, const std::string& id) {
    std::string trimmed = trimmingWhitespaceAndNewlines(name);
    // When this fails nothing is stored; otherwise both timestamps start at now and the set goes
    // to the end of the list.
    if (trimmed.empty() || sets_.size() >= maxSets || id.empty()) return std::nullopt;
    GlimmetDeskSet set{id, std::move(trimmed), normalizeMembers(memberSpeciesIds), now, now};
    sets_.push_back(set);
    // Returns a copy of what was stored, so later edits through the library do not change it.
    return set;
}

// The name is checked before the lookup; on any false return nothing changes, and createdAt is
// never touched.
bool GlimmetDeskSetLibrary::rename(const std::string& id, const std::string& name, GlimmetDeskSet::Timestamp now) {
    std::string trimmed = trimmingWhitespaceAndNewlines(name);
    if (trimmed.empty()) return false;
    auto set = find(id);
    if (set == sets_.end()) return false;
    set->name = std::move(trimmed);
    set->updatedAt = now;
    return true;
}

// An empty or all-blank list is accepted and leaves the set with no members.
bool GlimmetDeskSetLibrary::replaceMembers(const std::string& id, const std::vector<std::string>& memberSpeciesIds,
                                           GlimmetDeskSet::Timestamp now) {
    auto set = find(id);
    if (set == sets_.end()) return false;
    set->memberSpeciesIds = normalizeMembers(memberSpeciesIds);
    set->updatedAt = now;
    return true;
}

// erase keeps the remaining sets in their order.
bool GlimmetDeskSetLibrary::deleteSet(const std::string& id) {
    auto set = find(id);
    if (set == sets_.end()) return false;
    sets_.erase(set);
    return true;
}

// Times are written as double seconds since the epoch through count(), the same unit timestampFrom
// reads back.
std::optional<std::vector<std::uint8_t>> GlimmetDeskSetLibrary::encoded() const {
    OrderedJson sets = OrderedJson::array();
    for (const auto& set : sets_) {
        const double created = set.createdAt.time_since_epoch().count();
        const double updated = set.updatedAt.time_since_epoch().count();
        // One non-finite time fails the whole document rather than skipping that set.
        if (!std::isfinite(created) || !std::isfinite(updated)) return std::nullopt;
        OrderedJson stored = OrderedJson::object();
        stored["id"] = set.id;
        stored["name"] = set.name;
        stored["memberSpeciesIds"] = set.memberSpeciesIds;
        stored["createdAt"] = created;
        stored["updatedAt"] = updated;
        sets.push_back(std::move(stored));
    }
    // ordered_json keeps "version" ahead of "sets" and each set's keys in the order assigned
    // above.
    OrderedJson document = OrderedJson::object();
    document["version"] = schemaVersion;
    document["sets"] = std::move(sets);
    // dump is expected to throw on strings that are not valid UTF-8; that is turned into none
    // instead of escaping.
    try {
        const std::string text = document.dump();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Empty bytes give status missing and an empty library; for any other input the status starts as
// corrupt and only turns ready at the end.
GlimmetDeskSetLibrary::Decoded GlimmetDeskSetLibrary::decodeReporting(std::span<const std::uint8_t> bytes) {
    Decoded result;
    if (bytes.empty()) return result;
    result.status = GlimmetDeskSetDocumentStatus::corrupt;
    const Json document = parseJsonDocument<Json>(bytes);
    if (!document.is_object()) return result;

    bool damaged = false;
    auto version = document.find("version");
    if (version != document.end() && version->is_number()) {
        // Compared as double, so 1 and 1.0 both pass, while 2 or 1.5 give unsupportedSchema with
        // an empty library.
        if (version->get<double>() != schemaVersion) {
            result.status = GlimmetDeskSetDocumentStatus::unsupportedSchema;
            return result;
        }
    } else {
        // A missing or non-numeric version still lets the sets be read, but the status stays
        // corrupt.
        damaged = true;  // the sets may still be readable
    }

    auto stored = document.find("sets");
    // With no "sets" array the result is corrupt with an empty library.
    if (stored == document.end() || !stored->is_array()) return result;
    std::vector<GlimmetDeskSet> sets;
    for (const auto& entry : *stored) {
        if (auto set = setFrom(entry)) {
            sets.push_back(std::move(*set));
        } else {
            ++result.unreadableSetCount;
        }
    }
    // The constructor also drops blank, duplicate and over-cap sets without counting them as
    // unreadable, so such a document can still be reported ready.
    result.library = GlimmetDeskSetLibrary(std::move(sets));
    if (!damaged && result.unreadableSetCount == 0) result.status = GlimmetDeskSetDocumentStatus::ready;
    return result;
}

// Discards the status and count; a missing, corrupt or unsupported document simply yields whatever
// library was read, possibly empty.
GlimmetDeskSetLibrary GlimmetDeskSetLibrary::decode(std::span<const std::uint8_t> bytes) {
    return decodeReporting(bytes).library;
}

}  // namespace glimmets
