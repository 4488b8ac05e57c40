#include "RareduzudeAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::vector<std::string> frameStems(RareduzudeAction action) {
    switch (action) {
        case RareduzudeAction::curiousReach: return {"rareduzude-curious-reach"};
        case RareduzudeAction::grabWrap: return numberedStems("rareduzude-grab-wrap", 0, 5);
        case RareduzudeAction::mouseCapture:
            // The capture pictures are numbered 01, 02, 05 and 06.
            return {numberedStem("rareduzude-mouse-capture", 1), numberedStem("rareduzude-mouse-capture", 2),
                    numberedStem("rareduzude-mouse-capture", 5), numberedStem("rareduzude-mouse-capture", 6)};
        case RareduzudeAction::angry: return {"rareduzude-personality-angry"};
        case RareduzudeAction::annoyed: return {"rareduzude-personality-annoyed"};
        case RareduzudeAction::crossedTentacles: return {"rareduzude-personality-crossed-tentacles"};
        case RareduzudeAction::earScratch: return {"rareduzude-personality-ear-scratch"};
        case RareduzudeAction::grooming: return {"rareduzude-personality-grooming"};
        case RareduzudeAction::wiggle: return {"rareduzude-personality-wiggle"};
        case RareduzudeAction::sleep:
            return {"rareduzude-rest-enter", "rareduzude-rest-idle", "rareduzude-sleep", "rareduzude-wake",
                    "rareduzude-rest-exit"};
    }
    return {};
}

}  // namespace glimmets
