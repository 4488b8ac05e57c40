/*
 * Defines the props for three catalogue kinds of world object. Each kind is an enum whose
 * underlying value is the case's position, with an array of every case and a shorter menu roster.
 * `fromRawValue` turns a stored integer back into a prop, and `fromPresentationVariant` forwards
 * to it because a record's presentation variant stores that integer. Title, sprite stem and design
 * size lookups are overloaded on the enum type, so one call name serves all three kinds.
 */
#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The props behind the three catalogue kinds of world object (Doveva's library, Doredu's mail, Vidaz's
// workshop). A record's presentation variant holds the raw value, which is the case's position.

enum class DovevaLibraryProp : std::uint8_t {
    // Enumerators take the implicit values 0 to 7 in declaration order, and these values are what
    // records store. Reordering or inserting a case would change which prop every stored variant
    // decodes to.
    openBook, closedBookRed, closedBookBlue, closedBookGreen, bookStackSmall, bookmarkAndPaper, glasses, bookStackTall,
};

enum class DoreduMailProp : std::uint8_t {
    // Raw values run 0 to 11 in this order, so fireHydrant is 11.
    mailbox, curbsideMailbox, mailSack, deliveryCart, stackOfLetters, droppedLetters, envelopeStandard, smallPackage,
    oversizedPackage, wrappedParcel, stamps, fireHydrant,
};

enum class VidazMechanicProp : std::uint8_t {
    // Raw values run 0 to 17 in this order, so washer is 17.
    toolboxClosed, toolboxOpen, toolboxWithTools, toolboxSide, toolboxTipped, toolboxDamaged, crate, gear, largeBox,
    metalPlate, pipe, smallBox, bolt, can, nut, screw, spring, washer,
};

namespace DovevaLibraryProps {
// Lists every enumerator in raw-value order, so allCases[i] has raw value i. The array size must
// grow with the enum.
inline constexpr std::array<DovevaLibraryProp, 8> allCases{
    DovevaLibraryProp::openBook,       DovevaLibraryProp::closedBookRed,    DovevaLibraryProp::closedBookBlue,
    DovevaLibraryProp::closedBookGreen, DovevaLibraryProp::bookStackSmall,  DovevaLibraryProp::bookmarkAndPaper,
    DovevaLibraryProp::glasses,        DovevaLibraryProp::bookStackTall,
};
// The props the context menu offers, in menu order.
inline constexpr std::array<DovevaLibraryProp, 6> menuRoster{
    DovevaLibraryProp::openBook,         DovevaLibraryProp::closedBookRed, DovevaLibraryProp::bookStackSmall,
    DovevaLibraryProp::bookmarkAndPaper, DovevaLibraryProp::glasses,       DovevaLibraryProp::bookStackTall,
};
// None outside 0 ..< 8, negative values included.
std::optional<DovevaLibraryProp> fromRawValue(int raw);
// The variant is forwarded unchanged, so only a variant equal to a valid raw value yields a prop.
inline std::optional<DovevaLibraryProp> fromPresentationVariant(int variant) { return fromRawValue(variant); }
}  // namespace DovevaLibraryProps

namespace DoreduMailProps {
// Every enumerator in raw-value order, so allCases[i] has raw value i.
inline constexpr std::array<DoreduMailProp, 12> allCases{
    DoreduMailProp::mailbox,          DoreduMailProp::curbsideMailbox, DoreduMailProp::mailSack,
    DoreduMailProp::deliveryCart,     DoreduMailProp::stackOfLetters,  DoreduMailProp::droppedLetters,
    DoreduMailProp::envelopeStandard, DoreduMailProp::smallPackage,    DoreduMailProp::oversizedPackage,
    DoreduMailProp::wrappedParcel,    DoreduMailProp::stamps,          DoreduMailProp::fireHydrant,
};
// The delivery cart comes after the oversized package here, although its raw value is smaller.
inline constexpr std::array<DoreduMailProp, 7> menuRoster{
    DoreduMailProp::mailbox,          DoreduMailProp::mailSack,     DoreduMailProp::stackOfLetters,
    DoreduMailProp::smallPackage,     DoreduMailProp::oversizedPackage, DoreduMailProp::deliveryCart,
    DoreduMailProp::fireHydrant,
};
// The raw values this enum defines are 0 to 11, the indices of allCases.
std::optional<DoreduMailProp> fromRawValue(int raw);
inline std::optional<DoreduMailProp> fromPresentationVariant(int variant) { return fromRawValue(variant); }
}  // namespace DoreduMailProps

namespace VidazMechanicProps {
// Every enumerator in raw-value order, so allCases[i] has raw value i.
inline constexpr std::array<VidazMechanicProp, 18> allCases{
    VidazMechanicProp::toolboxClosed, VidazMechanicProp::toolboxOpen,    VidazMechanicProp::toolboxWithTools,
    VidazMechanicProp::toolboxSide,   VidazMechanicProp::toolboxTipped,  VidazMechanicProp::toolboxDamaged,
    VidazMechanicProp::crate,         VidazMechanicProp::gear,           VidazMechanicProp::largeBox,
    VidazMechanicProp::metalPlate,    VidazMechanicProp::pipe,           VidazMechanicProp::smallBox,
    VidazMechanicProp::bolt,          VidazMechanicProp::can,            VidazMechanicProp::nut,
    VidazMechanicProp::screw,         VidazMechanicProp::spring,         VidazMechanicProp::washer,
};
// Menu order is independent of raw value: gear (7) comes before crate (6), and spring (16) before
// can (13). Cases left out, such as toolboxOpen, are still valid raw values and can still be
// decoded from stored variants.
inline constexpr std::array<VidazMechanicProp, 8> menuRoster{
    VidazMechanicProp::toolboxClosed, VidazMechanicProp::gear, VidazMechanicProp::metalPlate,
    VidazMechanicProp::pipe,          VidazMechanicProp::crate, VidazMechanicProp::bolt,
    VidazMechanicProp::spring,        VidazMechanicProp::can,
};
std::optional<VidazMechanicProp> fromRawValue(int raw);
inline std::optional<VidazMechanicProp> fromPresentationVariant(int variant) { return fromRawValue(variant); }
}  // namespace VidazMechanicProps

// The integer cast gives the enumerator's position, the value kept as a presentation variant. For
// example, DoreduMailProp::deliveryCart gives 3.
constexpr int rawValue(DovevaLibraryProp prop) { return static_cast<int>(prop); }
constexpr int rawValue(DoreduMailProp prop) { return static_cast<int>(prop); }
constexpr int rawValue(VidazMechanicProp prop) { return static_cast<int>(prop); }

std::string_view menuTitle(DovevaLibraryProp prop);
std::string_view menuTitle(DoreduMailProp prop);
std::string_view menuTitle(VidazMechanicProp prop);

// The sprite stem of the prop's picture.
std::string_view assetStem(DovevaLibraryProp prop);
std::string_view assetStem(DoreduMailProp prop);
std::string_view assetStem(VidazMechanicProp prop);

// The size of the world object, in points.
DesktopSize designSize(DovevaLibraryProp prop);
DesktopSize designSize(DoreduMailProp prop);
DesktopSize designSize(VidazMechanicProp prop);

}  // namespace glimmets
