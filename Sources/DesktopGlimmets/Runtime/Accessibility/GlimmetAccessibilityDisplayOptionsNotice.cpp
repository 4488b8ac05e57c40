/*
 * Turns change signals on two desktop GSettings keys into one Qt signal per event-loop turn. The
 * constructor watches the animations key and the high-contrast key, each watch calls schedule(),
 * and schedule() hands the emission to the coalescer, so changes that arrive together emit
 * displayOptionsDidChange once. The notice keeps the reader, so the watches stay connected while
 * the notice lives.
 */
#include "GlimmetAccessibilityDisplayOptionsNotice.h"

#include "GSettingsBooleanReader.h"
#include "GlimmetAccessibilitySettings.h"

#include <QCoreApplication>
#include <QPointer>

namespace glimmets {

GlimmetAccessibilityDisplayOptionsNotice& GlimmetAccessibilityDisplayOptionsNotice::shared() {
    // Lives with the application object, as the screens' notice does.
    static QPointer<GlimmetAccessibilityDisplayOptionsNotice> notice;
    // QPointer turns null once the notice is deleted, for example by its parent the application
    // object, so the next call makes a new one.
    if (!notice) {
        notice = new GlimmetAccessibilityDisplayOptionsNotice(std::make_shared<GSettingsBooleanReader>(),
                                                              QCoreApplication::instance());
    }
    return *notice;
}

GlimmetAccessibilityDisplayOptionsNotice::GlimmetAccessibilityDisplayOptionsNotice(
    std::shared_ptr<GSettingsBooleanReader> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    // Without a reader nothing is watched and the signal is never emitted.
    if (!settings_) return;
    // The handlers live as long as the reader, which this notice keeps; they reach it through a guard.
    QPointer<GlimmetAccessibilityDisplayOptionsNotice> self(this);
    // Captures a guard rather than this: the reader is shared and may outlive the notice, and then
    // the handler does nothing.
    auto changed = [self] {
        if (self) self->schedule();
    };
    // The watch results are not checked: a key the desktop lacks simply never reports a change.
    settings_->watch(DesktopAccessibilitySettings::interfaceSchema, DesktopAccessibilitySettings::animationsKey, changed);
    settings_->watch(DesktopAccessibilitySettings::accessibilityInterfaceSchema,
                     DesktopAccessibilitySettings::highContrastKey, changed);
}

GlimmetAccessibilityDisplayOptionsNotice::~GlimmetAccessibilityDisplayOptionsNotice() = default;

void GlimmetAccessibilityDisplayOptionsNotice::schedule() {
    nextTurn_.schedule(this, [this] { emit displayOptionsDidChange(); });
}

}  // namespace glimmets
