#include "GlimmetAccessibility.h"

#include "Collection/GlimmetTextTrimming.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace glimmets::GlimmetAccessibility {

namespace {

// A screen reader speaks an alert raised by an object with the text as its name. The announcer is
// an invisible widget that lives as long as the application.
void postAlert(const std::string& text, int /*priority*/) {
    if (!QApplication::instance() || !QAccessible::isActive()) return;
    static QWidget* announcer = nullptr;
    if (!announcer) {
        announcer = new QWidget;
        announcer->setObjectName(QStringLiteral("GlimmetAccessibilityAnnouncer"));
        qAddPostRoutine([] {
            delete announcer;
            announcer = nullptr;
        });
    }
    announcer->setAccessibleName(QString::fromStdString(text));
    QAccessibleEvent event(announcer, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

Poster& currentPoster() {
    static Poster poster = postAlert;
    return poster;
}

}  // namespace

void setPoster(Poster poster) { currentPoster() = poster ? std::move(poster) : Poster(postAlert); }

void announce(std::string_view text) {
    const std::string trimmed = trimmingWhitespaceAndNewlines(text);
    if (trimmed.empty()) return;
    currentPoster()(trimmed, announcementPriority);
}

}  // namespace glimmets::GlimmetAccessibility
