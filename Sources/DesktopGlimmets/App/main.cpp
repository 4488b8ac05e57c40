#include "Runtime/Platform/UnixSignalWatcher.h"
#include "SystemLog.h"

#include <QApplication>
#include <csignal>
#include <cstdlib>

int main(int argc, char* argv[]) {
    // Creatures place their own windows and read other windows' frames: that needs X11 (XWayland on Wayland).
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "xcb", 0);

    glimmets::SystemLog::install();
    QApplication app(argc, argv);
    QApplication::setApplicationName("DesktopGlimmets");
    QApplication::setOrganizationDomain("zentrova.com");
    QApplication::setQuitOnLastWindowClosed(false);

    glimmets::UnixSignalWatcher signalWatcher({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&signalWatcher, &glimmets::UnixSignalWatcher::signalReceived, &app,
                     [](int) { QApplication::quit(); });

    return QApplication::exec();
}
