#pragma once

#include <QApplication>

namespace glimmets::benchmarks {

// The program's one application object. Benchmarks of several files share a program, so the first that
// needs one makes it and the others take it. Without a chosen platform it runs offscreen, unless the
// caller wants Qt's own choice (a real display when there is one).
inline QApplication& benchmarkApplication(bool offscreenUnlessChosen = true) {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (offscreenUnlessChosen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "GlimmetsBenchmarks";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

}  // namespace glimmets::benchmarks
