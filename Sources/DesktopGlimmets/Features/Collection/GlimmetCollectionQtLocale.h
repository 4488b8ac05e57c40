#pragma once

#include "Collection/GlimmetCollectionLocale.h"

#include <QString>

namespace glimmets {

// The collection's texts and name order in the user's language: the application's "Localizable"
// table and the locale's collation.
GlimmetCollectionLocale glimmetCollectionQtLocale();

// A text of the table by its key, else its English default.
QString glimmetCollectionText(const GlimmetLocalizedText& text);

}  // namespace glimmets
