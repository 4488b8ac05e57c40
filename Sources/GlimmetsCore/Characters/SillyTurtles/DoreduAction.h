#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Doredu's actions, in declaration order.
enum class DoreduAction : std::uint8_t {
    carryPackage, checkAddress, checkList, deliverMailbox, deliveryComplete, dropLetters, handToRecipient,
    holdLetter, deliveryOversizedPackage, pickUpLetters, pullLetter, sortMail, struggleHeavy, walkDelivery,
    deliveryWrongAddress, chasedByDog, confused, deliverySuccess, happyWave, heavyPackage, lettersSpill, lostInMail,
    oversizedPackage, puddleTrouble, rainyDay, snowDay, sunSoBright, surprised, takeABreak, tired, tooManyLetters,
    windyDay, wrongAddress,
};

inline constexpr std::array<DoreduAction, 33> allDoreduActions = {
    DoreduAction::carryPackage,    DoreduAction::checkAddress,     DoreduAction::checkList,
    DoreduAction::deliverMailbox,  DoreduAction::deliveryComplete, DoreduAction::dropLetters,
    DoreduAction::handToRecipient, DoreduAction::holdLetter,       DoreduAction::deliveryOversizedPackage,
    DoreduAction::pickUpLetters,   DoreduAction::pullLetter,       DoreduAction::sortMail,
    DoreduAction::struggleHeavy,   DoreduAction::walkDelivery,     DoreduAction::deliveryWrongAddress,
    DoreduAction::chasedByDog,     DoreduAction::confused,         DoreduAction::deliverySuccess,
    DoreduAction::happyWave,       DoreduAction::heavyPackage,     DoreduAction::lettersSpill,
    DoreduAction::lostInMail,      DoreduAction::oversizedPackage, DoreduAction::puddleTrouble,
    DoreduAction::rainyDay,        DoreduAction::snowDay,          DoreduAction::sunSoBright,
    DoreduAction::surprised,       DoreduAction::takeABreak,       DoreduAction::tired,
    DoreduAction::tooManyLetters,  DoreduAction::windyDay,         DoreduAction::wrongAddress,
};

// The one sprite stem of the action.
std::string_view assetStem(DoreduAction action);

// assetStem of every action, in declaration order.
const std::vector<std::string>& doreduActionAssetStems();

}  // namespace glimmets
