/*
 * Gives the raw text of a contact kind, parses it back, and builds the two fixed resolutions:
 * none, and a support loss that leaves the body in place.
 */
#include "Sensing/WindowContact/WindowContactResolution.h"

#include "Catalog/EnumRawValue.h"

#include <array>

namespace glimmets {

std::string_view toString(ResolvedWindowContact::Kind kind) {
    switch (kind) {
    case ResolvedWindowContact::Kind::support: return "support";
    case ResolvedWindowContact::Kind::push: return "push";
    }
    // Reached only for a value outside the enum; it falls back to the support text.
    return "support";
}

std::optional<ResolvedWindowContact::Kind> resolvedWindowContactKindFromString(std::string_view rawValue) {
    return enumFromRawValue(std::array{ResolvedWindowContact::Kind::support, ResolvedWindowContact::Kind::push},
                            rawValue);
}

// Every member has a constant default, so this is initialised before any code runs.
const WindowContactResolution WindowContactResolution::none{};

WindowContactResolution WindowContactResolution::lost(WindowSupportLossReason reason) {
    // The zero translation and empty contact list leave the body where it is, and activeSupport
    // stays empty, as a lost transition requires.
    return WindowContactResolution{DesktopVector::zero, WindowSupportTransition::lost(reason), std::nullopt, {}};
}

}  // namespace glimmets
