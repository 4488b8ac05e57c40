#pragma once

#include <array>
#include <string_view>

namespace glimmets {

// What keyboard observation code must never do to focus: activate the application or make a window
// key or main. The first entries are the other desktop's calls, the rest this one's.
namespace KeyboardObservationFocusContract {

inline constexpr std::array<std::string_view, 11> forbiddenActivationSubstrings{
    "NSApp.activate(",
    "NSApplication.shared.activate(",
    "makeKeyAndOrderFront(",
    "makeMainAndOrderFront(",
    ".makeKey()",
    "becomeFirstResponder(",
    "activateWindow(",
    "raise()",
    "requestActivate(",
    "XSetInputFocus",
    "xcb_set_input_focus",
};

// The marks of a panel that never takes focus.
inline constexpr std::array<std::string_view, 5> requiredNonActivatingTokens{
    "nonactivatingPanel",
    "canBecomeKey",
    "canBecomeMain",
    "WindowDoesNotAcceptFocus",
    "WA_ShowWithoutActivating",
};

}  // namespace KeyboardObservationFocusContract

// What keyboard observation code must never do with typing: reconstruct text, correlate it with other
// applications or windows, send, store or inject events, or grab keys. The first entries are the other
// desktop's spellings, the rest this one's.
namespace KeyboardObservationPrivacyAbuseContract {

struct ForbiddenPattern {
    std::string_view needle;
    std::string_view reason;

