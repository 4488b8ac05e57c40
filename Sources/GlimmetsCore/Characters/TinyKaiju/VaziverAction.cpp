/*
 * Builds Vaziver's action table on first use, with rows in the enumeration's order so that each
 * VaziverAction cast to int indexes its own row. Five single-frame personality poses come from one
 * helper; the pencil bite has five numbered stems.
 */
#include "VaziverAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const TinyKaijuActionTable& VaziverActions::table() {
    // The lambda runs once; later calls return the same table.
    static const TinyKaijuActionTable table = [] {
        const auto pose = [](std::string_view rawValue, std::string_view title, std::string_view suffix) {
            // Each pose is one stem shown for a single 1.2 s frame.
            return TinyKaijuActionRow{rawValue, title, {"vaziver-personality-" + std::string(suffix)}, {1.2}, 0.2};
        };
        return TinyKaijuActionTable{{
            pose("suspiciousStare", "Suspicious Stare", "suspicious"),
            pose("hungry", "Hungry", "hungry"),
            pose("sniffing", "Sniffing", "sniffing"),
            pose("settled", "Settled", "settled"),
            pose("sleepy", "Sleepy", "sleepy"),
            {"pencilBite", "Pencil Bite", numberedStems("vaziver-pencil-bite", 0, 4), {0.36, 0.36, 0.36, 0.36, 0.36},
             0.24},
        }};
    }();
    return table;
}

}  // namespace glimmets
