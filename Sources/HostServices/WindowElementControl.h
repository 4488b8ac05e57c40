#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

// A rectangle in root coordinates (pixels, y down, origin at the root's top-left), as the window list
// gives bounds.
struct WindowElementFrame {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowElementFrame&) const = default;
};

// One top-level window of another application.
struct WindowElement {
    std::optional<std::uint32_t> number;      // its window number, when it can be read
    std::optional<WindowElementFrame> frame;  // its outer frame, when it can be read
    bool operator==(const WindowElement&) const = default;
};

// Brings other applications' windows forward: the activation of an application and the raise of one
// of its windows that a click on a peeking creature asks for. Main thread only; every call answers at
// once (only a click uses it). Failures leave the windows as they are and report nothing.
class WindowElementControl {
public:
    virtual ~WindowElementControl() = default;
    // Whether this process may raise and focus other applications' windows.
    virtual bool isProcessTrusted() const = 0;
    // Brings the application of the process forward with all its windows on the current workspace;
    // false when it shows none.
    virtual bool activateApplication(std::int32_t processID) = 0;
    // The process's top-level windows, front first; empty when it has none or they cannot be read.
    virtual std::vector<WindowElement> windows(std::int32_t processID) = 0;
    // Raises the window and makes it the focused window of its application.
    virtual void raise(const WindowElement& window) = 0;

    // Raises nothing, trusts nothing: a platform without a window system.
    static std::shared_ptr<WindowElementControl> unavailable();
};

}  // namespace glimmets
