/*
 * Hands work to the Qt application's event loop, or runs it at once when no application object
 * exists.
 */
#include "MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace glimmets {

void MainThread::post(std::function<void()> work) {
    if (!work) return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        work();
        return;
    }
    // Queued, so it runs on the application's thread after earlier events.
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace glimmets
