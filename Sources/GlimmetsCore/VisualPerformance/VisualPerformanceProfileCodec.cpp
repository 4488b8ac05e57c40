/*
 * Converts a profile to and from JSON text. Reading parses the bytes and walks the value from the
 * top down, through the profile, each cue and its payload. Small checking helpers throw
 * VisualPerformanceProfileJSONError naming the first wrong key. Writing builds the same shape back
 * and dumps it compactly, rejecting numbers that are not finite before the library sees them.
 * decodeJSON runs the validator after reading and encodeJSON runs it before writing; no state is
 * kept between calls.
 */
#include "VisualPerformance/VisualPerformanceProfileCodec.h"

#include "Foundation/JsonWholeNumber.h"
#include "VisualPerformance/VisualPerformanceProfileValidator.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace glimmets {

namespace {

// An ordinary (sorted) object map: every written object comes out with its keys in order.
using Json = nlohmann::json;
using Payload = VisualPerformanceCuePayload;

// Every read and write error goes through here, so callers catch one exception type; [[noreturn]]
// lets each helper below return its value straight after its check.
[[noreturn]] void fail(const std::string& what) { throw VisualPerformanceProfileJSONError(what); }

// The member's value, or null when the key is missing or holds null.
const Json* present(const Json& object, const char* key) {
    const auto found = object.find(key);
    // Treating null like a missing key is what makes "workingTitle": null read as no title.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// A null required key fails with the same "missing key" message as an absent one.
const Json& required(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (value == nullptr) fail(std::string("missing key \"") + key + "\"");
    return *value;
}

const Json& objectValue(const Json& value, const char* what) {
    if (!value.is_object()) fail(std::string(what) + " is not an object");
    return value;
}

// No conversion: a number such as 3 under a string key fails rather than becoming "3".
std::string stringValue(const Json& value, const char* key) {
    if (!value.is_string()) fail(std::string("\"") + key + "\" is not a string");
    return value.get<std::string>();
}

// Any JSON number, integer or not, is read as a double, so "duration": 3 gives 3.0.
double numberValue(const Json& value, const char* key) {
    if (!value.is_number()) fail(std::string("\"") + key + "\" is not a number");
    return value.get<double>();
}

std::int64_t integerValue(const Json& value, const char* key) {
    const auto number = jsonWholeNumber<std::int64_t>(value);
    // Whatever jsonWholeNumber gives no int64 for fails here with the key's name.
    if (!number) fail(std::string("\"") + key + "\" is not an integer");
    return *number;
}

// Absent or null gives no value, but a present non-string still throws.
std::optional<std::string> optionalString(const Json& object, const char* key) {
    const Json* value = present(object, key);
    if (value == nullptr) return std::nullopt;
    return stringValue(*value, key);
}

template <class T>
T laneValue(const std::string& text) {
    // Section IDs are free text and take any string unchanged; every other lane's value must be an
    // exact case name, else "unknown value".
    if constexpr (std::is_same_v<T, VisualPerformanceSectionID>) {
        return VisualPerformanceSectionID{text};
    } else {
        const auto value = visualPerformanceCase<T>(text);
        if (!value) fail("unknown value \"" + text + "\"");
        return *value;
    }
}

// The payload of the lane's own value type, read from its name.
Payload payloadFor(VisualPerformanceLane lane, const std::string& text) {
    // The lane's numeric value picks the alternative at the same position in Payload::Value. For
    // lane 2 the fold tests 0 and 1 (false), then emplaces laneValue of alternative 2, and ||
    // skips the rest.
    return [&]<std::size_t... Lane>(std::index_sequence<Lane...>) {
        std::optional<Payload> payload;
        ((static_cast<std::size_t>(lane) == Lane &&
          (payload.emplace(laneValue<std::variant_alternative_t<Lane, Payload::Value>>(text)), true)) ||
         ...);
        // The matching lane has emplaced the payload by now; a throwing laneValue leaves before
        // this line.
        return std::move(*payload);
    }(std::make_index_sequence<visualPerformanceLaneCount>{});
}

Payload readPayload(const Json& value) {
    const Json& object = objectValue(value, "a payload");
    // "type" is checked before "value", so an unknown lane is reported even when "value" is also
    // missing.
    const std::string type = stringValue(required(object, "type"), "type");
    const auto lane = visualPerformanceCase<VisualPerformanceLane>(type);
    if (!lane) fail("unknown lane \"" + type + "\"");
    return payloadFor(*lane, stringValue(required(object, "value"), "value"));
}

VisualPerformanceCue readCue(const Json& value) {
    const Json& object = objectValue(value, "a cue");
    // Keys are read in the order startTime, endTime, payload, and the first bad one is reported.
    // Times are not compared here: a cue whose start is not before its end still reads and is left
    // to the validator.
    const double start = numberValue(required(object, "startTime"), "startTime");
    const double end = numberValue(required(object, "endTime"), "endTime");
    return VisualPerformanceCue{start, end, readPayload(required(object, "payload"))};
}

VisualPerformanceProfile readProfile(const Json& document) {
    const Json& object = objectValue(document, "the document");
    // The braced list is evaluated left to right, so the first bad key among id, schemaVersion,
    // revision, workingTitle and duration is the one reported. The two empty optionals and the
    // empty cue list are filled in below.
    VisualPerformanceProfile profile{
        VisualPerformanceProfileID{stringValue(required(object, "id"), "id")},
        integerValue(required(object, "schemaVersion"), "schemaVersion"),
        integerValue(required(object, "revision"), "revision"),
        optionalString(object, "workingTitle"),
        numberValue(required(object, "duration"), "duration"),
        std::nullopt,
        std::nullopt,
        {},
    };
    if (const Json* offset = present(object, "defaultVisualOffset")) {
        profile.defaultVisualOffset = numberValue(*offset, "defaultVisualOffset");
    }
    if (const Json* provenance = present(object, "provenance")) {
        // A present but empty {} still gives a provenance with both notes absent, which differs
        // from having no provenance.
        const Json& notes = objectValue(*provenance, "\"provenance\"");
        profile.provenance = VisualPerformanceProvenance{optionalString(notes, "authoringNote"),
                                                         optionalString(notes, "reviewNote")};
    }
    const Json& cues = required(object, "cues");
    // A non-array fails; an empty array reads as a profile with no cues.
    if (!cues.is_array()) fail("\"cues\" is not an array");
    profile.cues.reserve(cues.size());
    // Cues keep their document order; nothing is sorted here.
    for (const Json& cue : cues) profile.cues.push_back(readCue(cue));
    return profile;
}

// JSON has no form for infinity or NaN; writing one as null would lose it.
Json finite(double value, const char* key) {
    // Checked per key so the error names the field that held the infinity or NaN.
    if (!std::isfinite(value)) fail(std::string("\"") + key + "\" is not a finite number");
    return value;
}

// Mirrors readPayload: a section ID is written as its raw text and every other value as its case
// name, so reading back gives the same payload.
Json payloadObject(const Payload& payload) {
    Json object = Json::object();
    object["type"] = toString(payload.lane());
    object["value"] = std::visit(
        [](const auto& value) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, VisualPerformanceSectionID>) {
                return value.rawValue;
            } else {
                return std::string(toString(value));
            }
        },
        payload.value());
    return object;
}

