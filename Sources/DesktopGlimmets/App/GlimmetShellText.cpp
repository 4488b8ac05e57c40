#include "GlimmetShellText.h"

#include "ResourceBundle.h"

#include <QLocale>

#include <optional>

namespace glimmets {

QString shellLocalized(const char* key, const char* englishDefault) {
    static const std::optional<ResourceBundle> bundle = [] {
        auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
        if (auto* found = std::get_if<ResourceBundle>(&located)) return std::optional<ResourceBundle>(*found);
        return std::optional<ResourceBundle>();
    }();
    if (!bundle) return QString::fromUtf8(englishDefault);
    return QString::fromStdString(bundle->localizedString(key, englishDefault));
}

QString withCount(const QString& format, long long count) {
    QString text = format;
    return text.replace(QStringLiteral("%d"), QLocale().toString(count));
}

}  // namespace glimmets
