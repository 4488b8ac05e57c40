#include "BobbleheadSavedSeatCatalog.h"

#include <utility>

namespace glimmets::BobbleheadSavedSeatCatalog {

namespace {

constexpr std::string_view kHeader =
    "#include \"Characters/Bobbleheads/BobbleheadGeometry.h\"\n"
    "#include \"Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h\"\n"
    "\n"
    "// Written by the debug Seat panel. Edit seats there, then Save.\n"
    "const glimmets::BobbleheadSeatTable& glimmets::BobbleheadSavedSeatCatalog::savedSeats() {\n"
    "    static const BobbleheadSeatTable table";
constexpr std::string_view kClosing =
    ";\n"
    "    return table;\n"
    "}\n";

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string seatLiteral(const BobbleheadSeatRecord& record) {
    const std::pair<const char*, std::pair<int, const char*>> values[] = {
        {"headSeatDropFraction", {record.headDown, "672.0"}},
        {"headLeftFraction", {record.headLeft, "480.0"}},
        {"headPivotDropFraction", {record.springTopDown, "672.0"}},
        {"springStartDropFraction", {record.springBottomDown, "672.0"}},
        {"springLeftFraction", {record.springLeft, "480.0"}},
        {"headScale", {record.headSize, "100.0"}},
        {"bodyScale", {record.bodySize, "100.0"}},
    };
    std::string text = "BobbleheadSeat{\n";
    bool first = true;
    for (const auto& [label, value] : values) {
        if (!first) text += ",\n";
        first = false;
        text += std::string(12, ' ') + "." + label + " = " + std::to_string(value.first) + ".0 / " + value.second;
    }
    return text + "\n" + std::string(8, ' ') + "}";
}

}  // namespace

const BobbleheadSeatTable& savedSeatBySpecies() { return savedSeats(); }

std::optional<BobbleheadSeat> seat(std::string_view speciesID) {
    const auto& table = savedSeats();
    const auto found = table.find(speciesID);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

std::string generatedSource(const std::map<std::string, BobbleheadSeatRecord>& records) {
    // The map keeps its ids in character-code order.
    std::string entries;
    for (const auto& [speciesID, record] : records) {
        if (!entries.empty()) entries += ",\n";
        entries += std::string(8, ' ') + "{" + quoted(speciesID) + ", " + seatLiteral(record) + "}";
    }
    const std::string body = entries.empty() ? "{}" : "{\n" + entries + "\n" + std::string(4, ' ') + "}";
    return std::string(kHeader) + body + std::string(kClosing);
}

}  // namespace glimmets::BobbleheadSavedSeatCatalog
