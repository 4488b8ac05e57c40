#include "DoreduAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::string_view assetStem(DoreduAction action) {
    switch (action) {
        case DoreduAction::carryPackage: return "doredu-carry-package";
        case DoreduAction::checkAddress: return "doredu-check-address";
        case DoreduAction::checkList: return "doredu-check-list";
        case DoreduAction::deliverMailbox: return "doredu-deliver-mailbox";
        case DoreduAction::deliveryComplete: return "doredu-delivery-complete";
        case DoreduAction::dropLetters: return "doredu-drop-letters";
        case DoreduAction::handToRecipient: return "doredu-hand-to-recipient";
        case DoreduAction::holdLetter: return "doredu-hold-letter";
        case DoreduAction::deliveryOversizedPackage: return "doredu-delivery-oversized-package";
        case DoreduAction::pickUpLetters: return "doredu-pick-up-letters";
        case DoreduAction::pullLetter: return "doredu-pull-letter";
        case DoreduAction::sortMail: return "doredu-sort-mail";
        case DoreduAction::struggleHeavy: return "doredu-struggle-heavy";
        case DoreduAction::walkDelivery: return "doredu-walk-delivery";
        case DoreduAction::deliveryWrongAddress: return "doredu-delivery-wrong-address";
        case DoreduAction::chasedByDog: return "doredu-chased-by-dog";
        case DoreduAction::confused: return "doredu-confused";
        case DoreduAction::deliverySuccess: return "doredu-delivery-success";
        case DoreduAction::happyWave: return "doredu-happy-wave";
        case DoreduAction::heavyPackage: return "doredu-heavy-package";
        case DoreduAction::lettersSpill: return "doredu-letters-spill";
        case DoreduAction::lostInMail: return "doredu-lost-in-mail";
        case DoreduAction::oversizedPackage: return "doredu-oversized-package";
        case DoreduAction::puddleTrouble: return "doredu-puddle-trouble";
        case DoreduAction::rainyDay: return "doredu-rainy-day";
        case DoreduAction::snowDay: return "doredu-snow-day";
        case DoreduAction::sunSoBright: return "doredu-sun-so-bright";
        case DoreduAction::surprised: return "doredu-surprised";
        case DoreduAction::takeABreak: return "doredu-take-a-break";
        case DoreduAction::tired: return "doredu-tired";
        case DoreduAction::tooManyLetters: return "doredu-too-many-letters";
        case DoreduAction::windyDay: return "doredu-windy-day";
        case DoreduAction::wrongAddress: return "doredu-wrong-address";
    }
    return {};
}

const std::vector<std::string>& doreduActionAssetStems() {
    static const auto stems = gatheredStems(allDoreduActions, [](DoreduAction action) { return assetStem(action); });
    return stems;
}

}  // namespace glimmets
