/*
 * Builds Vodizada's action table once and picks the mug variant for Mug Mayhem frames. Mug Mayhem
 * and Roar & Stomp share the same six stems and durations. The tantrum's last frame reuses the
 * poke stem.
 */
#include "VodizadaAction.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

const TinyKaijuActionTable& VodizadaActions::table() {
    static const TinyKaijuActionTable table = [] {
        const std::vector<std::string> roarStems{
            "vodizada-roar-stomp-side-eye",     "vodizada-roar-stomp-stomp-wind-up",
            "vodizada-roar-stomp-dramatic-stomp", "vodizada-roar-stomp-looks-down",
            "vodizada-roar-stomp-confused",     "vodizada-roar-stomp-triumphant-roar",
        };
        // The six frames together last 2.24 s.
        const std::vector<double> roarDurations{0.3, 0.42, 0.16, 0.28, 0.44, 0.64};
        return TinyKaijuActionTable{{
            {"coffeeChaos", "Coffee Chaos",
             {"vodizada-coffee-proud", "vodizada-coffee-big-sip", "vodizada-coffee-spill", "vodizada-coffee-horrified",
              "vodizada-coffee-denial"},
             {0.4, 0.52, 0.18, 0.62, 0.58}, 0.3},
            {"mugMayhem", "Mug Mayhem", roarStems, roarDurations, 0.24},
            {"roarAndStomp", "Roar & Stomp", roarStems, roarDurations, 0.28},
            {"tantrum", "Tiny Kaiju Tantrum",
             {"vodizada-tantrum-annoyed", "vodizada-tantrum-foot-stomp", "vodizada-personality-poke"},
             {0.34, 0.18, 0.48}, 0.36},
            {"poke", "Poke", {"vodizada-personality-poke"}, {0.85}, 0.16},
        }};
    }();
    return table;
}

int VodizadaActions::mugMayhemVariant(double elapsed, int actionFrame) {
    // Frames for which mugMayhemVirazesMug is false show variant 0.
    if (!mugMayhemVirazesMug(actionFrame)) return 0;
    // Counts whole tenths of a second elapsed; a negative time counts as 0, and a non-finite one
    // as 0 too.
    const double tenths = std::isfinite(elapsed) ? std::floor(10 * std::max(elapsed, 0.0)) : 0.0;
    // Alternates 1 and 2 every tenth of a second. For example, 0.25 s gives 2 tenths and so
    // variant 1, and 0.35 s gives 3 tenths and so variant 2.
    return 1 + static_cast<int>(std::fmod(tenths, 2.0));
}

}  // namespace glimmets
