#pragma once

#include "Sensing/ExternalWindowSnapshot.h"
#include "Sensing/WindowObservationSample.h"
#include "WindowListSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace glimmets {

// One screen as window observation sees it, with its rectangle in the window list's convention.
struct WindowObservationDisplay {
    ExternalDisplayID id;
    WindowObservationBounds quartzBounds;

    bool operator==(const WindowObservationDisplay&) const = default;
};

// Reads the loosely typed entries of the window list: every value is checked for type and range, and
// a value that does not fit is absent. Pure.
namespace MacExternalWindowAdapter {

// The owner names of this application's own windows.
const std::unordered_set<std::string>& selfOwnerNames();

// The value under `key`, or null.
const WindowInfoValue* value(const WindowInfo& entry, std::string_view key);

// A 32-bit unsigned number as it is; a signed one only within 0…4294967295; anything else nothing.
std::optional<std::uint32_t> windowID(const WindowInfoValue* value);
// Any number, read as a double, only if finite.
std::optional<double> finite(const WindowInfoValue* value);
std::optional<double> finite(const WindowInfoScalar* value);
// A dictionary holding "X", "Y", "Width" and "Height", each finite.
std::optional<WindowObservationBounds> quartzBounds(const WindowInfoValue* value);
// Any whole number.
std::optional<std::int64_t> integer(const WindowInfoValue* value);
// A whole number that fits in 32 signed bits.
std::optional<std::int32_t> processID(const WindowInfoValue* value);
// Absent: `listDefault`; false: false; a number: non-zero and `listDefault`; otherwise `listDefault`.
bool isOnScreen(const WindowInfo& entry, bool listDefault);

// The snapshot candidates of a list, each with its position in the list: bounds turned into desktop
// space (y = primaryMaxY − y − height), the display that holds most of the window. An entry whose
// number or bounds are unusable is skipped and leaves a gap in the positions.
std::vector<ExternalWindowCandidate> candidates(const std::vector<WindowInfo>& list, double primaryMaxY,
                                                const std::vector<WindowObservationDisplay>& displays);

}  // namespace MacExternalWindowAdapter

}  // namespace glimmets
