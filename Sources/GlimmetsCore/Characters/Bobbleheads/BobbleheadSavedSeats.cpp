/*
 * Defines the saved table as a function-local static, built on the first call by passing these
 * records to seatTable(). Each brace group fills a BobbleheadSeatRecord in member order, and
 * seat() turns its numbers into fractions. The ame row's headDown 211 becomes a drop of 211 / 672
 * ≈ 0.314 and its headSize 52 a head scale of 0.52. The biscuit row's headLeft −48 becomes −48 /
 * 480 = −0.1. The text has the layout that generatedSource() writes for these records.
 */
#include "Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h"

// Written by the debug Seat panel. Edit seats there, then Save.
// Each record: headDown, headLeft, springTopDown, springBottomDown, springLeft, headSize, bodySize.
const glimmets::BobbleheadSeatTable& glimmets::BobbleheadSavedSeatCatalog::savedSeats() {
    // Under the language's rules a static local is initialized once, even with concurrent first
    // calls; every later call skips the conversion.
    static const BobbleheadSeatTable table = seatTable({
        {"ame-bobblehead", {211, 0, 84, 95, -18, 52, 100}},
        {"axius-bobblehead", {75, 38, 42, 49, 39, 100, 100}},
        {"biscuit-bobblehead", {31, -48, -19, -4, -60, 94, 100}},
        {"bragg-bobblehead", {139, 8, 30, 39, 13, 100, 100}},
        {"brainwick-bobblehead", {12, 0, 0, 8, 0, 100, 100}},
        {"captain-crayon-bobblehead", {66, 7, 45, 37, 3, 100, 100}},
        {"dizu-bobblehead", {73, 0, 0, 0, 0, 100, 100}},
        {"duve-bobblehead", {18, 0, -12, -12, -18, 100, 100}},
        {"earl-bobblehead", {71, 67, 0, -3, 49, 100, 100}},
        {"ghostie-bobblehead", {26, 0, 0, -4, 0, 100, 100}},
        {"nibbles-bobblehead", {23, -30, 0, -7, -40, 94, 100}},
        {"plonk-bobblehead", {19, 8, 0, -5, -6, 100, 100}},
        {"princess-dazovov-bobblehead", {56, 0, 0, -5, 0, 100, 100}},
        {"professor-scribbles-bobblehead", {31, 7, 0, -4, 9, 100, 100}},
        {"rex-tape-bobblehead", {32, -51, 0, -3, -34, 100, 100}},
        {"ruriro-bobblehead", {27, -48, 15, 21, -26, 100, 100}},
        {"ruzara-bobblehead", {52, 0, 0, 0, -8, 100, 100}},
        {"shieldy-bobblehead", {130, 0, 81, 92, -6, 100, 100}},
        {"sir-ludwig-blue-bobblehead", {89, 0, 75, 63, -1, 100, 100}},
        {"sir-ludwig-red-bobblehead", {119, -10, 94, 91, -7, 100, 100}},
        {"stumps-bobblehead", {28, -38, -15, -5, -39, 100, 100}},
        {"tippy-bobblehead", {22, -34, -15, -8, -26, 100, 100}},
        {"vaziver-bobblehead", {26, 0, 9, 10, -22, 100, 100}},
        {"vizud-bobblehead", {85, 0, 28, 25, 8, 82, 100}},
        {"vodizada-bobblehead", {7, 0, 0, 8, -15, 100, 100}},
        {"vozeruzo-bobblehead", {37, -13, -10, -11, -7, 100, 100}},
        {"zadi-bobblehead", {101, 17, 78, 76, 4, 100, 100}},
        {"zavo-bobblehead", {74, -15, 20, 23, -8, 82, 100}},
        {"zeviriz-bobblehead", {76, -40, 49, 57, -46, 100, 100}},
        {"zira-bobblehead", {81, 0, 35, 49, -8, 100, 100}},
        {"zireduv-bobblehead", {56, 0, 0, 0, -8, 100, 100}},
        {"zozizaviro-bobblehead", {23, 0, 0, 0, -11, 100, 100}},
        {"zuvudo-bobblehead", {31, -58, -5, 26, -69, 100, 100}}
    });
    // The static outlives every caller, so the returned reference stays valid for the whole
    // program.
    return table;
}
