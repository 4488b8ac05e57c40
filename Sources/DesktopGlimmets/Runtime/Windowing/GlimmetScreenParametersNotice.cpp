/*
 * Keeps one application-wide object that listens to Qt's screen signals and folds each burst of
 * them into one screenParametersDidChange through a next-turn coalescer. Screens present at
 * construction are watched at once. Screens added later are watched as they arrive.
 */
#include "GlimmetScreenParametersNotice.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace glimmets {

GlimmetScreenParametersNotice& GlimmetScreenParametersNotice::shared() {
    // Lives with the application object: Qt deletes its children when it goes, and a later
    // application object gets a notice of its own.
    static QPointer<GlimmetScreenParametersNotice> notice;
    if (!notice) notice = new GlimmetScreenParametersNotice(QCoreApplication::instance());
    return *notice;
}

GlimmetScreenParametersNotice::GlimmetScreenParametersNotice(QObject* parent) : QObject(parent) {
    auto* app = qGuiApp;
    // Without a GUI application there are no screen signals to follow, so this notice never emits.
    if (!app) return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        schedule();
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen*) { schedule(); });
    connect(app, &QGuiApplication::primaryScreenChanged, this, [this](QScreen*) { schedule(); });
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void GlimmetScreenParametersNotice::watch(QScreen* screen) {
    // Removed screens need no explicit disconnect, because Qt drops a connection when its sender
    // QScreen is destroyed.
    connect(screen, &QScreen::geometryChanged, this, [this] { schedule(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { schedule(); });
}

void GlimmetScreenParametersNotice::schedule() {
    // Every signal source funnels through here, so a resolution change that fires geometry,
    // work-area and primary signals together still yields one emission.
    nextTurn_.schedule(this, [this] { emit screenParametersDidChange(); });
}

}  // namespace glimmets
