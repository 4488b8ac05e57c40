/*
 * Answers the desktop's accessibility questions by reading the GSettings booleans afresh on each
 * call; a schema or key that is missing, or that is not a boolean, reads as off.
 */
#include "GlimmetAccessibilitySettings.h"

#include "GSettingsBooleanReader.h"

#include <QAccessible>

namespace glimmets {

std::shared_ptr<const GlimmetAccessibilitySettings> GlimmetAccessibilitySettings::shared() {
    // A function-local static: made on the first call, and then shared by every caller.
    static const auto desktop = std::make_shared<const DesktopAccessibilitySettings>();
    return desktop;
}

DesktopAccessibilitySettings::DesktopAccessibilitySettings(std::shared_ptr<GSettingsBooleanReader> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<GSettingsBooleanReader>()) {}

bool DesktopAccessibilitySettings::isScreenReaderRunning() const { return QAccessible::isActive(); }

bool DesktopAccessibilitySettings::reduceMotion() const {
    // A missing key reads as none, so reduced motion is on only when the key exists and is false:
    // none gives false, and false gives true.
    const auto animations = settings_->boolean(interfaceSchema, animationsKey);
    return animations.has_value() && !*animations;
}

bool DesktopAccessibilitySettings::increaseContrast() const {
    // A missing schema or key gives none, which value_or turns into off.
    return settings_->boolean(accessibilityInterfaceSchema, highContrastKey).value_or(false);
}

}  // namespace glimmets
