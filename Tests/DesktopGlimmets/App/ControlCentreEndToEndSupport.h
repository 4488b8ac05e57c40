#pragma once

// What the control centre's end-to-end cases share besides the delegate's dependencies: typing through
// the X server and window captures.

#include "RealDelegateLaunchSupport.h"
#include "TemporaryDirectory.h"

#include <QFile>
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

// What the stand-in browser command (GLIMMETS_E2E_BROWSER_LOG) was handed, once it was handed
// something within 8 s; empty when nothing came.
inline QByteArray handedToBrowser(HostLaunch& launch, const QString& browserLog) {
    QByteArray handed;
    launch.runUntil(
        [&] {
            QFile file(browserLog);
            if (file.open(QIODevice::ReadOnly)) handed = file.readAll().trimmed();
            return !handed.isEmpty();
        },
        8000);
    return handed;
}

// A case over the real delegate and its control centre on a virtual X display, launched with Duve in a
// fresh preferences file. `adjust` may change the delegate's dependencies before it is made.
class ControlCentreEndToEndCase : public testing::Test {
protected:
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
        ensureWidgetApplication();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        launch = std::make_unique<HostLaunch>(folder / "standard.json");
        AppDelegate::Dependencies deps =
            realDelegateDependencies(*launch, bridge, {"DesktopGlimmets", "--glimmet", "duve"});
        adjust(deps);
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        bridge->attach(*delegate);
    }

    void TearDown() override {
        delegate.reset();
        bridge.reset();
        launch.reset();
    }

    virtual void adjust(AppDelegate::Dependencies&) {}

    GlimmetCollectionWindowController& centre() { return *bridge->controller(); }
    void typeThroughTheServer(QLineEdit* field, const QString& text) {
        testsupport::typeThroughTheServer(*launch, centre().window(), field, text);
    }
    void capture(const char* suffix) { captureWindow(*launch, centre().window(), suffix); }

    TemporaryDirectory folder;
    std::unique_ptr<HostLaunch> launch;
    std::shared_ptr<GlimmetControlCentreBridge> bridge = std::make_shared<GlimmetControlCentreBridge>();
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace glimmets::testsupport
