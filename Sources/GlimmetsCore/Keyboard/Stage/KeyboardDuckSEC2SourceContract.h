#pragma once

#include <array>
#include <string_view>

namespace glimmets {

// The rules of the product's Live Sync path, as data for the source scan: the only observers it may
// use, the files that make it up, text that must never appear in them, privacy declarations the
// application must not make, and preference suffixes that must stay forbidden.
namespace KeyboardDuckSEC2SourceContract {

struct ForbiddenNeedle {
    std::string_view needle;
    std::string_view reason;

    bool operator==(const ForbiddenNeedle&) const = default;
};

// The listen-only observer of raw key events and the activity observer of key counters.
inline constexpr std::string_view approvedExactObserverType = "CGListenOnlyKeyboardObserver";
inline constexpr std::string_view approvedActivityObserverType = "CGEventSourceActivityKeyboardObserver";

// By path from the repository root. Source files are named without their extension (".h" and ".cpp" are
// looked up); the desktop entry, which stands where the other desktop keeps its property list, with it.
inline constexpr std::array<std::string_view, 7> productLiveSyncRelativePaths{
    "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardDuckProductController",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver",
    "Sources/GlimmetsCore/Keyboard/KeyboardPhysicalKeyNormalization",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckPreferences",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckProductMode",
    "Packaging/com.zentrova.DesktopGlimmets.desktop",
};

// The path entry of the application's desktop entry.
inline constexpr std::string_view desktopEntryRelativePath = productLiveSyncRelativePaths[6];

// The first entries are the other desktop's spellings, the rest this one's.
inline constexpr std::array<ForbiddenNeedle, 7> forbiddenProductLiveSyncNeedles{{
    {"NSEvent.addGlobalMonitorForEvents", "rejected Exact route (Accessibility global monitor)"},
    {"NSEventGlobalKeyboardObserver", "DEBUG comparison Exact only — never product Live Sync"},
    {"AXIsProcessTrusted", "Accessibility trust for rejected Exact route"},
    {"KeyboardObservationProofSink", "DEBUG proof sink must not drive product Live Sync"},
    {"options: .defaultTap", "modifying/active event tap forbidden"},

    {"XGrabKeyboard", "modifying/active event tap forbidden"},
    {"xcb_grab_keyboard", "modifying/active event tap forbidden"},
}};

inline constexpr std::array<std::string_view, 6> forbiddenInfoPlistPrivacyKeys{
    "NSInputMonitoringUsageDescription", "NSAppleEventsUsageDescription", "NSAccessibilityUsageDescription",
    "NSScreenCaptureUsageDescription",   "NSMicrophoneUsageDescription",  "NSCameraUsageDescription",
};

// Each is among the stage preferences' forbidden suffixes.
inline constexpr std::array<std::string_view, 8> requiredForbiddenPersistSuffixes{
    "pressedKeys",         "heldKeys",   "observationWanted", "permissionGranted",
    "listenAccessGranted", "tccGranted", "activeSession",     "inputEvents",
};

}  // namespace KeyboardDuckSEC2SourceContract

}  // namespace glimmets
