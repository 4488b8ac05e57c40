/*
 * Looks up saved seats in the generated table, falls back to a built-in seat, and writes the C++
 * source text of that table. generatedSource walks the ordered map, rounds each seat, and emits
 * its values in the order of springLoadedGrumpSeatFields, the same order the emitted header
 * comment lists. The first value that cannot become a 64-bit integer aborts the whole text with an
 * error naming the species and the field.
 */
#include "SpringLoadedGrumpSavedSeatCatalog.h"

#include <cmath>
#include <cstdint>

#include "OverlyGrumpyCatsIdentity.h"
#include "SpringLoadedGrumpSeatFields.h"

namespace glimmets::SpringLoadedGrumpSavedSeatCatalog {

namespace {

// Backslashes and double quotes get a backslash so the id forms a valid C++ string literal, e.g.
// a"b becomes "a\"b".
std::string quoted(std::string_view id) {
    std::string text = "\"";
    for (char c : id) {
        if (c == '\\' || c == '"') text += '\\';
        text += c;
    }
    text += '"';
    return text;
}

// Whole numbers strictly inside the signed 64-bit range convert without undefined behaviour, and their
// literals stay signed integer constants in the generated source.
bool isWritableWholeNumber(double value) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    return std::isfinite(value) && value > -limit && value < limit;
}

}  // namespace

std::optional<SpringLoadedGrumpSeat> seat(std::string_view speciesID) {
    const auto& table = savedSeats();
    const auto found = table.find(speciesID);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

// A saved seat wins over the built-in one, grumbleton included.
SpringLoadedGrumpSeat seatOrBuiltIn(std::string_view speciesID) {
    if (auto saved = seat(speciesID)) return *saved;
    return speciesID == OverlyGrumpyCatsIdentity::grumbletonSpeciesID ? SpringLoadedGrumpSeat::grumbleton
                                                                      : SpringLoadedGrumpSeat::authored;
}

std::string GeneratedSourceError::message() const {
    return "Cannot write the seat of " + quoted(speciesID) + ": its " + field +
           " is not a finite whole number within the 64-bit integer range.";
}

std::variant<std::string, GeneratedSourceError> generatedSource(const Table& seats) {
    std::string items;
    for (const auto& [speciesID, seat] : seats) {  // the map is ordered by id
        // Rounding comes before the range check, so 2.5 is written as 3 while 1e300 still fails.
        const SpringLoadedGrumpSeat whole = seat.rounded();
        if (!items.empty()) items += ",\n";
        items += "        {" + quoted(speciesID) + ", {";
        for (const auto& field : springLoadedGrumpSeatFields) {
            const double value = whole.*field.member;
            // An error returns at once; no partial source is handed back.
            if (!isWritableWholeNumber(value)) return GeneratedSourceError{speciesID, std::string(field.name)};
            if (&field != &springLoadedGrumpSeatFields.front()) items += ", ";
            items += std::to_string(static_cast<std::int64_t>(value));
        }
        items += "}}";
    }

    std::string fieldOrder;
    for (const auto& field : springLoadedGrumpSeatFields) {
        fieldOrder += (fieldOrder.empty() ? "" : ", ") + std::string(field.name);
    }
    std::string source =
        "#include \"SpringLoadedGrumpSavedSeatCatalog.h\"\n"
        "\n"
        "namespace glimmets {\n"
        "\n"
        "// Written by the debug Adjust seat panel. Edit the seat there, then Save.\n"
        "// Each seat: " + fieldOrder + ".\n"
        "const SpringLoadedGrumpSavedSeatCatalog::Table& SpringLoadedGrumpSavedSeatCatalog::savedSeats() {\n";
    // An empty map still yields a compiling table, written as an empty brace list.
    if (items.empty()) {
        source += "    static const Table table = {};\n";
    } else {
        source += "    static const Table table = {\n" + items + "\n    };\n";
    }
    source +=
        "    return table;\n"
        "}\n"
        "\n"
        "}  // namespace glimmets\n";
    return source;
}

}  // namespace glimmets::SpringLoadedGrumpSavedSeatCatalog
