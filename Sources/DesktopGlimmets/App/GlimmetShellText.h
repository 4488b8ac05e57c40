#pragma once

#include <QString>

namespace glimmets {

// A visible text of the shell: the "Localizable" table of the application's resource bundle, else the
// English default.
QString shellLocalized(const char* key, const char* englishDefault);

// The text with its "%d" replaced by the count written for the user's locale.
QString withCount(const QString& format, long long count);

}  // namespace glimmets
