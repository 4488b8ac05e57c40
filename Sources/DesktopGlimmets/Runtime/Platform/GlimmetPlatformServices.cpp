/*
 * Supplies the process-wide platform services. The defaults here are inert: no window list, no
 * pointer-button monitor, a keyboard source marked unavailable, a secure-input probe answering
 * false, no panel window server, and do-nothing pointer grab, raw motion and other-window objects.
 * Each accessor builds its object once in a function-local static and returns that same object on
 * every call. shared uses a Maker only if one was installed before its first call.
 */
#include "Runtime/Platform/GlimmetPlatformServices.h"

#include "FakeKeyboardActivitySource.h"

namespace glimmets {

namespace {

GlimmetPlatformServices::Maker& installedMaker() {
    // Null until installMaker sets it; shared then falls back to the default services.
    static GlimmetPlatformServices::Maker maker = nullptr;
    return maker;
}

// Hears nothing and says so: no listener is ever made.
std::shared_ptr<KeyboardActivitySource> silentKeyboard() {
    auto source = std::make_shared<FakeKeyboardActivitySource>();
    source->available = false;
    return source;
}

class NoPointerButtonSource final : public GlobalPointerButtonSource {
public:
    // Installing always fails with a null monitor, and the handler is never kept.
    std::unique_ptr<GlobalPointerButtonMonitor> install(Handler) override { return nullptr; }
};

}  // namespace

std::shared_ptr<WindowListSource> GlimmetPlatformServices::windowListSource() {
    static const auto source = WindowListSource::unavailable();
    return source;
}

std::shared_ptr<GlobalPointerButtonSource> GlimmetPlatformServices::pointerButtonSource() {
    static const std::shared_ptr<GlobalPointerButtonSource> source = std::make_shared<NoPointerButtonSource>();
    return source;
}

std::shared_ptr<KeyboardActivitySource> GlimmetPlatformServices::keyboardActivitySource() {
    static const auto source = silentKeyboard();
    return source;
}

std::shared_ptr<SecureInputProbe> GlimmetPlatformServices::secureInputProbe() {
    static const std::shared_ptr<SecureInputProbe> probe = std::make_shared<FakeSecureInputProbe>(false);
    return probe;
}

WindowElementControl& GlimmetPlatformServices::windowElementControl() {
    static const auto control = WindowElementControl::unavailable();
    return *control;
}

// No panel window server exists, so every caller gets null.
PanelWindowServer* GlimmetPlatformServices::panelWindowServer() { return nullptr; }

PointerGrabService& GlimmetPlatformServices::pointerGrab() {
    static NoPointerGrabService service;
    return service;
}

RawPointerMotionSource& GlimmetPlatformServices::rawPointerMotion() {
    static NoRawPointerMotionSource source;
    return source;
}

OtherApplicationsWindows& GlimmetPlatformServices::otherApplicationsWindows() {
    static NoOtherApplicationsWindows windows;
    return windows;
}

GlimmetPlatformServices& GlimmetPlatformServices::shared() {
    // Lives for the whole process: the services it made outlive every user.
    static GlimmetPlatformServices* services = [] {
        const Maker maker = installedMaker();
        return maker ? maker().release() : new GlimmetPlatformServices();
    }();
    return *services;
}

bool GlimmetPlatformServices::installMaker(Maker maker) {
    // Replaces any earlier maker and always reports true, even after shared has already been
    // built.
    installedMaker() = maker;
    return true;
}

}  // namespace glimmets
