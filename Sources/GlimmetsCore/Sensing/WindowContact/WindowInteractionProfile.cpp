/*
 * Converts window-interaction traits and overrides to and from their raw names, reads a profile's
 * flags trait by trait, and derives the profile actually used. `profile` applies the global switch
 * and the creature's override, and `suppressing` then turns off chosen traits while keeping the
 * tuning.
 */
#include "Sensing/WindowContact/WindowInteractionProfile.h"

#include "Catalog/EnumRawValue.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

std::string_view toString(WindowInteractionTraitID trait) {
    // Names are listed in the enum's declaration order, matching allWindowInteractionTraitIDs; a
    // new case needs a name here and a larger count.
    static constexpr RawValueNames<WindowInteractionTraitID, 7> names{
        "standsOnWindowEdges", "ridesMovingWindows", "pushedByWindowEdges", "scoopedByResizeEdges",
        "clingsToWindowEdges", "squishesBetweenSurfaces", "inheritsReleaseVelocity"
    };
    return rawValueOf(names, trait);
}

std::optional<WindowInteractionTraitID> windowInteractionTraitIDFromString(std::string_view rawValue) {
    return enumFromRawValue(allWindowInteractionTraitIDs, rawValue);
}

std::string_view toString(WindowInteractionOverride value) {
    static constexpr RawValueNames<WindowInteractionOverride, 3> names{"inheritGlobal", "enabled", "disabled"};
    return rawValueOf(names, value);
}

std::optional<WindowInteractionOverride> windowInteractionOverrideFromString(std::string_view rawValue) {
    // Candidates come from this inline list, so a new override case must be added here as well as
    // to the table above.
    return enumFromRawValue(std::array{WindowInteractionOverride::inheritGlobal, WindowInteractionOverride::enabled,
                                       WindowInteractionOverride::disabled},
                            rawValue);
}

bool WindowInteractionProfile::supports(WindowInteractionTraitID trait) const {
    switch (trait) {
    case WindowInteractionTraitID::standsOnWindowEdges: return standsOnWindowEdges;
    case WindowInteractionTraitID::ridesMovingWindows: return ridesMovingWindows;
    case WindowInteractionTraitID::pushedByWindowEdges: return pushedByWindowEdges;
    case WindowInteractionTraitID::scoopedByResizeEdges: return scoopedByResizeEdges;
    case WindowInteractionTraitID::clingsToWindowEdges: return clingsToWindowEdges;
    case WindowInteractionTraitID::squishesBetweenSurfaces: return squishesBetweenSurfaces;
    case WindowInteractionTraitID::inheritsReleaseVelocity: return inheritsReleaseVelocity;
    }
    // Reached only for a value outside the declared cases.
    return false;
}

WindowInteractionTraitSet WindowInteractionProfile::enabledTraits() const {
    WindowInteractionTraitSet traits;
    // Running every trait ID through `supports` gives exactly the flags that are on; a profile
    // with only ridesMovingWindows and clingsToWindowEdges on gives those two.
    for (WindowInteractionTraitID trait : allWindowInteractionTraitIDs) {
        if (supports(trait)) traits.insert(trait);
    }
    return traits;
}

WindowInteractionProfile WindowInteractionParticipation::profile(bool globalEnabled, WindowInteractionOverride override,
                                                                 const WindowInteractionProfile& authored) {
    // `disabled` is value-initialised, so all its flags are off and its tuning is zero; the
    // authored tuning is dropped as well. Both `inheritGlobal` and `enabled` fall through to the
    // authored profile.
    if (!globalEnabled) return WindowInteractionProfile::disabled;
    if (override == WindowInteractionOverride::disabled) return WindowInteractionProfile::disabled;
    return authored;
}

WindowInteractionProfile WindowInteractionProfileResolution::suppressing(const WindowInteractionProfile& profile,
                                                                         const WindowInteractionTraitSet& traits) {
    // A flag survives only if it is on and not listed: stands and rides on with traits {rides}
    // leaves stands alone, and listing a trait that is already off changes nothing.
    const auto keep = [&](bool flag, WindowInteractionTraitID trait) { return flag && !traits.contains(trait); };
    using T = WindowInteractionTraitID;
    // Fields are given in member order, so this list must follow the struct's declaration.
    return WindowInteractionProfile{
        keep(profile.standsOnWindowEdges, T::standsOnWindowEdges),
        keep(profile.ridesMovingWindows, T::ridesMovingWindows),
        keep(profile.pushedByWindowEdges, T::pushedByWindowEdges),
        keep(profile.scoopedByResizeEdges, T::scoopedByResizeEdges),
        keep(profile.clingsToWindowEdges, T::clingsToWindowEdges),
        keep(profile.squishesBetweenSurfaces, T::squishesBetweenSurfaces),
        keep(profile.inheritsReleaseVelocity, T::inheritsReleaseVelocity),
        profile.tuning,
    };
}

}  // namespace glimmets
