/*
 * Holds a fixed table of menu title, asset stem and design size for each of three prop enums. A
 * prop's underlying value is its index into its table, so each table must list rows in the enum's
 * value order. fromRawValue turns an integer into a prop with a bounds check, while the title,
 * stem and size accessors index the table directly.
 */
#include "GlimmetPropCatalogs.h"

namespace glimmets {

namespace {

// One prop's catalogue data; the views point at string literals, so they stay valid for the
// program's lifetime.
struct PropRow {
    std::string_view menuTitle;
    std::string_view assetStem;
    DesktopSize designSize;
};

// Rows in raw-value order.
constexpr std::array<PropRow, 8> dovevaRows{{
    {"Drop Open Book", "doveva-open-book", {52, 34}},
    {"Drop Red Book", "doveva-closed-book-red", {36, 38}},
    {"Drop Blue Book", "doveva-closed-book-blue", {36, 38}},
    {"Drop Green Book", "doveva-closed-book-green", {36, 38}},
    {"Drop Small Stack", "doveva-book-stack-small", {48, 44}},
    {"Drop Bookmark", "doveva-bookmark-and-paper", {28, 40}},
    {"Drop Glasses", "doveva-glasses", {48, 28}},
    {"Drop Tall Stack", "doveva-book-stack-tall", {40, 48}},
}};

// Twelve rows, indexed by DoreduMailProp's value.
constexpr std::array<PropRow, 12> doreduRows{{
    {"Drop Mailbox", "doredu-mailbox", {40, 48}},
    {"Drop Curbside Mailbox", "doredu-curbside-mailbox", {40, 48}},
    {"Drop Mail Sack", "doredu-mail-sack", {52, 44}},
    {"Drop Delivery Cart", "doredu-delivery-cart", {56, 48}},
    {"Drop Letter Stack", "doredu-stack-of-letters", {44, 32}},
    {"Drop Dropped Letters", "doredu-dropped-letters", {56, 34}},
    {"Drop Envelope", "doredu-envelope-standard", {40, 28}},
    {"Drop Small Package", "doredu-small-package", {36, 28}},
    {"Drop Oversized Package", "doredu-oversized-package-prop", {52, 44}},
    {"Drop Wrapped Parcel", "doredu-wrapped-parcel", {44, 32}},
    {"Drop Stamps", "doredu-stamps", {36, 34}},
    {"Drop Fire Hydrant", "doredu-fire-hydrant", {32, 44}},
}};

// Eighteen rows, indexed by VidazMechanicProp's value.
constexpr std::array<PropRow, 18> vidazRows{{
    {"Drop Toolbox", "vidaz-toolbox-closed", {52, 40}},
    {"Drop Open Toolbox", "vidaz-toolbox-open", {52, 40}},
    {"Drop Toolbox with Tools", "vidaz-toolbox-with-tools", {52, 40}},
    {"Drop Side Toolbox", "vidaz-toolbox-side", {48, 36}},
    {"Drop Tipped Toolbox", "vidaz-toolbox-tipped", {52, 36}},
    {"Drop Damaged Toolbox", "vidaz-toolbox-damaged", {52, 36}},
    {"Drop Crate", "vidaz-crate", {48, 40}},
    {"Drop Gear", "vidaz-gear", {40, 40}},
    {"Drop Large Box", "vidaz-large-box", {52, 44}},
    {"Drop Metal Plate", "vidaz-metal-plate", {48, 28}},
    {"Drop Pipe", "vidaz-pipe", {52, 28}},
    {"Drop Small Box", "vidaz-small-box", {36, 32}},
    {"Drop Bolt", "vidaz-bolt", {28, 28}},
    {"Drop Can", "vidaz-can", {28, 36}},
    {"Drop Nut", "vidaz-nut", {28, 28}},
    {"Drop Screw", "vidaz-screw", {28, 28}},
    {"Drop Spring", "vidaz-spring", {32, 28}},
    {"Drop Washer", "vidaz-washer", {32, 28}},
}};

// Bounds-checks raw against the array length before indexing: for an eight-entry array, -1 and 8
// give nullopt and 7 gives cases[7]. It returns the case stored at that index, so allCases must
// also be in raw-value order for the result to have value raw.
template <typename Prop, std::size_t N>
std::optional<Prop> caseAt(const std::array<Prop, N>& cases, int raw) {
    if (raw < 0 || raw >= static_cast<int>(N)) return std::nullopt;
    return cases[static_cast<std::size_t>(raw)];
}

// No bounds check: the prop must be a declared case whose value is below the table's row count.
const PropRow& row(DovevaLibraryProp prop) { return dovevaRows[static_cast<std::size_t>(prop)]; }
const PropRow& row(DoreduMailProp prop) { return doreduRows[static_cast<std::size_t>(prop)]; }
const PropRow& row(VidazMechanicProp prop) { return vidazRows[static_cast<std::size_t>(prop)]; }

}  // namespace

// Each prop family resolves raw integers through its own allCases list.
std::optional<DovevaLibraryProp> DovevaLibraryProps::fromRawValue(int raw) { return caseAt(allCases, raw); }
std::optional<DoreduMailProp> DoreduMailProps::fromRawValue(int raw) { return caseAt(allCases, raw); }
std::optional<VidazMechanicProp> VidazMechanicProps::fromRawValue(int raw) { return caseAt(allCases, raw); }

// Accessors return the matching row field; the string views alias the static tables.
std::string_view menuTitle(DovevaLibraryProp prop) { return row(prop).menuTitle; }
std::string_view menuTitle(DoreduMailProp prop) { return row(prop).menuTitle; }
std::string_view menuTitle(VidazMechanicProp prop) { return row(prop).menuTitle; }

std::string_view assetStem(DovevaLibraryProp prop) { return row(prop).assetStem; }
std::string_view assetStem(DoreduMailProp prop) { return row(prop).assetStem; }
std::string_view assetStem(VidazMechanicProp prop) { return row(prop).assetStem; }

// The design size is returned by value from the table row.
DesktopSize designSize(DovevaLibraryProp prop) { return row(prop).designSize; }
DesktopSize designSize(DoreduMailProp prop) { return row(prop).designSize; }
DesktopSize designSize(VidazMechanicProp prop) { return row(prop).designSize; }

}  // namespace glimmets
