/*
 * Maps each guide step to its prompt line from ZuvudoTipCopy. Completed has no prompt.
 */
#include "Characters/Zuvudo/ZuvudoTipCopy.h"

namespace glimmets {

std::optional<std::string_view> ZuvudoTipCopy::guideText(ZuvudoGuideStep step) {
    switch (step) {
        case ZuvudoGuideStep::welcome: return guideWelcome;
        case ZuvudoGuideStep::pickUp: return guidePickUp;
        case ZuvudoGuideStep::toss: return guideToss;
        case ZuvudoGuideStep::contextMenu: return guideContextMenu;
        case ZuvudoGuideStep::bone: return guideBone;
        case ZuvudoGuideStep::fetching: return guideFetching;
        case ZuvudoGuideStep::windowPeek: return guideWindowPeek;
        case ZuvudoGuideStep::finish: return guideFinish;
        case ZuvudoGuideStep::completed: return std::nullopt;
    }
    // Reached only for a value outside the listed cases, which also gets no prompt.
    return std::nullopt;
}

}  // namespace glimmets
