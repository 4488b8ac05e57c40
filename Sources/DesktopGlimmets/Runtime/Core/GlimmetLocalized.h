#pragma once

#include <QString>

namespace glimmets {

// A visible text of the application: the "Localizable" table of its resource bundle, else the
// English default.
QString glimmetLocalized(const char* key, const char* englishDefault);

}  // namespace glimmets
