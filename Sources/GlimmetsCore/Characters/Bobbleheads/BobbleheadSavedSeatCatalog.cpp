/*
 * Reads the saved seat table and writes the source listing that defines it. seatTable() converts
 * records to seats, and the lookups go through the static table in savedSeats(). generatedSource()
 * places the records' literals between kHeader and kClosing, so the output is itself a definition
 * of savedSeats().
 */
#include "BobbleheadSavedSeatCatalog.h"

#include <utility>

namespace glimmets::BobbleheadSavedSeatCatalog {

namespace {

// The header ends with an open seatTable( call; the braced records and kClosing complete it.
constexpr std::string_view kHeader =
    "#include \"Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h\"\n"
    "\n"
    "// Written by the debug Seat panel. Edit seats there, then Save.\n"
    "// Each record: headDown, headLeft, springTopDown, springBottomDown, springLeft, headSize, bodySize.\n"
    "const glimmets::BobbleheadSeatTable& glimmets::BobbleheadSavedSeatCatalog::savedSeats() {\n"
    "    static const BobbleheadSeatTable table = seatTable(";
constexpr std::string_view kClosing =
    ");\n"
    "    return table;\n"
    "}\n";

// Only backslash and double quote are escaped: a"b becomes "a\"b".
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// The values are written in the record's member order, so they fill a record again when read back
// as braces; a default record gives {0, 0, 0, 0, 0, 100, 100}.
std::string recordLiteral(const BobbleheadSeatRecord& record) {
    const int values[] = {record.headDown,   record.headLeft, record.springTopDown, record.springBottomDown,
                          record.springLeft, record.headSize, record.bodySize};
    std::string text = "{";
    for (const int value : values) {
        if (text.size() > 1) text += ", ";
        text += std::to_string(value);
    }
    return text + "}";
}

}  // namespace

BobbleheadSeatTable seatTable(const std::map<std::string, BobbleheadSeatRecord>& records) {
    BobbleheadSeatTable table;
    // Map keys are unique, so each species appears once.
    for (const auto& [speciesID, record] : records) table.emplace(speciesID, record.seat());
    return table;
}

const BobbleheadSeatTable& savedSeatBySpecies() { return savedSeats(); }

std::optional<BobbleheadSeat> seat(std::string_view speciesID) {
    const auto& table = savedSeats();
    // The transparent comparator lets a string_view be looked up without building a string.
    const auto found = table.find(speciesID);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

std::string generatedSource(const std::map<std::string, BobbleheadSeatRecord>& records) {
    // The map keeps its ids in character-code order.
    std::string entries;
    for (const auto& [speciesID, record] : records) {
        if (!entries.empty()) entries += ",\n";
        entries += std::string(8, ' ') + "{" + quoted(speciesID) + ", " + recordLiteral(record) + "}";
    }
    // An empty map gives seatTable({}). Otherwise each entry is indented eight spaces and the
    // closing brace four.
    const std::string body = entries.empty() ? "{}" : "{\n" + entries + "\n" + std::string(4, ' ') + "}";
    return std::string(kHeader) + body + std::string(kClosing);
}

}  // namespace glimmets::BobbleheadSavedSeatCatalog