    bool operator==(const ForbiddenPattern&) const = default;
};

inline constexpr std::array<ForbiddenPattern, 47> forbiddenPatterns{{
    {"UCKeyTranslate", "Unicode reconstruction"},
    {"characters(ignoringModifiers", "text reconstruction"},
    {"charactersIgnoringModifiers", "text reconstruction"},
    {"NSString.Encoding.unicode", "Unicode reconstruction helper"},
    {"URLSession", "network transport of samples"},
    {"NWConnection", "network transport of samples"},
    {"URLRequest(", "network transport of samples"},
    {"NSWorkspace.shared.frontmostApplication", "foreground app correlation"},
    {"frontmostApplication", "foreground app correlation"},
    {"CGWindowListCopyWindowInfo", "window-title correlation"},
    {"kCGWindowName", "window-title correlation"},
    {"AXUIElementCopyAttributeValue", "Accessibility text-value reads"},
    {"kAXValueAttribute", "Accessibility text-value reads"},
    {"kAXFocusedUIElementAttribute", "AX focus text reads"},
    {"ScreenCaptureKit", "screenshot/OCR fallback"},
    {"CGWindowListCreateImage", "screenshot fallback"},
    {"VNRecognizeTextRequest", "OCR fallback"},
    {"CGEventPost(", "event injection/mutation"},
    {".defaultTap", "modifying/active event tap"},
    {"options: .defaultTap", "modifying/active event tap"},
    {"UserDefaults.standard.set", "persistence of observation state/events"},
    {"write(toFile:", "raw-event file persistence"},
    {"FileHandle(forWriting", "raw-event file persistence"},

    {"XLookupString", "text reconstruction"},
    {"XmbLookupString", "text reconstruction"},
    {"Xutf8LookupString", "text reconstruction"},
    {"xkb_state_key_get_utf8", "Unicode reconstruction"},
    {"xkb_state_key_get_utf32", "Unicode reconstruction"},
    {"xkb_keysym_to_utf8", "Unicode reconstruction"},
    {"QtNetwork", "network transport of samples"},
    {"QNetworkAccessManager", "network transport of samples"},
    {"QTcpSocket", "network transport of samples"},
    {"QUdpSocket", "network transport of samples"},
    {"HttpClient", "network transport of samples"},
    {"_NET_WM_NAME", "window-title correlation"},
    {"WM_NAME", "window-title correlation"},
    {"_NET_ACTIVE_WINDOW", "foreground app correlation"},
    {"XTest", "event injection/mutation"},
    {"xcb_test_fake_input", "event injection/mutation"},
    {"XSendEvent", "event injection/mutation"},
    {"xcb_send_event", "event injection/mutation"},
    {"XGrabKey", "active key grab"},
    {"xcb_grab_key", "active key grab"},
    {"PreferencesSuite", "persistence of observation state/events"},
    {"QSettings", "persistence of observation state/events"},
    {"ofstream", "raw-event file persistence"},
    {"AtomicFile", "raw-event file persistence"},
}};

// The two lists in one, in order.
template <std::size_t First, std::size_t Second>
constexpr std::array<std::string_view, First + Second> joinedPaths(const std::array<std::string_view, First>& first,
                                                                   const std::array<std::string_view, Second>& second) {
    std::array<std::string_view, First + Second> joined{};
    for (std::size_t i = 0; i < First; ++i) joined[i] = first[i];
    for (std::size_t i = 0; i < Second; ++i) joined[First + i] = second[i];
    return joined;
}

// The platform observers and probes, and the host services they listen through.
inline constexpr auto platformObserverRelativePaths = std::to_array<std::string_view>({
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/NSEventGlobalKeyboardObserver",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/KeyboardObservationLiveProbes",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment",
    "Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation/KeyboardObservationTimers",
    "Sources/HostServices/KeyboardActivitySource",
    "Sources/HostServices/FakeKeyboardActivitySource",
    "Sources/HostServices/SecureInputProbe",
    "Sources/HostServices/X11/X11KeyboardActivitySource",
    "Sources/HostServices/X11/X11SecureInputProbe",
});

// Source files the patterns cover, by path from the repository root without the extension (".h" and
// ".cpp" are looked up; at least one must exist). Every keyboard observation source is listed here,
// the platform observers and probes included.
inline constexpr auto scannedRelativePaths = joinedPaths(std::to_array<std::string_view>({
    "Sources/GlimmetsCore/Keyboard/KeyboardObservationSeam",
    "Sources/GlimmetsCore/Keyboard/KeyboardInputObserving",
    "Sources/GlimmetsCore/Keyboard/KeyboardObservationSample",
    "Sources/GlimmetsCore/Keyboard/KeyboardObservationAggregateEngine",
    "Sources/GlimmetsCore/Keyboard/KeyboardListenAccessGate",
    "Sources/GlimmetsCore/Keyboard/KeyboardObservationLifecycle",
    "Sources/GlimmetsCore/Keyboard/KeyboardObservationProbes",
    "Sources/GlimmetsCore/Keyboard/KeyboardActivityAggregateEngine",
    "Sources/GlimmetsCore/Keyboard/KeyboardActivityCadenceProjector",
    "Sources/GlimmetsCore/Keyboard/KeyboardObservationPerformance",
    "Sources/GlimmetsCore/Keyboard/FakeKeyboardInputObserver",
    // The keyboard stage's input names keys: which ones are down stays in memory, briefly, and nowhere else.
    "Sources/GlimmetsCore/Keyboard/KeyboardKeyID",
    "Sources/GlimmetsCore/Keyboard/KeyboardLayout",
    "Sources/GlimmetsCore/Keyboard/KeyboardDuckLayouts",
    "Sources/GlimmetsCore/Keyboard/KeyboardPhysicalKeyNormalization",
    "Sources/GlimmetsCore/Keyboard/KeyboardLinuxKeyCodeTable",
    "Sources/GlimmetsCore/Keyboard/KeyboardSemanticInput",
    "Sources/GlimmetsCore/Keyboard/KeyboardInputCoalescer",
    "Sources/GlimmetsCore/Keyboard/KeyboardLightStateEngine",
    "Sources/GlimmetsCore/Keyboard/KeyboardSyntheticHarness",
    // The stage choreography aims at the typed keys; it keeps them only as its latest target.
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckActionLibrary",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckShippingArtPolicy",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckChoreographyStateMachine",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckPendingDestinationSlot",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckFrenzyBurstPolicy",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckMovementPlanner",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckSpecialKeyGagCatalog",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckTypingAssistantPolicy",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckAcrobaticsGraph",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckActionSequences",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckVisualComfortPolicy",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckRuntimeBudget",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckPerformanceSelector",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckProductMode",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckRearViewController",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckContactFX",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckInterruptPolicy",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckStressHarness",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckAutoplaySequencer",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckLifecycleFaultRecovery",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckAccessibilityPolicy",
    "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckLiveSyncPermissionUX",
    "Sources/GlimmetsCore/Keyboard/Stage/CompanionStagePlacement",
    // The desktop duck's typing reactions: the policy hears only whether a key is a space, a return or a
    // delete, and its controller runs a listen-only observer of its own.
    "Sources/GlimmetsCore/Characters/KeyboardDuck/KeyboardDuckReactionPolicy",
    "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardDuckTypingReactionController",
    // The keyboard stage on screen lights the typed keys and aims the duck at them: the latest lights and
    // target stay in memory and on screen, nowhere else.
    "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardDuckStageCoordinator",
    "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardStagePresenter",
    "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardDuckProductPreviewHost",
    // The bobbleheads' shared typing hub hears press counts only; its bridge makes the activity observers.
    "Sources/GlimmetsCore/Characters/Bobbleheads/BobbleheadTypingActivityHub",
    "Sources/DesktopGlimmets/Characters/VodizadaBobblehead/BobbleheadTypingActivity",
    // Not listed: the stage's preferences store, the one stage file that writes preferences, held to its
    // three keys by its forbidden-key check; the Live Sync source contract, which holds needles itself.
}), platformObserverRelativePaths);

// The platform observers and probes and the code that runs one, which also keep the focus contract; each is in
// scannedRelativePaths too. The core sources hold no window code and are checked against the focus
// contract all the same.
inline constexpr auto focusScannedRelativePaths = joinedPaths(
    std::to_array<std::string_view>({
        "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardDuckTypingReactionController",
        "Sources/DesktopGlimmets/Characters/VodizadaBobblehead/BobbleheadTypingActivity",
    }),
    platformObserverRelativePaths);

}  // namespace KeyboardObservationPrivacyAbuseContract

}  // namespace glimmets
