/*
 * Supplies a fixed table of seat offsets (top, bottom, hang, side) keyed by name. The table is
 * built once and returned by reference for the rest of the run.
 */
#include "Sensing/WindowPeek/WindowPeekSavedSeatCatalog.h"

// Written by the debug window-peek Seat panel. Edit seats there, then Save.
const glimmets::WindowPeekSeatTable& glimmets::WindowPeekSavedSeatCatalog::savedOffsets() {
    // A function-local static is initialised once, on the first call, and that initialisation is
    // thread-safe. Every later call returns the same table, so a caller may keep the reference.
    static const WindowPeekSeatTable table = {
        {"ruzara", WindowPeekSeatOffsets{
            .top = 13,
            .bottom = 0,
            .hang = 0,
            .side = 5
        }},
        {"vizud", WindowPeekSeatOffsets{
            .top = 3,
            .bottom = 0,
            .hang = 0,
            .side = 5
        }},
        {"vozeruzo", WindowPeekSeatOffsets{
            .top = 6,
            .bottom = 3,
            .hang = 7,
            .side = 19
        }},
        {"zavo", WindowPeekSeatOffsets{
            .top = 8,
            .bottom = 5,
            .hang = 0,
            .side = 7
        }},
        {"zeviriz", WindowPeekSeatOffsets{
            .top = 0,
            .bottom = 0,
            .hang = 1,
            .side = 0
        }},
        {"zororuzez", WindowPeekSeatOffsets{
            .top = 0,
            .bottom = 2,
            .hang = 0,
            .side = 0
        }},
        {"zuvudo", WindowPeekSeatOffsets{
            .top = 8,
            .bottom = 0,
            .hang = 7,
            .side = 6
        }}
    };
    return table;
}
