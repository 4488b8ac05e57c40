/*
 * Builds Bytewing's action table on first use, one row per BytewingAction case in declaration
 * order, each holding its stems, frame durations and recovery hold.
 */
#include "BytewingAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const TinyKaijuActionTable& BytewingActions::table() {
    // A function-local static: built on the first call, then the same reference every time.
    static const TinyKaijuActionTable table{{
        {"wingStretch", "Wing Stretch", {"bytewing-personality-wing-stretch"}, {1.1}, recoveryDuration},
        {"fireBreath", "Fire Breath", numberedStems("bytewing-fire-breath", 0, 6), {1.2, 1.0, 0.8, 0.35, 1.2, 0.8, 1.4},
         recoveryDuration},
    }};
    return table;
}

}  // namespace glimmets
