#include "DizuAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::string_view largePixelStem(DizuAction action) {
    switch (action) {
        case DizuAction::staffLean: return "dizu-400-personality-staff-lean-pixel";
        case DizuAction::beardStroke: return "dizu-400-personality-beard-stroke-pixel";
        case DizuAction::glance: return "dizu-400-personality-glance-pixel";
        case DizuAction::backHurts: return "dizu-400-back-hurts-pixel";
        case DizuAction::teaSip: return "dizu-400-tea-sip-pixel";
        case DizuAction::sleep: return "dizu-400-sleep-pixel";
    }
    return {};
}

std::vector<std::string> dizuLargePixelStems() {
    return gatheredStems(allDizuActions, [](DizuAction action) { return largePixelStem(action); });
}

}  // namespace glimmets
