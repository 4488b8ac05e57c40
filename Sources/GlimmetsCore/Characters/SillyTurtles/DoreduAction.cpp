/*
 * Supplies Doredu's action rows to the shared silly-turtle row lookup. Each row holds a key, a
 * menu title, a pose stem and a per-action number. The file also caches the pose stems taken from
 * these rows.
 */
#include "Characters/SillyTurtles/DoreduAction.h"

namespace glimmets {

namespace {

// Row order follows DoreduAction's declaration order. DoreduModel turns actions into integer
// indices with static_cast, so a row added or moved out of step would pair an action with another
// action's row. The array size must change with the list: with fewer initializers, the trailing
// rows would be value-initialized empties. The title pairs that repeat are
// deliveryOversizedPackage with oversizedPackage, and deliveryWrongAddress with wrongAddress.
constexpr std::array<SillyTurtleActionRow, 33> rowTable{{
    {"carryPackage", "Deliver Package", "doredu-carry-package", 1.35},
    {"checkAddress", "Check Address", "doredu-check-address", 1.35},
    {"checkList", "Check List", "doredu-check-list", 1.35},
    {"deliverMailbox", "Deliver Mail", "doredu-deliver-mailbox", 1.65},
    {"deliveryComplete", "Delivery Complete", "doredu-delivery-complete", 1.55},
    {"dropLetters", "Drop Letters", "doredu-drop-letters", 1.35},
    {"handToRecipient", "Hand to Recipient", "doredu-hand-to-recipient", 1.65},
    {"holdLetter", "Hold Letter", "doredu-hold-letter", 1.35},
    {"deliveryOversizedPackage", "Oversized Package", "doredu-delivery-oversized-package", 1.55},
    {"pickUpLetters", "Pick Up Letters", "doredu-pick-up-letters", 1.35},
    {"pullLetter", "Pull Letter", "doredu-pull-letter", 1.35},
    {"sortMail", "Sort Mail", "doredu-sort-mail", 1.35},
    {"struggleHeavy", "Struggle Heavy", "doredu-struggle-heavy", 1.55},
    {"walkDelivery", "Walk Delivery", "doredu-walk-delivery", 1.35},
    {"deliveryWrongAddress", "Wrong Address", "doredu-delivery-wrong-address", 1.35},
    {"chasedByDog", "Dog Chase", "doredu-chased-by-dog", 1.65},
    {"confused", "Confused", "doredu-confused", 1.35},
    {"deliverySuccess", "Delivery Success", "doredu-delivery-success", 1.55},
    {"happyWave", "Happy Wave", "doredu-happy-wave", 1.35},
    {"heavyPackage", "Heavy Package", "doredu-heavy-package", 1.55},
    {"lettersSpill", "Letters Spill", "doredu-letters-spill", 1.65},
    {"lostInMail", "Lost in Mail", "doredu-lost-in-mail", 1.65},
    {"oversizedPackage", "Oversized Package", "doredu-oversized-package", 1.55},
    {"puddleTrouble", "Puddle Trouble", "doredu-puddle-trouble", 1.35},
    {"rainyDay", "Rainy Day", "doredu-rainy-day", 1.35},
    {"snowDay", "Snow Day", "doredu-snow-day", 1.35},
    {"sunSoBright", "Sun So Bright", "doredu-sun-so-bright", 1.35},
    {"surprised", "Surprised", "doredu-surprised", 1.35},
    {"takeABreak", "Take a Break", "doredu-take-a-break", 1.35},
    {"tired", "Tired", "doredu-tired", 1.35},
    {"tooManyLetters", "Too Many Letters", "doredu-too-many-letters", 1.55},
    {"windyDay", "Windy Day", "doredu-windy-day", 1.35},
    {"wrongAddress", "Wrong Address", "doredu-wrong-address", 1.35},
}};

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const SillyTurtleActionRow> SillyTurtleActionRows<DoreduAction>::rows() { return rowTable; }

const std::vector<std::string>& doreduActionAssetStems() {
    // Built once, on the first call (function-local statics initialize thread-safely), and
    // returned by reference after that.
    static const std::vector<std::string> stems = actionAssetStems<DoreduAction>();
    return stems;
}

}  // namespace glimmets
