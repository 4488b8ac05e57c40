#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Doredu's actions, in declaration order; the mail carrier. Two pairs share a menu title but keep their own raw values and stems.
enum class DoreduAction : std::uint8_t {
    carryPackage, checkAddress, checkList, deliverMailbox, deliveryComplete, dropLetters, handToRecipient,
    holdLetter, deliveryOversizedPackage, pickUpLetters, pullLetter, sortMail, struggleHeavy, walkDelivery,
    deliveryWrongAddress, chasedByDog, confused, deliverySuccess, happyWave, heavyPackage, lettersSpill, lostInMail,
    oversizedPackage, puddleTrouble, rainyDay, snowDay, sunSoBright, surprised, takeABreak, tired, tooManyLetters,
    windyDay, wrongAddress,
};

template <>
struct SillyTurtleActionRows<DoreduAction> {
    static std::span<const SillyTurtleActionRow> rows();
};

namespace DoreduActions {

using A = DoreduAction;
// Every case, in declaration order.
inline constexpr std::array<A, 33> allCases{
    A::carryPackage, A::checkAddress, A::checkList, A::deliverMailbox, A::deliveryComplete, A::dropLetters,
    A::handToRecipient, A::holdLetter, A::deliveryOversizedPackage, A::pickUpLetters, A::pullLetter, A::sortMail,
    A::struggleHeavy, A::walkDelivery, A::deliveryWrongAddress, A::chasedByDog, A::confused, A::deliverySuccess,
    A::happyWave, A::heavyPackage, A::lettersSpill, A::lostInMail, A::oversizedPackage, A::puddleTrouble,
    A::rainyDay, A::snowDay, A::sunSoBright, A::surprised, A::takeABreak, A::tired, A::tooManyLetters, A::windyDay,
    A::wrongAddress,
};
// The context menu's Actions list.
inline constexpr std::array<A, 6> manualRoster{
    A::deliverMailbox, A::carryPackage, A::sortMail, A::deliveryWrongAddress, A::chasedByDog, A::takeABreak,
};
// The Stand Still beat.
inline constexpr std::array<A, 4> standStillAmbientRoster{
    A::holdLetter, A::checkList, A::sortMail, A::happyWave,
};
// The wander-personality beat.
inline constexpr std::array<A, 3> wanderPersonalityRoster{
    A::checkAddress, A::holdLetter, A::checkList,
};
// The delivery chain, played in this order.
inline constexpr std::array<A, 3> deliverySequence{
    A::checkAddress, A::deliverMailbox, A::deliveryComplete,
};
// The first fifteen cases.
inline constexpr std::array<A, 15> deliveryRoster{
    A::carryPackage, A::checkAddress, A::checkList, A::deliverMailbox, A::deliveryComplete, A::dropLetters,
    A::handToRecipient, A::holdLetter, A::deliveryOversizedPackage, A::pickUpLetters, A::pullLetter, A::sortMail,
    A::struggleHeavy, A::walkDelivery, A::deliveryWrongAddress,
};
// The last eighteen cases.
inline constexpr std::array<A, 18> mailReactionRoster{
    A::chasedByDog, A::confused, A::deliverySuccess, A::happyWave, A::heavyPackage, A::lettersSpill, A::lostInMail,
    A::oversizedPackage, A::puddleTrouble, A::rainyDay, A::snowDay, A::sunSoBright, A::surprised, A::takeABreak,
    A::tired, A::tooManyLetters, A::windyDay, A::wrongAddress,
};

}  // namespace DoreduActions

inline constexpr const auto& allDoreduActions = DoreduActions::allCases;

// The pose stem of every action, in declaration order.
const std::vector<std::string>& doreduActionAssetStems();

}  // namespace glimmets
