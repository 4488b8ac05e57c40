#pragma once

#include "Foundation/Log.h"
#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "StubGlimmetBehavior.h"

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::catalogtest {

// Widgets need an application object; other suites of this binary make their own core application,
// so one is made only when none exists and kept for the rest of the run.
inline void ensureWidgetApplication() {
    if (QCoreApplication::instance()) return;
    // No test needs a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "catalog-tests";
    static char* argv[] = {name, nullptr};
    // Kept for the rest of the run; made again only when a test's own application came and went.
    new QApplication(argc, argv);
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](std::string_view component, std::string_view message) {
            lines.push_back(std::string(component) + ": " + std::string(message));
        });
    }
    ~LogCapture() { setLogSink(nullptr); }
    std::vector<std::string> lines;
};

using StubModel = testsupport::StubGlimmetBehavior;

// A view with a settable pose size that keeps every default.
class StubView : public GlimmetContentView {
public:
    DesktopSize size{104, 80};
    DesktopSize preferredSize() const override { return size; }
    void applyBehavior(const GlimmetBehavior&) override {}
};

}  // namespace glimmets::catalogtest
