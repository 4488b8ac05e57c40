#pragma once

#include "GlobalPointerButtonSource.h"
#include "KeyboardActivitySource.h"
#include "OtherApplicationsWindows.h"
#include "PanelWindowServer.h"
#include "PointerGrabService.h"
#include "RawPointerMotionSource.h"
#include "SecureInputProbe.h"
#include "WindowElementControl.h"
#include "WindowListSource.h"

#include <memory>

namespace glimmets {

// The window-system services the runtime uses, as interfaces: the application builds the platform's
// implementations in one place and hands them in; the runtime never names a platform. Each getter is
// asked on the main thread and answers the same object every time. The base answers stand-ins that do
// nothing (no window list, no key edges, Qt's own widget moves), which is what a test or a session
// without a usable window server gets.
class GlimmetPlatformServices {
public:
    virtual ~GlimmetPlatformServices() = default;

    virtual std::shared_ptr<WindowListSource> windowListSource();
    virtual std::shared_ptr<GlobalPointerButtonSource> pointerButtonSource();
    virtual std::shared_ptr<KeyboardActivitySource> keyboardActivitySource();
    virtual std::shared_ptr<SecureInputProbe> secureInputProbe();
    virtual WindowElementControl& windowElementControl();
    // None: panels move through Qt.
    virtual PanelWindowServer* panelWindowServer();
    virtual PointerGrabService& pointerGrab();
    virtual RawPointerMotionSource& rawPointerMotion();
    virtual OtherApplicationsWindows& otherApplicationsWindows();

    // The running application's services, made at the first call (after the application object) by
    // the maker the application installed, else the stand-ins.
    static GlimmetPlatformServices& shared();
    using Maker = std::unique_ptr<GlimmetPlatformServices> (*)();
    // Installed once, before the first call of shared(); answers true so that it can run at static
    // initialisation.
    static bool installMaker(Maker maker);
};

}  // namespace glimmets
