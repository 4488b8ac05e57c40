#pragma once

#include <memory>

namespace glimmets {

class GSettingsBooleanReader;

// What the user's accessibility settings ask of the app's timing and drawing: one reader for every
// part of the app (banners, creatures, the keyboard stage). Each setting reads as off where the
// desktop has none. Read on the main thread, afresh at each call.
class GlimmetAccessibilitySettings {
public:
    virtual ~GlimmetAccessibilitySettings() = default;
    // A screen reader or another assistive client is listening.
    virtual bool isScreenReaderRunning() const = 0;
    // Fewer and shorter animations.
    virtual bool reduceMotion() const = 0;
    // Stronger outlines and opaque, high-contrast colours.
    virtual bool increaseContrast() const = 0;

    // The desktop's settings, made on first use (after the application object).
    static std::shared_ptr<const GlimmetAccessibilitySettings> shared();
};

// The desktop's own settings: a screen reader when Qt's accessibility is active (an assistive client
// asked for it over AT-SPI), reduced motion when GNOME's animations are off ("enable-animations"), higher
// contrast when its "high-contrast" accessibility setting is on.
class DesktopAccessibilitySettings final : public GlimmetAccessibilitySettings {
public:
    static constexpr const char* interfaceSchema = "org.gnome.desktop.interface";
    static constexpr const char* animationsKey = "enable-animations";
    static constexpr const char* accessibilityInterfaceSchema = "org.gnome.desktop.a11y.interface";
    static constexpr const char* highContrastKey = "high-contrast";

    // The system's GSettings unless another reader is given.
    explicit DesktopAccessibilitySettings(std::shared_ptr<GSettingsBooleanReader> settings = nullptr);

    bool isScreenReaderRunning() const override;
    bool reduceMotion() const override;
    bool increaseContrast() const override;

private:
    std::shared_ptr<GSettingsBooleanReader> settings_;
};

}  // namespace glimmets
