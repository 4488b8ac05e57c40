#include "GuitaristStringLightPreference.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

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

}  // namespace

std::string_view toString(GuitaristStringLightPreference preference) { return rawValueOf(lightNames, preference); }

std::optional<GuitaristStringLightPreference> guitaristStringLightPreferenceFromString(std::string_view text) {
    return caseForRawValue(lightNames, text);
}

std::string_view toString(GuitaristChoreographyMode mode) { return rawValueOf(choreographyNames, mode); }

std::optional<GuitaristChoreographyMode> guitaristChoreographyModeFromString(std::string_view text) {
    return caseForRawValue(choreographyNames, text);
}

}  // namespace glimmets
