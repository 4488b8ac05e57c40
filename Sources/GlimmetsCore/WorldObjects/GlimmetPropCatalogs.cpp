#include "GlimmetPropCatalogs.h"

namespace glimmets {

namespace {

template <typename Action>
struct PropRow {
    std::string_view menuTitle;
    std::string_view assetStem;
    DesktopSize designSize;
    Action preferredAction;
};

using DovevaRow = PropRow<DovevaAction>;
using DoreduRow = PropRow<DoreduAction>;
using VidazRow = PropRow<VidazAction>;

// Rows in raw-value order.
constexpr std::array<DovevaRow, 8> dovevaRows{{
    {"Drop Open Book", "doveva-open-book", {52, 34}, DovevaAction::reading},
    {"Drop Red Book", "doveva-closed-book-red", {36, 38}, DovevaAction::reading},
    {"Drop Blue Book", "doveva-closed-book-blue", {36, 38}, DovevaAction::reading},
    {"Drop Green Book", "doveva-closed-book-green", {36, 38}, DovevaAction::reading},
    {"Drop Small Stack", "doveva-book-stack-small", {48, 44}, DovevaAction::carryingStack},
    {"Drop Bookmark", "doveva-bookmark-and-paper", {28, 40}, DovevaAction::turningPage},
    {"Drop Glasses", "doveva-glasses", {48, 28}, DovevaAction::adjustingGlasses},
    {"Drop Tall Stack", "doveva-book-stack-tall", {40, 48}, DovevaAction::carryingStack},
}};

constexpr std::array<DoreduRow, 12> doreduRows{{
    {"Drop Mailbox", "doredu-mailbox", {40, 48}, DoreduAction::deliverMailbox},
    {"Drop Curbside Mailbox", "doredu-curbside-mailbox", {40, 48}, DoreduAction::deliverMailbox},
    {"Drop Mail Sack", "doredu-mail-sack", {52, 44}, DoreduAction::walkDelivery},
    {"Drop Delivery Cart", "doredu-delivery-cart", {56, 48}, DoreduAction::walkDelivery},
    {"Drop Letter Stack", "doredu-stack-of-letters", {44, 32}, DoreduAction::sortMail},
    {"Drop Dropped Letters", "doredu-dropped-letters", {56, 34}, DoreduAction::pickUpLetters},
    {"Drop Envelope", "doredu-envelope-standard", {40, 28}, DoreduAction::holdLetter},
    {"Drop Small Package", "doredu-small-package", {36, 28}, DoreduAction::carryPackage},
    {"Drop Oversized Package", "doredu-oversized-package-prop", {52, 44}, DoreduAction::deliveryOversizedPackage},
    {"Drop Wrapped Parcel", "doredu-wrapped-parcel", {44, 32}, DoreduAction::carryPackage},
    {"Drop Stamps", "doredu-stamps", {36, 34}, DoreduAction::checkList},
    {"Drop Fire Hydrant", "doredu-fire-hydrant", {32, 44}, DoreduAction::confused},
}};

constexpr std::array<VidazRow, 18> vidazRows{{
    {"Drop Toolbox", "vidaz-toolbox-closed", {52, 40}, VidazAction::openToolbox},
    {"Drop Open Toolbox", "vidaz-toolbox-open", {52, 40}, VidazAction::openToolbox},
    {"Drop Toolbox with Tools", "vidaz-toolbox-with-tools", {52, 40}, VidazAction::openToolbox},
    {"Drop Side Toolbox", "vidaz-toolbox-side", {48, 36}, VidazAction::openToolbox},
    {"Drop Tipped Toolbox", "vidaz-toolbox-tipped", {52, 36}, VidazAction::help},
    {"Drop Damaged Toolbox", "vidaz-toolbox-damaged", {52, 36}, VidazAction::help},
    {"Drop Crate", "vidaz-crate", {48, 40}, VidazAction::tooHeavy},
    {"Drop Gear", "vidaz-gear", {40, 40}, VidazAction::holdPart},
    {"Drop Large Box", "vidaz-large-box", {52, 44}, VidazAction::tooHeavy},
    {"Drop Metal Plate", "vidaz-metal-plate", {48, 28}, VidazAction::holdPart},
    {"Drop Pipe", "vidaz-pipe", {52, 28}, VidazAction::holdPart},
    {"Drop Small Box", "vidaz-small-box", {36, 32}, VidazAction::tooHeavy},
    {"Drop Bolt", "vidaz-bolt", {28, 28}, VidazAction::tightenBolt},
    {"Drop Can", "vidaz-can", {28, 36}, VidazAction::inspect},
    {"Drop Nut", "vidaz-nut", {28, 28}, VidazAction::tightenBolt},
    {"Drop Screw", "vidaz-screw", {28, 28}, VidazAction::tightenBolt},
    {"Drop Spring", "vidaz-spring", {32, 28}, VidazAction::inspect},
    {"Drop Washer", "vidaz-washer", {32, 28}, VidazAction::inspect},
}};

template <typename Prop, std::size_t N>
std::optional<Prop> caseAt(const std::array<Prop, N>& cases, int raw) {
    if (raw < 0 || raw >= static_cast<int>(N)) return std::nullopt;
    return cases[static_cast<std::size_t>(raw)];
}

const DovevaRow& row(DovevaLibraryProp prop) { return dovevaRows[static_cast<std::size_t>(prop)]; }
const DoreduRow& row(DoreduMailProp prop) { return doreduRows[static_cast<std::size_t>(prop)]; }
const VidazRow& row(VidazMechanicProp prop) { return vidazRows[static_cast<std::size_t>(prop)]; }

}  // namespace

std::optional<DovevaLibraryProp> DovevaLibraryProps::fromRawValue(int raw) { return caseAt(allCases, raw); }
std::optional<DoreduMailProp> DoreduMailProps::fromRawValue(int raw) { return caseAt(allCases, raw); }
std::optional<VidazMechanicProp> VidazMechanicProps::fromRawValue(int raw) { return caseAt(allCases, raw); }

std::string_view menuTitle(DovevaLibraryProp prop) { return row(prop).menuTitle; }
std::string_view menuTitle(DoreduMailProp prop) { return row(prop).menuTitle; }
std::string_view menuTitle(VidazMechanicProp prop) { return row(prop).menuTitle; }

std::string_view assetStem(DovevaLibraryProp prop) { return row(prop).assetStem; }
std::string_view assetStem(DoreduMailProp prop) { return row(prop).assetStem; }
std::string_view assetStem(VidazMechanicProp prop) { return row(prop).assetStem; }

DesktopSize designSize(DovevaLibraryProp prop) { return row(prop).designSize; }
DesktopSize designSize(DoreduMailProp prop) { return row(prop).designSize; }
DesktopSize designSize(VidazMechanicProp prop) { return row(prop).designSize; }

DovevaAction preferredAction(DovevaLibraryProp prop) { return row(prop).preferredAction; }
DoreduAction preferredAction(DoreduMailProp prop) { return row(prop).preferredAction; }
VidazAction preferredAction(VidazMechanicProp prop) { return row(prop).preferredAction; }

}  // namespace glimmets
