#include "ZadiAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::string_view largePixelStem(ZadiAction action) {
    switch (action) {
        case ZadiAction::stir: return "zadi-400-personality-stir-pixel";
        case ZadiAction::sniff: return "zadi-400-personality-sniff-pixel";
        case ZadiAction::hungryLook: return "zadi-400-personality-hungry-look-pixel";
        case ZadiAction::emptyBowl: return "zadi-400-personality-empty-bowl-pixel";
        case ZadiAction::wipe: return "zadi-400-personality-wipe-pixel";
        case ZadiAction::slurp: return "zadi-400-slurp-pixel";
        case ZadiAction::sleep: return "zadi-400-sleep-pixel";
    }
    return {};
}

std::vector<std::string> zadiLargePixelStems() {
    return gatheredStems(allZadiActions, [](ZadiAction action) { return largePixelStem(action); });
}

}  // namespace glimmets
