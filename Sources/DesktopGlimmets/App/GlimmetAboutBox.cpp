#include "GlimmetAboutBox.h"

#include <QMessageBox>

#ifndef GLIMMETS_VERSION
#error "the build passes the project's version as GLIMMETS_VERSION"
#endif

namespace glimmets {

QString GlimmetAboutBox::version() { return QStringLiteral(GLIMMETS_VERSION); }

QString GlimmetAboutBox::text() {
    return QStringLiteral("<h3>DesktopGlimmets</h3>"
                          "<p>Version %1</p>"
                          "<p>Copyright © 2026 Zentrova</p>")
        .arg(version().toHtmlEscaped());
}

void GlimmetAboutBox::show(QWidget* parent) {
    // The standard box takes its picture from the application's window icon.
    QMessageBox::about(parent, QString::fromLatin1(title), text());
}

}  // namespace glimmets
