/*
 * Builds Rareduzude's action table once, on the first call. The rows follow RareduzudeAction's
 * declaration order, so each row's index is that case's value.
 */
#include "RareduzudeAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const TinyKaijuActionTable& RareduzudeActions::table() {
    // The lambda runs once to fill the static, which keeps the pose helper local to the build.
    static const TinyKaijuActionTable table = [] {
        const auto pose = [](std::string_view rawValue, std::string_view title, std::string_view suffix) {
            // Each personality pose is one frame, shown 1.4 s and then held 0.2 s, so its
            // playbackDuration is 1.6 s.
            return TinyKaijuActionRow{rawValue, title, {"rareduzude-personality-" + std::string(suffix)}, {1.4}, 0.2};
        };
        // Changing the row order breaks the index-to-case mapping. For sleep, playbackDuration is
        // 0.8 + 1.4 + 8.0 + 0.8 + 0.8 + 0.2 = 12.0 s.
        return TinyKaijuActionTable{{
            {"curiousReach", "Curious Reach", {"rareduzude-curious-reach"}, {1.0}, 0.2},
            {"grabWrap", "Grab / Wrap", numberedStems("rareduzude-grab-wrap", 0, 5),
             {0.28, 0.28, 0.28, 0.28, 0.28, 0.28}, 0.24},
            // The capture pictures are numbered 01, 02, 05 and 06.
            {"mouseCapture", "Mouse Capture",
             {numberedStem("rareduzude-mouse-capture", 1), numberedStem("rareduzude-mouse-capture", 2),
              numberedStem("rareduzude-mouse-capture", 5), numberedStem("rareduzude-mouse-capture", 6)},
             {1.5, 1.3, 1.2, 1.8}, 0.24},
            pose("angry", "Angry", "angry"),
            pose("annoyed", "Annoyed", "annoyed"),
            pose("crossedTentacles", "Crossed Tentacles", "crossed-tentacles"),
            pose("earScratch", "Ear Scratch", "ear-scratch"),
            pose("grooming", "Grooming", "grooming"),
            pose("wiggle", "Wiggle", "wiggle"),
            {"sleep", "Sleep",
             {"rareduzude-rest-enter", "rareduzude-rest-idle", "rareduzude-sleep", "rareduzude-wake",
              "rareduzude-rest-exit"},
             {0.8, 1.4, 8.0, 0.8, 0.8}, 0.2},
        }};
    }();
    return table;
}

}  // namespace glimmets
