/*
 * Raises SIGUSR1 in the process and pumps the Qt event loop for up to two seconds, expecting the
 * watcher's signalReceived to bring that signal number to the connected handler.
 */
#include "ScopedTestApplication.h"
#include "Runtime/Platform/UnixSignalWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

using namespace glimmets;

TEST(UnixSignalWatcher, DeliversSignalsOnTheEventLoop) {
    testsupport::ScopedTestApplication app;
    UnixSignalWatcher watcher({SIGUSR1});
    int received = 0;
    QObject::connect(&watcher, &UnixSignalWatcher::signalReceived, [&](int s) { received = s; });
    ::raise(SIGUSR1);
    QElapsedTimer timer;
    timer.start();
    while (received == 0 && timer.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, SIGUSR1);
}
