#include "Sensing/WindowObservationSample.h"

#include "Foundation/JsonWholeNumber.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <utility>

namespace glimmets {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<WindowObservationPointerEvent, std::string_view>, 4> eventNames{{
    {WindowObservationPointerEvent::none, "none"},
    {WindowObservationPointerEvent::leftMouseDown, "leftMouseDown"},
    {WindowObservationPointerEvent::leftMouseDragged, "leftMouseDragged"},
    {WindowObservationPointerEvent::leftMouseUp, "leftMouseUp"},
}};

Json boundsObject(const WindowObservationBounds& b) {
    Json object = Json::object();
    object["x"] = b.x;
    object["y"] = b.y;
    object["width"] = b.width;
    object["height"] = b.height;
    return object;
}

std::optional<double> number(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

std::optional<WindowObservationBounds> boundsFrom(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto x = number(object, "x");
    const auto y = number(object, "y");
    const auto width = number(object, "width");
    const auto height = number(object, "height");
    if (!x || !y || !width || !height) return std::nullopt;
    return WindowObservationBounds{*x, *y, *width, *height};
}

Json parse(std::string_view json) { return parseJsonDocument<Json>(json); }

}  // namespace

std::string_view toString(WindowObservationPointerEvent event) {
    for (const auto& [value, name] : eventNames) {
        if (value == event) return name;
    }
    return "none";
}

std::optional<WindowObservationPointerEvent> windowObservationPointerEventFromString(std::string_view text) {
    for (const auto& [value, name] : eventNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

std::string WindowObservationBounds::toJson() const { return boundsObject(*this).dump(); }

std::optional<WindowObservationBounds> WindowObservationBounds::fromJson(std::string_view json) {
    const Json object = parse(json);
    if (object.is_discarded()) return std::nullopt;
    return boundsFrom(object);
}

std::string WindowObservationSample::toJson() const {
    Json object = Json::object();
    object["sampledAt"] = sampledAt;
    object["windowID"] = windowID;
    object["bounds"] = boundsObject(bounds);
    if (layer) object["layer"] = *layer;
    if (ownerName) object["ownerName"] = *ownerName;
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

    const auto sampledAt = number(object, "sampledAt");
    if (!sampledAt) return std::nullopt;
    sample.sampledAt = *sampledAt;

    const auto id = object.find("windowID");
    if (id == object.end()) return std::nullopt;
    const auto windowID = jsonWholeNumber<std::uint32_t>(*id);
    if (!windowID) return std::nullopt;
    sample.windowID = *windowID;

    const auto bounds = object.find("bounds");
    if (bounds == object.end()) return std::nullopt;
    const auto decodedBounds = boundsFrom(*bounds);
    if (!decodedBounds) return std::nullopt;
    sample.bounds = *decodedBounds;

    if (const auto layer = object.find("layer"); layer != object.end() && !layer->is_null()) {
        sample.layer = jsonWholeNumber<std::int64_t>(*layer);
        if (!sample.layer) return std::nullopt;
    }
    if (const auto owner = object.find("ownerName"); owner != object.end() && !owner->is_null()) {
        if (!owner->is_string()) return std::nullopt;
        sample.ownerName = owner->get<std::string>();
    }

    const auto event = object.find("pointerEvent");
    if (event == object.end() || !event->is_string()) return std::nullopt;
    const auto pointerEvent = windowObservationPointerEventFromString(event->get<std::string>());
    if (!pointerEvent) return std::nullopt;
    sample.pointerEvent = *pointerEvent;

    const auto display = object.find("displayID");
    if (display == object.end()) return std::nullopt;
    const auto displayID = jsonWholeNumber<std::uint32_t>(*display);
    if (!displayID) return std::nullopt;
    sample.displayID = *displayID;

    const auto displayBounds = object.find("displayBounds");
    if (displayBounds == object.end()) return std::nullopt;
    const auto decodedDisplayBounds = boundsFrom(*displayBounds);
    if (!decodedDisplayBounds) return std::nullopt;
    sample.displayBounds = *decodedDisplayBounds;
    return sample;
}

}  // namespace glimmets
