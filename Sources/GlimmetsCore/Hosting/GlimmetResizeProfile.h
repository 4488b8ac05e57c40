#pragma once

namespace glimmets {

enum class GlimmetResizePresetMenu {
    oneXTwoX,    // "1×" and "2×"
    namedSteps,  // "Small", "Recommended", "Large", "Extra Large"
};

// The user-scale bounds and presets of a species; scales multiply the creature's normal size.
struct GlimmetResizeProfile {
    double minimumScale = 1;
    double recommendedScale = 1;
    double maximumScale = 1;
    double smallScale = 1;
    double largeScale = 1;
    double extraLargeScale = 1;  // also the "2×" preset
    GlimmetResizePresetMenu presetMenu = GlimmetResizePresetMenu::oneXTwoX;

    static GlimmetResizeProfile standard();
    static GlimmetResizeProfile deskToy();

    bool operator==(const GlimmetResizeProfile&) const = default;
};

inline GlimmetResizeProfile GlimmetResizeProfile::standard() {
    // The "2×" preset of the standard profile is deliberately 1.25.
    return {0.75, 1.0, 2.0, 1.0, 1.25, 1.25, GlimmetResizePresetMenu::oneXTwoX};
}

inline GlimmetResizeProfile GlimmetResizeProfile::deskToy() {
    return {1.2, 2.0, 3.0, 1.2, 2.3, 3.0, GlimmetResizePresetMenu::namedSteps};
}

}  // namespace glimmets
