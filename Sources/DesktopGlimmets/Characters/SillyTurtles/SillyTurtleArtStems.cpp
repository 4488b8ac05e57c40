#include "Characters/SillyTurtles/SillyTurtleArtStems.h"

#include "Characters/SillyTurtles/SillyTurtleLook.h"

namespace glimmets {

std::vector<std::string> sillyTurtleArtStems(const SillyTurtleLook& look) {
    const SillyTurtleStems& s = look.stems;
    // The grab is drawn from the hand-held frame, the plain one standing in only without it.
    std::vector<std::string> stems{s.idle, s.idleBlink, s.grabbedHand, s.flying, s.landing};
    for (const auto& stem : look.preloadStems()) {
        if (stem != s.grabbed) stems.push_back(stem);
    }
    for (const auto& stem : look.actionStems) {
        if (!stem.empty()) stems.push_back(stem);
    }
    if (!look.thoughtStem.empty()) stems.push_back(look.thoughtStem);
    return stems;
}

}  // namespace glimmets
