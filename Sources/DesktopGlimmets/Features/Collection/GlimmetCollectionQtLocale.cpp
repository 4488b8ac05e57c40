/*
 * Adapts the collection's locale hooks to Qt: texts come from the localized table with their
 * English default, names are ordered by the current locale's case-insensitive collation, and
 * search is a case-insensitive substring match.
 */
#include "GlimmetCollectionQtLocale.h"

#include "Runtime/Core/GlimmetLocalized.h"

#include <QCollator>
#include <QLocale>

namespace glimmets {

QString glimmetCollectionText(const GlimmetLocalizedText& text) {
    // `c_str` hands the key and default over as C strings.
    return glimmetLocalized(text.key.c_str(), text.englishDefault.c_str());
}

GlimmetCollectionLocale glimmetCollectionQtLocale() {
    GlimmetCollectionLocale locale;
    locale.lookup = [](const GlimmetLocalizedText& text) { return glimmetCollectionText(text).toStdString(); };
    locale.nameOrder = [](std::string_view lhs, std::string_view rhs) {
        // A collator is built for each comparison from the default `QLocale`, so a locale change
        // takes effect on the next comparison; the result is negative, zero or positive.
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // The explicit sizes are needed because a `string_view` need not be null-terminated.
        return collator.compare(QString::fromUtf8(lhs.data(), static_cast<qsizetype>(lhs.size())),
                                QString::fromUtf8(rhs.data(), static_cast<qsizetype>(rhs.size())));
    };
    locale.textContains = [](std::string_view text, std::string_view query) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
            .contains(QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())), Qt::CaseInsensitive);
    };
    return locale;
}

}  // namespace glimmets
