/*
 * Turns a stored raw integer back into a guide step by scanning every case, and gives each guide
 * event the lesson bits it sets.
 */
#include "Characters/Zuvudo/ZuvudoGuideStep.h"

namespace glimmets {

// A linear scan over allCases, so a raw value with no case, such as -1 or 9, gives nullopt rather
// than a cast enum value.
std::optional<ZuvudoGuideStep> ZuvudoGuideSteps::fromRawValue(std::int64_t raw) {
    for (ZuvudoGuideStep step : allCases) {
        if (rawValue(step) == raw) return step;
    }
    return std::nullopt;
}

std::int64_t ZuvudoGuideLessonMask::bits(ZuvudoGuideEvent event) {
    switch (event) {
        case ZuvudoGuideEvent::pickedUp: return pickUp;
        // A toss also counts as the pick-up lesson: 1 | 2 = 3.
        case ZuvudoGuideEvent::tossed: return pickUp | toss;
        case ZuvudoGuideEvent::contextMenuOpened: return contextMenu;
        case ZuvudoGuideEvent::boneThrown: return bone;
        // A finished fetch sets the bone bit too: 8 | 16 = 24.
        case ZuvudoGuideEvent::fetchCompleted: return bone | fetching;
        case ZuvudoGuideEvent::windowPeekNoted: return windowPeek;
        case ZuvudoGuideEvent::collectionOpened: return collectionOpened;
        case ZuvudoGuideEvent::settingsOpened: return settingsOpened;
        case ZuvudoGuideEvent::welcomeFinished:
        case ZuvudoGuideEvent::finishShown: return 0;
    }
    return 0;
}

}  // namespace glimmets
