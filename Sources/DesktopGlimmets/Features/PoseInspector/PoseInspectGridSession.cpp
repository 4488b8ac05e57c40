/*
 * Shows one creature's stems in a single grid window that is created on first use, reused
 * afterwards and hidden again when the inspector setting turns off. The session holds an
 * Environment of injected collaborators: preferences, a notification centre, a main-screen lookup
 * and a preload step. It re-reads the setting through isEnabled every time it is used. present
 * builds the window controller and its delegate on the first call, then updates and shows the
 * window. Window closes come back through the delegate, and every show or hide is reported through
 * onChromeChanged.
 */
#include "PoseInspectGridSession.h"

#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "PoseInspectGridWindowController.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace glimmets {

// The preferences start unset, so the shared session reports disabled and present does nothing
// until setPreferences supplies a suite.
PoseInspectGridSession& PoseInspectGridSession::shared() {
    static PoseInspectGridSession* session = nullptr;
    if (!session) {
        session = new PoseInspectGridSession(
            Environment{nullptr, &GlimmetNotificationCenter::defaultCenter(), &PoseInspectGridSession::primaryScreen,
                        [](const std::vector<std::string>& stems) { PixelArt::preload(stems); }});
        // Goes with the application object, before the window system does.
        qAddPostRoutine([] { delete std::exchange(session, nullptr); });
    }
    return *session;
}

// Both Qt geometries are converted to desktop space. The available geometry becomes the visible
// frame, which leaves out areas the window system reserves, such as panels.
std::optional<GlimmetScreen> PoseInspectGridSession::primaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const DesktopCoordinateSpace space = QtGlimmetScreenSource::desktopSpace();
    return GlimmetScreen{space.toDesktop(QRectF(screen->geometry())), space.toDesktop(QRectF(screen->availableGeometry()))};
}

// Without a notification centre no observer is registered and settingsObserver_ stays empty. The
// destructor relies on that to skip removal.
PoseInspectGridSession::PoseInspectGridSession(Environment environment) : environment_(std::move(environment)) {
    if (!environment_.notifications) return;
    settingsObserver_ = environment_.notifications->addObserver(
        std::string(GlimmetSettings::didChange), [this](std::string_view, const void*) { settingsDidChange(); });
}

PoseInspectGridSession::~PoseInspectGridSession() {
    if (settingsObserver_) environment_.notifications->removeObserver(*settingsObserver_);
}

void PoseInspectGridSession::setPreferences(std::shared_ptr<PreferencesSuite> defaults) {
    environment_.defaults = std::move(defaults);
}

bool PoseInspectGridSession::isEnabled() const {
    return environment_.defaults && GlimmetSettings(*environment_.defaults).poseInspectorEnabled();
}

void PoseInspectGridSession::present(const std::vector<std::string>& stems, const std::string& displayName,
                                     const GlimmetScreen* screen) {
    if (!isEnabled() || stems.empty()) return;
    if (environment_.preload) environment_.preload(stems);
    // main keeps the looked-up screen alive, so the pointer handed to update stays valid for the
    // call. If no screen is found, screen stays null and the window keeps its frame.
    std::optional<GlimmetScreen> main;
    if (!screen && environment_.mainScreen) {
        main = environment_.mainScreen();
        if (main) screen = &*main;
    }
    if (!controller_) {
        controller_ = std::make_unique<PoseInspectGridWindowController>();
        delegate_ = std::make_shared<PoseInspectGridWindowDelegate>();
        // The session owns the window: the window never outlives it.
        delegate_->onClose = [this] {
            if (onChromeChanged) onChromeChanged(false);
        };
        controller_->setDelegate(delegate_);
    }
    controller_->update(stems, displayName, screen);
    controller_->showWindow();
    if (onChromeChanged) onChromeChanged(true);
}

void PoseInspectGridSession::dismiss() {
    // Returns early for a window that was never made or is already hidden, so
    // onChromeChanged(false) is not sent twice.
    if (!controller_ || !controller_->window().isVisible()) return;
    controller_->window().hide();
    if (onChromeChanged) onChromeChanged(false);
}

void PoseInspectGridSession::settingsDidChange() {
    if (!isEnabled()) dismiss();
}

}  // namespace glimmets
