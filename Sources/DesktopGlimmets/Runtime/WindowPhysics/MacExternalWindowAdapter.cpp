/*
 * Turns the loosely typed entries of a window list into snapshot candidates. Small readers each
 * pull one value from an entry, check the variant's alternative and range, and give nothing on any
 * mismatch. `candidate` combines them for one entry, and `candidates` runs it over the whole list,
 * passing each entry's index in the list. Bounds are flipped into desktop space using the primary
 * screen's top. Each window is matched to a display by comparing its list-convention rectangle
 * with the display frames, which use the same convention.
 */
#include "Runtime/WindowPhysics/MacExternalWindowAdapter.h"

#include "Sensing/WindowObservationDisplays.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace glimmets::MacExternalWindowAdapter {

namespace {

// Accepts only the three integer alternatives, so a double gives nothing even when it is whole,
// such as 3.0; a uint32 widens to int64 without loss.
template <class Variant>
std::optional<std::int64_t> wholeNumber(const Variant& v) {
    if (const auto* n = std::get_if<std::int32_t>(&v)) return *n;
    if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (const auto* n = std::get_if<std::uint32_t>(&v)) return static_cast<std::int64_t>(*n);
    return std::nullopt;
}

// Integers are tried first and converted, so an int64 past 2^53 may round; a double passes as it
// is.
template <class Variant>
std::optional<double> anyNumber(const Variant& v) {
    if (const auto n = wholeNumber(v)) return static_cast<double>(*n);
    if (const auto* n = std::get_if<double>(&v)) return *n;
    return std::nullopt;
}

}  // namespace

const std::unordered_set<std::string>& selfOwnerNames() {
    static const std::unordered_set<std::string> names{"DesktopGlimmets", "MyGrommles", "GlimmetsFamily"};
    return names;
}

const WindowInfoValue* value(const WindowInfo& entry, std::string_view key) {
    const auto found = entry.find(key);
    return found == entry.end() ? nullptr : &found->second;
}

std::optional<std::uint32_t> windowID(const WindowInfoValue* v) {
    if (!v) return std::nullopt;
    // The unsigned case is checked first because it needs no range test.
    if (const auto* n = std::get_if<std::uint32_t>(v)) return *n;
    const auto n = wholeNumber(*v);
    if (!n || *n < 0 || *n > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max())) return std::nullopt;
    return static_cast<std::uint32_t>(*n);
}

std::optional<double> finite(const WindowInfoValue* v) {
    if (!v) return std::nullopt;
    const auto n = anyNumber(*v);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// Same rule for one scalar member of a bounds dictionary, as `quartzBounds` reads it through its
// lambda.
std::optional<double> finite(const WindowInfoScalar* v) {
    if (!v) return std::nullopt;
    const auto n = anyNumber(*v);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// All four members must be present and finite: one missing or NaN member drops the whole
// rectangle. Nothing here checks the sign of width or height.
std::optional<WindowObservationBounds> quartzBounds(const WindowInfoValue* v) {
    const auto* bounds = v ? std::get_if<WindowInfoBounds>(v) : nullptr;
    if (!bounds) return std::nullopt;
    const auto member = [bounds](std::string_view key) -> std::optional<double> {
        const auto found = bounds->find(key);
        return found == bounds->end() ? std::nullopt : finite(&found->second);
    };
    const auto x = member(WindowInfoBoundsKey::x);
    const auto y = member(WindowInfoBoundsKey::y);
    const auto width = member(WindowInfoBoundsKey::width);
    const auto height = member(WindowInfoBoundsKey::height);
    if (!x || !y || !width || !height) return std::nullopt;
    return WindowObservationBounds{*x, *y, *width, *height};
}

std::optional<std::int64_t> integer(const WindowInfoValue* v) {
    if (!v) return std::nullopt;
    return wholeNumber(*v);
}

std::optional<std::int32_t> processID(const WindowInfoValue* v) {
    const auto n = integer(v);
    if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*n);
}

bool isOnScreen(const WindowInfo& entry, bool listDefault) {
    const WindowInfoValue* v = value(entry, WindowInfoKey::isOnScreen);
    if (!v) return listDefault;
    // An explicit false always wins, while true falls through to the last return and so cannot
    // override a false `listDefault`.
    if (const auto* flag = std::get_if<bool>(v); flag && !*flag) return false;
    // A number such as 0.0 counts as off; NaN or infinity fails `finite` and falls back to
    // `listDefault`.
    if (const auto n = finite(v)) return *n != 0 && listDefault;
    return listDefault;
}

namespace {

// Window number and bounds are required, and the entry is dropped without them. Layer, owner name
// and process id are optional and stay unset when their type or range is wrong.
std::optional<ExternalWindowCandidate> candidate(const WindowInfo& entry, int listIndex, double primaryMaxY,
                                                 const std::vector<WindowObservationDisplay>& displays,
                                                 const std::vector<WindowObservationBounds>& displayFrames) {
    const auto id = windowID(value(entry, WindowInfoKey::number));
    if (!id) return std::nullopt;
    const auto q = quartzBounds(value(entry, WindowInfoKey::bounds));
    if (!q) return std::nullopt;
    // Flips y: with primaryMaxY 1080 and a window at y 100 with height 200, the desktop y is 1080
    // − 100 − 200 = 780, its bottom edge measured upward.
    const auto bounds = DesktopRect::make(q->x, primaryMaxY - q->y - q->height, q->width, q->height);
    if (!bounds) return std::nullopt;

    std::optional<ExternalDisplayID> displayID;
    // The returned index is valid in `displays` because `frames` was built from it in the same
    // order.
    if (const auto index = WindowObservationDisplays::indexContaining(*q, displayFrames)) displayID = displays[*index].id;

    ExternalWindowCandidate c;
    c.id = ExternalWindowID{*id};
    c.bounds = *bounds;
    c.displayID = displayID;
    // Layers past the range of the snapshot's integer are unusable like any other bad value.
    if (const auto layer = integer(value(entry, WindowInfoKey::layer));
        layer && *layer >= std::numeric_limits<int>::min() && *layer <= std::numeric_limits<int>::max()) {
        c.layer = static_cast<int>(*layer);
    }
    if (const WindowInfoValue* owner = value(entry, WindowInfoKey::ownerName)) {
        if (const auto* name = std::get_if<std::string>(owner)) c.ownerName = *name;
    }
    c.ownerProcessID = processID(value(entry, WindowInfoKey::ownerPID));
    c.listIndex = listIndex;
    // The list counts as on-screen by default, so only an explicit false or a zero marks a window
    // off.
    c.onScreen = isOnScreen(entry, true);
    return c;
}

}  // namespace

std::vector<ExternalWindowCandidate> candidates(const std::vector<WindowInfo>& list, double primaryMaxY,
                                                const std::vector<WindowObservationDisplay>& displays) {
    // The frames are pulled out once, so each entry's display lookup reuses them.
    std::vector<WindowObservationBounds> frames;
    frames.reserve(displays.size());
    for (const auto& display : displays) frames.push_back(display.quartzBounds);
    std::vector<ExternalWindowCandidate> result;
    result.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto c = candidate(list[i], static_cast<int>(i), primaryMaxY, displays, frames)) result.push_back(std::move(*c));
    }
    return result;
}

}  // namespace glimmets::MacExternalWindowAdapter
