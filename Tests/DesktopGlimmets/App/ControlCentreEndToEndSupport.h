#pragma once

// What the control centre's end-to-end cases share besides the delegate's dependencies: typing through
// the X server and window captures.

#include "RealDelegateLaunchSupport.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>

namespace glimmets::testsupport {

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
