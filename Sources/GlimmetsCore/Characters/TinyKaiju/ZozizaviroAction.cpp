/*
 * Defines Zozizaviro's action table in enum order. It holds a single-image shove and two ten-frame
 * prop actions, each row with one duration per stem.
 */
#include "ZozizaviroAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const TinyKaijuActionTable& ZozizaviroActions::table() {
    // The table is built once, on first call. Stems 0…9 give the ten frames that the ten durations
    // pair with.
    static const TinyKaijuActionTable table{{
        {"stubbornShove", "Stubborn Shove", {"zozizaviro-personality-shove"}, {1.1}, 0.16},
        {"escPush", "Esc Push", numberedStems("zozizaviro-esc-push", 0, 9),
         {1.0, 0.5, 0.5, 1.0, 0.15, 0.15, 0.15, 0.15, 0.5, 1.5}, 0.3},
        {"staplerChallenge", "Stapler Challenge", numberedStems("zozizaviro-stapler-challenge", 0, 9),
         {1.0, 1.0, 0.5, 0.1, 0.1, 0.1, 0.1, 0.1, 0.15, 0.6}, 0.3},
    }};
    return table;
}

}  // namespace glimmets
