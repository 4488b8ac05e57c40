/*
 * Supplies Vidaz's action rows: one row per VidazAction case, in declaration order, so a case's
 * raw value is its row's index. The last column is 1.35 for the first ten work actions and 1.75
 * for the fifteen reactions, matching the enum's note that reactions play longer.
 */
#include "Characters/SillyTurtles/VidazAction.h"

namespace glimmets {

namespace {

// The row count of 25 must equal the size of allCases, and the rows must follow the enum's order.
// For example, tooHeavy has raw value 18 and so is the nineteenth row.
constexpr std::array<SillyTurtleActionRow, 25> rowTable{{
    {"tightenBolt", "Tighten Bolt", "vidaz-tighten-bolt", 1.35},
    {"hammer", "Hammer", "vidaz-hammer", 1.35},
    {"inspect", "Inspect", "vidaz-inspect", 1.35},
    {"kneelRepair", "Kneel Repair", "vidaz-kneel-repair", 1.35},
    {"openToolbox", "Open Toolbox", "vidaz-open-toolbox", 1.35},
    {"reachForTool", "Reach for Tool", "vidaz-reach-for-tool", 1.35},
    {"carryToolbox", "Carry Toolbox", "vidaz-carry-toolbox", 1.35},
    {"holdPart", "Hold Part", "vidaz-hold-part", 1.35},
    {"wrenchUp", "Wrench Up", "vidaz-wrench-up", 1.35},
    {"tinker", "Tinker", "vidaz-tinker", 1.35},
    {"oopsWrenchSlips", "Oops Wrench Slips", "vidaz-oops-wrench-slips", 1.75},
    {"surprisePartPops", "Surprise Part Pops", "vidaz-surprise-part-pops", 1.75},
    {"confusedWhichPart", "Confused Which Part", "vidaz-confused-which-part", 1.75},
    {"proudRepair", "Proud Repair", "vidaz-proud-repair", 1.75},
    {"startledSparks", "Startled Sparks", "vidaz-startled-sparks", 1.75},
    {"frustratedBolt", "Frustrated Bolt", "vidaz-frustrated-bolt", 1.75},
    {"thinking", "Thinking", "vidaz-thinking", 1.75},
    {"idea", "Idea", "vidaz-idea", 1.75},
    {"tooHeavy", "Too Heavy", "vidaz-too-heavy", 1.75},
    {"tired", "Tired", "vidaz-tired", 1.75},
    {"messyGrease", "Messy Grease", "vidaz-messy-grease", 1.75},
    {"cleanUp", "Clean Up", "vidaz-clean-up", 1.75},
    {"checkList", "Check List", "vidaz-check-list", 1.75},
    {"help", "Help", "vidaz-help", 1.75},
    {"happyDance", "Happy Dance", "vidaz-happy-dance", 1.75},
}};

}  // namespace

// The span views a static table, so it stays valid for the whole program. That is why a template's
// `actions` span can keep pointing at it.
std::span<const SillyTurtleActionRow> SillyTurtleActionRows<VidazAction>::rows() { return rowTable; }

}  // namespace glimmets
