/*
 * Supplies Doveva's action table to the shared turtle code: one row per DovevaAction, giving a
 * key, a menu title, an asset stem and a timing value, and exposed through the
 * SillyTurtleActionRows specialization.
 */
#include "Characters/SillyTurtles/DovevaAction.h"

namespace glimmets {

namespace {

// Rows must stay in DovevaAction declaration order. DovevaModel turns actions into indices with a
// static_cast and hands this table to its template, so row i stands for the enumerator of value i.
// Inserting a row out of place would give every later action the wrong asset.
constexpr std::array<SillyTurtleActionRow, 18> rowTable{{
    {"adjustingGlasses", "Adjusting Glasses", "doveva-adjusting-glasses", 1.35},
    {"ahaMoment", "Aha Moment", "doveva-aha-moment", 1.55},
    {"carryingStack", "Carrying Stack", "doveva-carrying-stack", 1.65},
    {"confused", "Confused", "doveva-confused", 1.35},
    {"lyingDownReading", "Lying Down Reading", "doveva-lying-down-reading", 1.65},
    {"reading", "Reading", "doveva-reading", 1.35},
    {"thinking", "Thinking", "doveva-thinking", 1.35},
    {"turningPage", "Turning Page", "doveva-turning-page", 1.35},
    {"calmReading", "Calm Reading", "doveva-calm-reading", 1.35},
    {"confusedReader", "Confused Reader", "doveva-confused-reader", 1.35},
    {"deepFocus", "Deep Focus", "doveva-deep-focus", 1.65},
    {"excitedDiscovery", "Excited Discovery", "doveva-excited-discovery", 1.55},
    {"pageTurn", "Page Turn", "doveva-page-turn", 1.35},
    {"reachForBook", "Reach for Book", "doveva-reach-for-book", 1.35},
    {"bookOpening", "Book Opening", "doveva-book-opening", 1.35},
    {"bookClosing", "Book Closing", "doveva-book-closing", 1.35},
    {"bookOverhead", "Book Overhead", "doveva-book-overhead", 1.65},
    {"bookDrop", "Book Drop", "doveva-book-drop", 1.55},
}};

}  // namespace

// The span points into a constexpr array with static storage, so callers can hold it for the life
// of the program.
std::span<const SillyTurtleActionRow> SillyTurtleActionRows<DovevaAction>::rows() { return rowTable; }

}  // namespace glimmets
