#include "OffDutyLoungerSpecies.h"
#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand"})
        .run("-walk", 0, 6)
        .run("-poke", 0, 2)
        .own({"-edge-chill", "-edge-chill-drink-sheet", "-drink-sheet", "-lawn-chair-deploy-00",
              "-lawn-chair-lounge", "-lawn-chair-away"})
        .run("-mountain-mug", 0, 2)
        .run("-lunch", 0, 2)
        .own({"-snowball-impact-sheet", "-window-peek-top-sheet", "-window-peek-bottom-one-flipper",
              "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

bool registerZavo() {
    return registerSpecies(offDutyLoungerSpecies<ZavoModel, ZavoView>(
        "ZavoModel", "ZavoView", preloadCandidates(std::string(ZavoModel::speciesID)),
        {"zavo-grabbed-hand", "zavo-flying", "zavo-landing"}));
}

}  // namespace

GLIMMETS_REGISTRATION(registerZavo())

}  // namespace glimmets