// Optional fields are written only when set. A provenance with no notes is written as {}, so
// reading it back gives an empty provenance rather than none.
Json profileObject(const VisualPerformanceProfile& profile) {
    Json object = Json::object();
    object["id"] = profile.id.rawValue;
    object["schemaVersion"] = profile.schemaVersion;
    object["revision"] = profile.revision;
    if (profile.workingTitle) object["workingTitle"] = *profile.workingTitle;
    object["duration"] = finite(profile.duration, "duration");
    if (profile.defaultVisualOffset) object["defaultVisualOffset"] = finite(*profile.defaultVisualOffset, "defaultVisualOffset");
    if (profile.provenance) {
        Json notes = Json::object();
        if (profile.provenance->authoringNote) notes["authoringNote"] = *profile.provenance->authoringNote;
        if (profile.provenance->reviewNote) notes["reviewNote"] = *profile.provenance->reviewNote;
        object["provenance"] = std::move(notes);
    }
    // Starting from an explicit array writes [] for a profile without cues; a null here would read
    // back as a missing "cues" key.
    Json cues = Json::array();
    for (const VisualPerformanceCue& cue : profile.cues) {
        Json entry = Json::object();
        entry["startTime"] = finite(cue.startTime, "startTime");
        entry["endTime"] = finite(cue.endTime, "endTime");
        entry["payload"] = payloadObject(cue.payload);
        cues.push_back(std::move(entry));
    }
    object["cues"] = std::move(cues);
    return object;
}

}  // namespace

VisualPerformanceProfile VisualPerformanceProfileCodec::readJSON(std::string_view bytes) {
    const Json document = parseJsonDocument<Json>(bytes);
    // A discarded value is how a failed parse reaches this check.
    if (document.is_discarded()) fail("the document is not JSON");
    return readProfile(document);
}

std::string VisualPerformanceProfileCodec::writeJSON(const VisualPerformanceProfile& profile) {
    try {
        // An indent of -1 gives compact output, and ensure_ascii false keeps non-ASCII text as
        // UTF-8. With the strict handler, invalid UTF-8 throws instead of being replaced; that
        // exception is rethrown below as the codec's error.
        return profileObject(profile).dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        fail(std::string("cannot write the profile: ") + error.what());
    }
}

VisualPerformanceProfile VisualPerformanceProfileCodec::decodeJSON(std::string_view bytes) {
    // Format errors come first; the validator only sees a profile that read.
    VisualPerformanceProfile profile = readJSON(bytes);
    VisualPerformanceProfileValidator::validate(profile);
    return profile;
}

std::string VisualPerformanceProfileCodec::encodeJSON(const VisualPerformanceProfile& profile) {
    // Validation runs first, so an invalid profile produces no text.
    VisualPerformanceProfileValidator::validate(profile);
    return writeJSON(profile);
}

}  // namespace glimmets
