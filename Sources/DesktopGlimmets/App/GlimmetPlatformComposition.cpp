// The one place that names the X11 implementations: they are built at the first use of the platform
// services (after the application object exists) and handed to the runtime as interfaces. Without a
// usable X server (Wayland without XWayland, a broken connection) each service that cannot start says
// so once in the log and the runtime gets its stand-in; everything else keeps working.

#include "App/GlimmetPlatformComposition.h"

#include "Foundation/Log.h"
#include "X11/X11Connection.h"
#include "X11/X11GlobalPointerButtonSource.h"
#include "X11/X11KeyboardActivitySource.h"
#include "X11/X11OtherApplicationsWindows.h"
#include "X11/X11PanelWindowServer.h"
#include "X11/X11PointerGrabService.h"
#include "X11/X11RawPointerMotionSource.h"
#include "X11/X11SecureInputProbe.h"
#include "X11/X11WindowElementControl.h"
#include "X11/X11WindowListSource.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace glimmets {

namespace {

constexpr std::string_view component = "PlatformServices";

class GlimmetX11PlatformServices final : public GlimmetPlatformServices {
public:

    std::shared_ptr<WindowListSource> windowListSource() override {
        if (!windowList_) {
            windowList_ = makeApplicationWindowListSource();
            if (!windowList_->isAvailable()) logLine("WindowObservation", "no X11 display; window peeking is unavailable");
        }
        return windowList_;
    }

    std::shared_ptr<GlobalPointerButtonSource> pointerButtonSource() override {
        if (!connection()) return withoutServer("the pointer's buttons over other windows", GlimmetPlatformServices::pointerButtonSource());
        if (!pointerButtons_) pointerButtons_ = std::make_shared<X11GlobalPointerButtonSource>();
        return pointerButtons_;
    }

    // Decides itself between X11, a Wayland session and no server, and logs why typing is not heard.
    std::shared_ptr<KeyboardActivitySource> keyboardActivitySource() override {
        return applicationKeyboardActivitySource();
    }

    std::shared_ptr<SecureInputProbe> secureInputProbe() override {
        if (!connection()) return withoutServer("the screen saver's state", GlimmetPlatformServices::secureInputProbe());
        if (!secureInput_) secureInput_ = std::make_shared<X11SecureInputProbe>(connection());
        return secureInput_;
    }

    WindowElementControl& windowElementControl() override {
        if (!connection()) return *withoutServer("other applications' windows", &GlimmetPlatformServices::windowElementControl());
        if (!windowElements_) windowElements_ = std::make_unique<X11WindowElementControl>(connection());
        return *windowElements_;
    }

    PanelWindowServer* panelWindowServer() override {
        if (!connection()) return withoutServer("native panel moves and shapes", GlimmetPlatformServices::panelWindowServer());
        if (!panels_) panels_ = std::make_unique<X11PanelWindowServer>(connection());
        return panels_.get();
    }

    PointerGrabService& pointerGrab() override {
        if (!connection()) return *withoutServer("the server-wide cursor hide", &GlimmetPlatformServices::pointerGrab());
        if (!pointerGrab_) pointerGrab_ = std::make_unique<X11PointerGrabService>(connection());
        return *pointerGrab_;
    }

    RawPointerMotionSource& rawPointerMotion() override {
        if (!connection()) return *withoutServer("raw pointer motion", &GlimmetPlatformServices::rawPointerMotion());
        return rawMotion_;
    }

    OtherApplicationsWindows& otherApplicationsWindows() override {
        if (!connection()) {
            return *withoutServer("Hide Others and Show All of other windows", &GlimmetPlatformServices::otherApplicationsWindows());
        }
        if (!otherWindows_) otherWindows_ = std::make_unique<X11OtherApplicationsWindows>(connection());
        return *otherWindows_;
    }

private:
    // Read again until there is one: a first use before the application object sees none yet.
    xcb_connection_t* connection() {
        if (!connection_) connection_ = X11Connection::application();
        return connection_;
    }

    // The stand-in, after one log line per service.
    template <class T>
    T withoutServer(std::string_view service, T standIn) {
        if (logged_.insert(std::string(service)).second) {
            logLine(component, "no X server: " + std::string(service) + " unavailable");
        }
        return standIn;
    }

    xcb_connection_t* connection_ = nullptr;
    std::set<std::string> logged_;
    std::shared_ptr<WindowListSource> windowList_;
    std::shared_ptr<GlobalPointerButtonSource> pointerButtons_;
    std::shared_ptr<SecureInputProbe> secureInput_;
    std::unique_ptr<X11WindowElementControl> windowElements_;
    std::unique_ptr<X11PanelWindowServer> panels_;
    std::unique_ptr<X11PointerGrabService> pointerGrab_;
    X11RawPointerMotionSource rawMotion_;
    std::unique_ptr<X11OtherApplicationsWindows> otherWindows_;
};

[[maybe_unused]] const bool installed = GlimmetPlatformServices::installMaker(&makeGlimmetPlatformServices);

}  // namespace

std::unique_ptr<GlimmetPlatformServices> makeGlimmetPlatformServices() {
    return std::make_unique<GlimmetX11PlatformServices>();
}

}  // namespace glimmets
