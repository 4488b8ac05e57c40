/*
 * Maps the Guitarist's two user settings to and from their stored names and to menu wording, using
 * one fixed three-entry table for each purpose. It also turns the string-light setting into the
 * share of the overlay that shows.
 */
#include "GuitaristStringLightPreference.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

// Both toString and the parser read this table, so renaming an entry here changes the stored form
// in both directions at once.
constexpr RawValueTable<GuitaristStringLightPreference, 3> lightNames{{
    {GuitaristStringLightPreference::full, "full"},
    {GuitaristStringLightPreference::subtle, "subtle"},
    {GuitaristStringLightPreference::off, "off"},
}};

constexpr RawValueTable<GuitaristChoreographyMode, 3> choreographyNames{{
    {GuitaristChoreographyMode::low, "low"},
    {GuitaristChoreographyMode::medium, "medium"},
    {GuitaristChoreographyMode::high, "high"},
}};

constexpr RawValueTable<GuitaristStringLightPreference, 3> lightTitles{{
    {GuitaristStringLightPreference::full, "Full"},
    {GuitaristStringLightPreference::subtle, "Subtle"},
    {GuitaristStringLightPreference::off, "Off"},
}};

constexpr RawValueTable<GuitaristChoreographyMode, 3> choreographyTitles{{
    {GuitaristChoreographyMode::low, "Low"},
    {GuitaristChoreographyMode::medium, "Medium"},
    {GuitaristChoreographyMode::high, "High"},
}};

}  // namespace

std::string_view toString(GuitaristStringLightPreference preference) { return rawValueOf(lightNames, preference); }

std::optional<GuitaristStringLightPreference> guitaristStringLightPreferenceFromString(std::string_view text) {
    return caseForRawValue(lightNames, text);
}

std::string_view toString(GuitaristChoreographyMode mode) { return rawValueOf(choreographyNames, mode); }

std::optional<GuitaristChoreographyMode> guitaristChoreographyModeFromString(std::string_view text) {
    return caseForRawValue(choreographyNames, text);
}

std::string_view menuTitle(GuitaristStringLightPreference preference) { return rawValueOf(lightTitles, preference); }

// Subtle shows 35% of the overlay. The final return covers a value outside the three cases, such
// as one cast from an integer, and treats it as full.
double overlayFraction(GuitaristStringLightPreference preference) {
    switch (preference) {
    case GuitaristStringLightPreference::full: return 1.0;
    case GuitaristStringLightPreference::subtle: return 0.35;
    case GuitaristStringLightPreference::off: return 0.0;
    }
    return 1.0;
}

std::string_view menuTitle(GuitaristChoreographyMode mode) { return rawValueOf(choreographyTitles, mode); }

}  // namespace glimmets
