#include "Characters/Bobbleheads/BobbleheadGeometry.h"
#include "Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h"

// Written by the debug Seat panel. Edit seats there, then Save.
const glimmets::BobbleheadSeatTable& glimmets::BobbleheadSavedSeatCatalog::savedSeats() {
    static const BobbleheadSeatTable table{
        {"ame-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 211.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 84.0 / 672.0,
            .springStartDropFraction = 95.0 / 672.0,
            .springLeftFraction = -18.0 / 480.0,
            .headScale = 52.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"axius-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 75.0 / 672.0,
            .headLeftFraction = 38.0 / 480.0,
            .headPivotDropFraction = 42.0 / 672.0,
            .springStartDropFraction = 49.0 / 672.0,
            .springLeftFraction = 39.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"biscuit-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 31.0 / 672.0,
            .headLeftFraction = -48.0 / 480.0,
            .headPivotDropFraction = -19.0 / 672.0,
            .springStartDropFraction = -4.0 / 672.0,
            .springLeftFraction = -60.0 / 480.0,
            .headScale = 94.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"bragg-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 139.0 / 672.0,
            .headLeftFraction = 8.0 / 480.0,
            .headPivotDropFraction = 30.0 / 672.0,
            .springStartDropFraction = 39.0 / 672.0,
            .springLeftFraction = 13.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"brainwick-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 12.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = 8.0 / 672.0,
            .springLeftFraction = 0.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"captain-crayon-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 66.0 / 672.0,
            .headLeftFraction = 7.0 / 480.0,
            .headPivotDropFraction = 45.0 / 672.0,
            .springStartDropFraction = 37.0 / 672.0,
            .springLeftFraction = 3.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"dizu-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 73.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = 0.0 / 672.0,
            .springLeftFraction = 0.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"duve-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 18.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = -12.0 / 672.0,
            .springStartDropFraction = -12.0 / 672.0,
            .springLeftFraction = -18.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"earl-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 71.0 / 672.0,
            .headLeftFraction = 67.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -3.0 / 672.0,
            .springLeftFraction = 49.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"ghostie-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 26.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -4.0 / 672.0,
            .springLeftFraction = 0.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"nibbles-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 23.0 / 672.0,
            .headLeftFraction = -30.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -7.0 / 672.0,
            .springLeftFraction = -40.0 / 480.0,
            .headScale = 94.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"plonk-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 19.0 / 672.0,
            .headLeftFraction = 8.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -5.0 / 672.0,
            .springLeftFraction = -6.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"princess-dazovov-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 56.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -5.0 / 672.0,
            .springLeftFraction = 0.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"professor-scribbles-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 31.0 / 672.0,
            .headLeftFraction = 7.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -4.0 / 672.0,
            .springLeftFraction = 9.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"rex-tape-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 32.0 / 672.0,
            .headLeftFraction = -51.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = -3.0 / 672.0,
            .springLeftFraction = -34.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"ruriro-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 27.0 / 672.0,
            .headLeftFraction = -48.0 / 480.0,
            .headPivotDropFraction = 15.0 / 672.0,
            .springStartDropFraction = 21.0 / 672.0,
            .springLeftFraction = -26.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"ruzara-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 52.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = 0.0 / 672.0,
            .springLeftFraction = -8.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"shieldy-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 130.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 81.0 / 672.0,
            .springStartDropFraction = 92.0 / 672.0,
            .springLeftFraction = -6.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"sir-ludwig-blue-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 89.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 75.0 / 672.0,
            .springStartDropFraction = 63.0 / 672.0,
            .springLeftFraction = -1.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"sir-ludwig-red-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 119.0 / 672.0,
            .headLeftFraction = -10.0 / 480.0,
            .headPivotDropFraction = 94.0 / 672.0,
            .springStartDropFraction = 91.0 / 672.0,
            .springLeftFraction = -7.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"stumps-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 28.0 / 672.0,
            .headLeftFraction = -38.0 / 480.0,
            .headPivotDropFraction = -15.0 / 672.0,
            .springStartDropFraction = -5.0 / 672.0,
            .springLeftFraction = -39.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"tippy-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 22.0 / 672.0,
            .headLeftFraction = -34.0 / 480.0,
            .headPivotDropFraction = -15.0 / 672.0,
            .springStartDropFraction = -8.0 / 672.0,
            .springLeftFraction = -26.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"vaziver-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 26.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 9.0 / 672.0,
            .springStartDropFraction = 10.0 / 672.0,
            .springLeftFraction = -22.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"vizud-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 85.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 28.0 / 672.0,
            .springStartDropFraction = 25.0 / 672.0,
            .springLeftFraction = 8.0 / 480.0,
            .headScale = 82.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"vodizada-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 7.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = 8.0 / 672.0,
            .springLeftFraction = -15.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"vozeruzo-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 37.0 / 672.0,
            .headLeftFraction = -13.0 / 480.0,
            .headPivotDropFraction = -10.0 / 672.0,
            .springStartDropFraction = -11.0 / 672.0,
            .springLeftFraction = -7.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zadi-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 101.0 / 672.0,
            .headLeftFraction = 17.0 / 480.0,
            .headPivotDropFraction = 78.0 / 672.0,
            .springStartDropFraction = 76.0 / 672.0,
            .springLeftFraction = 4.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zavo-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 74.0 / 672.0,
            .headLeftFraction = -15.0 / 480.0,
            .headPivotDropFraction = 20.0 / 672.0,
            .springStartDropFraction = 23.0 / 672.0,
            .springLeftFraction = -8.0 / 480.0,
            .headScale = 82.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zeviriz-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 76.0 / 672.0,
            .headLeftFraction = -40.0 / 480.0,
            .headPivotDropFraction = 49.0 / 672.0,
            .springStartDropFraction = 57.0 / 672.0,
            .springLeftFraction = -46.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zira-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 81.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 35.0 / 672.0,
            .springStartDropFraction = 49.0 / 672.0,
            .springLeftFraction = -8.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zireduv-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 56.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = 0.0 / 672.0,
            .springLeftFraction = -8.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zozizaviro-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 23.0 / 672.0,
            .headLeftFraction = 0.0 / 480.0,
            .headPivotDropFraction = 0.0 / 672.0,
            .springStartDropFraction = 0.0 / 672.0,
            .springLeftFraction = -11.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }},
        {"zuvudo-bobblehead", BobbleheadSeat{
            .headSeatDropFraction = 31.0 / 672.0,
            .headLeftFraction = -58.0 / 480.0,
            .headPivotDropFraction = -5.0 / 672.0,
            .springStartDropFraction = 26.0 / 672.0,
            .springLeftFraction = -69.0 / 480.0,
            .headScale = 100.0 / 100.0,
            .bodyScale = 100.0 / 100.0
        }}
    };
    return table;
}
