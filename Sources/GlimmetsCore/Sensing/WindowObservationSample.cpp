/*
 * Encodes and decodes window observation samples and their bounds as JSON through nlohmann's
 * ordered_json, so keys come out in insertion order. Decoding parses the text, then reads each
 * member through small helpers that return nullopt for a missing or mistyped value. The first
 * failure makes the whole result nullopt. Pointer events use one name table in both directions.
 */
#include "Sensing/WindowObservationSample.h"

#include "Foundation/JsonWholeNumber.h"
#include "Foundation/JsonDocumentParse.h"
#include "Foundation/RawValueTable.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <utility>

namespace glimmets {

namespace {

using Json = nlohmann::ordered_json;

// Names follow the enum's declaration order, with none first.
constexpr RawValueNames<WindowObservationPointerEvent, 4> eventNames{
    "none", "leftMouseDown", "leftMouseDragged", "leftMouseUp"
};

Json boundsObject(const WindowObservationBounds& b) {
    Json object = Json::object();
    object["x"] = b.x;
    object["y"] = b.y;
    object["width"] = b.width;
    object["height"] = b.height;
    return object;
}

// Accepts any JSON number, whole or fractional, and reads it as double; a string such as "1" is
// refused.
std::optional<double> number(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

std::optional<WindowObservationBounds> boundsFrom(const Json& object) {
    // A value that is not an object, such as an array of four numbers, gives nullopt.
    if (!object.is_object()) return std::nullopt;
    const auto x = number(object, "x");
    const auto y = number(object, "y");
    const auto width = number(object, "width");
    const auto height = number(object, "height");
    if (!x || !y || !width || !height) return std::nullopt;
    return WindowObservationBounds{*x, *y, *width, *height};
}

// A required member: none when it is missing or does not decode.
template <class T>
std::optional<T> wholeNumberMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    // A missing key stops here; decoding a present value is left to jsonWholeNumber<T>.
    return jsonWholeNumber<T>(*found);
}

std::optional<WindowObservationBounds> boundsMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    return boundsFrom(*found);
}

// Callers test is_discarded on the result to tell text that did not parse.
Json parse(std::string_view json) { return parseJsonDocument<Json>(json); }

}  // namespace

std::string_view toString(WindowObservationPointerEvent event) { return rawValueOf(eventNames, event); }

std::optional<WindowObservationPointerEvent> windowObservationPointerEventFromString(std::string_view text) {
    return caseForRawValue(eventNames, text);
}

// Keys come out as x, y, width, height in that order.
std::string WindowObservationBounds::toJson() const { return boundsObject(*this).dump(); }

std::optional<WindowObservationBounds> WindowObservationBounds::fromJson(std::string_view json) {
    const Json object = parse(json);
    // Unparsable text gives nullopt; parsed text must still be an object with all four numbers.
    if (object.is_discarded()) return std::nullopt;
    return boundsFrom(object);
}

std::string WindowObservationSample::toJson() const {
    Json object = Json::object();
    object["sampledAt"] = sampledAt;
    object["windowID"] = windowID;
    object["bounds"] = boundsObject(bounds);
    // An absent layer or owner leaves its key out instead of writing null; decoding treats a
    // missing and a null key alike.
    if (layer) object["layer"] = *layer;
    if (ownerName) object["ownerName"] = *ownerName;
    // The event is written by name, for example "leftMouseUp", not as a number.
    object["pointerEvent"] = std::string(toString(pointerEvent));
    object["displayID"] = displayID;
    object["displayBounds"] = boundsObject(displayBounds);
    // A non-finite number has no JSON form; nlohmann writes it as null, which decoding then refuses.
    return object.dump();
}

std::optional<WindowObservationSample> WindowObservationSample::fromJson(std::string_view json) {
    const Json object = parse(json);
    if (object.is_discarded() || !object.is_object()) return std::nullopt;
    WindowObservationSample sample;

    // sampledAt may be any number, while windowID and displayID must decode as whole numbers.
    const auto sampledAt = number(object, "sampledAt");
    if (!sampledAt) return std::nullopt;
    sample.sampledAt = *sampledAt;

    const auto windowID = wholeNumberMember<std::uint32_t>(object, "windowID");
    if (!windowID) return std::nullopt;
    sample.windowID = *windowID;

    const auto bounds = boundsMember(object, "bounds");
    if (!bounds) return std::nullopt;
    sample.bounds = *bounds;

    if (const auto layer = object.find("layer"); layer != object.end() && !layer->is_null()) {
        // A present layer that does not decode as a whole number fails the whole sample instead of
        // being dropped.
        sample.layer = jsonWholeNumber<std::int64_t>(*layer);
        if (!sample.layer) return std::nullopt;
    }
    if (const auto owner = object.find("ownerName"); owner != object.end() && !owner->is_null()) {
        // A non-string owner, such as 42, fails the sample.
        if (!owner->is_string()) return std::nullopt;
        sample.ownerName = owner->get<std::string>();
    }

    const auto event = object.find("pointerEvent");
    if (event == object.end() || !event->is_string()) return std::nullopt;
    const auto pointerEvent = windowObservationPointerEventFromString(event->get<std::string>());
    // A name outside the table, such as "rightMouseDown", fails the sample.
    if (!pointerEvent) return std::nullopt;
    sample.pointerEvent = *pointerEvent;

    const auto displayID = wholeNumberMember<std::uint32_t>(object, "displayID");
    if (!displayID) return std::nullopt;
    sample.displayID = *displayID;

    const auto displayBounds = boundsMember(object, "displayBounds");
    if (!displayBounds) return std::nullopt;
    sample.displayBounds = *displayBounds;
    return sample;
}

}  // namespace glimmets
