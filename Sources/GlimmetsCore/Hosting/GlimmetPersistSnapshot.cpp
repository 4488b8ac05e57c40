/*
 * Encodes and decodes the saved list of creature instances as JSON, and keeps version-2 snapshots
 * consistent. Decoding is all-or-nothing, so one malformed instance rejects the whole document.
 * sanitized is the one normalizing step that upsert, removing and restoreOrder all pass through.
 * It canonicalizes species ids, drops airborne and duplicate instances, and strips supports that
 * are dangling, self-referencing or cyclic. restoreOrder then lists each instance after the
 * instance it rests on.
 */
#include "GlimmetPersistSnapshot.h"

#include "Catalog/PetsMarmaladeIdentity.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

namespace glimmets {

namespace {

using json = nlohmann::json;

std::optional<double> number(const json& object, const char* key) {
    auto it = object.find(key);
    // A missing key and a non-number give the same result, so callers cannot tell them apart.
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Absent and null both read as no value; any other type than the wanted one fails.
template <typename T, typename Test>
bool optionalField(const json& object, const char* key, Test isType, std::optional<T>& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!isType(*it)) return false;
    out = it->get<T>();
    return true;
}

std::optional<GlimmetPersistInstance> decodeInstance(const json& object) {
    if (!object.is_object()) return std::nullopt;
    GlimmetPersistInstance instance;
    auto species = object.find("speciesId");
    auto id = object.find("instanceId");
    auto airborne = object.find("isAirborne");
    auto x = number(object, "originX");
    auto y = number(object, "originY");
    // All five required fields must be present with the right JSON type, and any miss rejects the
    // instance.
    if (species == object.end() || !species->is_string() || id == object.end() || !id->is_string() ||
        airborne == object.end() || !airborne->is_boolean() || !x || !y) {
        return std::nullopt;
    }
    instance.speciesId = species->get<std::string>();
    instance.instanceId = id->get<std::string>();
    instance.isAirborne = airborne->get<bool>();
    instance.originX = *x;
    instance.originY = *y;
    // An optional field may be absent or null, but a present value of the wrong type rejects the
    // whole instance.
    if (!optionalField<std::string>(object, "supportInstanceId", [](const json& v) { return v.is_string(); },
                                    instance.supportInstanceId) ||
        !optionalField<double>(object, "supportAnchorX", [](const json& v) { return v.is_number(); },
                               instance.supportAnchorX)) {
        return std::nullopt;
    }
    return instance;
}

bool finite(double v) { return std::isfinite(v); }

// Marmalade the cat once had other species ids; they read as its own.
bool isLegacySpeciesId(std::string_view id) { return PetsMarmaladeIdentity::legacySpeciesIDs().count(id) > 0; }

}  // namespace

std::optional<std::string> GlimmetPersistSnapshot::encodedJson() const {
    json list = json::array();
    for (const auto& instance : instances) {
        // JSON has no number form for NaN or infinity, so one bad coordinate refuses the whole
        // snapshot rather than writing part of it.
        if (!finite(instance.originX) || !finite(instance.originY) ||
            (instance.supportAnchorX && !finite(*instance.supportAnchorX))) {
            return std::nullopt;
        }
        json object = {{"speciesId", instance.speciesId},
                       {"instanceId", instance.instanceId},
                       {"originX", instance.originX},
                       {"originY", instance.originY},
                       {"isAirborne", instance.isAirborne}};
        // Absent optionals are omitted, which decoding reads back as none.
        if (instance.supportInstanceId) object["supportInstanceId"] = *instance.supportInstanceId;
        if (instance.supportAnchorX) object["supportAnchorX"] = *instance.supportAnchorX;
        list.push_back(std::move(object));
    }
    return json{{"version", version}, {"instances", std::move(list)}}.dump();
}

std::optional<GlimmetPersistSnapshot> GlimmetPersistSnapshot::decodeJson(std::string_view text) {
    json document = parseJsonDocument<json>(text);
    // Anything other than an object at the top level is refused.
    if (!document.is_object()) return std::nullopt;
    auto version = document.find("version");
    auto instances = document.find("instances");
    if (version == document.end() || !version->is_number() || instances == document.end() ||
        !instances->is_array()) {
        return std::nullopt;
    }
    // Any whole number is accepted as the version; sanitizing sets 2.
    const double v = version->get<double>();
    // For example, 2.0 passes, while 2.5 or NaN fails.
    if (!finite(v) || std::floor(v) != v) return std::nullopt;
    GlimmetPersistSnapshot snapshot;
    // An integer JSON value is read exactly as int64. A whole number stored as a floating-point
    // value is cast.
    snapshot.version = version->is_number_integer() ? version->get<std::int64_t>() : static_cast<std::int64_t>(v);
    for (const auto& element : *instances) {
        auto instance = decodeInstance(element);
        // One bad element discards everything decoded so far.
        if (!instance) return std::nullopt;
        snapshot.instances.push_back(std::move(*instance));
    }
    return snapshot;
}

namespace GlimmetPersistV2 {

// The instance id for a species is the species id itself.
std::string instanceId(std::string_view speciesId) { return std::string(speciesId); }

GlimmetPersistSnapshot sanitized(const GlimmetPersistSnapshot& snapshot) {
    // Mapping and de-duplication, from the last instance to the first.
    std::vector<GlimmetPersistInstance> taken;
    std::unordered_set<std::string> takenIds;
    // Walking backwards lets the last occurrence of a duplicated id win. For example, of two
    // entries with id A only the later is kept. The later reverse puts the survivors back in their
    // original order.
    for (auto it = snapshot.instances.rbegin(); it != snapshot.instances.rend(); ++it) {
        GlimmetPersistInstance instance = *it;
        const std::string species = PetsMarmaladeIdentity::canonicalizeSpeciesId(instance.speciesId);
        // An instance with a legacy id in either field takes the canonical species id as its
        // instance id, so old copies collapse into one entry.
        const std::string id = (isLegacySpeciesId(instance.instanceId) || isLegacySpeciesId(instance.speciesId))
                                   ? species
                                   : instance.instanceId;
        // Airborne instances are never kept. Empty ids and already-taken ids are skipped as well.
        if (species.empty() || id.empty() || instance.isAirborne || takenIds.count(id)) continue;
        instance.speciesId = species;
        instance.instanceId = id;
        // Canonicalizing the support lets a support stored under a legacy id match the renamed
        // instance.
        if (instance.supportInstanceId) instance.supportInstanceId = PetsMarmaladeIdentity::canonicalizeSpeciesId(*instance.supportInstanceId);
        takenIds.insert(id);
        taken.push_back(std::move(instance));
    }
    std::reverse(taken.begin(), taken.end());

    // Supports must name another surviving instance.
    for (auto& instance : taken) {
        if (!instance.supportInstanceId) continue;
        const std::string& support = *instance.supportInstanceId;
        // A support pointing to itself or to a dropped instance is cleared, and its anchor goes
        // with it.
        if (support == instance.instanceId || !takenIds.count(support)) {
            instance.supportInstanceId.reset();
            instance.supportAnchorX.reset();
        }
    }

    // Every instance on a cycle, or whose chain of supports runs into one, loses its support.
    std::map<std::string, std::optional<std::string>> supports;
    // The map is built once and not updated when supports are cleared below, so every member of a
    // cycle loses its support, not just the first one found.
    for (const auto& instance : taken) supports[instance.instanceId] = instance.supportInstanceId;
    // Follows the support links from start and reports a cycle when any id repeats, so a chain
    // that leads into a loop counts too. For example, with A→B→C→B, A is cyclic as well.
    auto isCyclic = [&](const std::string& start) {
        std::set<std::string> visited;
        std::string current = start;
        while (true) {
            if (!visited.insert(current).second) return true;
            auto found = supports.find(current);
            // A chain ends at an instance without support, which makes it acyclic.
            if (found == supports.end() || !found->second) return false;
            current = *found->second;
        }
    };
    GlimmetPersistSnapshot result;
    // The result is always stamped with schemaVersion, whatever version was read.
    result.version = schemaVersion;
    for (auto& instance : taken) {
        if (isCyclic(instance.instanceId)) {
            instance.supportInstanceId.reset();
            instance.supportAnchorX.reset();
        }
        result.instances.push_back(std::move(instance));
    }
    return result;
}

GlimmetPersistSnapshot upsert(const GlimmetPersistInstance& instance, const GlimmetPersistSnapshot& snapshot) {
    GlimmetPersistSnapshot next = snapshot;
    // Any stored entry with the same id is removed and the new one appended last, so sanitizing
    // keeps the new one.
    std::erase_if(next.instances,
                  [&](const GlimmetPersistInstance& stored) { return stored.instanceId == instance.instanceId; });
    next.instances.push_back(instance);
    return sanitized(next);
}

GlimmetPersistSnapshot removing(std::string_view instanceId, const GlimmetPersistSnapshot& snapshot) {
    GlimmetPersistSnapshot next = snapshot;
    // Removing an id that is not stored only re-sanitizes the snapshot.
    std::erase_if(next.instances, [&](const GlimmetPersistInstance& stored) { return stored.instanceId == instanceId; });
    return sanitized(next);
}

std::vector<GlimmetPersistInstance> restoreOrder(const GlimmetPersistSnapshot& snapshot) {
    std::vector<GlimmetPersistInstance> pending = sanitized(snapshot).instances;
    std::set<std::string> placed;
    std::vector<GlimmetPersistInstance> ordered;
    while (!pending.empty()) {
        std::set<std::string> pendingIds;
        for (const auto& instance : pending) pendingIds.insert(instance.instanceId);
        std::vector<GlimmetPersistInstance> ready;
        std::vector<GlimmetPersistInstance> waiting;
        for (auto& instance : pending) {
            const auto& support = instance.supportInstanceId;
            // An instance is ready when it has no support, when its support is already placed, or
            // when its support is not pending at all. Example: with A resting on B and B resting
            // on nothing, round one places B and round two places A.
            const bool isReady = !support || placed.count(*support) || !pendingIds.count(*support);
            (isReady ? ready : waiting).push_back(std::move(instance));
        }
        // If no instance is ready, the rest are appended in their current order instead of looping
        // forever.
        if (ready.empty()) {
            ordered.insert(ordered.end(), waiting.begin(), waiting.end());
            break;
        }
        for (auto& instance : ready) {
            placed.insert(instance.instanceId);
            ordered.push_back(std::move(instance));
        }
        pending = std::move(waiting);
    }
    return ordered;
}

GlimmetPersistInstance instanceFromV1Origin(std::string_view speciesId, double x, double y) {
    // Version 1 kept one origin per species, so the species id serves as the instance id, grounded
    // and without support.
    return {std::string(speciesId), std::string(speciesId), x, y, false, std::nullopt, std::nullopt};
}

std::optional<std::string> inferredSupportInstanceId(const DesktopRect&, const DesktopRect&, std::string_view) {
    return std::nullopt;
}

}  // namespace GlimmetPersistV2

}  // namespace glimmets
