#pragma once

#include <array>
#include <string_view>

namespace glimmets {

// What window observation may use, fixed in one place: window frames, layers, owners and numbers
// from the window list, and global left-button events. Never titles, window images, the keyboard or
// events sent to other applications. Raising a peeked-at window is not observation. Nothing reads
// these at run time; they state the boundary for review and tests.
namespace WindowObservationContract {

inline constexpr bool recordsWindowTitle = false;
inline constexpr bool usesAccessibility = false;
inline constexpr bool monitorsKeyboard = false;
inline constexpr bool observesExternalWindows = false;

inline constexpr std::array<std::string_view, 2> allowedAPIs{
    "CGWindowListCopyWindowInfo",
    "NSEvent.addGlobalMonitorForEvents(matching: leftMouseDown/Dragged/Up)",
};
inline constexpr std::array<std::string_view, 5> excludedAPIs{
    "AXUIElement", "CGWindowListCreateImage", "ScreenCaptureKit", "CGEvent keyboard tap", "NSAppleEventDescriptor",
};

inline constexpr std::string_view localDiagnosticsRelativePath = "WindowObservation/mwp-0.log";

}  // namespace WindowObservationContract

}  // namespace glimmets
