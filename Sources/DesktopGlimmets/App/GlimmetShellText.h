#pragma once

#include <QString>

namespace glimmets {

// The text with its "%d" replaced by the count written for the user's locale.
QString withCount(const QString& format, long long count);

}  // namespace glimmets
