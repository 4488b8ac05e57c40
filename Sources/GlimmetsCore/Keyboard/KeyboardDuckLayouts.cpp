/*
 * Builds the two stage keyboards from shared row descriptions. Each board supplies the key widths
 * that differ per row and a rule giving each row's top. buildLayout turns those into key
 * rectangles and centres, placing keys left to right within each row. Both layouts are built
 * inside function-local statics. The compact board adds four arrow keys. The production board
 * takes its row tops from the rowY table by row id.
 */
#include "KeyboardDuckLayouts.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

namespace {

using Role = KeyboardKeyRole;

// Widths are in board units. The defaults, width 1 and role character, let most keys be written as
// just their id.
struct KeyEntry {
    std::string_view id;
    double width = 1;
    Role role = Role::character;
};

struct RowEntry {
    std::string_view rowID;
    double leftInset = 0;
    std::vector<KeyEntry> keys;
};

// This is the order the boards list their rows in. The compact board's row tops come from the
// position in this order.
constexpr std::string_view rowOrder[] = {"number", "qwerty", "home", "lower", "bottom"};

// Lays the rows out left to right from their insets; `rowTop` gives a row's top y, or none to leave the
// row out.
KeyboardLayout buildLayout(double boardWidth, double boardHeight, double rowHeight, double keyGap,
                           const std::vector<RowEntry>& rows,
                           const std::function<std::optional<double>(std::size_t, std::string_view)>& rowTop) {
    std::vector<KeyboardKeyGeometry> keys;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const RowEntry& row = rows[index];
        const auto y = rowTop(index, row.rowID);
        // Each row's y comes from rowTop alone, not from the rows above, so skipping a row does
        // not move the others.
        if (!y) continue;
        double x = row.leftInset;
        for (const KeyEntry& entry : row.keys) {
            // For example, the tab key 1.5 wide at inset 0.25 spans x 0.25 to 1.75 with its centre
            // at 1.0. The next key, q, then starts at 1.75 + 0.08 = 1.83 on the compact board.
            const KeyboardRect bounds{x, *y, entry.width, rowHeight};
            keys.push_back({KeyboardKeyID(entry.id), entry.role, std::string(row.rowID), bounds,
                            {x + entry.width / 2, *y + rowHeight / 2}});
            // A gap is also added after a row's last key, but nothing reads x after the loop ends.
            x += entry.width + keyGap;
        }
    }
    return KeyboardLayout(boardWidth, boardHeight, std::move(keys));
}

// The keys every board shares, row by row; each board gives the widths that differ.
std::vector<KeyEntry> numberRow(double deleteWidth) {
    // This row has 14 keys. On the compact board it ends at 0.25 + 15 + 13 × 0.08 = 16.29, inside
    // the 16.75 board width.
    return {{"escape", 1, Role::escape},
            {"digit1"}, {"digit2"}, {"digit3"}, {"digit4"}, {"digit5"}, {"digit6"},
            {"digit7"}, {"digit8"}, {"digit9"}, {"digit0"}, {"minus"}, {"equal"},
            {"delete", deleteWidth, Role::delete_}};
}

std::vector<KeyEntry> qwertyRow(double bracketRightWidth, double backslashWidth) {
    // Only the tab key's width is fixed for every board; the last two keys' widths come from the
    // caller.
    return {{"tab", 1.5, Role::tab},
            {"q"}, {"w"}, {"e"}, {"r"}, {"t"}, {"y"}, {"u"}, {"i"}, {"o"}, {"p"},
            {"bracketLeft"}, {"bracketRight", bracketRightWidth}, {"backslash", backslashWidth}};
}

std::vector<KeyEntry> homeRow(double returnWidth) {
    return {{"capsLock", 1.75, Role::capsLock},
            {"a"}, {"s"}, {"d"}, {"f"}, {"g"}, {"h"}, {"j"}, {"k"}, {"l"}, {"semicolon"}, {"quote"},
            {"return", returnWidth, Role::return_}};
}

std::vector<KeyEntry> lowerRow(double shiftRightWidth) {
    return {{"shiftLeft", 2.25, Role::shift},
            {"z"}, {"x"}, {"c"}, {"v"}, {"b"}, {"n"}, {"m"}, {"comma"}, {"period"}, {"slash"},
            {"shiftRight", shiftRightWidth, Role::shift}};
}

