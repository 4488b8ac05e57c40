#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// One value of a window-list entry. Entries are read loosely: a reader checks each value's type and
// range itself, as a list from another process may carry anything.
using WindowInfoScalar = std::variant<bool, std::int32_t, std::int64_t, std::uint32_t, double, std::string>;
// A rectangle as a small dictionary with the keys "X", "Y", "Width" and "Height".
using WindowInfoBounds = std::map<std::string, WindowInfoScalar, std::less<>>;
using WindowInfoValue =
    std::variant<bool, std::int32_t, std::int64_t, std::uint32_t, double, std::string, WindowInfoBounds>;
// One window of the list. Never a title or any of the window's content.
using WindowInfo = std::map<std::string, WindowInfoValue, std::less<>>;

namespace WindowInfoKey {
inline constexpr std::string_view number = "windowNumber";  // the window's id
inline constexpr std::string_view bounds = "bounds";        // outer frame in root coordinates (pixels, y down)
inline constexpr std::string_view layer = "layer";          // 0 for ordinary windows; see the X11 source
inline constexpr std::string_view ownerName = "ownerName";  // the owning application's name
inline constexpr std::string_view ownerPID = "ownerPID";    // the owning process
inline constexpr std::string_view isOnScreen = "isOnScreen";
inline constexpr std::string_view windowType = "windowType";  // the window manager's type, e.g. "DOCK"
}  // namespace WindowInfoKey

namespace WindowInfoBoundsKey {
inline constexpr std::string_view x = "X";
inline constexpr std::string_view y = "Y";
inline constexpr std::string_view width = "Width";
inline constexpr std::string_view height = "Height";
}  // namespace WindowInfoBoundsKey

// The top-level windows of the desktop, front to back.
class WindowListSource {
public:
    virtual ~WindowListSource() = default;
    // Blocks while the list is read; called off the main thread except for one read at a start. Safe
    // to call from any thread. Empty where the list cannot be read.
    virtual std::vector<WindowInfo> copyWindowList() = 0;
    // False where the platform offers no window list at all (no X server, not on X11).
    virtual bool isAvailable() const { return true; }

    // A source with no windows, for a platform without a window list.
    static std::shared_ptr<WindowListSource> unavailable();
};

}  // namespace glimmets
