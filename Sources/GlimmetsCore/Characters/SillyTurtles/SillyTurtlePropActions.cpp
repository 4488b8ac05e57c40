/*
 * Maps each prop of three catalogues to the action its turtle plays there. Each table is indexed
 * by the prop's raw value, so it must hold exactly one entry per prop, in raw-value order. Adding
 * a prop to a catalogue means inserting its action at the same position here. Several props may
 * share one action.
 */
#include "Characters/SillyTurtles/SillyTurtlePropActions.h"

#include <array>
#include <cstddef>

namespace glimmets {

namespace {

// In the props' raw-value order.
constexpr std::array<DovevaAction, 8> dovevaActions{
    DovevaAction::reading,
    DovevaAction::reading,
    DovevaAction::reading,
    DovevaAction::reading,
    DovevaAction::carryingStack,
    DovevaAction::turningPage,
    DovevaAction::adjustingGlasses,
    DovevaAction::carryingStack,
};

// Doredu's twelve mail props. The first two both give deliverMailbox, and raw value 8 is the only
// prop that gives deliveryOversizedPackage.
constexpr std::array<DoreduAction, 12> doreduActions{
    DoreduAction::deliverMailbox,
    DoreduAction::deliverMailbox,
    DoreduAction::walkDelivery,
    DoreduAction::walkDelivery,
    DoreduAction::sortMail,
    DoreduAction::pickUpLetters,
    DoreduAction::holdLetter,
    DoreduAction::carryPackage,
    DoreduAction::deliveryOversizedPackage,
    DoreduAction::carryPackage,
    DoreduAction::checkList,
    DoreduAction::confused,
};

// Vidaz's eighteen mechanic props. Raw values 0 to 3 all open the toolbox, and raw value 6 gives
// tooHeavy.
constexpr std::array<VidazAction, 18> vidazActions{
    VidazAction::openToolbox,
    VidazAction::openToolbox,
    VidazAction::openToolbox,
    VidazAction::openToolbox,
    VidazAction::help,
    VidazAction::help,
    VidazAction::tooHeavy,
    VidazAction::holdPart,
    VidazAction::tooHeavy,
    VidazAction::holdPart,
    VidazAction::holdPart,
    VidazAction::tooHeavy,
    VidazAction::tightenBolt,
    VidazAction::inspect,
    VidazAction::tightenBolt,
    VidazAction::tightenBolt,
    VidazAction::inspect,
    VidazAction::inspect,
};

}  // namespace

// The cast turns the prop into an index, so the prop's raw value must be below the table's size.
// For example, a library prop with raw value 5 gives turningPage.
DovevaAction preferredAction(DovevaLibraryProp prop) { return dovevaActions[static_cast<std::size_t>(prop)]; }
DoreduAction preferredAction(DoreduMailProp prop) { return doreduActions[static_cast<std::size_t>(prop)]; }
VidazAction preferredAction(VidazMechanicProp prop) { return vidazActions[static_cast<std::size_t>(prop)]; }

}  // namespace glimmets
