#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Doveva's actions, in declaration order; the reading turtle.
enum class DovevaAction : std::uint8_t {
    adjustingGlasses, ahaMoment, carryingStack, confused, lyingDownReading, reading, thinking, turningPage,
    calmReading, confusedReader, deepFocus, excitedDiscovery, pageTurn, reachForBook, bookOpening, bookClosing,
    bookOverhead, bookDrop,
};

template <>
struct SillyTurtleActionRows<DovevaAction> {
    static std::span<const SillyTurtleActionRow> rows();
};

namespace DovevaActions {

using A = DovevaAction;
// Every case, in declaration order.
inline constexpr std::array<A, 18> allCases{
    A::adjustingGlasses, A::ahaMoment, A::carryingStack, A::confused, A::lyingDownReading, A::reading, A::thinking,
    A::turningPage, A::calmReading, A::confusedReader, A::deepFocus, A::excitedDiscovery, A::pageTurn,
    A::reachForBook, A::bookOpening, A::bookClosing, A::bookOverhead, A::bookDrop,
};
// The first action group of the context menu.
inline constexpr std::array<A, 8> manualRoster{
    A::adjustingGlasses, A::ahaMoment, A::carryingStack, A::confused, A::lyingDownReading, A::reading, A::thinking,
    A::turningPage,
};
// The reading group of the context menu.
inline constexpr std::array<A, 5> readingRoster{
    A::calmReading, A::confusedReader, A::deepFocus, A::excitedDiscovery, A::pageTurn,
};
// The book-reaction group of the context menu.
inline constexpr std::array<A, 5> bookReactionRoster{
    A::reachForBook, A::bookOpening, A::bookClosing, A::bookOverhead, A::bookDrop,
};
// The Stand Still beat.
inline constexpr std::array<A, 6> standStillAmbientRoster{
    A::reading, A::thinking, A::adjustingGlasses, A::calmReading, A::deepFocus, A::turningPage,
};
// The wander-personality beat.
inline constexpr std::array<A, 3> wanderPersonalityRoster{
    A::thinking, A::adjustingGlasses, A::calmReading,
};
// The reading sequence, played in this order.
inline constexpr std::array<A, 3> readingSequence{
    A::thinking, A::calmReading, A::turningPage,
};

}  // namespace DovevaActions

}  // namespace glimmets