// The modifiers and the space bar, left to right.
struct BottomRowWidths {
    double controlLeft;
    double optionLeft;
    double commandLeft;
    double space;
    double commandRight;
    double optionRight;
};

std::vector<KeyEntry> bottomRow(const BottomRowWidths& w) {
    return {{"controlLeft", w.controlLeft, Role::control}, {"optionLeft", w.optionLeft, Role::option},
            {"commandLeft", w.commandLeft, Role::command}, {"space", w.space, Role::space},
            {"commandRight", w.commandRight, Role::command}, {"optionRight", w.optionRight, Role::option}};
}

}  // namespace

namespace KeyboardDuckCompactLayout {

const KeyboardLayout& v1() {
    static const KeyboardLayout layout = [] {
        std::vector<RowEntry> rows{
            {rowOrder[0], leftInset, numberRow(2)},
            {rowOrder[1], leftInset, qwertyRow(1, 1.5)},
            {rowOrder[2], leftInset, homeRow(2.25)},
            {rowOrder[3], leftInset, lowerRow(2.75)},
            {rowOrder[4], leftInset, bottomRow({1.25, 1.25, 1.5, 4.5, 1.5, 1.25})},
        };
        // The compact board's arrows follow the modifiers.
        for (const std::string_view arrow : {"arrowLeft", "arrowDown", "arrowUp", "arrowRight"}) {
            // The arrows go to the end of the bottom row, after optionRight. This brings the
            // compact board to 14 + 14 + 13 + 12 + 10 = 63 keys.
            rows.back().keys.push_back({arrow, 1, Role::navigation});
        }
        return buildLayout(boardWidth, boardHeight, rowHeight, keyGap, rows,
                           [](std::size_t index, std::string_view) -> std::optional<double> {
                               // Rows are spaced evenly by position. The home row, index 2, starts
                               // at 2 × 1.125 + 0.25 = 2.5, and the bottom row starts at 4.75,
                               // ending at exactly the 5.75 board height.
                               return static_cast<double>(index) * (rowHeight + rowGap) + topInset;
                           });
    }();
    return layout;
}

}  // namespace KeyboardDuckCompactLayout

namespace KeyboardDuckProductionLayout {

const std::unordered_map<std::string, double>& rowY() {
    static const std::unordered_map<std::string, double> table{
        {"number", 0.6}, {"qwerty", 1.59}, {"home", 2.55}, {"lower", 3.49}, {"bottom", 4.59}};
    return table;
}

const std::unordered_set<KeyboardKeyID>& unsupportedVisualKeyIDs() {
    // These are the compact board's arrow ids. v2 builds no keys for them.
    static const std::unordered_set<KeyboardKeyID> ids{KeyboardKeyID("arrowLeft"), KeyboardKeyID("arrowDown"),
                                                       KeyboardKeyID("arrowUp"), KeyboardKeyID("arrowRight")};
    return ids;
}

const KeyboardLayout& v2() {
    static const KeyboardLayout layout = [] {
        // These are the same rows as the compact board, without the arrows and with narrower
        // special keys. The bottom row starts from its own inset.
        const std::vector<RowEntry> rows{
            {rowOrder[0], standardRowLeftInset, numberRow(1.1)},
            {rowOrder[1], standardRowLeftInset, qwertyRow(0.82, 0.9)},
            {rowOrder[2], standardRowLeftInset, homeRow(1.55)},
            {rowOrder[3], standardRowLeftInset, lowerRow(2.1)},
            {rowOrder[4], bottomRowLeftInset, bottomRow({1.262, 0.979, 1.524, 5.734, 1.568, 0.87})},
        };
        const auto& tops = rowY();
        return buildLayout(boardWidth, boardHeight, rowHeight, keyGap, rows,
                           [&tops](std::size_t, std::string_view rowID) -> std::optional<double> {
                               // A row id missing from the table would drop that whole row. All
                               // five ids in rowOrder are present.
                               const auto found = tops.find(std::string(rowID));
                               if (found == tops.end()) return std::nullopt;
                               return found->second;
                           });
    }();
    return layout;
}

}  // namespace KeyboardDuckProductionLayout

}  // namespace glimmets
