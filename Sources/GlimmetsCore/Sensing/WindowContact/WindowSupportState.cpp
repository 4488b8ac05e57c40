/*
 * Gives each support-loss reason its raw-value name and parses names back to reasons. Also hashes
 * support keys and anchors so they can key unordered containers. The key hash starts from the
 * session and mixes in the window and then the edge, so every field and their order affect the
 * result.
 */
#include "Sensing/WindowContact/WindowSupportState.h"

#include "Catalog/EnumRawValue.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

std::string_view toString(WindowSupportLossReason reason) {
    // The seven names are listed in the enum's declaration order.
    static constexpr RawValueNames<WindowSupportLossReason, 7> names{
        "geometryNoLongerSupports", "horizontalOverlapLost", "windowDisappeared", "observationReset", "discontinuity",
        "userOwnershipChanged", "profileDisabled"
    };
    return rawValueOf(names, reason);
}

std::optional<WindowSupportLossReason> windowSupportLossReasonFromString(std::string_view rawValue) {
    // Parses by the shared lookup over all seven reasons; text that names none of them gives
    // nullopt.
    return enumFromRawValue(allWindowSupportLossReasons, rawValue);
}

}  // namespace glimmets

std::size_t std::hash<glimmets::WindowSupportKey>::operator()(const glimmets::WindowSupportKey& key) const noexcept {
    std::size_t seed = std::hash<glimmets::ExternalWindowObservationSessionID>{}(key.sessionID);
    // Each call folds one more field into the running seed, so the same window and edge values in
    // another session hash differently.
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<glimmets::ExternalWindowID>{}(key.windowID));
    // The edge's enum value is cast straight to size_t.
    mix(static_cast<std::size_t>(key.edge));
    return seed;
}

std::size_t std::hash<glimmets::WindowSupportAnchor>::operator()(
    const glimmets::WindowSupportAnchor& anchor) const noexcept {
    // 0 and −0 are equal anchors and must hash alike.
    const double offset = anchor.horizontalOffsetFromWindowMinX;
    return std::hash<double>{}(offset == 0 ? 0.0 : offset);
}
