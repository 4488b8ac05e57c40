/*
 * Holds Radov's fifteen action rows and hands them out as RadovAction's row table, so the shared
 * row helpers can index it by each case's integer value.
 */
#include "Characters/SillyTurtles/RadovAction.h"

namespace glimmets {

namespace {

// The rows must stay in RadovAction's declaration order, because actionRow indexes this table by
// the case's value. Each row's number is its performance duration; lead-in and recovery keep their
// defaults. With those defaults, 1.35 gives a playback of 1.8.
constexpr std::array<SillyTurtleActionRow, 15> rowTable{{
    {"maskReveal", "Mask Reveal", "radov-mask-reveal", 1.35},
    {"capeFlourish", "Cape Flourish", "radov-cape-flourish", 1.35},
    {"dramaticPoint", "Dramatic Point", "radov-dramatic-point", 1.35},
    {"bigTaDa", "Big Ta-Da", "radov-big-ta-da", 1.35},
    {"deepBow", "Deep Bow", "radov-deep-bow", 1.65},
    {"curtainCall", "Curtain Call", "radov-curtain-call", 1.65},
    {"standingOvation", "Standing Ovation", "radov-standing-ovation", 1.35},
    {"quillmont", "Quillmont", "radov-quillmont", 1.35},
    {"soloSpotlight", "Solo Spotlight", "radov-solo-spotlight", 1.65},
    {"curtainClose", "Curtain Close", "radov-curtain-close", 1.35},
    {"tripOnCape", "Trip on Cape", "radov-trip-on-cape", 1.75},
    {"tangledCape", "Tangled Cape", "radov-tangled-cape", 1.75},
    {"maskSlips", "Mask Slips", "radov-mask-slips", 1.75},
    {"maskMixUp", "Mask Mix-Up", "radov-mask-mix-up", 1.75},
    {"lostInScript", "Lost in Script", "radov-lost-in-script", 1.75},
}};

}  // namespace

std::span<const SillyTurtleActionRow> SillyTurtleActionRows<RadovAction>::rows() { return rowTable; }

}  // namespace glimmets
