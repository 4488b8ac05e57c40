/*
 * Looks up a visible text through the application's resource bundle, which is located once on the
 * first call and kept for the process. When no bundle is found, every call returns the English
 * default.
 */
#include "GlimmetLocalized.h"

#include "ResourceBundle.h"

#include <optional>

namespace glimmets {

QString glimmetLocalized(const char* key, const char* englishDefault) {
    static const std::optional<ResourceBundle> bundle = [] {
        auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
        if (auto* found = std::get_if<ResourceBundle>(&located)) return std::optional<ResourceBundle>(*found);
        return std::optional<ResourceBundle>();
    }();
    if (!bundle) return QString::fromUtf8(englishDefault);
    return QString::fromStdString(bundle->localizedString(key, englishDefault));
}

}  // namespace glimmets
