/*
 * Fills a count into text, writing every "%d" in the user's locale.
 */
#include "GlimmetShellText.h"

#include <QLocale>

namespace glimmets {

QString withCount(const QString& format, long long count) {
    QString text = format;
    return text.replace(QStringLiteral("%d"), QLocale().toString(count));
}

}  // namespace glimmets
