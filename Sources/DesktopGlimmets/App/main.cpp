#include "App/AppDelegate.h"
#include "App/GlimmetStatusItem.h"
#include "App/GlimmetWindowControllerHost.h"
#include "AppPaths.h"
#include "Foundation/AppBundlePath.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "JsonFilePreferencesSuite.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Platform/UnixSignalWatcher.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "Shell/DesktopManagedDeployment.h"
#include "SystemLog.h"
#include "XdgAutostartLoginItemService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace glimmets;

std::map<std::string, std::string, std::less<>> processEnvironment() {
    std::map<std::string, std::string, std::less<>> values;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos) values.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return values;
}

// The Dock probe takes fresh samples when the screens change.
class DockProbeOnScreenChange final : public GlimmetWindowObservationHooks {
public:
    explicit DockProbeOnScreenChange(MacDockGeometryProbe& probe) : probe_(probe) {}
    void sampleDockForScreenChange() override {
        probe_.sampleAllScreens(MacDockGeometrySamplePolicy::screenParametersChanged);
    }

private:
    MacDockGeometryProbe& probe_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Creatures place their own windows and read other windows' frames: that needs X11 (XWayland on Wayland).
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    // The launch creature is chosen from the arguments as given, before Qt takes its own out of argv.
    const std::vector<std::string> arguments(argv, argv + argc);

    SystemLog::install();
    QApplication app(argc, argv);
    QApplication::setApplicationName("DesktopGlimmets");
    QApplication::setOrganizationDomain("zentrova.com");
    QGuiApplication::setDesktopFileName(QString::fromLatin1(GlimmetsBundleIdentifiers::desktopGlimmets.data()));
    QApplication::setWindowIcon(GlimmetStatusItem::drawnIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string bundleId(GlimmetsBundleIdentifiers::desktopGlimmets);
    const AppPaths paths(bundleId);
    JsonFilePreferencesSuiteProvider preferences(paths.configDirectory(), bundleId,
                                                 JsonFilePreferencesSuiteProvider::defaultManagedFile(bundleId + ".managed"));
    std::shared_ptr<PreferencesSuite> defaults = preferences.standardSuite();
    DesktopManagedDeployment::install(preferences.managedSuite());
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    GlimmetSettings::installServices(
        {DesktopManagedDeployment::current,
         std::make_shared<XdgAutostartLoginItemService>(XdgAutostartLoginItemService::defaultAutostartDirectory(),
                                                        bundleId, "DesktopGlimmets", executable)});

    QtGlimmetScreenSource screens;
    QElapsedTimer uptime;
    uptime.start();
    MacDockGeometryProbe dockProbe(screens, [&uptime] { return uptime.nsecsElapsed() / 1e9; });
    GlimmetHostEnvironment hostEnvironment{*defaults, screens, dockProbe, GlimmetDisplayClock::shared(),
                                           GlimmetNotificationCenter::defaultCenter()};

    AppDelegate::Dependencies dependencies;
    dependencies.notifications = &GlimmetNotificationCenter::defaultCenter();
    dependencies.defaults = defaults;
    dependencies.arguments = arguments;
    dependencies.environment = processEnvironment();
    dependencies.isPackagedAppBundle = AppBundlePath::isAppBundle(executable);
    dependencies.makeHost = GlimmetWindowControllerHost::maker(hostEnvironment);
    dependencies.roster = std::make_shared<GlimmetPersistRosterRecorder>(*defaults);
    dependencies.hooks.windowObservation = std::make_shared<DockProbeOnScreenChange>(dockProbe);
    AppDelegate delegate(std::move(dependencies));
    delegate.becomeApplicationDelegate();

    // Termination signals stop the application as Quit does: the stop sequence runs and saves first.
    UnixSignalWatcher signalWatcher({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::signalReceived, &delegate, [&delegate](int) {
        delegate.terminate();
    });

    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
