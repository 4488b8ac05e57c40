#pragma once

// What the control centre's end-to-end cases share: the delegate's dependencies as the application
// wires them around the control-centre bridge, typing through the X server and window captures.

#include "../Runtime/Windowing/WindowingLaunchSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>

#include <memory>
#include <string>

namespace glimmets::testsupport {

// The application's launch with `species` on the command line, its control centre behind `bridge`.
inline AppDelegate::Dependencies controlCentreDependencies(HostLaunch& launch,
                                                           std::shared_ptr<GlimmetControlCentreBridge> bridge,
                                                           const std::string& species) {
    AppDelegate::Dependencies deps;
    deps.defaults = launch.defaults;
    deps.arguments = {"DesktopGlimmets", "--glimmet", species};
    deps.notifications = &launch.notifications;
    deps.makeHost = GlimmetWindowControllerHost::maker(launch.environment);
    deps.roster = std::make_shared<GlimmetPersistRosterRecorder>(*launch.defaults);
    deps.hooks.controlCentre = std::move(bridge);
    deps.standardError = [](const std::string&) {};
    deps.quitApplication = [] {};
    return deps;
}

// Puts the keyboard focus in the field of the window and types the text through the X server, key by key.
inline void typeThroughTheServer(HostLaunch& launch, QMainWindow* window, QLineEdit* field, const QString& text) {
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(launch.runUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }))
        << "the control centre never got the keyboard";
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    ASSERT_TRUE(xdotool.waitForStarted(3000)) << "xdotool did not start";
    ASSERT_TRUE(launch.runUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 10000));
    ASSERT_EQ(xdotool.exitCode(), 0);
    ASSERT_TRUE(launch.runUntil([&] { return field->text() == text; })) << field->text().toStdString();
}

// Keeps a capture of the window when GLIMMETS_E2E_SCREENSHOT names a PNG, with the suffix before ".png".
inline void captureWindow(HostLaunch& launch, QWidget* window, const char* suffix) {
    const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT");
    if (path.isEmpty()) return;
    launch.runFrames(6);
    QString file = QString::fromUtf8(path);
    if (file.endsWith(".png")) file.chop(4);
    window->grab().save(file + QString::fromLatin1(suffix) + ".png");
}

}  // namespace glimmets::testsupport
