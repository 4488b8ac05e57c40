#pragma once

#include <QApplication>
#include <memory>

namespace glimmets::testsupport {

// An application object for one test, made only when none exists, so that suites that keep one
// for the whole run and suites that make their own per test can share one binary. Results of
// background work reach the main thread through its event loop.
class ScopedTestApplication {
public:
    ScopedTestApplication() {
        if (QCoreApplication::instance()) return;
        // No test needs a real display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "DesktopGlimmetsKitTests";
        static char* argv[] = {name, nullptr};
        owned_ = std::make_unique<QApplication>(argc, argv);
    }

private:
    std::unique_ptr<QApplication> owned_;
};

}  // namespace glimmets::testsupport
