/*
 * Defines Zidavivude's action table with one row per action in enum order. Each row holds an id, a
 * menu title, sprite stems and one duration per stem.
 */
#include "ZidavivudeAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const TinyKaijuActionTable& ZidavivudeActions::table() {
    // The table is built once, on first call. Stem and duration counts pair up: the flutter has 6,
    // the monitor bonk 7 (stems 0…6) and the glow chase 6.
    static const TinyKaijuActionTable table{{
        {"excitedFlutter", "Excited Flutter", numberedStems("zidavivude-flutter", 0, flutterFrameCount - 1),
         {0.12, 0.12, 0.12, 0.12, 0.12, 0.12}, 0.16},
        {"monitorBonk", "Monitor Bonk", numberedStems("zidavivude-monitor-bonk", 0, 6),
         {0.45, 0.4, 0.35, 0.75, 0.7, 0.42, 0.5}, 0.24},
        {"glowChase", "Glow Chase", numberedStems("zidavivude-glow-chase", 0, 5),
         {0.42, 0.38, 0.42, 0.48, 0.55, 0.48}, 0.24},
    }};
    return table;
}

}  // namespace glimmets
