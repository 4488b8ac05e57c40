#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// A rectangle of window observation. `y` is the top edge in the window list's (y-down) convention or
// the bottom edge in desktop space, depending on where the value comes from.
struct WindowObservationBounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // One object with the keys "x", "y", "width" and "height"; all four are required when decoding.
    std::string toJson() const;
    static std::optional<WindowObservationBounds> fromJson(std::string_view json);

    bool operator==(const WindowObservationBounds&) const = default;
};

// The global left-button event that came with an observation; encoded as its name.
enum class WindowObservationPointerEvent { none, leftMouseDown, leftMouseDragged, leftMouseUp };

std::string_view toString(WindowObservationPointerEvent event);
// The case of one of the four names; anything else gives none.
std::optional<WindowObservationPointerEvent> windowObservationPointerEventFromString(std::string_view text);

// One observation of one window at one instant.
struct WindowObservationSample {
    double sampledAt = 0;  // seconds
    std::uint32_t windowID = 0;
    WindowObservationBounds bounds;
    std::optional<std::int64_t> layer;
    std::optional<std::string> ownerName;
    WindowObservationPointerEvent pointerEvent = WindowObservationPointerEvent::none;
    std::uint32_t displayID = 0;
    WindowObservationBounds displayBounds;

    // The field names as keys, in field order; an absent layer or owner leaves its key out.
    std::string toJson() const;
    // A missing or null layer or owner is absent; every other key is required and typed.
    static std::optional<WindowObservationSample> fromJson(std::string_view json);

    bool operator==(const WindowObservationSample&) const = default;
};

// One global pointer event as the pointer monitor recorded it. Not encoded.
struct WindowObservationPointerMark {
    double sampledAt = 0;  // seconds since 1970
    WindowObservationPointerEvent event = WindowObservationPointerEvent::none;
    double screenX = 0;  // desktop space
    double screenY = 0;

    bool operator==(const WindowObservationPointerMark&) const = default;
};

}  // namespace glimmets
